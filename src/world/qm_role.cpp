#include "world/qm_role.h"

Tqm_Role* qm_Role = nullptr;
uint8_t GmFlag = 0;

void Tqm_Role::SetWorkTool(uint16_t toolItemId) {
  if ((toolItemId >= 45001 && toolItemId <= 45040) || (toolItemId >= 45401 && toolItemId <= 45428))
    WorkToolId = toolItemId;
}

bool Tqm_Role::HasBeltItems() const {
  for (uint16_t item : BeltItems)
    if (item != 0) return true;
  return false;
}
