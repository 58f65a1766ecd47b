// The main window's unit.
#pragma once
#include <cstdint>

// The millisecond clock of the frame, taken once at the start of each tick;
// all timing code reads it instead of the system clock. Unsigned 32-bit: it
// wraps, so differences are taken as unsigned 32-bit values.
extern uint32_t qm_NowTime;
