// The handlers of the items on the map and of the own
// role's carried items: ground-item and body lists, drops, pick-ups, items
// taken, removed and confirmed, items given to the own role and the loot
// permissions. Payloads are read with the checked reader: records are taken
// one after another, and a cut record ends the handler with an error after
// the whole records before it took effect.
#include <algorithm>
#include <iterator>
#include <string>

#include "base/qm_fieldreader.h"
#include "features/items/items_received.h"
#include "features/skills/skills_module.h"
#include "gamedata/item_table.h"
#include "ui/qm_noteform.h"
#include "world/qm_bodymanager.h"
#include "world/qm_gditemmanager.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

namespace {

// The 9-byte record of a ground item: id, value, kind byte, x, y.
struct PositionItem {
  // In the lists, a record whose Id is 0 is read in full and then passed over.
  uint16_t Id = 0, Value = 0;
  uint8_t Kind = 0;
  uint16_t X = 0, Y = 0;
};

// The calls follow the payload's order, 2+2+1+2+2 bytes, and each moves the reader on; swapping
// two of them would shift every later field.
PositionItem NextPositionItem(FieldReader& r) {
  PositionItem p;
  p.Id = r.NextU16("item id");
  p.Value = r.NextU16("value");
  p.Kind = r.NextU8("kind");
  p.X = r.NextU16("x");
  p.Y = r.NextU16("y");
  return p;
}

// The 12-byte record of a body: owner, item id, value, x, y.
struct OwnedItem {
  // Signed here, while OnItemsDropped and OnItemTaken read the owner unsigned to compare or pass
  // on, and cast it for the body list.
  int32_t Owner = 0;
  uint16_t Id = 0, Value = 0, X = 0, Y = 0;
};

// Unlike a ground item's record, this one starts with four owner bytes and has no kind byte:
// 4+2+2+2+2.
OwnedItem NextOwnedItem(FieldReader& r) {
  OwnedItem o;
  o.Owner = r.NextI32("owner id");
  o.Id = r.NextU16("item id");
  o.Value = r.NextU16("value");
  o.X = r.NextU16("x");
  o.Y = r.NextU16("y");
  return o;
}

// False while there is no own role, so a true result also means qm_Role1 can be dereferenced.
bool IsOwnId(uint32_t id) { return qm_Role1 && id == qm_Role1->FCharacterId; }

}  // namespace

void OnGroundItems(const std::string& p) {
  FieldReader r(p, "ground items (0x3D)");
  // The payload is the whole new list, so the old one goes before the first record is read; an
  // empty payload leaves the ground empty.
  if (GdItemManager) GdItemManager->Clear();
  while (r.Remaining() > 0) {
    const PositionItem g = NextPositionItem(r);
    // The id is tested only after all nine bytes are taken, which keeps the next record aligned.
    if (g.Id != 0 && GdItemManager) GdItemManager->Add(g.Id, g.Value, g.X, g.Y, g.Kind);
  }
}

void OnBodies(const std::string& p) {
  FieldReader r(p, "bodies (0x42)");
  if (BodyManager) BodyManager->Clear();
  while (r.Remaining() > 0) {
    const OwnedItem b = NextOwnedItem(r);
    if (b.Id != 0 && BodyManager) BodyManager->AddListedBody(b.Owner, b.Id, b.Value, b.X, b.Y);
  }
}

// Adds to the bodies already known: there is no Clear here, unlike in OnBodies.
void OnBodiesAdded(const std::string& p) {
  FieldReader r(p, "bodies added (0x83)");
  while (r.Remaining() > 0) {
    const OwnedItem b = NextOwnedItem(r);
    if (b.Id != 0 && BodyManager) BodyManager->AddBody(b.Owner, b.Id, b.Value, b.X, b.Y);
  }
}

void OnItemsDropped(const std::string& p) {
  FieldReader r(p, "items dropped (0x0D)");
  while (r.Remaining() > 0) {
    const uint32_t owner = r.NextU32("owner id");
    const uint16_t id = r.NextU16("item id");
    const uint16_t place = r.NextU16("place");
    const uint8_t kind = r.NextU8("kind");
    const uint16_t x = r.NextU16("x");
    const uint16_t y = r.NextU16("y");
    // Skipping is possible only here, after all 13 bytes of the record have been read.
    if (id == 0) continue;
    // Place 1 means a body, which takes no kind byte; any other place is a ground item.
    if (place == 1) {
      if (BodyManager) BodyManager->AddBody(static_cast<int32_t>(owner), id, place, x, y);
    } else if (GdItemManager) {
      GdItemManager->AddFromServer(owner, id, place, x, y, kind);
    }
    // Must come before the count check below, which asks what the role still carries once the drop
    // is settled.
    if (IsOwnId(owner) && place != 1) qm_Role1->SettleState19Item(id, place, kind, true);
    // The last of a bonus tool dropped takes its bonus with it.
    if (IsOwnId(owner) && qm_Role1 && !qm_Role1->CompareItemCount(id, 0, 1)) SkillsModule::Get().MoveToolBonusOf(id, -100);
  }
}

void OnItemPickedUp(const std::string& p) {
  FieldReader r(p, "item picked up (0x10)");
  const PositionItem g = NextPositionItem(r);
  if (GdItemManager) GdItemManager->RemovePickedUp(g.Id, g.Value, g.X, g.Y, g.Kind);
  // Settled before the count check: going from none to one, the role has fewer than two and the
  // bonus of 100 comes; going from one to two, it does not come again.
  if (qm_Role1) qm_Role1->SettleState3Item(g.Id, g.Value, g.Kind, true);
  // The first of a bonus tool picked up brings its bonus.
  if (qm_Role1 && !qm_Role1->CompareItemCount(g.Id, 0, 2)) SkillsModule::Get().MoveToolBonusOf(g.Id, 100);
}

// Exactly one record, laid out like one of OnItemsDropped but read by fixed offsets. Only the
// map's lists change, not the own role's items.
void OnItemTaken(const std::string& p) {
  const FieldReader r(p, "item taken (0x11)");
  const uint32_t owner = r.U32(0, "owner id");
  const uint16_t id = r.U16(4, "item id");
  const uint16_t place = r.U16(6, "place");
  const uint8_t kind = r.U8(8, "kind");
  const uint16_t x = r.U16(9, "x");
  const uint16_t y = r.U16(11, "y");
  if (place == 1) {
    if (BodyManager) BodyManager->RemoveBodyFromServer(static_cast<int32_t>(owner), id, place, x, y);
  } else if (GdItemManager) {
    GdItemManager->RemoveItemFromServer(owner, id, place, x, y, kind);
  }
}

void OnItemsRemoved(const std::string& p) {
  FieldReader r(p, "items removed (0x35)");
  while (r.Remaining() > 0) {
    const PositionItem g = NextPositionItem(r);
    if (g.Id == 0) continue;
    // The record names no place, so the parity of Value picks the list: 0 or 2 is a ground item, 1
    // or 3 a body.
    if (g.Value % 2 == 0) {
      if (GdItemManager) GdItemManager->RemoveItem(g.Id, g.Value, g.X, g.Y, g.Kind);
    } else if (BodyManager) {
      BodyManager->RemoveBody(g.Id, g.Value, g.X, g.Y);
    }
  }
}

// Ends a pick-up on both sides: the ground item's pending state and the own role's pending item.
void OnItemConfirmed(const std::string& p) {
  FieldReader r(p, "item confirmed (0xA8)");
  const PositionItem g = NextPositionItem(r);
  if (GdItemManager) GdItemManager->CancelPickUp(g.Id, g.Value, g.X, g.Y, g.Kind);
  if (qm_Role1) qm_Role1->RemovePendingItem(g.Id, g.Value, g.Kind);
}

void OnPickUpRefused(const std::string& p) {
  const FieldReader r(p, "pick-up refused (0x84)");
  const uint16_t x = r.U16(0, "x");
  const uint16_t y = r.U16(2, "y");
  if (BodyManager) BodyManager->RefusePickUpAt(x, y);
}

// The payload is read before the role is tested, so a short one is an error even without a role.
// Then up to `count` copies leave the role's items.
void OnOwnItem(HandlerContext& ctx, const std::string& p) {
  const FieldReader r(p, "own item (0x0B)");
  const uint16_t id = r.U16(0, "item id");
  const uint16_t value = r.U16(2, "value");
  const uint8_t extra = r.U8(4, "extra");
  const uint8_t count = r.U8(5, "count");
  if (!qm_Role1) return;
  const uint8_t kind = gamedata::ItemRecordOfId(id).Kind();
  // With count 0 the loop below does not run, so an item of kind 18 is only added.
  if (kind == 18 && count == 0) qm_Role1->AddItem(id, value, extra, 0);
  // Each pass tries the removal with 17 first and falls back to 0 only when that fails, so one
  // pass never succeeds twice.
  for (int i = 0; i < count; ++i)
    if (!qm_Role1->RemoveItem(id, value, extra, 17)) qm_Role1->RemoveItem(id, value, extra, 0);
  if (kind == 27)
    if (Tqm_Man* own = OwnMan()) own->SetAuraByItem(id);
  // A used-up supply or tool of the work posture is asked for again.
  const Tqm_Man* own = OwnMan();
  // The restock checks need the own figure's State, so they end here without it.
  if (!own) return;
  if (id == 28007) SkillsModule::Get().RestockWorkSupplies(own->State, WorkSupplyCheck::Supply, ctx.Sender());
  static constexpr uint16_t kWorkTools[] = {45001, 45007, 45010, 45401, 45403, 45421, 45423};
  if (std::find(std::begin(kWorkTools), std::end(kWorkTools), id) != std::end(kWorkTools))
    SkillsModule::Get().RestockWorkSupplies(own->State, WorkSupplyCheck::Tool, ctx.Sender());
}

// Each five-byte record is one item, with no count: after the nine header bytes, a 19-byte payload
// gives two.
void OnItemsGiven(const std::string& p) {
  FieldReader r(p, "items given (0x24)");
  r.Skip(9, "header");
  while (r.Remaining() > 0) {
    const uint16_t id = r.NextU16("item id");
    const uint16_t value = r.NextU16("value");
    const uint8_t extra = r.NextU8("extra");
    if (qm_Role1) qm_Role1->AddItem(id, value, extra, 0);
  }
}

// Here a record has six bytes and its last is a count; 0 adds nothing, yet the note for 58119
// still appears, once per record and not per copy.
void OnItemsReceived(const std::string& p) {
  FieldReader r(p, "items received (0x77)");
  while (r.Remaining() > 0) {
    const uint16_t id = r.NextU16("item id");
    const uint16_t value = r.NextU16("value");
    const uint8_t extra = r.NextU8("extra");
    const uint8_t count = r.NextU8("count");
    if (qm_Role1)
      for (int i = 0; i < count; ++i) qm_Role1->AddItem(id, value, extra, 0);
    if (id == 58119) AddNote("你的师父寄警告函给你  ", 0);
  }
}

void OnLootPermission(const std::string& p) {
  const FieldReader r(p, "loot permission (0x29)");
  const int32_t player = r.I32(0, "player id");
  const uint8_t kind = r.U8(4, "kind");
  // Other kinds must stop here, since the text below treats whatever is not 1 as a withdrawal.
  if (!qm_PlayerManager || (kind != 1 && kind != 2)) return;
  const Tqm_Player* who = qm_PlayerManager->Items(qm_PlayerManager->IndexOfId(player));
  if (!who) return;
  AddNote(who->GetName() + (kind == 1 ? "授权你捡取他遗物上的物品" : "取消授权你捡取他遗物上的物品"), 0);
}
