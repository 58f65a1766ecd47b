// A picture's pixels row after row, for comparing two drawings whole.
#pragma once
#include <cstdint>
#include <vector>

#include "graphics/memsur.h"

inline std::vector<uint16_t> PixelsOf(const Tqm_MemSur& pic) {
  std::vector<uint16_t> out;
  for (int32_t y = 0; y < pic.Height; ++y) out.insert(out.end(), pic.Row(y), pic.Row(y) + pic.Width);
  return out;
}
