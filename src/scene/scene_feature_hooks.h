// What the scene controller asks of features above it about the current
// scene: the shell sets these at start-up. Unset, each answers "no".
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

struct TSceneFeatureHooks {
  // Whether the ship-building window is open (the ship yard is shown in full
  // light).
  std::function<bool()> ShipBuildingShown;
  // Whether the server has opened all 18 maze areas of the control panel.
  std::function<bool()> AllMazeAreasOpen;
  // The settlement's element list the house messages keep (one number per
  // slot of the scene's sorted layer; empty while none came).
  std::function<const std::vector<int32_t>*()> HomeLayout;
};

extern TSceneFeatureHooks SceneFeatureHooks;
