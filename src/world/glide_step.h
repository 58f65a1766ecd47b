// The straight glide of the map's show objects (firework-text sparks, cash
// gifts): from a start towards an end at a speed in pixels per 2,000 ms.
#pragma once
#include <cmath>
#include <cstdint>

// The position after elapsed ms, cut to whole pixels; when the two whole
// numbers add up to an odd positive number x moves one on; a coordinate
// past its end (seen from the start) is held on it. True at the end.
inline bool GlideStep(int32_t startX, int32_t startY, int32_t endX, int32_t endY, int32_t speed, uint32_t elapsed,
                      int32_t& x, int32_t& y) {
  const double dx = endX - startX, dy = endY - startY;
  const double length = std::sqrt(dx * dx + dy * dy);
  if (length <= 0) {
    x = endX;
    y = endY;
    return true;
  }
  const double step = static_cast<double>(speed) * elapsed / (length * 2000.0);
  x = static_cast<int32_t>(std::trunc(startX + dx * step));
  y = static_cast<int32_t>(std::trunc(startY + dy * step));
  if (x + y > 0 && (x + y) % 2 != 0) ++x;
  if (dx >= 0 ? x > endX : x < endX) x = endX;
  if (dy >= 0 ? y > endY : y < endY) y = endY;
  return x == endX && y == endY;
}
