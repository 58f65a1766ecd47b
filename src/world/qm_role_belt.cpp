// The belt pouch (seven items carried outside the bag, moved in and out with
// the server's leave) and the goods of the portable stall.
#include <string>

#include "base/qm_frameclock.h"
#include "gamedata/const_records.h"
#include "gamedata/item_table.h"
#include "graphics/kits/pya_util.h"
#include "protocol/requests/game.h"
#include "world/qm_role.h"

namespace {

// Valid entries are 0 to 6. PutIntoBelt, TakeFromBelt and SetBeltEntry test the index against this
// count before they touch BeltBag or BeltSource.
constexpr int kBeltEntries = 7;
// State of an entry whose put-in request is still unanswered. PutIntoBelt sets it and
// ConfirmBeltPut clears it; until then the entry can be neither taken out nor displaced by another
// item.
constexpr uint8_t kBeltWaiting = 22;

// The take-out (15) and put-in (14) requests: id, second word, item byte.
void SendBeltMove(uint8_t subCode, uint16_t id, uint16_t word, uint8_t itemByte) {
  if (!qm_MsgSender) return;
  std::string p;
  // Both words go low byte first, so id 40943 (0x9FEF) is sent as EF 9F. The whole request is five
  // bytes.
  p.push_back(static_cast<char>(id & 0xFF));
  p.push_back(static_cast<char>(id >> 8));
  p.push_back(static_cast<char>(word & 0xFF));
  p.push_back(static_cast<char>(word >> 8));
  p.push_back(static_cast<char>(itemByte));
  SendGameAction(*qm_MsgSender, subCode, p);
}

bool IsSpecialSceneUniform(uint16_t id) { return IdIn(id, 58404, 58406); }

// The caller passes an item id, so the itemClass field of the limits is compared with ids here.
bool IsBeltLimitedClass(uint16_t id) {
  for (const auto& limit : gamedata::BeltItemLimits)
    if (limit.itemClass == id) return true;
  return false;
}

const char* const kBeltOverload = "负重超载，无法拿霹雳腰包上的东西";
const char* const kBeltNoRoom = "空间不足，无法拿霹雳腰包上的东西";

}  // namespace

bool Tqm_Role::HasBeltItems() const {
  for (const RoleItemRec& e : BeltBag)
    if (e.ItemId != 0) return true;
  return false;
}

// Moves a bag item into the belt at once, without waiting for the answer: the entry stays in state
// 22 until ConfirmBeltPut. If the entry already holds an item, the two are swapped, and the old
// one lands in the bag in state 5, which ConfirmBeltTake settles.
void Tqm_Role::PutIntoBelt(int entry, int container, int slot) {
  if (FEquipThrottleTime != 0 && qm_NowTime - FEquipThrottleTime < 500) return;
  // Stamped before the other checks, so an attempt refused further down also starts the wait of
  // 500. A stamp of 0 means that no wait is running.
  FEquipThrottleTime = qm_NowTime;
  if (entry < 0 || entry >= kBeltEntries) return;
  if (container < 1 || container > 4 || slot < 0 || slot >= UsedOf(container)) return;
  RoleItemRec& s = Bags[static_cast<size_t>(container - 1)][static_cast<size_t>(slot)];
  // The mask leaves out the 0x80 store flag: a flagged item in state 0 may still be moved, while
  // one with a pending state may not.
  if (s.ItemId == 0 || (s.State & 0x7F) != 0) return;
  if (ItemAlreadyActivated(s.ItemId, s.Word, s.ItemByte)) return;
  const uint8_t tradeClass = gamedata::ItemRecordOfId(s.ItemId).U8(176);
  // The uniform ids are exempt, so they pass even with a class of 4, 8 or 12.
  if ((tradeClass == 4 || tradeClass == 8 || tradeClass == 12 || s.ItemId == 40943) && !IsSpecialSceneUniform(s.ItemId)) {
    RoleNote("此物品不可存放");
    return;
  }
  RoleItemRec& e = BeltBag[static_cast<size_t>(entry)];
  // A copy, because the entry is overwritten below while the old item still has to be added to the
  // bag.
  const RoleItemRec old = e;
  if (old.ItemId != 0) {
    if ((old.State & 0x7F) == kBeltWaiting) return;
    // GetLoad does not include the belt, so the weight of the item coming back is added. With a
    // load of 90, a maximum of 100 and an old item of 20, the swap is refused.
    if (GetLoad() + gamedata::ItemRecordOfId(old.ItemId).Weight() > GetMaxLoad()) {
      RoleNote(kBeltOverload);
      return;
    }
    // The take-out goes first, so the entry is asked to be emptied before the put-in fills it.
    SendBeltMove(15, old.ItemId, old.Word, old.ItemByte);
  }
  SendBeltMove(14, s.ItemId, s.Word, s.ItemByte);
  e = RoleItemRec{s.ItemId, s.Word, s.ItemByte, 1, kBeltWaiting, 0};
  BeltSource[static_cast<size_t>(entry)] = static_cast<uint8_t>(container);
  // The slot and both counts are released before AddItem runs. An old item of the same container
  // can then use the freed slot even if that container was full.
  s.ItemId = 0;
  s.State = 0;
  --ItemCounts[static_cast<size_t>(container - 1)];
  --ItemTotal;
  if (old.ItemId != 0) AddItem(old.ItemId, old.Word, old.ItemByte, 5);
}

// Asks the server for the item and moves it to the bag in the same call. All refusals come before
// the request, so a refused item stays in its entry unchanged.
void Tqm_Role::TakeFromBelt(int entry) {
  if (entry < 0 || entry >= kBeltEntries) return;
  RoleItemRec& e = BeltBag[static_cast<size_t>(entry)];
  if (e.ItemId == 0 || (e.State & 0x7F) == kBeltWaiting) return;
  // Without the hook the map is 0, and none of the map rules below applies.
  const uint16_t map = RoleHooks.MapNumber ? RoleHooks.MapNumber() : 0;
  if ((map == 1744 || map == 1755) && IsSpecialSceneUniform(e.ItemId)) {
    RoleNote("特殊场景,请装备统一装备");
    return;
  }
  if (IdIn(map, 1706, 1721) && IsSpecialSceneUniform(e.ItemId)) {
    RoleNote("特殊场景,不能取出此物品");
    return;
  }
  if (IdIn(map, 1750, 1751) && (gamedata::ItemRecordOfId(e.ItemId).Kind() == 18 || IsBeltLimitedClass(e.ItemId))) {
    RoleNote("特殊场景不能使用此物品");
    return;
  }
  // Belt items are not part of GetLoad, so the weight is counted as new load.
  if (GetLoad() + gamedata::ItemRecordOfId(e.ItemId).Weight() > GetMaxLoad()) {
    RoleNote(kBeltOverload);
    return;
  }
  // The entry is emptied before the item goes into the bag: a bag that
  // cannot take it would lose the item.
  if (CountCarriedItems(false) >= 300 || !CanAddItem(e.ItemId)) {
    RoleNote(kBeltNoRoom);
    return;
  }
  SendBeltMove(15, e.ItemId, e.Word, e.ItemByte);
  // AddItem needs the id after the entry has been emptied, hence the copy.
  const RoleItemRec item = e;
  e.ItemId = 0;
  // State 5 is the one ConfirmBeltTake looks for when the answer arrives.
  AddItem(item.ItemId, item.Word, item.ItemByte, 5);
}

// Stores the entry as given, replacing whatever was there. An itemId of 0 leaves the entry empty.
// The source container is FLastContainer, which AddItem sets to the container it last filled.
void Tqm_Role::SetBeltEntry(int entry, uint16_t itemId, uint16_t word, uint8_t state, uint8_t itemByte) {
  if (entry < 0 || entry >= kBeltEntries) return;
  BeltBag[static_cast<size_t>(entry)] = RoleItemRec{itemId, word, itemByte, 1, state, 0};
  BeltSource[static_cast<size_t>(entry)] = FLastContainer;
}

// Settles one waiting entry per answer: with two identical items waiting, the first call clears
// the first entry and the next call the second.
void Tqm_Role::ConfirmBeltPut(uint16_t itemId, uint16_t word, uint8_t itemByte) {
  for (RoleItemRec& e : BeltBag)
    if (e.ItemId == itemId && e.Word == word && e.ItemByte == itemByte && (e.State & 0x7F) == kBeltWaiting) {
      e.State = 0;
      return;
    }
}

// Finds the item by its id's container, since the answer names no slot. Items of container 5 are
// not handled here.
void Tqm_Role::ConfirmBeltTake(uint16_t itemId, uint16_t word, uint8_t itemByte) {
  const int c = ContainerOfItem(itemId);
  if (c < 1 || c > 4 || itemId == 0) return;
  for (int i = 0; i < UsedOf(c); ++i) {
    RoleItemRec& s = Bags[static_cast<size_t>(c - 1)][static_cast<size_t>(i)];
    if (s.ItemId == itemId && s.Word == word && s.ItemByte == itemByte && (s.State & 0x7F) == 5) {
      // Keeps the store flag: 0x85 becomes 0x80.
      s.State &= 0x80;
      return;
    }
  }
}

// Overwrites a slot within the used range and never extends that range. The counts change only
// when the slot goes from empty to filled or back; replacing one item by another leaves them
// alone.
void Tqm_Role::PutIntoBagSlot(int container, int slot, uint16_t itemId, uint16_t word, uint8_t itemByte) {
  if (container < 1 || container > 4 || slot < 0 || slot >= UsedOf(container)) return;
  RoleItemRec& s = Bags[static_cast<size_t>(container - 1)][static_cast<size_t>(slot)];
  // Must be read before ItemId is overwritten, as the counting below depends on it.
  const bool wasEmpty = s.ItemId == 0;
  s.ItemId = itemId;
  s.Word = word;
  s.ItemByte = itemByte;
  s.Known = 1;
  if (itemId == 0) {
    s.State = 0;
    if (!wasEmpty) {
      --ItemCounts[static_cast<size_t>(container - 1)];
      --ItemTotal;
    }
  } else {
    // The new item waits in state 5, like one taken from the belt, and ConfirmBeltTake can settle
    // it.
    s.State = 5;
    if (wasEmpty) {
      ++ItemCounts[static_cast<size_t>(container - 1)];
      ++ItemTotal;
    }
  }
}

// ---- portable stall -----------------------------------------------------------------

int Tqm_Role::FindStallItem(uint16_t itemId, uint16_t word) const {
  // Id 0 marks a free place; without this test a search for 0 could return one.
  if (itemId == 0) return -1;
  for (int i = 0; i < kStallPlaces; ++i)
    if (Stall[static_cast<size_t>(i)].ItemId == itemId && Stall[static_cast<size_t>(i)].Word == word) return i;
  return -1;
}

int Tqm_Role::FindFreeStallEntry() const {
  for (int i = 0; i < kStallPlaces; ++i)
    if (Stall[static_cast<size_t>(i)].ItemId == 0) return i;
  return -1;
}

// Goods with the same id and word share one place and only their counts are added; the prices
// already set there stay. A new kind needs a free place.
void Tqm_Role::AddStallItem(const RoleStallRec& entry) {
  const int found = FindStallItem(entry.ItemId, entry.Word);
  if (found >= 0) {
    RoleStallRec& e = Stall[static_cast<size_t>(found)];
    // The sum is computed as int, so two large 16-bit counts do not wrap before the comparison:
    // 60000 + 10000 is compared as 70000.
    if (e.Count + entry.Count <= kStallMaxCount) {
      e.Count = static_cast<uint16_t>(e.Count + entry.Count);
    } else {
      e.Count = kStallMaxCount;
      RoleNote("再也放不下这样物品");
    }
    if (RoleHooks.StallEntryChanged) RoleHooks.StallEntryChanged(e, true, true);
    return;
  }
  const int free = FindFreeStallEntry();
  if (free < 0) {
    RoleNote("随身摊内的物品种类已达上限");
    return;
  }
  Stall[static_cast<size_t>(free)] = entry;
  if (RoleHooks.StallEntryChanged) RoleHooks.StallEntryChanged(entry, true, true);
}

// Returns a copy of the place after the reduction, or nothing if the goods are not there. When the
// last piece is taken, the returned record has ItemId 0 and Count 0, so the caller must keep the
// id itself.
std::optional<RoleStallRec> Tqm_Role::TakeStallItem(uint16_t itemId, uint16_t word, uint8_t, uint16_t count,
                                                     bool returnToBag) {
  const int found = FindStallItem(itemId, word);
  if (found < 0) return std::nullopt;
  RoleStallRec& e = Stall[static_cast<size_t>(found)];
  // Taking more than there is gives 0 instead of wrapping: 5 minus 8 leaves 0.
  e.Count = e.Count > count ? static_cast<uint16_t>(e.Count - count) : uint16_t{0};
  if (e.Count == 0) e.ItemId = 0;
  if (RoleHooks.StallEntryChanged) {
    // The window finds the row by the item even when the entry is freed.
    RoleStallRec changed = e;
    changed.ItemId = itemId;
    RoleHooks.StallEntryChanged(changed, false, returnToBag);
  }
  return e;
}

// Changes the three prices only; the count stays, and goods not on the stall are reported and not
// added.
void Tqm_Role::SetStallPrice(const RoleStallRec& entry) {
  const int found = FindStallItem(entry.ItemId, entry.Word);
  if (found < 0) {
    RoleNote("随身摊内无此样物品");
    return;
  }
  RoleStallRec& e = Stall[static_cast<size_t>(found)];
  e.Price1 = entry.Price1;
  e.Price2 = entry.Price2;
  e.Price3 = entry.Price3;
}

uint8_t Tqm_Role::CountStallItems() const {
  uint8_t n = 0;
  for (const RoleStallRec& e : Stall)
    if (e.ItemId != 0) ++n;
  return n;
}

// One non-zero price out of the three is enough for a place to count as priced.
uint8_t Tqm_Role::CountPricedStallItems() const {
  uint8_t n = 0;
  for (const RoleStallRec& e : Stall)
    if (e.ItemId != 0 && (e.Price1 != 0 || e.Price2 != 0 || e.Price3 != 0)) ++n;
  return n;
}
