// The colour of the sample pictures: red, green and blue of 0..255 packed
// into one RGB565 value (their top 5, 6 and 5 bits).
#pragma once
#include <cstdint>

namespace gendata {

constexpr uint16_t PackRgb565(int r, int g, int b) {
  return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

}  // namespace gendata
