// What the scene asks of the self-made art screens (set up by the shell):
// while the scene kind is 11 the light builder, while it is 10 the light
// preview take the map's place once a frame: the builder is stepped by the
// scene's tick and drawn by its drawing, the preview drawn, then stepped. An
// unset hook does nothing.
#pragma once
#include <cstdint>

class Tqm_MemSur;

struct TSceneArtScreenHooks {
  void (*LightBuilderStep)() = nullptr;
  void (*LightBuilder)(Tqm_MemSur& dest) = nullptr;
  void (*LightPreview)(Tqm_MemSur& dest) = nullptr;
};

extern TSceneArtScreenHooks SceneArtScreenHooks;
