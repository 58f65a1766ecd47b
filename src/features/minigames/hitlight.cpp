#include "features/minigames/hitlight.h"

THitLight* HitLight = nullptr;

THitLight::THitLight(int32_t level, uint8_t flag) : Level(level), Flag(flag) {}

void THitLight::Step() { ++Frames; }

void THitLight::Draw(Tqm_MemSur& dest) {
  (void)dest;
  ++DrawnFrames;
}
