// The server's date and time as its last clock message (code 169 sub-code
// 151, 60) gave it, moved on by the main window's timer.
#pragma once
#include <cstdint>

// The server's date and time (days since 30 December 1899, 0 while unknown)
// and qm_NowTime when it was set; the main window's timer moves it on by
// whole seconds.
extern double ServerDateTime;
extern uint32_t ServerDateTimeStamp;
// The main window's timer: while ServerDateTime is set and a second or more
// has passed since the stamp, adds the whole seconds and moves the stamp on
// by them.
void AdvanceServerDateTime(uint32_t now);
