// What the scene asks of the skills' moving effects over the map (the flying
// arrows and the trap): drawn after the map's weather in the map scene
// kinds. Set with the skills' map objects; unset, nothing is drawn.
#pragma once
#include <cstdint>

class Tqm_MemSur;

struct TSceneMapEffectHooks {
  // Steps and draws the effects relative to the view origin, freeing those
  // that have ended.
  void (*Draw)(Tqm_MemSur& dest, int32_t viewX, int32_t viewY) = nullptr;
};

extern TSceneMapEffectHooks SceneMapEffectHooks;
