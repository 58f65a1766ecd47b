#include "shell/scene_particles_setup.h"

#include "features/minigames/particles.h"
#include "scene/scene_particles.h"
#include "world/drel_letcharfire.h"
#include "world/mapview_hooks.h"
#include "features/minigames/minigames_module.h"

namespace {
TParticleSystem* madeParticles = nullptr;
}  // namespace

void MakeSceneParticles() {
  if (!MiniGamesModule::Get().ParticleSystem)
    MiniGamesModule::Get().ParticleSystem = madeParticles = new TParticleSystem();
  SceneParticleHooks.Step = [] {
    if (MiniGamesModule::Get().ParticleSystem) MiniGamesModule::Get().ParticleSystem->Tick();
  };
  SceneParticleHooks.Draw = [](Tqm_MemSur& dest, int32_t viewX, int32_t viewY) {
    if (MiniGamesModule::Get().ParticleSystem) MiniGamesModule::Get().ParticleSystem->Draw(dest, viewX, viewY);
    TickFireTexts(viewX, viewY, dest);
  };
  SceneParticleHooks.Clear = [] {
    if (MiniGamesModule::Get().ParticleSystem) MiniGamesModule::Get().ParticleSystem->Clear();
  };
  MapViewHooks.EmitFireworks = [](int32_t x, int32_t y, int32_t count, int32_t kind) {
    if (MiniGamesModule::Get().ParticleSystem) MiniGamesModule::Get().ParticleSystem->Emit(x, y, count, kind);
  };
}

void FreeSceneParticles() {
  SceneParticleHooks = TSceneParticleHooks{};
  MapViewHooks.EmitFireworks = nullptr;
  if (MiniGamesModule::Get().ParticleSystem == madeParticles) MiniGamesModule::Get().ParticleSystem = nullptr;
  delete madeParticles;
  madeParticles = nullptr;
}
