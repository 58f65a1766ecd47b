// One tile of the map view's tile cache: the shown layer and the rendered
// flags (Tqm_CahPic) and three 48 x 48 layer pictures, one per water phase
// (ordinary terrain uses layer 0).
#pragma once
#include <cstdint>

#include "graphics/memsur.h"
#include "graphics/widgets/qm_cachearray.h"

class TMib_CahPic : public Tqm_CahPic {
 public:
  static constexpr int32_t kSide = 48;
  TMib_CahPic() {
    for (auto& layer : Layers) layer.SetSize(kSide, kSide);
  }

  Tqm_PlainPic Layers[3];
};
