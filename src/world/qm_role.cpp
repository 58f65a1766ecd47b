#include "world/qm_role.h"

#include "graphics/widgets/qm_cursor.h"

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

void Tqm_Role::SendWorkCommand(uint8_t step) {
  LastWorkStep = step;
  if (step == 3 && qm_Cursor) {
    qm_Cursor->WorkKind = 0;
    qm_Cursor->WorkLevel = 0;
  }
}

void Tqm_Role::RefreshShortcut(int32_t index) { (void)index; }
