#include "shell/scene_particles_setup.h"

#include "features/minigames/particles.h"
#include "scene/scene_particles.h"
#include "world/drel_letcharfire.h"

namespace {
TParticleSystem* madeParticles = nullptr;
}  // namespace

void MakeSceneParticles() {
  if (!ParticleSystem) ParticleSystem = madeParticles = new TParticleSystem();
  SceneParticleHooks.Step = [] {
    if (ParticleSystem) ParticleSystem->Tick();
  };
  SceneParticleHooks.Draw = [](Tqm_MemSur& dest, int32_t viewX, int32_t viewY) {
    if (ParticleSystem) ParticleSystem->Draw(dest, viewX, viewY);
    TickFireTexts(viewX, viewY, dest);
  };
  SceneParticleHooks.Clear = [] {
    if (ParticleSystem) ParticleSystem->Clear();
  };
}

void FreeSceneParticles() {
  SceneParticleHooks = TSceneParticleHooks{};
  if (ParticleSystem == madeParticles) ParticleSystem = nullptr;
  delete madeParticles;
  madeParticles = nullptr;
}
