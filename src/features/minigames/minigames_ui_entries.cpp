#include "features/minigames/minigames_ui_entries.h"

#include <cstdint>

#include "features/minigames/particles.h"
#include "ui/registries.h"

void RegisterMinigamesUiEntries() {
  ui_registry::RegisterParticleSpark([](int32_t x, int32_t y, int32_t count) {
    if (ParticleSystem) ParticleSystem->Emit(x, y, count, 0);
  });
}
