// The own role's item containers: load and counts, the slot states that the
// client sets before the server answers and the server's answer settles,
// timed items and wear, and the small item changes of the server's messages.
//
// The containers are filled from outside input (records, lists); every walk
// is bounded by the container's size, whatever its used-slot count says.
#include <algorithm>
#include <cmath>
#include <string>

#include "base/qm_frameclock.h"
#include "gamedata/common_data.h"
#include "gamedata/item_groups.h"
#include "gamedata/item_table.h"
#include "world/qm_gditemmanager.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace {

// The layers above, through the role's hooks.
void AddTalkLine(const std::string& text, uint8_t kind) {
  // Without the hook the line is dropped silently.
  if (RoleHooks.TalkLine) RoleHooks.TalkLine(text, kind);
}

// Item table fields the role reads.
constexpr size_t kRecRequiredSkill = 158;
constexpr size_t kRecRequiredSkillLevel = 160;
constexpr size_t kRecEquipSlot = 162;
constexpr size_t kRecRequiredSex = 165;
// Read as 32 bits, so it covers 166 to 169 and ends just before the required value at 170. The
// width of each field is chosen where it is read, by U8, U16 or U32.
constexpr size_t kRecRequirementCode = 166;
constexpr size_t kRecRequiredValue = 170;
constexpr size_t kRecMaxCondition = 173;
constexpr size_t kRecItemClass = 176;
constexpr size_t kRecNoticeKind = 184;

const gamedata::ItemDataRec& Rec(uint16_t id) { return gamedata::ItemRecordOfId(id); }


// The low seven bits are the state; 0x80 is the store flag that MarkStoreItem sets. A State of
// 0x94 is therefore state 20 with the flag. Compare states through this function, or a flagged
// item will not match.
uint8_t StateOf(const RoleItemRec& s) { return s.State & 0x7F; }

// A carried state: below 16, or 20 or 21.
bool Carried(uint8_t state) { return state < 16 || state == 20 || state == 21; }

// Escort goods of container 3 (the slot and restriction rules end them at 47160).
bool IsEscortGoods(uint16_t id) {
  return IdIn(id, 47037, 47072) || IdIn(id, 47085, 47090) || IdIn(id, 47115, 47138) || IdIn(id, 47147, 47160);
}

bool IsEscortFollowerItem(uint16_t id) {
  return IdIn(id, 51019, 51054) || IdIn(id, 51204, 51209) || IdIn(id, 51283, 51320) || id == 51501;
}

// The line of an escort or delivery item that ran out (empty for others).
std::string EscortLine(uint16_t id) {
  if (IdIn(id, 47001, 47036) || IdIn(id, 47091, 47114) || id == 47163) return "代送镖局包裹失败！";
  if (IdIn(id, 47037, 47072) || IdIn(id, 47085, 47090) || IdIn(id, 47115, 47138) || IdIn(id, 47147, 47161))
    return "保镖失败！";
  if (IdIn(id, 47073, 47084) || IdIn(id, 47139, 47146) || id == 47162) return "代送驿站信件失败！";
  return {};
}

// Shared by the exemptions of the tick and of the decay, so a kind added here stops wearing in
// both.
bool KindNeverWears(uint8_t kind) {
  return kind == 18 || kind == 19 || kind == 20 || kind == 28 || kind == 35 || kind == 38;
}

// Container-3 items that the tick does not wear.
bool NeverWearsInTick(uint16_t id) {
  static constexpr uint16_t kSingles[] = {11179, 12180, 13104, 14094, 15118, 18119, 33727, 33728, 33742, 35053,
                                          40781, 40840, 48040, 48042, 48043, 58134, 58204, 58527, 63531};
  if (std::find(std::begin(kSingles), std::end(kSingles), id) != std::end(kSingles)) return true;
  return IdIn(id, 33550, 33557) || IdIn(id, 33618, 33622) || IdIn(id, 33624, 33635) || IdIn(id, 33782, 33813) ||
         IdIn(id, 57001, 58000) || IdIn(id, 58514, 58517) || IdIn(id, 58522, 58525) || IdIn(id, 58536, 58538) ||
         IdIn(id, 63031, 63036) || KindNeverWears(Rec(id).Kind());
}

// Container-3 items that a decay does not wear.
bool NeverWearsInDecay(uint16_t id) {
  return IdIn(id, 33788, 33813) || id == 35053 || id == 40781 || id == 40840 || IdIn(id, 57001, 58000) ||
         id == 58134 || id == 58204 || id == 58527 || IdIn(id, 63031, 63036) || KindNeverWears(Rec(id).Kind());
}

// Bar items of container 1 and 3 whose bar entry goes with the bag slot.
bool IsBarItem(int container, uint16_t id, bool with48036) {
  // RemoveItem passes true and RemoveItemCount false for with48036, so only the former takes item
  // 48036 off the bar.
  if (container == 1) return id == 16013 || id == 16016 || id == 16017 || id == 16020;
  if (container == 3) return IdIn(id, 45001, 45999) || (with48036 && id == 48036) || IdIn(id, 54001, 54010);
  return false;
}

}  // namespace

// Gives 0 for a container outside the valid range. Walks that use the result of ContainerOfItem
// rely on this: for container 0 the loop does not run, and Bags is not indexed with c - 1. The
// used range may contain empty slots, so walks must still test ItemId.
int Tqm_Role::UsedOf(int container) const {
  if (container < 1 || container > kContainerCount) return 0;
  return std::clamp(UsedSlots[static_cast<size_t>(container - 1)], 0, kContainerSlots);
}

// ---- load and counts -------------------------------------------------------------------

uint32_t Tqm_Role::GetLoad() const {
  // Adds up carried bag items and worn equipment. Items in states 16 to 19, or 22 and above, weigh
  // nothing here, and the belt is not included; code that moves a belt item into the bag adds its
  // weight itself.
  uint32_t load = 0;
  for (int c = 1; c <= kContainerCount; ++c)
    for (int i = 0; i < UsedOf(c); ++i) {
      const RoleItemRec& s = Bags[c - 1u][static_cast<size_t>(i)];
      if (s.ItemId != 0 && Carried(StateOf(s))) load += Rec(s.ItemId).Weight();
    }
  for (const RoleEquipRec& e : Equip)
    if (e.ItemId != 0) load += Rec(e.ItemId).Weight();
  return load;
}

// FLoad holds 16 bits and stops at 65535, while the return value is the full load: 70000 is stored
// as 65535 and returned as 70000.
uint32_t Tqm_Role::StoreLoad() {
  const uint32_t load = GetLoad();
  FLoad = static_cast<uint16_t>(load > 0xFFFF ? 0xFFFF : load);
  return load;
}

// Walks the slots and applies the carried states, so it can be lower than GetItemTotal, which
// takes the counters whatever the states are. Worn equipment counts in both.
int32_t Tqm_Role::CountCarriedItems(bool withoutContainer5) const {
  int32_t n = 0;
  for (int c = 1; c <= (withoutContainer5 ? 4 : kContainerCount); ++c)
    for (int i = 0; i < UsedOf(c); ++i) {
      const RoleItemRec& s = Bags[c - 1u][static_cast<size_t>(i)];
      if (s.ItemId != 0 && Carried(StateOf(s))) ++n;
    }
  for (const RoleEquipRec& e : Equip)
    if (e.ItemId != 0) ++n;
  return n;
}

int32_t Tqm_Role::GetItemTotal() const {
  int32_t n = GetItemTotalBags1To4() + ItemCounts[4];
  return n;
}

// Relies on ItemCounts. Code that fills or empties a bag slot must therefore adjust ItemCounts and
// ItemTotal together with ItemId.
int32_t Tqm_Role::GetItemTotalBags1To4() const {
  int32_t n = ItemCounts[0] + ItemCounts[1] + ItemCounts[2] + ItemCounts[3];
  for (const RoleEquipRec& e : Equip)
    if (e.ItemId != 0) ++n;
  return n;
}

// Counts the item in any state, pending ones included; the CountFree methods are stricter.
int32_t Tqm_Role::CountItem(uint16_t itemId) const {
  const int c = ContainerOfItem(itemId);
  int32_t n = 0;
  for (int i = 0; i < UsedOf(c); ++i)
    if (Bags[c - 1u][static_cast<size_t>(i)].ItemId == itemId && itemId != 0) ++n;
  return n;
}

// Free means state 0, or also state 4 in container 3. Items of container 5 are not counted and
// give 0.
int32_t Tqm_Role::CountFreeItemByByte(uint16_t itemId, uint8_t itemByte) const {
  const int c = ContainerOfItem(itemId);
  if (c == 5 || itemId == 0) return 0;
  int32_t n = 0;
  for (int i = 0; i < UsedOf(c); ++i) {
    const RoleItemRec& s = Bags[c - 1u][static_cast<size_t>(i)];
    if (s.ItemId == itemId && s.ItemByte == itemByte && (StateOf(s) == 0 || (c == 3 && StateOf(s) == 4))) ++n;
  }
  return n;
}

int32_t Tqm_Role::CountFreeItem(uint16_t itemId) const {
  const int c = ContainerOfItem(itemId);
  if (c == 5 || itemId == 0) return 0;
  int32_t n = 0;
  for (int i = 0; i < UsedOf(c); ++i) {
    const RoleItemRec& s = Bags[c - 1u][static_cast<size_t>(i)];
    if (s.ItemId == itemId && (StateOf(s) == 0 || (c == 3 && StateOf(s) == 4))) ++n;
  }
  return n;
}

// Applies the same rule for free items as CountFreeItem, but the word and item byte must match
// too.
int32_t Tqm_Role::CountItemVariant(uint16_t itemId, uint16_t word, uint8_t itemByte) const {
  const int c = ContainerOfItem(itemId);
  if (c == 5 || itemId == 0) return 0;
  int32_t n = 0;
  for (int i = 0; i < UsedOf(c); ++i) {
    const RoleItemRec& s = Bags[c - 1u][static_cast<size_t>(i)];
    if (s.ItemId == itemId && s.Word == word && s.ItemByte == itemByte &&
        (StateOf(s) == 0 || (c == 3 && StateOf(s) == 4)))
      ++n;
  }
  return n;
}

// For container 5 the item byte serves as the counter. The first matching slot decides; an absent
// item also gives 0.
uint8_t Tqm_Role::GetItemCounter(uint16_t itemId) const {
  if (ContainerOfItem(itemId) != 5 || itemId == 0) return 0;
  for (int i = 0; i < UsedOf(5); ++i)
    if (Bags[4][static_cast<size_t>(i)].ItemId == itemId) return Bags[4][static_cast<size_t>(i)].ItemByte;
  return 0;
}

bool Tqm_Role::HasReadyItem40333() const {
  for (int i = 0; i < UsedOf(3); ++i) {
    const RoleItemRec& s = Bags[2][static_cast<size_t>(i)];
    // States 1 to 15 do not count as ready; state 0 and those from 16 up do.
    if (s.ItemId == 40333 && (StateOf(s) == 0 || StateOf(s) >= 16)) return true;
  }
  return false;
}

// Returns 0 for good, 1 for worn, 2 for badly worn and -1 if the item is in neither container.
// With a maximum of 200, a byte of 150 (0.75) gives 0, 100 (0.5) gives 1 and 60 (0.3) gives 2. The
// first match decides, and container 3 is searched before 5.
int32_t Tqm_Role::GetConditionState(uint16_t itemId) const {
  if (itemId == 0) return -1;
  for (int c : {3, 5})
    for (int i = 0; i < UsedOf(c); ++i) {
      const RoleItemRec& s = Bags[c - 1u][static_cast<size_t>(i)];
      if (s.ItemId != itemId) continue;
      const uint8_t maximum = Rec(itemId).U8(kRecMaxCondition);
      // A table without a maximum condition gives nothing to wear down.
      if (maximum == 0) return 0;
      const float ratio = static_cast<float>(s.ItemByte) / static_cast<float>(maximum);
      if (ratio > 0.66) return 0;
      if (ratio <= 0.33) return 2;
      return 1;
    }
  return -1;
}

uint16_t Tqm_Role::GetMartialLevel(uint16_t skillId) const {
  for (int i = 0; i < SkillsInUse(); ++i)
    if (FSkills[static_cast<size_t>(i)].SkillId == skillId) return FSkills[static_cast<size_t>(i)].Level;
  return 0;
}

bool Tqm_Role::MeetsEquipRequirements(uint16_t itemId) const {
  const gamedata::ItemDataRec& rec = Rec(itemId);
  const uint8_t sex = rec.U8(kRecRequiredSex);
  // A required sex of 0 means that either may wear the item.
  if (sex != 0 && sex != FSex) return false;
  if (const uint16_t skill = rec.U16(kRecRequiredSkill); skill != 0) {
    for (int i = 0; i < SkillsInUse(); ++i) {
      const RoleSkillRec& s = FSkills[static_cast<size_t>(i)];
      if (s.SkillId != skill) continue;
      if (s.Level < rec.U16(kRecRequiredSkillLevel)) return false;
      break;
    }
  }
  const auto code = static_cast<int32_t>(rec.U32(kRecRequirementCode));
  if (code == 0) return true;
  // The last digit selects what is compared, and the two digits before it select the second skill.
  // Code 1032 gives index 3 and k 2, so the proficiency of the skill at index 3 is compared with
  // the required value.
  const int index = (code / 10) % 100;
  const int k = code % 10;
  // A negative code or a second skill past the list is a fault of the item
  // table: the requirement is taken as not met.
  if (code < 0 || index >= kSecondSkillCount) return false;
  const uint16_t need = rec.U16(kRecRequiredValue);
  if (k == 1) return FSecondSkills[static_cast<size_t>(index)].Level >= need;
  if (k == 2) return FSecondSkills[static_cast<size_t>(index)].Exp >= need;
  // Any other last digit sets no requirement.
  return true;
}

// Clears only the 0x80 flag, so pending states survive. The price that MarkStoreItem stored also
// stays in the slot.
void Tqm_Role::ClearStoreFlags() {
  for (int c = 1; c <= kContainerCount; ++c)
    for (int i = 0; i < UsedOf(c); ++i) Bags[c - 1u][static_cast<size_t>(i)].State &= 0x7F;
}

// ---- bag slots and item states ----------------------------------------------------------

bool Tqm_Role::IsUnstartedTimedItem(uint16_t itemId, uint16_t word, uint8_t itemByte) {
  if (gamedata::ItemIdGroupA(itemId) != 1) return false;
  if (word == 1000) return true;
  return word != 3 && (word & 3) * 256 + itemByte == 1000;
}

bool Tqm_Role::CanAddItem(uint16_t itemId) const {
  if (itemId == 0) return false;
  const bool pendingEquip = std::any_of(Equip.begin(), Equip.end(), [](const RoleEquipRec& e) { return e.State == 18; });
  // While an equipment entry is in state 18, no item of group 1 is accepted.
  if (gamedata::ItemIdGroupA(itemId) == 1 && pendingEquip) return false;
  if (ItemTotal >= kMaxCarried) return false;
  const int c = ContainerOfItem(itemId);
  if (c == 0) return false;
  // There is room if the used range can still grow; otherwise a hole inside the full range is
  // needed.
  if (UsedOf(c) < kContainerSlots) return true;
  const auto& bag = Bags[c - 1u];
  return std::any_of(bag.begin(), bag.end(), [](const RoleItemRec& s) { return s.ItemId == 0; });
}

// Puts the item into the first empty slot of its container, or extends the used range by one.
// Returns false and changes nothing if CanAddItem refuses, so callers that have already released
// the item elsewhere should check beforehand.
bool Tqm_Role::AddItem(uint16_t itemId, uint16_t word, uint8_t itemByte, uint8_t state) {
  if (!CanAddItem(itemId)) return false;
  const int c = ContainerOfItem(itemId);
  auto& bag = Bags[c - 1u];
  int slot = -1;
  for (int i = 0; i < UsedOf(c); ++i)
    if (bag[static_cast<size_t>(i)].ItemId == 0) {
      slot = i;
      break;
    }
  if (slot < 0) {
    // This index is within the bag: CanAddItem has shown that the range can grow, or that it holds
    // a hole, which the loop above would have found.
    slot = UsedOf(c);
    UsedSlots[c - 1u] = slot + 1;
  }
  if ((itemId == 48012 || itemId == 48015) && c == 3 && RoleHooks.PortableBankPlaced) RoleHooks.PortableBankPlaced(slot);
  RoleItemRec& s = bag[static_cast<size_t>(slot)];
  s.ItemId = itemId;
  s.Word = word;
  s.ItemByte = itemByte;
  s.Known = 1;
  // The mask drops the store flag, so an added item starts unmarked even if the slot's former item
  // was marked.
  s.State = state & 0x7F;
  ++ItemCounts[c - 1u];
  ++ItemTotal;
  // SetBeltEntry reads this as the source container of the entry it fills.
  FLastContainer = static_cast<uint8_t>(c);
  return true;
}

// Removes at most one item, and id, word, byte and state must all match. The caller must therefore
// name the state the item is in now; false means that no such item was found.
bool Tqm_Role::RemoveItem(uint16_t itemId, uint16_t word, uint8_t itemByte, uint8_t state) {
  const int c = ContainerOfItem(itemId);
  if (c == 0 || itemId == 0) return false;
  const bool pendingEquip = std::any_of(Equip.begin(), Equip.end(), [](const RoleEquipRec& e) { return e.State == 18; });
  // While an equipment entry is in state 18, the caller's state is replaced by 18 for an unstarted
  // timed item, and the search below uses that state.
  if (pendingEquip && IsUnstartedTimedItem(itemId, word, itemByte)) state = 18;
  auto& bag = Bags[c - 1u];
  for (int i = 0; i < UsedOf(c); ++i) {
    RoleItemRec& s = bag[static_cast<size_t>(i)];
    if (s.ItemId != itemId || s.Word != word || s.ItemByte != itemByte || StateOf(s) != (state & 0x7F)) continue;
    // Only the id is cleared. An empty slot may keep its old word, byte and state until AddItem
    // overwrites them, so readers must test ItemId before trusting the rest.
    s.ItemId = 0;
    --ItemCounts[c - 1u];
    --ItemTotal;
    if ((state & 0x7F) == 20 && IsBarItem(c, itemId, true)) DropFromShortcutBar(itemId, word, itemByte, i);
    return true;
  }
  return false;
}

// Removes up to count matching items and stops quietly if there are fewer. The state is used as
// given, without the change to 18 that RemoveItem makes.
void Tqm_Role::RemoveItemCount(uint16_t itemId, uint16_t word, uint8_t itemByte, uint8_t state, int count) {
  const int c = ContainerOfItem(itemId);
  if (count <= 0 || c == 0 || itemId == 0) return;
  auto& bag = Bags[c - 1u];
  for (int i = 0; i < UsedOf(c) && count > 0; ++i) {
    RoleItemRec& s = bag[static_cast<size_t>(i)];
    if (s.ItemId != itemId || s.Word != word || s.ItemByte != itemByte || StateOf(s) != (state & 0x7F)) continue;
    s.ItemId = 0;
    --ItemCounts[c - 1u];
    --ItemTotal;
    --count;
    if ((state & 0x7F) == 20 && IsBarItem(c, itemId, false)) DropFromShortcutBar(itemId, word, itemByte, i);
  }
}

// Ignores word and item byte and searches the containers in order from 1 to 5. The shortcut bar is
// not updated here.
void Tqm_Role::RemoveItemsById(uint16_t itemId, uint8_t state, int count) {
  if (itemId == 0) return;
  for (int c = 1; c <= kContainerCount && count > 0; ++c)
    for (int i = 0; i < UsedOf(c) && count > 0; ++i) {
      RoleItemRec& s = Bags[c - 1u][static_cast<size_t>(i)];
      if (s.ItemId != itemId || StateOf(s) != (state & 0x7F)) continue;
      s.ItemId = 0;
      --ItemCounts[c - 1u];
      --ItemTotal;
      --count;
    }
}

namespace {

// An item of the own school: one of the school items of the own school's
// index (the only school an item carries).
bool IsOwnSchoolItem(uint16_t itemId, uint16_t ownSchool) {
  // SchoolIndexOf takes a single byte. Without this test a number such as 257 would be cut to 1
  // and taken for another school.
  if (ownSchool > 0xFF) return false;
  const int index = gamedata::SchoolIndexOf(static_cast<uint8_t>(ownSchool));
  if (index == 0) return false;
  const auto& items = gamedata::SchoolItems[static_cast<size_t>(index)];
  return std::find(items.begin(), items.end(), itemId) != items.end();
}

}  // namespace

// The bits of places choose where to remove: 1, 2, 4 and 8 for containers 1 to 4, 32 for container
// 5, 16 for the belt, 64 for the equipment and 128 for the shortcuts. A value of 49 (32 + 16 + 1)
// clears container 5, the belt and container 1. Bit 1 of options limits the removal to items of
// the own school.
void Tqm_Role::RemoveItemsOfClass(uint8_t places, uint8_t itemClass, uint8_t options) {
  const auto matches = [&](uint16_t id) {
    // Ids without an index in the item table are ruled out before their class is read.
    if (id == 0 || gamedata::ItemIndexOfId(id) == 0 || Rec(id).U8(kRecItemClass) != itemClass) return false;
    return (options & 1) == 0 || IsOwnSchoolItem(id, GetOwnSchool());
  };
  static constexpr uint8_t kContainerBits[kContainerCount] = {1, 2, 4, 8, 32};
  for (int c = 1; c <= kContainerCount; ++c) {
    if ((places & kContainerBits[c - 1]) == 0) continue;
    // Walks the whole bag, not just the used range, and takes matching items in any state.
    for (RoleItemRec& s : Bags[c - 1u]) {
      if (!matches(s.ItemId)) continue;
      s = RoleItemRec{};
      --ItemCounts[c - 1u];
      --ItemTotal;
    }
  }
  // Belt items left ItemCounts and ItemTotal when they were put in, so no count is lowered here.
  // The source container is reset along with the entry.
  if (places & 16)
    for (size_t i = 0; i < BeltBag.size(); ++i)
      if (matches(BeltBag[i].ItemId)) {
        BeltBag[i] = RoleItemRec{};
        BeltSource[i] = 0;
      }
  if (places & 64)
    for (RoleEquipRec& e : Equip)
      if (matches(e.ItemId)) e = RoleEquipRec{};
  if (places & 128)
    for (ShortcutEntry& e : Shortcuts)
      if (matches(e.ItemId)) e = ShortcutEntry{};
}

// Returns the first item that matches in all four values to state 0. The store flag survives:
// 0x93, which is state 19 with the flag, becomes 0x80.
bool Tqm_Role::ClearItemState(uint16_t itemId, uint16_t word, uint8_t itemByte, uint8_t state) {
  const int c = ContainerOfItem(itemId);
  if (c == 0 || itemId == 0) return false;
  for (int i = 0; i < UsedOf(c); ++i) {
    RoleItemRec& s = Bags[c - 1u][static_cast<size_t>(i)];
    if (s.ItemId != itemId || s.Word != word || s.ItemByte != itemByte || StateOf(s) != (state & 0x7F)) continue;
    s.State &= 0x80;
    return true;
  }
  return false;
}

void Tqm_Role::ClearSlot(int container, int slot) {
  if (container < 1 || container > 4 || slot < 0 || slot >= kContainerSlots) return;
  RoleItemRec& s = Bags[container - 1u][static_cast<size_t>(slot)];
  // An item with a pending state is left in place, so that the answer still finds it.
  if (s.ItemId == 0 || StateOf(s) != 0) return;
  s.ItemId = 0;
  --ItemCounts[container - 1u];
  --ItemTotal;
}

// Settles an item in state 3: keep returns it to state 0, otherwise it is removed. False means
// that no matching item was in that state.
bool Tqm_Role::SettleState3Item(uint16_t itemId, uint16_t word, uint8_t itemByte, bool keep) {
  return keep ? ClearItemState(itemId, word, itemByte, 3) : RemoveItem(itemId, word, itemByte, 3);
}

bool Tqm_Role::SettleState19Item(uint16_t itemId, uint16_t word, uint8_t itemByte, bool remove) {
  if (!remove) return ClearItemState(itemId, word, itemByte, 19);
  // Removal falls back to an identical item in state 0 if none is in state 19; clearing the state
  // has no such second try.
  return RemoveItem(itemId, word, itemByte, 19) || RemoveItem(itemId, word, itemByte, 0);
}

// The container and slot are written only on success, so the caller must test the result before
// using them.
bool Tqm_Role::FindShortcutItem(uint16_t itemId, uint16_t word, uint8_t itemByte, int& container,
                                int& slot) const {
  const int c = ContainerOfItem(itemId);
  if (c < 1 || c > 4 || itemId == 0) return false;
  for (int i = 0; i < UsedOf(c); ++i) {
    const RoleItemRec& s = Bags[c - 1u][static_cast<size_t>(i)];
    if (s.ItemId == itemId && s.Word == word && s.ItemByte == itemByte && StateOf(s) == 20) {
      container = c;
      slot = i;
      return true;
    }
  }
  return false;
}

// States below 16 are usable, which includes the pending states 1 to 15. Escort goods in container
// 3 are not, whatever their state.
bool Tqm_Role::IsSlotUsable(int container, int slot) const {
  if (container < 1 || container > 4 || slot < 0 || slot >= kContainerSlots) return false;
  const RoleItemRec& s = Bags[container - 1u][static_cast<size_t>(slot)];
  if (s.ItemId == 0 || StateOf(s) >= 16) return false;
  return !(container == 3 && IsEscortGoods(s.ItemId));
}

bool Tqm_Role::IsFlaggedSlotUsable(int container, int slot) const {
  if (container < 1 || container > 4 || slot < 0 || slot >= kContainerSlots) return false;
  const RoleItemRec& s = Bags[container - 1u][static_cast<size_t>(slot)];
  // Unlike IsSlotUsable, this also requires the store flag, so an item that MarkStoreItem has not
  // marked is refused.
  if (s.ItemId == 0 || StateOf(s) >= 16 || (s.State & 0x80) == 0) return false;
  return !(container == 3 && Rec(s.ItemId).Kind() >= 40);
}

// One matching item in either container is enough, whatever its state.
bool Tqm_Role::IsEscorting() const {
  for (int i = 0; i < UsedOf(3); ++i)
    if (IsEscortGoods(Bags[2][static_cast<size_t>(i)].ItemId)) return true;
  for (int i = 0; i < UsedOf(5); ++i)
    if (IsEscortFollowerItem(Bags[4][static_cast<size_t>(i)].ItemId)) return true;
  return false;
}

int32_t Tqm_Role::GetEscortStage(int32_t kind) const {
  // Kind is compared with item ids. Refusing 0 keeps an empty slot from matching, and larger
  // values cannot be ids.
  if (kind <= 0 || kind > 0xFFFF) return -1;
  for (int c = 1; c <= kContainerCount; ++c)
    for (int i = 0; i < UsedOf(c); ++i) {
      const RoleItemRec& s = Bags[static_cast<size_t>(c - 1)][static_cast<size_t>(i)];
      if (s.ItemId != kind) continue;
      // The record's condition against the item table's full condition; an
      // item without a full condition counts as unharmed.
      const uint8_t limit = Rec(s.ItemId).U8(kRecMaxCondition);
      if (limit == 0) return 0;
      const float share = static_cast<float>(s.ItemByte) / static_cast<float>(limit);
      // With a full condition of 100, a byte of 80 gives 0, 50 gives 1 and 20 gives 2.
      return share > 0.66f ? 0 : share > 0.33f ? 1 : 2;
    }
  return -1;
}

// Marks every matching slot, not just the first, so identical items all get the price.
// ClearStoreFlags takes the marks away again.
void Tqm_Role::MarkStoreItem(uint16_t itemId, uint16_t word, uint8_t itemByte, uint32_t price) {
  const int c = ContainerOfItem(itemId);
  for (int i = 0; i < UsedOf(c); ++i) {
    RoleItemRec& s = Bags[c - 1u][static_cast<size_t>(i)];
    if (s.ItemId != itemId || s.Word != word || s.ItemByte != itemByte || itemId == 0) continue;
    s.State |= 0x80;
    s.Price = price;
  }
}

// ---- timed items and wear ---------------------------------------------------------------

namespace {

// Empties a slot that wore out and lowers the counts.
void EmptyWornOut(Tqm_Role& role, int container, RoleItemRec& s) {
  // The caller must have checked that the slot is filled, or the counts would drop for an item
  // that was not there. Word and state stay as they are.
  s.ItemId = 0;
  --role.ItemCounts[static_cast<size_t>(container - 1)];
  --role.ItemTotal;
}

// The expiry notice of a container-5 item that ran out.
void ShowExpiryNotice(uint16_t id) {
  const gamedata::ItemDataRec& rec = Rec(id);
  // Kind 1 shows the item's description as a note and kind 2 as a talk line; other kinds show
  // nothing.
  const uint16_t kind = rec.U16(kRecNoticeKind);
  if (kind == 1) RoleNote(rec.Description(), 0);
  else if (kind == 2) AddTalkLine(rec.Description(), 11);
}

// The ground item the own character dropped from this slot, still waiting.
void RemoveOwnDropOf(const RoleItemRec& s) {
  if (GdItemManager) GdItemManager->RemoveOwnDrop(s.ItemId, s.Word, s.ItemByte);
}

void Container5RanOut(uint16_t id) {
  if (IsEscortFollowerItem(id)) RoleNote("保护雇主失败！", 2);
  ShowExpiryNotice(id);
}

}  // namespace

// One step of wear for containers 3, 4 and 5. The item byte is the remaining life and falls by
// one; an item at 1 or 0 runs out, is emptied and is reported. A byte of 200 does not wear.
void Tqm_Role::WearTick() {
  // Container 3: the states a tick settles first.
  for (int i = 0; i < UsedOf(3); ++i) {
    RoleItemRec& s = Bags[2][static_cast<size_t>(i)];
    if (s.ItemId == 0 || s.ItemByte == 200 || NeverWearsInTick(s.ItemId)) continue;
    const uint8_t state = StateOf(s);
    // These states end with the tick: the item returns to state 0 and wears in the same pass.
    if (state == 16 || state == 17) {
      s.State &= 0x80;
    } else if (state == 19) {
      // The own drop waiting on the ground goes before the item wears.
      RemoveOwnDropOf(s);
      s.State &= 0x80;
    } else if (state == 20) {
      // Must run before the byte is lowered, because the shortcut entry is found by the old byte.
      StepShortcutLife(s.ItemId, s.Word, s.ItemByte);
    } else if (state != 0 && state != 21) {
      // Items in the remaining states, such as 1 to 15, keep their life this tick.
      continue;
    }
    if (s.ItemByte > 1) {
      --s.ItemByte;
      continue;
    }
    // The id is saved because emptying the slot clears it, and the message still needs it.
    const uint16_t id = s.ItemId;
    s.ItemByte = 0;
    EmptyWornOut(*this, 3, s);
    const std::string line = EscortLine(id);
    RoleNote(line.empty() ? Rec(id).Name() + "损坏" : line, 2);
  }
  // Container 4 follows the same steps, but has no list of exempt ids and no escort messages.
  for (int i = 0; i < UsedOf(4); ++i) {
    RoleItemRec& s = Bags[3][static_cast<size_t>(i)];
    const uint8_t state = StateOf(s);
    if (s.ItemId == 0 || s.ItemByte == 200) continue;
    // The drop is looked up by the item byte, so this too has to come before the byte changes.
    if (state == 19) RemoveOwnDropOf(s);
    if (state == 16 || state == 17 || state == 19) s.State &= 0x80;
    else if (state == 20) StepShortcutLife(s.ItemId, s.Word, s.ItemByte);
    else if (state != 0 && state != 21) continue;
    if (s.ItemByte > 1) {
      --s.ItemByte;
      continue;
    }
    const uint16_t id = s.ItemId;
    s.ItemByte = 0;
    EmptyWornOut(*this, 4, s);
    RoleNote(Rec(id).Name() + "损坏", 2);
  }
  // Container 5 wears whatever the state is, and its items have their own messages.
  for (int i = 0; i < UsedOf(5); ++i) {
    RoleItemRec& s = Bags[4][static_cast<size_t>(i)];
    if (s.ItemId == 0 || s.ItemByte == 200) continue;
    if (s.ItemByte > 1) {
      --s.ItemByte;
      continue;
    }
    const uint16_t id = s.ItemId;
    s.ItemByte = 0;
    EmptyWornOut(*this, 5, s);
    Container5RanOut(id);
  }
}

void Tqm_Role::AgeTimedItems(uint32_t, uint32_t amount) {
  if (amount == 0) return;
  // The amount is capped before the conversion. A value such as 4000000000 would otherwise turn
  // negative, and DecayItems would treat it as 0.
  DecayItems(amount > 0x7FFFFFFFu ? 0x7FFFFFFF : static_cast<int>(amount));
}

// Takes n off the life in one go, regardless of the item states. An item needs more than n to
// survive: with n = 10, a byte of 10 runs out and 11 leaves 1. With n = 0, items whose byte is
// already 0 are still emptied.
void Tqm_Role::DecayItems(int n) {
  if (n < 0) n = 0;
  for (int c : {3, 4, 5})
    for (int i = 0; i < UsedOf(c); ++i) {
      RoleItemRec& s = Bags[c - 1u][static_cast<size_t>(i)];
      if (s.ItemId == 0 || s.ItemByte == 200 || (c == 3 && NeverWearsInDecay(s.ItemId))) continue;
      if (s.ItemByte > n) {
        s.ItemByte = static_cast<uint8_t>(s.ItemByte - n);
        continue;
      }
      const uint16_t id = s.ItemId;
      EmptyWornOut(*this, c, s);
      if (c == 5) Container5RanOut(id);
      else RoleNote(Rec(id).Name() + "腐坏", 2);
    }
  PackItems();
  const Tqm_Man* man = OwnMan();
  // Falls by 4 per call, however large n is. The lower bound keeps the value above zero (5 becomes
  // 1), and values from 10000000 up are left alone.
  if (man && man->Horse && FMountA > 4 && FMountA < 10000000) FMountA -= 4;
}

// Sets the remaining life of an item to life. The item is found by oldByte, its value before the
// change, first in the equipment and then in containers 1 and 2. A life of 0 removes it.
void Tqm_Role::WearEquipment(uint16_t itemId, uint16_t word, uint8_t life, uint8_t oldByte) {
  const std::string name = Rec(itemId).Name();
  if (life >= 1 && life <= 5) {
    RoleNote(name + " 快要损坏", 1);
    AddTalkLine(name + " 快要损坏", 11);
  }
  bool found = false;
  for (RoleEquipRec& e : Equip) {
    // Entries in state 18 are passed over, even if their values match.
    if (e.State == 18 || e.ItemId != itemId || e.Word != word || e.ItemByte != oldByte || itemId == 0) continue;
    found = true;
    if (life > 0) e.ItemByte = life;
    else e.ItemId = 0;
    break;
  }
  const int c = ContainerOfItem(itemId);
  if (!found && (c == 1 || c == 2)) {
    for (int i = 0; i < UsedOf(c); ++i) {
      RoleItemRec& s = Bags[c - 1u][static_cast<size_t>(i)];
      // In the bag only an item in state 2 is taken, so an identical one lying there in another
      // state is not worn by mistake.
      if (s.ItemId != itemId || s.Word != word || s.ItemByte != oldByte || StateOf(s) != 2) continue;
      found = true;
      if (life > 0) {
        s.ItemByte = life;
      } else {
        s.ItemId = 0;
        s.Word = 0;
        s.ItemByte = 0;
        s.State = 0;
        --ItemCounts[c - 1u];
        --ItemTotal;
      }
      break;
    }
  }
  // The messages and the change of the figure below are for an item that was found and has just
  // worn out.
  if (!found || life != 0) return;
  RoleNote("!$*!" + name + "损坏", 2);
  AddTalkLine(RoleInBattle() ? name + " 在战斗中损坏" : name + "损坏", 11);
  const uint8_t slot = Rec(itemId).U8(kRecEquipSlot);
  // Takes the broken item off the figure as well, if the own character has one at the moment.
  if (Tqm_Man* man = OwnMan()) man->SetWornItem(slot, 0, 0, 0);
  // A weapon worn out in a battle changes the battle's commands.
  if (slot == 6 && RoleInBattle() && RoleHooks.RebuildBattleCommands) RoleHooks.RebuildBattleCommands();
}

void Tqm_Role::StepShortcutLife(uint16_t itemId, uint16_t word, uint8_t itemByte) {
  for (ShortcutEntry& e : Shortcuts) {
    if (e.ItemId != itemId || e.Word != word || e.ItemByte != itemByte) continue;
    if (itemByte != 1) e.ItemByte = static_cast<uint8_t>(itemByte - 1);
    else e.ItemId = 0;
  }
}

// ---- small changes by the server and by events ---------------------------------------------

void Tqm_Role::ChangeToolByte(uint16_t itemId, uint16_t word, uint8_t newByte, uint8_t oldByte) {
  // The work tool is a separate copy of the item's values, so it is updated apart from the bag
  // slot and even if no slot matches.
  if (FWorkToolId == itemId && FWorkToolWord == word && FWorkToolByte == oldByte) FWorkToolByte = newByte;
  // The states are tried in this order over the whole container, so an item in state 4 is
  // preferred to an identical one in state 0 in an earlier slot. Only one slot changes.
  for (uint8_t state : {4, 20, 0})
    for (int i = 0; i < UsedOf(3); ++i) {
      RoleItemRec& s = Bags[2][static_cast<size_t>(i)];
      if (s.ItemId != itemId || s.Word != word || s.ItemByte != oldByte || StateOf(s) != state || itemId == 0)
        continue;
      s.ItemByte = newByte;
      // The answer settles state 4: the item returns to state 0 and keeps its store flag.
      if (state == 4) s.State &= 0x80;
      // The bar entry still holds the old byte, so both values are passed.
      if (state == 20) UpdateShortcutByte(itemId, word, newByte, oldByte);
      return;
    }
}

// The equipment entry at index 5 is tried first, and a match there ends the search. Otherwise the
// first identical bag item gets the new word, in any state.
void Tqm_Role::SetItemWord(uint16_t itemId, uint16_t oldWord, uint16_t newWord, uint8_t itemByte) {
  RoleEquipRec& weapon = Equip[5];
  if (itemId != 0 && weapon.ItemId == itemId && weapon.Word == oldWord && weapon.ItemByte == itemByte) {
    weapon.Word = newWord;
    return;
  }
  const int c = ContainerOfItem(itemId);
  for (int i = 0; i < UsedOf(c); ++i) {
    RoleItemRec& s = Bags[c - 1u][static_cast<size_t>(i)];
    if (s.ItemId == itemId && s.Word == oldWord && s.ItemByte == itemByte && itemId != 0) {
      s.Word = newWord;
      return;
    }
  }
}

// A positive delta adds items with the table's maximum condition, and a negative one removes up to
// that many. The word is used only when adding; removal goes by id.
void Tqm_Role::ChangeItemCount(uint16_t itemId, int32_t delta, uint16_t word) {
  if (itemId == 0) return;
  if (delta >= 0) {
    const uint8_t condition = Rec(itemId).U8(kRecMaxCondition);
    // Adding stops at the first refusal: the bags hold 515 items at most.
    for (int32_t k = 0; k < delta; ++k)
      if (!AddItem(itemId, word, condition, 0)) break;
    return;
  }
  const int c = ContainerOfItem(itemId);
  if (c == 0) return;
  // Widened before the sign changes, because the negative of -2147483648 does not fit into 32
  // bits.
  int64_t n = -static_cast<int64_t>(delta);
  auto& bag = Bags[c - 1u];
  for (int i = 0; i < UsedOf(c) && n > 0; ++i) {
    RoleItemRec& s = bag[static_cast<size_t>(i)];
    if (s.ItemId != itemId || (StateOf(s) != 0 && StateOf(s) != 20)) continue;
    // An item in state 20 also has a shortcut entry. The first identical one is freed, so each
    // removed item clears at most one entry.
    if (StateOf(s) == 20)
      for (ShortcutEntry& e : Shortcuts)
        if (e.ItemId == s.ItemId && e.Word == s.Word && e.ItemByte == s.ItemByte) {
          e.ItemId = 0;
          break;
        }
    s.ItemId = 0;
    --ItemCounts[c - 1u];
    --ItemTotal;
    --n;
  }
  // Items in state 21 are taken only if the first pass did not find enough. With a delta of -3,
  // two items in state 0 and two in state 21, the first pass removes two and this one removes one.
  for (int i = 0; i < UsedOf(c) && n > 0; ++i) {
    RoleItemRec& s = bag[static_cast<size_t>(i)];
    if (s.ItemId != itemId || StateOf(s) != 21) continue;
    s.ItemId = 0;
    s.State &= 0x80;
    --ItemCounts[c - 1u];
    --ItemTotal;
    --n;
  }
}
