// What the scene controller asks of the sea feature: a sea map (98xx) has
// been loaded, and the sea takes up the own ship on it. An unset hook does
// nothing.
#pragma once
#include <functional>

struct TSeaSceneHooks {
  std::function<void()> SeaMapLoaded;
};

// Set by the stage controller while the game stage runs.
inline TSeaSceneHooks SeaSceneHooks;
