// Helpers of the element scene tests: archives in memory, element pictures
// of one colour, a scene handle with its archives put in place.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "datawriter/datawriter.h"
#include "datawriter/scenewriter.h"
#include "graphics/memsur.h"
#include "graphics/mrgfile.h"
#include "scene/wex_scenehandle.h"
#include "support/global_guard.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"

namespace scene_test {

using datawriter::Bytes;

inline std::unique_ptr<Tqm_MrgFile> Archive(const std::vector<std::pair<std::string, Bytes>>& entries) {
  datawriter::MrgWriter w;
  for (const auto& [name, data] : entries) w.Add(name, data);
  return Tqm_MrgFile::FromBytes(w.Build());
}

// A w x h element picture of one colour (palette index 1); index 0 (black)
// is the key colour.
inline Bytes SolidPicture(int32_t w, int32_t h, uint16_t colour) {
  return datawriter::RlePicture(w, h, 0, 0, {0, colour}, std::vector<uint8_t>(static_cast<size_t>(w) * h, 1));
}

// Frames stacked top to bottom, frame f of colour colours[f].
inline Bytes FramesPicture(int32_t w, int32_t h, const std::vector<uint16_t>& colours) {
  std::vector<uint16_t> palette{0};
  std::vector<uint8_t> idx;
  for (size_t f = 0; f < colours.size(); ++f) {
    palette.push_back(colours[f]);
    idx.insert(idx.end(), static_cast<size_t>(w) * h, static_cast<uint8_t>(f + 1));
  }
  return datawriter::RlePicture(w, h * static_cast<int32_t>(colours.size()), 0, 0, palette, idx);
}

// Black all over (a new picture's pixels are not cleared).
inline void Clear(Tqm_MemSur& screen) {
  for (int32_t y = 0; y < screen.Height; ++y)
    for (int32_t x = 0; x < screen.Width; ++x) screen.Row(y)[x] = 0;
}

// Keeps the element picture archives and the hooks, and gives every test
// an own character on a chosen map.
class SceneGlobals {
 public:
  SceneGlobals() {
    globals.Set(ManManager, &men);
    globals.Keep(SceneHandleHooks);
    globals.Keep(SceneHandle);
    men.CreateOwnMan(1, 0, 0);
  }
  ~SceneGlobals() {
    ScenePictureArchives.CloseAll();
    globals.Restore();
  }
  void SetMap(uint16_t map) { men.OwnMan->SetMapNumber(map); }

  test_support::SavedGlobals globals;
  Tqm_ManManager men;
};

}  // namespace scene_test
