// The interval timer of the table games: a tick every so many milliseconds
// while frames are drawn. Call Start every frame and Passed(period) in the
// same frame: the first Start arms it, Passed reports true once the period
// has elapsed and disarms it, so the next Start re-arms it at that moment.
// Passed again without Start keeps returning true; a timer never started
// counts from its creation.
//
// It is the same timer as WexTime: milliseconds on the monotonic clock with
// unsigned 32-bit differences, so a table left open for weeks (past 2^31 or
// 2^32 ms) keeps ticking and setting the wall clock never disturbs it.
#pragma once
#include "base/qm_wextime.h"

using ZORTime = WexTime;
