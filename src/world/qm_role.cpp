// The own role: construction, the item containers and the small queries
// that entering the game needs.
#include "world/qm_role.h"

#include <algorithm>

#include "gamedata/item_table.h"
#include "protocol/qm_gameset.h"
#include "protocol/request_hooks.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_playermanager.h"

// Null while there is no own role; the request hooks below test it at each call.
Tqm_Role* qm_Role1 = nullptr;
TRoleHooks RoleHooks;

uint8_t GmFlag = 0;
uint8_t ExtraChannelEnabled = 0;

uint32_t EnterTalkValue = 0;
uint8_t EnterGameFlag = 0;
uint8_t TestIdFlag = 0;
uint8_t TesterFlag = 0;
uint32_t AssistantPermission = 0;
uint16_t EnterFeatureWord = 0;

namespace {

// The players table's record of the own character: the own man's, or the
// role's own id's before the own man is on the map; null while there is none.
Tqm_Player* OwnPlayerRecordOf(const Tqm_Role& role) {
  if (!qm_PlayerManager) return nullptr;
  // Once the own man exists, his id alone decides: if the table has no record for it, the answer
  // is null and the role's own id is not tried.
  if (const Tqm_Man* own = OwnMan()) return qm_PlayerManager->Find(own->Id);
  return role.FCharacterId != 0 ? qm_PlayerManager->Find(static_cast<int32_t>(role.FCharacterId)) : nullptr;
}

}  // namespace

// The record's value comes before the role's own field, which answers only while there is no
// record. The two getters after this one follow the same rule.
uint16_t Tqm_Role::GetOwnSchool() const {
  const Tqm_Player* p = OwnPlayerRecordOf(*this);
  return p ? p->Sect : OwnSchool;
}

uint16_t Tqm_Role::GetOwnOrgId() const {
  const Tqm_Player* p = OwnPlayerRecordOf(*this);
  return p ? p->OrgId : OwnOrgId;
}

uint16_t Tqm_Role::GetOwnPlayerWord() const {
  const Tqm_Player* p = OwnPlayerRecordOf(*this);
  return p ? p->PartyId : OwnPlayerWord;
}

// The value lives in three places: the role's field, the player record and the man on the map. All
// three are written, so the getter gives the same answer whether or not a record exists. The next
// two setters do the same for their values.
void Tqm_Role::SetOwnSchool(uint16_t v) {
  OwnSchool = v;
  if (Tqm_Player* p = OwnPlayerRecordOf(*this)) p->Sect = v;
  if (Tqm_Man* own = OwnMan()) own->SchoolNo = v;
}

void Tqm_Role::SetOwnOrgId(uint16_t v) {
  OwnOrgId = v;
  if (Tqm_Player* p = OwnPlayerRecordOf(*this)) p->OrgId = v;
  if (Tqm_Man* own = OwnMan()) own->OrgId = v;
}

void Tqm_Role::SetOwnPlayerWord(uint16_t v) {
  OwnPlayerWord = v;
  if (Tqm_Player* p = OwnPlayerRecordOf(*this)) p->PartyId = v;
  if (Tqm_Man* own = OwnMan()) own->PartyId = v;
}

namespace {
// The requests read and steer the own role through these.
[[maybe_unused]] const bool kRoleRequestHooksSet = [] {
  // The hooks are set once, before any role exists, and read qm_Role1 at each call, so a role may
  // come and go without setting them again. Without a role, queries answer false, 0 or an empty
  // view, and commands do nothing.
  RequestHooks.HasOwnRole = [] { return qm_Role1 != nullptr; };
  RequestHooks.OwnRoleId = [] { return qm_Role1 ? qm_Role1->FCharacterId : 0u; };
  RequestHooks.SetWorkTool = [](uint16_t toolItemId) {
    if (qm_Role1) qm_Role1->SetWorkTool(toolItemId);
  };
  RequestHooks.MemoryPoint = [] { return qm_Role1 ? qm_Role1->MemoryPoint : uint8_t{0}; };
  RequestHooks.ForgetMemoryPoint = [] {
    if (qm_Role1) qm_Role1->MemoryPoint = 0;
  };
  RequestHooks.HasBeltItems = [] { return qm_Role1 && qm_Role1->HasBeltItems(); };
  RequestHooks.MoneyLocked = [] { return qm_Role1 && qm_Role1->MoneyLock == 1; };
  RequestHooks.RaceProgress = [] {
    return qm_Role1 ? TRaceProgressView{qm_Role1->RaceRoute, qm_Role1->RaceNextPoint, qm_Role1->RaceOnRoute}
                    : TRaceProgressView{};
  };
  RequestHooks.SetRaceProgress = [](uint8_t nextPoint, uint8_t onRoute) {
    if (!qm_Role1) return;
    qm_Role1->RaceNextPoint = nextPoint;
    qm_Role1->RaceOnRoute = onRoute;
  };
  return true;
}();
}  // namespace

Tqm_Role::Tqm_Role() { FEnterFlag = 1; }

Tqm_Role::FieldGridCell& Tqm_Role::FieldGridAt(int32_t row, int32_t col) {
  // Both coordinates are tested on their own, since the cells lie row after row: a column equal to
  // kFieldGridSide in row 0 would otherwise silently reach the first cell of row 1.
  if (row < 0 || row >= kFieldGridSide || col < 0 || col >= kFieldGridSide) throw std::out_of_range("invalid index");
  return FieldGrid[static_cast<size_t>(row) * kFieldGridSide + static_cast<size_t>(col)];
}

// The four maximums must be up to date before this is called, as they are copied as they stand.
// Status entry 17 is the one that keeps its value.
void Tqm_Role::RestoreVitals() {
  FEssence = FMaxEssence;
  FSpirit = FMaxSpirit;
  FQi = FMaxQi;
  FForce = FMaxForce;
  for (int i = 0; i < kStatusCount; ++i)
    if (i != 17) FStatus[i] = 0;
}

// ---- containers -----------------------------------------------------------------------

int Tqm_Role::ContainerOfKind(uint8_t kind) {
  // Container numbers start at 1, so the arrays are indexed with the number less one; 0 means the
  // kind has no container. The order of the tests matters: 34 is taken out for container 4 before
  // the range 18 to 39 claims it, while 35 goes to 3. Kinds 48, 49 and those above 50 give 0.
  if (kind < 10) return 1;
  if (kind <= 17) return 2;
  if (kind == 34 || kind == 45) return 4;
  if ((kind >= 18 && kind <= 39) || kind == 44 || kind == 46 || kind == 47) return 3;
  if ((kind >= 40 && kind <= 43) || kind == 50) return 5;
  return 0;
}

int Tqm_Role::ContainerOfItem(uint16_t itemId) { return ContainerOfKind(gamedata::ItemRecordOfId(itemId).Kind()); }

bool Tqm_Role::StoreListedItem(uint16_t itemId, uint16_t word, uint8_t itemByte) {
  // Id 0 marks an empty slot: it is no item to store.
  if (itemId == 0) return false;
  const int c = ContainerOfItem(itemId);
  if (c == 0) return false;
  // The bags hold at most 515 items in all; a list beyond that is not
  // stored past the end of a container.
  if (ItemTotal >= kMaxCarried || UsedSlots[c - 1] >= kContainerSlots) return false;
  // The item goes behind the used range even when there are gaps in it, so listed items keep the
  // order of their list. Up to here nothing has changed, so a refused item leaves bags and counts
  // as they were.
  RoleItemRec& slot = Bags[c - 1][static_cast<size_t>(UsedSlots[c - 1])];
  // Reset first because the slot may hold old fields: PackItems clears just the id of a slot it
  // empties.
  slot = RoleItemRec{};
  slot.ItemId = itemId;
  slot.Word = word;
  slot.ItemByte = itemByte;
  slot.Known = 1;
  slot.State = 0;
  ++ItemCounts[c - 1];
  ++UsedSlots[c - 1];
  ++ItemTotal;
  return true;
}

namespace {

// The bar entries of an item moved from slot from to slot to by packing:
// those of the saved pages 1..9, and the live ones when the last page
// holding one is the current page, point to its new slot.
void PackedItemTakesItsBarEntries(Tqm_Role& role, const RoleItemRec& item, int from, int to) {
  // The old slot is part of the match, so an entry for an equal item in another slot keeps
  // pointing there.
  const auto same = [&](const ShortcutEntry& e) {
    return e.ItemId == item.ItemId && e.Word == item.Word && e.ItemByte == item.ItemByte && e.Slot == from;
  };
  if (!qm_GameSet) return;
  int lastPage = 0;
  for (int page = 1; page <= 9; ++page)
    for (ShortcutEntry& e : qm_GameSet->ShortcutPages[static_cast<size_t>(page - 1)])
      if (same(e)) {
        e.Slot = static_cast<uint16_t>(to);
        lastPage = page;
      }
  if (lastPage == 0 || lastPage != qm_GameSet->ShortcutPage) return;
  for (ShortcutEntry& e : role.Shortcuts)
    if (same(e)) e.Slot = static_cast<uint16_t>(to);
}

}  // namespace

// Closes the gaps in each container and keeps the order of the items. Slots A, 0, B, 0, C with 5
// used become A, B, C with 3 used. ItemCounts and ItemTotal stay, since no item is added or lost.
void Tqm_Role::PackItems() {
  for (int c = 0; c < kContainerCount; ++c) {
    auto& bag = Bags[static_cast<size_t>(c)];
    const int used = std::min(UsedSlots[static_cast<size_t>(c)], kContainerSlots);
    int next = 0;
    while (next < used && bag[static_cast<size_t>(next)].ItemId != 0) ++next;
    // Here next is the first empty slot, or used when there is none.
    if (next == used) continue;  // no gap
    for (int i = next + 1; i < used; ++i) {
      RoleItemRec& from = bag[static_cast<size_t>(i)];
      if (from.ItemId == 0) continue;
      // next is always below i, so the copy lands in an empty slot and never on an item still to
      // be moved. The copy has to come before the old id is cleared.
      bag[static_cast<size_t>(next)] = from;
      from.ItemId = 0;
      // Indexes 0 and 2 are containers 1 and 3. The mask leaves out the top bit of State, so 20
      // and 148 both pass.
      if ((c == 0 || c == 2) && (bag[static_cast<size_t>(next)].State & 0x7F) == 20)
        PackedItemTakesItsBarEntries(*this, bag[static_cast<size_t>(next)], i, next);
      ++next;
    }
    UsedSlots[static_cast<size_t>(c)] = next;
  }
}

// The counts must be cleared together with the bags: StoreListedItem appends at UsedSlots and
// would otherwise go on behind the emptied slots. Of the shortcuts only the live bar is emptied;
// the saved pages in qm_GameSet are not touched.
void Tqm_Role::ClearAllItems() {
  for (auto& bag : Bags) bag.fill(RoleItemRec{});
  ItemTotal = 0;
  ItemCounts.fill(0);
  UsedSlots.fill(0);
  Shortcuts.fill(ShortcutEntry{});
  Equip.fill(RoleEquipRec{});
}

// ---- follower items -------------------------------------------------------------------

namespace {

// The first used slot of a container whose id passes the test: its id when
// its item byte is not 0, else 0; 0 when none.
template <class Test>
uint16_t FirstItemWhere(const Tqm_Role& role, int container, Test test, bool& found) {
  // found tells two zeros apart: no matching item at all, and a matching item whose item byte is
  // 0.
  found = false;
  const int used = std::min(role.UsedSlots[static_cast<size_t>(container - 1)], Tqm_Role::kContainerSlots);
  for (int i = 0; i < used; ++i) {
    const RoleItemRec& s = role.Bags[static_cast<size_t>(container - 1)][static_cast<size_t>(i)];
    if (s.ItemId != 0 && test(s.ItemId)) {
      found = true;
      return s.ItemByte != 0 ? s.ItemId : 0;
    }
  }
  return 0;
}


}  // namespace

uint16_t Tqm_Role::GetEscortFollowerItem() const {
  bool found = false;
  const uint16_t v = FirstItemWhere(
      *this, 3,
      [](uint16_t id) {
        return IdIn(id, 47037, 47072) || IdIn(id, 47085, 47090) || IdIn(id, 47115, 47138) || IdIn(id, 47147, 47161);
      },
      found);
  // A match in container 3 ends the search even when its value is 0: with item 47040 there and its
  // item byte 0, the answer is 0 whatever container 5 holds.
  if (found) return v;
  return FirstItemWhere(
      *this, 5,
      [](uint16_t id) {
        return IdIn(id, 51019, 51054) || IdIn(id, 51204, 51209) || IdIn(id, 51283, 51320) || id == 51501;
      },
      found);
}

uint16_t Tqm_Role::GetMercenaryContractItem() const {
  bool found = false;
  // The result 0 stands both for no such item and for a first match whose item byte is 0; found is
  // not passed on. GetPetItem works the same way.
  return FirstItemWhere(*this, 3, [](uint16_t id) { return IdIn(id, 43001, 43010); }, found);
}

uint16_t Tqm_Role::GetPetItem() const {
  bool found = false;
  return FirstItemWhere(*this, 5, [](uint16_t id) { return IdIn(id, 52001, 52019); }, found);
}

uint32_t Tqm_Role::GetMercenaryId() const {
  // The index counts from 1, so 1 reads the first entry. 0 and values past the count give 0, which
  // also keeps the subtraction below from wrapping round.
  if (FMercenaryIndex < 1 || FMercenaryIndex > kMercenaryCount) return 0;
  return FMercenaries[FMercenaryIndex - 1u].Id;
}

std::string Tqm_Role::GetMercenaryName() const {
  if (FMercenaryIndex < 1 || FMercenaryIndex > kMercenaryCount) return {};
  return FMercenaries[FMercenaryIndex - 1u].Name;
}

uint32_t Tqm_Role::GetPetKind() const {
  // Same rule as for the mercenary: the index counts from 1, and outside the range the kind is 0.
  if (FPetIndex < 1 || FPetIndex > kPetCount) return 0;
  return FPets[FPetIndex - 1u].Kind;
}

uint8_t Tqm_Role::GetCarryMark() const {
  // Index 4 is container 5. When both items are carried, the one in the lower slot decides the
  // mark.
  const int used = std::min(UsedSlots[4], kContainerSlots);
  for (int i = 0; i < used; ++i) {
    const uint16_t id = Bags[4][static_cast<size_t>(i)].ItemId;
    if (id == 50060) return 1;
    if (id == 50521) return 2;
  }
  return 0;
}

uint8_t Tqm_Role::GetCraftTitle() const {
  int best = 0;
  for (int i = 1; i < kWorkSkillCount; ++i)
    if (FWorkSkills[static_cast<size_t>(i)].Level > FWorkSkills[static_cast<size_t>(best)].Level) best = i;
  const int level = FWorkSkills[static_cast<size_t>(best)].Level;
  if (level <= 9) return 0;
  // Each skill has ten values of its own, from 10 * best + 1 to 10 * best + 10. Skill 2 at level
  // 57 gives 5 + 20 = 25; skill 0 at level 100 gives 10, and skill 1 at level 10 gives 11. Levels
  // above 100 count as 100, as they would otherwise run into the next skill's values.
  return static_cast<uint8_t>(std::min(level, 100) / 10 + 10 * best);
}

// Needs both the own man on the map and his player record. Unlike the getters for school and
// organisation it does not fall back on the role's own id, so the name is empty until then.
std::string Tqm_Role::GetName() const {
  const Tqm_Man* own = OwnMan();
  const Tqm_Player* p = own && qm_PlayerManager ? qm_PlayerManager->Find(static_cast<int32_t>(own->Id)) : nullptr;
  return p ? p->GetName() : std::string();
}
