// A picture of fine detail as R, G, B bytes, row by row: neighbouring
// pixels, blocks and tiles differ, so a pixel taken from the wrong place
// shows.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace test_support {

inline std::vector<uint8_t> DetailedRgb(int32_t w, int32_t h) {
  std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      uint8_t* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
      p[0] = static_cast<uint8_t>(x * 7 + y * 3);
      p[1] = static_cast<uint8_t>((x ^ y) * 5);
      p[2] = static_cast<uint8_t>(y * 11 - x);
    }
  return rgb;
}

}  // namespace test_support
