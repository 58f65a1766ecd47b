#include "world/qm_bodymanager.h"

#include <cstddef>

Tqm_BodyManager* BodyManager = nullptr;

bool Tqm_BodyManager::AddBody(uint32_t owner, uint16_t itemId, uint16_t x, uint16_t y, uint16_t value) {
  if (itemId == 0) return false;
  for (int32_t i = 0; i < kCapacity; ++i) {
    Body& b = Bodies[static_cast<std::size_t>(i)];
    if (b.ItemId != 0) continue;
    b = Body{owner, itemId, x, y, value};
    ++Count;
    if (i >= HighWater) HighWater = i + 1;
    return true;
  }
  return false;
}
