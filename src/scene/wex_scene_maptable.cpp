// The map-to-scene table: map ids drawn with the element scene of another
// id. One lookup is final (no base scene id is itself an entry).
#include <algorithm>
#include <iterator>

#include "scene/wex_scenehandle.h"

namespace {

struct SceneRun {
  int32_t First, Last, Base;
};

constexpr SceneRun kRuns[] = {
#include "scene/wex_scene_maptable.inc"
};

}  // namespace

void Wex_SceneHandle::MapToBaseScene(int32_t& id) {
  const SceneRun* end = std::end(kRuns);
  const SceneRun* run = std::upper_bound(std::begin(kRuns), end, id, [](int32_t v, const SceneRun& r) { return v < r.First; });
  if (run == std::begin(kRuns)) return;
  --run;
  if (id <= run->Last) id = run->Base;
}
