// What the scene asks of its firework particles (set up by the shell with
// the particle system of the mini-game features): a step in the map
// scene's tick, the drawing over the map, and the clearing when a scene is
// loaded. Unset hooks do nothing.
#pragma once
#include <cstdint>

class Tqm_MemSur;

struct TSceneParticleHooks {
  void (*Step)() = nullptr;
  void (*Draw)(Tqm_MemSur& dest, int32_t viewX, int32_t viewY) = nullptr;
  void (*Clear)() = nullptr;
};

extern TSceneParticleHooks SceneParticleHooks;
