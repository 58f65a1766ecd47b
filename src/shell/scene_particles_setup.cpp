/*
 * Routes the scene's particle steps and the map view's firework requests to the mini games module
 * through global hooks, which capture nothing and look the module up at each call.
 */
#include "shell/scene_particles_setup.h"

#include "features/minigames/minigames_module.h"
#include "scene/scene_particles.h"
#include "world/drel_letcharfire.h"
#include "world/mapview_hooks.h"

void MakeSceneParticles() {
  MiniGamesModule::Get().MakeParticleSystem();
  SceneParticleHooks.Step = [] { MiniGamesModule::Get().TickParticles(); };
  SceneParticleHooks.Draw = [](Tqm_MemSur& dest, int32_t viewX, int32_t viewY) {
    MiniGamesModule::Get().DrawParticles(dest, viewX, viewY);
    // The fire texts advance once per draw here, not in Step, and land on top of the particles.
    TickFireTexts(viewX, viewY, dest);
  };
  SceneParticleHooks.Clear = [] { MiniGamesModule::Get().ClearParticles(); };
  MapViewHooks.EmitFireworks = [](int32_t x, int32_t y, int32_t count, int32_t kind) {
    MiniGamesModule::Get().EmitParticles(x, y, count, kind);
  };
}

void FreeSceneParticles() {
  // The hooks go first, so none can call into the particle system once it is freed.
  SceneParticleHooks = TSceneParticleHooks{};
  MapViewHooks.EmitFireworks = nullptr;
  MiniGamesModule::Get().FreeParticleSystem();
}
