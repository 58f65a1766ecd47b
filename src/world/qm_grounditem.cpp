/*
 * Turns a press and release on a ground item into a drag, a stall query or a pick-up request, and
 * paints the item with its name. Draw makes the item under the mouse the Hover of the menu
 * handler, and EndDrag hands Hover to DropOn as the drop target. A dragged item is not drawn, so
 * it does not claim Hover itself and the character beneath it can be the target.
 */
#include "world/qm_grounditem.h"

#include <string>

#include "gamedata/item_table.h"
#include "graphics/dxsuritemdb.h"
#include "graphics/memsur.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/qm_tpu_chin.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qm_cursor.h"
#include "protocol/requests/item.h"
#include "world/mapview_hooks.h"
#include "world/qm_gditemmanager.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace {

uint16_t MapNumber() { return MapViewHooks.MapNumber ? MapViewHooks.MapNumber() : 0; }
bool NamesShown() { return GdItemHooks.ShowNames && GdItemHooks.ShowNames(); }

}  // namespace

void Tqm_GroundItem::Select(uint32_t, int32_t, int32_t) { StartDrag(); }
void Tqm_GroundItem::Drop(uint32_t, int32_t, int32_t) { EndDrag(); }

void Tqm_GroundItem::StartDrag() {
  // State 23 asks for stall 3 of the owner; items placed under the own character's id do not
  // react.
  if (State > kPlacedBase) {
    if (GdItemManager && qm_Role1 && static_cast<uint32_t>(OwnerKey) != qm_Role1->FCharacterId)
      GdItemManager->SendStallQuery(OwnerKey, static_cast<uint8_t>(State - kPlacedBase));
    return;
  }
  if (State != kLying) return;
  Dragging = 1;
  if (qm_Cursor) {
    qm_Cursor->Dragging = 1;
    qm_Cursor->DragImage = 1;
    qm_Cursor->DraggedObject = this;
  }
  if (ItemPicDB) ItemPicDB->SetDragPicture(MapNumber() == kSpecialMap ? kSpecialPicture : ItemId);
}

void Tqm_GroundItem::EndDrag() {
  Dragging = 0;
  // The cursor is cleared just when it still holds this item, so a drag of another item goes on.
  if (qm_Cursor && qm_Cursor->DraggedObject == this) {
    qm_Cursor->Dragging = 0;
    qm_Cursor->DragImage = 0;
    qm_Cursor->DraggedObject = nullptr;
  }
  DropOn(qm_MenuHandler ? qm_MenuHandler->Hover : nullptr);
}

void Tqm_GroundItem::DropOn(TObject* target) {
  Tqm_Man* own = OwnMan();
  // The null test is needed beside the comparison: without an own character both pointers could be
  // null and count as equal.
  if (!target || target != own || !qm_Role1) return;
  if (ItemId == kBeltPouch && GdItemHooks.InventoryToLargeLayout) GdItemHooks.InventoryToLargeLayout();
  const uint32_t load = qm_Role1->StoreLoad();
  const uint32_t weight = gamedata::ItemRecordOfId(ItemId).Weight();
  // Reaching the limit exactly is allowed: with a limit of 100 and a load of 90, weight 10 passes
  // and 11 is refused.
  if (static_cast<uint32_t>(qm_Role1->GetMaxLoad()) < load + weight) {
    if (RoleHooks.Note) RoleHooks.Note("负重不足", 0);
    return;
  }
  if (qm_MsgSender) SendPickUpItem(*qm_MsgSender, X, Y, ItemByte, ItemId, ItemValue);
  // RequestPickUp sends nothing itself; it marks the item, which hides it, and adds the pending
  // bag item.
  if (GdItemManager) GdItemManager->RequestPickUp(this);
}

void Tqm_GroundItem::Draw(int32_t originX, int32_t originY, Tqm_MemSur& dest) {
  const uint8_t kind = ViewSceneKind();
  const bool small = kind == 0;
  if (!small && kind != 1 && kind != 6 && kind != 8) return;
  if (State == kPickUpAsked || Dragging) return;
  const bool special = !small && MapNumber() == kSpecialMap;
  const uint16_t picture = special ? kSpecialPicture : ItemId;
  const int32_t sx = X - 18 - originX, sy = Y - 18 - originY;
  const int32_t mx = qm_MenuHandler ? qm_MenuHandler->MouseX : -1;
  const int32_t my = qm_MenuHandler ? qm_MenuHandler->MouseY : -1;
  bool missed = true;
  if (ItemPicDB) {
    missed = small ? ItemPicDB->DrawSmallItemPicture(mx, my, sx, sy, picture)
                   : ItemPicDB->DrawItemPicture(mx, my, sx, sy, picture);
  }
  if (!missed && qm_MenuHandler) qm_MenuHandler->Hover = this;
  if (!NamesShown() || special) return;
  const std::string name = gamedata::ItemRecordOfId(ItemId).Name();
  const int32_t nx = X - 12 - originX, ny = Y - 8 - originY;
  if (ChineseFont) ChineseFont->DrawTextToMem(nx, ny, 1, 0xF800, 0xFFFF, 468, 15, name, dest, true);
  // Counts 8 pixels per byte of the name, so 6 bytes make a hit area 48 wide and 15 high.
  const auto width = static_cast<int32_t>(8 * name.size());
  if (qm_MenuHandler && mx >= nx && mx < nx + width && my >= ny && my < ny + 15) qm_MenuHandler->Hover = this;
}

void Tqm_GroundItem::DrawNameLabel(int32_t originX, int32_t originY) const {
  if (NamesShown()) return;
  const std::string name = gamedata::ItemRecordOfId(ItemId).Name();
  const int32_t colour = State > kPlacedBase ? 0xF800 : 0x07E0;
  // Taking 4 pixels per byte off X centres a label of 8 pixels per byte: 6 bytes start 24 to the
  // left.
  WidgetCanvas().DrawText(0, X - originX - 4 * static_cast<int32_t>(name.size()), Y - 8 - originY, 0, colour, 0, 180,
                          18, name, true);
}
