// The own role's small orders that other windows give: the work request of
// the tool in hand and the use of an item by its id.
#include <algorithm>

#include "graphics/widgets/qm_cursor.h"
#include "protocol/requests/stall.h"
#include "world/qm_role.h"

void Tqm_Role::SendWorkOrder(uint8_t mode) {
  const uint8_t kind = qm_Cursor ? qm_Cursor->WorkKind : 0;
  const uint8_t level = qm_Cursor ? qm_Cursor->WorkLevel : 0;
  if (qm_MsgSender) {
    // Kind 4 works without a tool: the tool fields go out empty.
    if (kind == 4)
      SendWorkRequest(*qm_MsgSender, mode, 4, 32, 0, 0, 0, level);
    else
      SendWorkRequest(*qm_MsgSender, mode, kind, 32, static_cast<uint16_t>(FWorkToolId), FWorkToolWord,
                      FWorkToolByte, level);
  }
  if (mode == 3 && qm_Cursor) {
    qm_Cursor->WorkKind = 0;
    qm_Cursor->WorkLevel = 0;
  }
}

bool Tqm_Role::UseItemById(int mode, uint16_t itemId) {
  const auto useIn = [this, itemId](int container) {
    if (itemId == 0) return false;
    const auto& bag = Bags[static_cast<size_t>(container - 1)];
    const auto end = bag.begin() + UsedOf(container);
    const auto it = std::find_if(bag.begin(), end, [itemId](const RoleItemRec& s) { return s.ItemId == itemId; });
    if (it == end) return false;
    UseItem(static_cast<uint8_t>(container), static_cast<int>(it - bag.begin()), 0);
    return true;
  };
  switch (mode) {
    case 1: return useIn(3);
    case 2: return useIn(4);
    case 3: return useIn(3) || useIn(4);
    default: return false;
  }
}
