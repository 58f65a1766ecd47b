/*
 * Carries the part of a second over between calls: 2500 ms adds 2 s and leaves 500 ms for the
 * next.
 */
#include "base/server_clock.h"

double ServerDateTime = 0;
uint32_t ServerDateTimeStamp = 0;

void AdvanceServerDateTime(uint32_t now) {
  if (ServerDateTime == 0) return;
  const uint32_t seconds = (now - ServerDateTimeStamp) / 1000;
  if (seconds < 1) return;
  ServerDateTime += seconds / 86400.0;
  ServerDateTimeStamp += seconds * 1000;
}
