// The two light masks filled with one faint grey for a test's draw, and
// freed again when the test ends.
#pragma once
#include <algorithm>
#include <cstdint>

#include "graphics/maskpics.h"

namespace test_support {

struct FlatLightMasks {
  FlatLightMasks() {
    for (Tqm_PlainPic& mask : MaskPic1) {
      mask.SetSize(8, 8);
      std::fill_n(mask.Pixels, 64, uint16_t{0x0841});
    }
  }
  ~FlatLightMasks() {
    MaskPic1[0].FreePixels();
    MaskPic1[1].FreePixels();
  }
  FlatLightMasks(const FlatLightMasks&) = delete;
  FlatLightMasks& operator=(const FlatLightMasks&) = delete;
};

}  // namespace test_support
