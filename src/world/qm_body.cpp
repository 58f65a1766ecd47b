/*
 * Lets the player ask for a relic by dragging it onto the own character. Drawing a body claims the
 * hover when the mouse is on its picture; a press hangs it at the shared cursor, and the release
 * clears that state before testing the hovered object. The right target sends the request and has
 * the body manager mark the body pending, which hides it.
 */
#include "world/qm_body.h"

#include "graphics/dxsuritemdb.h"
#include "graphics/memsur.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/qm_tpu_chin.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qm_cursor.h"
#include "protocol/requests/item.h"
#include "world/mapview_hooks.h"
#include "world/qm_bodymanager.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_playermanager.h"

void Tqm_Body::Init(int32_t ownerId, uint16_t itemId, uint16_t value, uint16_t x, uint16_t y) {
  OwnerId = ownerId;
  ItemId = itemId;
  ItemValue = value;
  X = x;
  Y = y;
  // A negative index covers both a missing player table and an unlisted owner, so the table is
  // read only after a hit.
  const int32_t at = qm_PlayerManager ? qm_PlayerManager->IndexOfId(ownerId) : -1;
  const Tqm_Player* player = at >= 0 ? qm_PlayerManager->Items(at) : nullptr;
  if (player) Label = player->GetName() + "的遗物";
  else if (ownerId != 0) Label = "某人的遗物";
  else Label = "无名遗物";
}

void Tqm_Body::Select(uint32_t, int32_t, int32_t) { BeginDrag(); }
void Tqm_Body::Drop(uint32_t, int32_t, int32_t) { EndDrag(); }

void Tqm_Body::BeginDrag() {
  if (State != 0) return;
  Dragged = 1;
  if (qm_Cursor) {
    qm_Cursor->Dragging = 1;
    qm_Cursor->DragImage = 1;
    qm_Cursor->DraggedObject = this;
  }
  if (ItemPicDB) ItemPicDB->SetDragPicture(kPicture);
}

void Tqm_Body::EndDrag() {
  Dragged = 0;
  if (qm_Cursor && qm_Cursor->DraggedObject == this) {
    qm_Cursor->Dragging = 0;
    qm_Cursor->DragImage = 0;
    qm_Cursor->DraggedObject = nullptr;
  }
  // While dragged, the body skipped Draw and did not claim Hover, leaving it to what lies beneath.
  PickUpBy(qm_MenuHandler ? qm_MenuHandler->Hover : nullptr);
}

void Tqm_Body::PickUpBy(TObject* target) {
  // The null test matters when there is no own man either, as two nulls would compare equal.
  if (!target || target != OwnMan()) return;
  if (qm_MsgSender) SendPickUpItem(*qm_MsgSender, X, Y, 0, ItemId, ItemValue);
  if (BodyManager) BodyManager->MarkPickUp(this);
}

void Tqm_Body::Draw(int32_t originX, int32_t originY) {
  if (Dragged || State == 1 || !ItemPicDB) return;
  const uint8_t kind = MapViewHooks.SceneKind ? MapViewHooks.SceneKind() : 0;
  const int32_t mx = qm_MenuHandler ? qm_MenuHandler->MouseX : -1;
  const int32_t my = qm_MenuHandler ? qm_MenuHandler->MouseY : -1;
  const int32_t sx = X - 18 - originX, sy = Y - 18 - originY;
  bool missed = true;
  if (kind == 0) missed = ItemPicDB->DrawSmallItemPicture(mx, my, sx, sy, kPicture, ItemValue);
  else if (kind == 1 || kind == 6 || kind == 8) missed = ItemPicDB->DrawItemPicture(mx, my, sx, sy, kPicture, ItemValue);
  if (!missed && qm_MenuHandler) qm_MenuHandler->Hover = this;
}

void Tqm_Body::DrawLabel(int32_t originX, int32_t originY) const {
  WidgetCanvas().DrawText(0, X - originX - 4 * static_cast<int32_t>(Label.size()), Y - 8 - originY, 0, 0x07E0, 0, 180,
                          18, Label, true);
}
