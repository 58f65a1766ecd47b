/*
 * Owns the bodies in a slot table, where removal leaves holes that later additions fill. The scans
 * run below HighWater, and comparing it with Count tells whether holes exist there. A body passes
 * from lying to pending when the player asks for it; a refusal makes it lie again. Pointers handed
 * out here hold only until Delete or Clear frees the body.
 */
#include "world/qm_bodymanager.h"

#include <cstddef>

#include "graphics/widgets/qm_cursor.h"
#include "world/mapview_hooks.h"
#include "world/qm_mapctrl.h"
#include "world/qm_role.h"

Tqm_BodyManager* BodyManager = nullptr;

Tqm_Body* Tqm_BodyManager::Items(int32_t index) const {
  if (index < 0 || index >= HighWater) return nullptr;
  return Slots[static_cast<size_t>(index)];
}

void Tqm_BodyManager::Clear() {
  for (int32_t i = 0; i < HighWater; ++i) {
    // The cursor may still hold this body as its dragged object, so the drag ends before the
    // memory is freed.
    EndCursorDragOf(Slots[static_cast<size_t>(i)]);
    delete Slots[static_cast<size_t>(i)];
    Slots[static_cast<size_t>(i)] = nullptr;
  }
  Count = HighWater = 0;
}

Tqm_Body* Tqm_BodyManager::AddBody(int32_t ownerId, uint16_t itemId, uint16_t value, uint16_t x, uint16_t y) {
  int32_t at = -1;
  // Equal numbers mean no holes below the mark, so the table grows by one slot until kCapacity.
  // With Count 3 and HighWater 5 the first of two holes is reused instead.
  if (HighWater == Count) {
    if (HighWater < kCapacity) at = HighWater++;
  } else {
    for (int32_t i = 0; i < HighWater; ++i)
      if (!Slots[static_cast<size_t>(i)]) {
        at = i;
        break;
      }
  }
  if (at < 0) return nullptr;
  auto* body = new Tqm_Body;
  body->Init(ownerId, itemId, value, x, y);
  Slots[static_cast<size_t>(at)] = body;
  ++Count;
  return body;
}

int32_t Tqm_BodyManager::Find(uint16_t itemId, uint16_t value, uint16_t x, uint16_t y, uint8_t state) const {
  for (int32_t i = 0; i < HighWater; ++i) {
    const Tqm_Body* b = Slots[static_cast<size_t>(i)];
    if (b && b->ItemId == itemId && b->ItemValue == value && b->X == x && b->Y == y && b->State == state) return i;
  }
  return -1;
}

int32_t Tqm_BodyManager::IndexOf(const Tqm_Body* body) const {
  if (!body) return -1;
  for (int32_t i = 0; i < HighWater; ++i)
    if (Slots[static_cast<size_t>(i)] == body) return i;
  return -1;
}

void Tqm_BodyManager::Delete(int32_t index) {
  if (index < 0 || index >= kCapacity || !Slots[static_cast<size_t>(index)]) return;
  if (EndCursorDragOf(Slots[static_cast<size_t>(index)]) && RoleHooks.Note) RoleHooks.Note("物品已被别人捡走", 0);
  delete Slots[static_cast<size_t>(index)];
  Slots[static_cast<size_t>(index)] = nullptr;
  // Once the slot is empty the mark drops past trailing holes: with slot 2 taken and slot 3 empty,
  // freeing slot 4 takes HighWater from 5 to 3.
  --Count;
  while (HighWater > 0 && !Slots[static_cast<size_t>(HighWater - 1)]) --HighWater;
}

void Tqm_BodyManager::RemoveBody(uint16_t itemId, uint16_t value, uint16_t x, uint16_t y) {
  int32_t i = Find(itemId, value, x, y, 0);
  // Neither state matching leaves -1, which Delete ignores.
  if (i < 0) i = Find(itemId, value, x, y, 1);
  Delete(i);
}

void Tqm_BodyManager::RemoveBodyFromServer(int32_t, uint16_t itemId, uint16_t value, uint16_t x, uint16_t y) {
  RemoveBody(itemId, value, x, y);
}

void Tqm_BodyManager::Refuse(Tqm_Body& body) {
  if (body.State == 1) body.State = 0;
  const bool own = qm_Role1 && static_cast<uint32_t>(body.OwnerId) == qm_Role1->FCharacterId;
  if (RoleHooks.Note) RoleHooks.Note(own ? "负重不足无法捡取" : "你无权捡取此遗物", 0);
}

void Tqm_BodyManager::RefusePickUp(uint16_t itemId, uint16_t value) {
  for (int32_t i = 0; i < HighWater; ++i) {
    Tqm_Body* b = Slots[static_cast<size_t>(i)];
    if (b && b->ItemId == itemId && b->ItemValue == value) return Refuse(*b);
  }
}

void Tqm_BodyManager::RefusePickUpAt(uint16_t x, uint16_t y) {
  for (int32_t i = 0; i < HighWater; ++i) {
    Tqm_Body* b = Slots[static_cast<size_t>(i)];
    if (b && b->X == x && b->Y == y) return Refuse(*b);
  }
}

void Tqm_BodyManager::MarkPickUp(Tqm_Body* body) {
  // IndexOf compares pointers without reading through them, so State is read only from a body the
  // table holds.
  if (IndexOf(body) >= 0 && body->State == 0) body->State = 1;
}

void Tqm_BodyManager::AddToDrawList(int32_t originX, int32_t originY) const {
  if (!qm_MapCtrl) return;
  const uint8_t kind = MapViewHooks.SceneKind ? MapViewHooks.SceneKind() : 0;
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  if (kind == 0) {
    // An 800 by 540 area is widened by 39 and 15 on each side; for originX 1000, X from 961 to
    // 1838 enters.
    left = originX - 39, top = originY - 15, right = originX + 839, bottom = originY + 555;
  } else if (kind == 1 || kind == 6 || kind == 8) {
    left = originX - 53, top = originY - 20, right = originX + 853, bottom = originY + 560;
  } else {
    return;
  }
  for (int32_t i = 0; i < HighWater; ++i) {
    Tqm_Body* b = Slots[static_cast<size_t>(i)];
    if (!b || b->State == 1) continue;
    if (b->X < left || b->X >= right || b->Y < top || b->Y >= bottom) continue;
    qm_MapCtrl->AddDrawItem(b, 0, b->X, b->Y);
  }
}
