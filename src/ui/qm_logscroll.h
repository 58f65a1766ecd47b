// The scrolling geometry the two message logs share: the first line shown
// and the place of the scroll thumb between its lowest and highest place.
#pragma once
#include <cstdint>

namespace logscroll {

// The first line that shows the last lines.
inline int32_t EndTop(int32_t lines, int32_t visible) { return visible < lines ? lines - visible : 0; }

// The thumb's place for the first line shown; with every line in view the
// first line becomes 0 and the thumb sits at its lowest place.
inline int32_t ThumbFor(int32_t& topLine, int32_t lines, int32_t visible, int32_t low, int32_t high) {
  int32_t thumb = low;
  if (visible < lines) thumb = (high - low) * topLine / (lines - visible) + low;
  else topLine = 0;
  return thumb > high ? high : thumb;
}

// The first line shown for a thumb place.
inline int32_t TopFor(int32_t thumb, int32_t lines, int32_t visible, int32_t low, int32_t high) {
  return visible < lines && high > low ? (thumb - low) * (lines - visible) / (high - low) : 0;
}

// One line up or down; false when the view is already at that end.
inline bool StepUp(int32_t& topLine) {
  if (topLine <= 0) return false;
  --topLine;
  return true;
}
inline bool StepDown(int32_t& topLine, int32_t lines, int32_t visible) {
  if (lines - visible <= topLine) return false;
  ++topLine;
  return true;
}

}  // namespace logscroll
