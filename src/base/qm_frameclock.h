// The frame clock: the millisecond time of the frame being run, and the mark
// it counts from.
#pragma once
#include <cstdint>

// The millisecond clock of the frame, taken once at the start of each tick;
// all timing code reads it instead of the system clock. Unsigned 32-bit: it
// wraps, so differences are taken as unsigned 32-bit values.
extern uint32_t qm_NowTime;
// Milliseconds from a frame-clock time to now (wraps like the clock).
inline uint32_t MsSince(uint32_t t) { return qm_NowTime - t; }

// Milliseconds since the clock mark, the start time minus 0.005 days (so
// it starts near 432,000, never at 0).
uint32_t MsSinceMark();
// Sets the clock mark to now minus 0.005 days.
void SetClockMark();
