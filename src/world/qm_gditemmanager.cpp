/*
 * Keeps the items on the map in a fixed slot table and moves them between the states lying, asked
 * for, own drop and placed. New items enter through Put, which fills a hole or raises the
 * high-water mark; Delete, Remove and Clear empty slots with FreeSlot and then call LowerMark, so
 * Count and HighWater stay in step. Server calls name an item by its values, not by an index, so
 * they search with Find first. The table owns its items, and one hanging at the cursor is let go
 * before it is freed.
 */
#include "world/qm_gditemmanager.h"

#include <string>

#include "graphics/widgets/qm_cursor.h"
#include "protocol/requests/stall.h"
#include "world/mapview_hooks.h"
#include "world/qm_mapctrl.h"
#include "world/qm_role.h"

TGdItemHooks GdItemHooks;
Tqm_GdItemManager* GdItemManager = nullptr;

namespace {

bool Matches(const Tqm_GroundItem& g, uint16_t itemId, uint16_t value, uint16_t x, uint16_t y, uint8_t itemByte) {
  return g.ItemId == itemId && g.ItemValue == value && g.X == x && g.Y == y && g.ItemByte == itemByte;
}

}  // namespace

Tqm_GroundItem* Tqm_GdItemManager::Items(int32_t index) const {
  if (index < 0 || index >= HighWater) return nullptr;
  return Slots[static_cast<size_t>(index)];
}

// Takes ownership: when the table is full the item is deleted and null comes back, so a caller
// must not use its own pointer afterwards.
Tqm_GroundItem* Tqm_GdItemManager::Put(Tqm_GroundItem* item) {
  int32_t at = -1;
  // Equal numbers mean there is no hole below the mark, so the scan can be skipped. With slots 0
  // to 4 used and slot 2 freed, HighWater is 5 and Count 4, and the next item goes into slot 2.
  if (HighWater == Count) {
    if (HighWater < kCapacity) at = HighWater++;
  } else {
    for (int32_t i = 0; i < HighWater; ++i)
      if (!Slots[static_cast<size_t>(i)]) {
        at = i;
        break;
      }
  }
  if (at < 0) {
    delete item;
    return nullptr;
  }
  Slots[static_cast<size_t>(at)] = item;
  ++Count;
  return item;
}

Tqm_GroundItem* Tqm_GdItemManager::Add(uint16_t itemId, uint16_t value, uint16_t x, uint16_t y, uint8_t itemByte) {
  return Put(new Tqm_GroundItem(itemId, value, x, y, itemByte));
}

Tqm_GroundItem* Tqm_GdItemManager::AddOwned(uint16_t itemId, uint16_t value, uint16_t x, uint16_t y,
                                            uint8_t itemByte, int32_t ownerKey, uint8_t state) {
  auto* item = new Tqm_GroundItem(itemId, value, x, y, itemByte);
  if (ownerKey == -1) {
    item->State = Tqm_GroundItem::kOwnDrop;
    item->OwnerKey = 0;
  } else {
    item->State = state;
    item->OwnerKey = ownerKey;
  }
  return Put(item);
}

void Tqm_GdItemManager::AddFromServer(uint32_t ownerId, uint16_t itemId, uint16_t value, uint16_t x, uint16_t y,
                                      uint8_t itemByte) {
  if (qm_Role1 && ownerId == qm_Role1->FCharacterId) {
    // A matching own drop is already in the table, so it changes state instead of being added
    // twice. Of several equal drops on one spot, each announcement confirms the first still
    // waiting; without a match the item is added as new.
    const int32_t i = Find(itemId, value, x, y, itemByte, Tqm_GroundItem::kOwnDrop);
    if (i >= 0) {
      Slots[static_cast<size_t>(i)]->State = Tqm_GroundItem::kLying;
      return;
    }
  }
  Add(itemId, value, x, y, itemByte);
}

int32_t Tqm_GdItemManager::Find(uint16_t itemId, uint16_t value, uint16_t x, uint16_t y, uint8_t itemByte,
                                uint8_t state) const {
  for (int32_t i = 0; i < HighWater; ++i) {
    const Tqm_GroundItem* g = Slots[static_cast<size_t>(i)];
    if (g && g->State == state && Matches(*g, itemId, value, x, y, itemByte)) return i;
  }
  return -1;
}

int32_t Tqm_GdItemManager::FindOwned(int32_t ownerKey, int32_t kind) const {
  for (int32_t i = 0; i < HighWater; ++i) {
    const Tqm_GroundItem* g = Slots[static_cast<size_t>(i)];
    if (g && g->OwnerKey == ownerKey && g->State == Tqm_GroundItem::kPlacedBase + kind) return i;
  }
  return -1;
}

int32_t Tqm_GdItemManager::IndexOf(const Tqm_GroundItem* item) const {
  if (!item) return -1;
  for (int32_t i = 0; i < HighWater; ++i)
    if (Slots[static_cast<size_t>(i)] == item) return i;
  return -1;
}

// Passes over trailing holes and stops at the first item: with items in slots 1 and 4 and slot 6
// just freed, the mark goes from 7 to 5. Holes lower down stay for Put to fill.
void Tqm_GdItemManager::LowerMark() {
  while (HighWater > 0 && !Slots[static_cast<size_t>(HighWater - 1)]) --HighWater;
}

// Expects a filled slot, for Count falls regardless; the caller lowers the mark afterwards.
void Tqm_GdItemManager::FreeSlot(int32_t index) {
  delete Slots[static_cast<size_t>(index)];
  Slots[static_cast<size_t>(index)] = nullptr;
  --Count;
}

void Tqm_GdItemManager::Delete(int32_t index) {
  if (index < 0 || index >= kCapacity || !Slots[static_cast<size_t>(index)]) return;
  // The cursor holds a plain pointer to the dragged item, so the drag must end before the slot is
  // freed.
  if (EndCursorDragOf(Slots[static_cast<size_t>(index)]) && RoleHooks.Note) RoleHooks.Note("物品已被别人捡走", 0);
  FreeSlot(index);
  LowerMark();
}

void Tqm_GdItemManager::Remove(int32_t ownerKey, int32_t kind) {
  if (kind != -1) {
    Delete(FindOwned(ownerKey, kind));
    return;
  }
  // Goes by the owner key alone, whatever the state. Freed slots become holes during the loop, and
  // the mark is lowered once at the end.
  for (int32_t i = 0; i < HighWater; ++i) {
    Tqm_GroundItem* g = Slots[static_cast<size_t>(i)];
    if (!g || g->OwnerKey != ownerKey) continue;
    if (EndCursorDragOf(g) && RoleHooks.Note) RoleHooks.Note("物品已被别人捡走", 0);
    FreeSlot(i);
  }
  LowerMark();
}

void Tqm_GdItemManager::RemoveItemFromServer(uint32_t, uint16_t itemId, uint16_t value, uint16_t x, uint16_t y,
                                             uint8_t itemByte) {
  // A lying item is tried first: if an equal one on the same spot has been asked for, the own
  // request stays open and the lying one goes.
  int32_t i = Find(itemId, value, x, y, itemByte, Tqm_GroundItem::kLying);
  if (i >= 0) {
    Delete(i);
    return;
  }
  i = Find(itemId, value, x, y, itemByte, Tqm_GroundItem::kPickUpAsked);
  if (i < 0) return;
  if (qm_Role1) qm_Role1->SettleState3Item(itemId, value, itemByte, false);
  Delete(i);
}

void Tqm_GdItemManager::RemoveItem(uint16_t itemId, uint16_t value, uint16_t x, uint16_t y, uint8_t itemByte) {
  if (Find(itemId, value, x, y, itemByte, Tqm_GroundItem::kLying) >= 0 ||
      Find(itemId, value, x, y, itemByte, Tqm_GroundItem::kPickUpAsked) >= 0) {
    RemoveItemFromServer(0, itemId, value, x, y, itemByte);
    return;
  }
  if (GdItemHooks.RemoveGushItem) GdItemHooks.RemoveGushItem(itemId, value, x, y, itemByte);
}

void Tqm_GdItemManager::RemovePickedUp(uint16_t itemId, uint16_t value, uint16_t x, uint16_t y, uint8_t itemByte) {
  // The pending bag item is left alone here, in contrast to RemoveItemFromServer, which settles
  // it.
  Delete(Find(itemId, value, x, y, itemByte, Tqm_GroundItem::kPickUpAsked));
}

void Tqm_GdItemManager::CancelPickUp(uint16_t itemId, uint16_t value, uint16_t x, uint16_t y, uint8_t itemByte) {
  const int32_t i = Find(itemId, value, x, y, itemByte, Tqm_GroundItem::kPickUpAsked);
  if (i >= 0) Slots[static_cast<size_t>(i)]->State = Tqm_GroundItem::kLying;
}

void Tqm_GdItemManager::RemoveOwnDrop(uint16_t itemId, uint16_t value, uint8_t itemByte) {
  for (int32_t i = 0; i < HighWater; ++i) {
    const Tqm_GroundItem* g = Slots[static_cast<size_t>(i)];
    if (g && g->State == Tqm_GroundItem::kOwnDrop && g->ItemId == itemId && g->ItemValue == value &&
        g->ItemByte == itemByte) {
      // Through Delete: the slot is cleared, the mark lowered and a drag ended.
      Delete(i);
      return;
    }
  }
}

void Tqm_GdItemManager::RequestPickUp(Tqm_GroundItem* item) {
  // IndexOf compares pointers and does not look into the item, so it has to come first: null or an
  // item no longer held is turned away before State is read.
  if (IndexOf(item) < 0 || item->State != Tqm_GroundItem::kLying) return;
  item->State = Tqm_GroundItem::kPickUpAsked;
  if (qm_Role1) qm_Role1->AddPendingItem(item->ItemId, item->ItemValue, item->ItemByte);
}

void Tqm_GdItemManager::Clear() {
  const bool keepPlaced = GdItemHooks.KeepPlacedItems && GdItemHooks.KeepPlacedItems();
  for (int32_t i = 0; i < HighWater; ++i) {
    Tqm_GroundItem* g = Slots[static_cast<size_t>(i)];
    // Kept items leave holes around them: if those in slots 2 and 7 stay, Count ends at 2 and
    // HighWater at 8.
    if (!g || (keepPlaced && g->State > Tqm_GroundItem::kPlacedBase)) continue;
    if (qm_Role1 && g->State == Tqm_GroundItem::kPickUpAsked)
      qm_Role1->SettleState3Item(g->ItemId, g->ItemValue, g->ItemByte, false);
    if (qm_Role1 && g->State == Tqm_GroundItem::kOwnDrop)
      qm_Role1->SettleState19Item(g->ItemId, g->ItemValue, g->ItemByte, false);
    // A dragged item of the old list is let go: the cursor keeps no freed item.
    EndCursorDragOf(g);
    FreeSlot(i);
  }
  LowerMark();
}

void Tqm_GdItemManager::FreeAll() {
  for (int32_t i = 0; i < HighWater; ++i) {
    EndCursorDragOf(Slots[static_cast<size_t>(i)]);
    delete Slots[static_cast<size_t>(i)];
    Slots[static_cast<size_t>(i)] = nullptr;
  }
  Count = HighWater = 0;
}

void Tqm_GdItemManager::AddToDrawList(int32_t originX, int32_t originY) const {
  if (!qm_MapCtrl) return;
  const uint8_t kind = MapViewHooks.SceneKind ? MapViewHooks.SceneKind() : 0;
  int32_t margin = 0;
  if (kind == 0) margin = 14;
  else if (kind == 1 || kind == 6 || kind == 8) margin = 18;
  else return;
  // The 800 by 540 view is widened so that items just outside it are still listed. With originX
  // 1000 and margin 18, X from 982 to 1817 is taken. The edges are signed, so an origin near 0
  // gives a negative left edge without wrapping.
  const int32_t left = originX - margin, top = originY - margin;
  const int32_t right = originX + 800 + margin, bottom = originY + 540 + margin;
  for (int32_t i = 0; i < HighWater; ++i) {
    Tqm_GroundItem* g = Slots[static_cast<size_t>(i)];
    if (!g || g->State == Tqm_GroundItem::kPickUpAsked) continue;
    if (g->X < left || g->X >= right || g->Y < top || g->Y >= bottom) continue;
    qm_MapCtrl->AddDrawItem(g, 0, g->X, g->Y);
  }
}

void Tqm_GdItemManager::SendStallQuery(int32_t playerId, uint8_t stall) const {
  if (!qm_Role1 || static_cast<uint32_t>(playerId) == qm_Role1->FCharacterId) return;
  qm_Role1->StallQueryOwner = playerId;
  qm_Role1->StallQueryNo = stall;
  const auto id = static_cast<uint32_t>(playerId);
  std::string payload;
  // The id goes out lowest byte first, then the stall: id 0x01020304 and stall 2 give the bytes 04
  // 03 02 01 02.
  for (int shift = 0; shift < 32; shift += 8) payload += static_cast<char>((id >> shift) & 0xFF);
  payload += static_cast<char>(stall);
  if (qm_MsgSender) SendStallRequest(*qm_MsgSender, 47, payload);
}
