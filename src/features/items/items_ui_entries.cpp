/*
 * Plugs the inventory into the shared interface: two panel commands, the pending item, two ways to
 * bring up an item description, and a drop target for quick-use entries. AddUiEntries hands over
 * callbacks without captures. Those that need a window look it up in ItemsState when they run, so
 * one opened or closed after registration is still handled. The affection command goes through its
 * refusals in order and sends its request only when none applies.
 */
#include "features/items/items_module.h"

#include <cstdint>

#include "features/items/item_menus.h"
#include "features/items/items_state.h"
#include "features/items/qm_itemform.h"
#include "features/items/qm_iteminfoform.h"
#include "features/items/qm_itemuserules.h"
#include "graphics/widgets/drel_grid.h"
#include "protocol/requests/stall.h"
#include "ui/qm_commandform.h"
#include "ui/qm_commandrules.h"
#include "ui/registries.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"
#include "world/qm_role.h"
#include "world/role_sex.h"

namespace {

// The own character stands closer than 150 pixels to an edge of the map.
bool ItemsOwnNearMapEdge() {
  // Without an own character or a map the answer is false, so the edge rule refuses nothing. The
  // limits are strict: on a map 2000 wide, x 1850 passes and 1851 is too near.
  const Tqm_Man* own = OwnMan();
  if (!own || !qm_MapCtrl) return false;
  const int32_t width = qm_MapCtrl->MapWidth, height = qm_MapCtrl->MapHeight;
  const int32_t x = own->GetX(), y = own->GetY();
  return x < 150 || y < 150 || x > width - 150 || y > height - 150;
}

// The first refusal that applies writes its line and ends the command. Essence is tested for a
// male role, spirit for a female one, each needing at least 50.
void RunItemsAffection(Tqm_CommandForm&, int32_t) {  // 2023: affection
  if (GetBusyReason(2) != 0) return cmdrule::Note("请勿携带非相关者");
  const Tqm_Role* role = qm_Role1;
  if (role && role->FCarriageId != 0) return cmdrule::Note("目前状态，无法使用此指令");
  if (role && RoleIsMale(*role) && role->FEssence < 50) return cmdrule::Note("精不足,无法使用");
  if (role && RoleIsFemale(*role) && role->FSpirit < 50) return cmdrule::Note("神不足,无法使用");
  if (role && role->FaintCount() > 30) return cmdrule::Note("昏迷中......");
  if (ItemsOwnNearMapEdge()) return cmdrule::Note("此位置不行");
  if (qm_MsgSender) SendCoupleRequest(*qm_MsgSender, 13, "");
}

}  // namespace

void ItemsModule::AddUiEntries() {
  ui_registry::RegisterCommand(2023, RunItemsAffection);
  ui_registry::RegisterCommand(1013, [](Tqm_CommandForm&, int32_t) { OpenGunList(); });  // load a gun
  // With no inventory window open there is nowhere to keep the item, and the call does nothing.
  ui_registry::RegisterPendingItem([](uint16_t id, uint16_t word, uint8_t itemByte) {
    if (!ItemsState::Of(ItemsModule::Get()).ItemForm) return;
    ItemsState::Of(ItemsModule::Get()).ItemForm->PendingId = id;
    ItemsState::Of(ItemsModule::Get()).ItemForm->PendingWord = word;
    ItemsState::Of(ItemsModule::Get()).ItemForm->PendingByte = itemByte;
  });
  ui_registry::RegisterItemDescription([](uint16_t id, uint16_t word, uint8_t itemByte, int32_t x, int32_t y) {
    BuildItemInfo(ItemsState::Of(ItemsModule::Get()).ItemInfoForm.get(), id, word, itemByte, x, y, -1);
  });
  // A grid cell hovered for 400 ms describes its item.
  GridHooks.ShowItemInfo = [](uint16_t id, uint16_t count, uint8_t kind, int32_t x, int32_t y) {
    BuildItemInfo(ItemsState::Of(ItemsModule::Get()).ItemInfoForm.get(), id, count, kind, x, y, -1);
  };
  // The cast gives null for a missing control or one of another type, so only an inventory slot
  // image clears the entry.
  ui_registry::RegisterShortcutDropTarget([](TObject* under, const ShortcutEntry&) {
    return dynamic_cast<Tqm_ItemImage*>(under) ? ui_registry::ShortcutDrop::Clear : ui_registry::ShortcutDrop::NotHere;
  });
}
