/*
 * Keeps the own child's record, equipment and carried items in step with the server's messages. An
 * item's kind in the item table decides which of the four containers it belongs to; adding,
 * removing, marking and changing a byte all go through that choice, so an item without a container
 * is passed over. LoadOwnChild replaces the whole record and then creates or finds the figure that
 * shows it. Equipping and unequipping move items between the equipment places and the containers
 * and update the figure's worn slots. A removed item leaves a free entry that a later put can
 * fill, until CompactItems closes the gaps.
 */
#include "world/drel_childmanager.h"

#include <algorithm>

#include "base/qm_fieldreader.h"
#include "gamedata/item_table.h"
#include "world/map_geometry.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"

TDrel_ChildManager* ChildManager = nullptr;

namespace {

// For these ids RemoveItem lets the lowest byte decide which copy goes, whatever the mode, value
// or mark.
constexpr uint16_t kChildWorkTools[] = {45001, 45002, 45007, 45010, 45014, 45018, 45021, 45023, 45026,
                                        45033, 45034, 45035, 45036, 45037, 45038, 45039, 45040};

bool IsChildWorkTool(uint16_t id) {
  return std::find(std::begin(kChildWorkTools), std::end(kChildWorkTools), id) != std::end(kChildWorkTools);
}

// Worn slot (0-based) of equipment slot 1, 3 or 6; -1 for the others.
int ChildWornSlotOf(uint8_t slot) { return slot == 1 ? 0 : slot == 3 ? 1 : slot == 6 ? 2 : -1; }

}  // namespace

// All places exist from the start as null pointers, so a slot number stays a valid index. Each
// figure is allocated on its own, which keeps OwnChild pointing at it while other slots change.
TDrel_ChildManager::TDrel_ChildManager() : slots_(static_cast<size_t>(kSlots)) {}
TDrel_ChildManager::~TDrel_ChildManager() = default;

int TDrel_ChildManager::ContainerOf(uint16_t itemId) {
  // Index 0 stands for an id the item table does not have, so its record is not asked for.
  if (gamedata::ItemIndexOfId(itemId) == 0) return 0;
  const uint8_t kind = gamedata::ItemRecordOfId(itemId).Kind();
  if (kind <= 9) return 1;
  if (kind <= 17) return 2;
  // Kind 34 is left out here and goes to container 4 below; kinds 40 to 43 and those from 48 up
  // end at 0.
  if ((kind <= 39 && kind != 34) || kind == 44 || kind == 46 || kind == 47) return 3;
  if (kind == 34 || kind == 45) return 4;
  return 0;
}

// Items do not stack: each put takes an entry of its own, with no mark. Valid entries are 0 to
// 309, so the result kFull, 310, cannot be mistaken for one.
int TDrel_ChildManager::PutItem(uint16_t itemId, uint16_t value, uint8_t byte) {
  const int c = ContainerOf(itemId);
  if (c == 0) return kFull;
  auto& entries = Containers[static_cast<size_t>(c - 1)];
  for (int i = 0; i < kEntries; ++i) {
    ChildItemEntry& e = entries[static_cast<size_t>(i)];
    if (e.ItemId != 0) continue;
    e = {itemId, value, byte, 0};
    return i;
  }
  return kFull;
}

void TDrel_ChildManager::RemoveItem(int mode, uint16_t itemId, uint8_t byte, uint16_t value) {
  const int c = ContainerOf(itemId);
  if (c == 0) return;
  auto& entries = Containers[static_cast<size_t>(c - 1)];
  if (IsChildWorkTool(itemId)) {
    // The strict comparison keeps the earliest of equal copies: with bytes 30, 12 and 12 the
    // second entry is cleared.
    ChildItemEntry* lowest = nullptr;
    for (ChildItemEntry& e : entries)
      if (e.ItemId == itemId && (!lowest || e.Byte < lowest->Byte)) lowest = &e;
    if (lowest) *lowest = {};
    return;
  }
  for (ChildItemEntry& e : entries) {
    if (e.ItemId != itemId) continue;
    const bool same = e.Value == value && e.Byte == byte;
    // At most one entry goes per call. Mode 2 ignores value and byte, so it depends on MarkItem
    // having set mark 16 beforehand.
    if ((mode == 1 && same) || (mode == 2 && e.Mark == 16) || (mode == 3 && same && e.Mark == 18)) {
      e = {};
      return;
    }
  }
}

// Requiring mark 0 lets equal copies be marked one by one: two calls with the same values mark two
// entries, not the same one twice.
void TDrel_ChildManager::MarkItem(uint16_t itemId, uint16_t value, uint8_t mark, uint8_t byte) {
  const int c = ContainerOf(itemId);
  if (c == 0) return;
  for (ChildItemEntry& e : Containers[static_cast<size_t>(c - 1)]) {
    if (e.ItemId == itemId && e.Value == value && e.Byte == byte && e.Mark == 0) {
      e.Mark = mark;
      return;
    }
  }
}

void TDrel_ChildManager::SetItemByte(uint16_t itemId, uint16_t value, uint8_t newByte, uint8_t oldByte) {
  const int c = ContainerOf(itemId);
  if (c == 0) return;
  for (ChildItemEntry& e : Containers[static_cast<size_t>(c - 1)]) {
    if (e.ItemId == itemId && e.Value == value && e.Byte == oldByte) {
      e.Byte = newByte;
      return;
    }
  }
}

// Goes through all containers without asking for the item's kind. The test for a nonzero id keeps
// free entries out of the count when the id asked for is 0.
int32_t TDrel_ChildManager::CountItem(uint16_t itemId, uint8_t byte) const {
  int32_t n = 0;
  for (const auto& entries : Containers)
    for (const ChildItemEntry& e : entries) n += e.ItemId != 0 && e.ItemId == itemId && e.Byte == byte;
  return n;
}

int32_t TDrel_ChildManager::CountItemAnyByte(uint16_t itemId) const {
  int32_t n = 0;
  for (const auto& entries : Containers)
    for (const ChildItemEntry& e : entries) n += e.ItemId != 0 && e.ItemId == itemId;
  return n;
}

void TDrel_ChildManager::ClearItems() {
  for (auto& entries : Containers) entries.fill({});
}

void TDrel_ChildManager::CompactItems() {
  for (auto& entries : Containers) {
    // The used entries keep their order, but their indexes change, so an index from an earlier
    // PutItem no longer holds after this.
    auto end = std::stable_partition(entries.begin(), entries.end(),
                                     [](const ChildItemEntry& e) { return e.ItemId != 0; });
    std::fill(end, entries.end(), ChildItemEntry{});
  }
}

// Counts what the containers hold; worn equipment adds no weight, though CountUsedSlots includes
// it.
int32_t TDrel_ChildManager::GetTotalWeight() const {
  int32_t sum = 0;
  for (const auto& entries : Containers)
    for (const ChildItemEntry& e : entries)
      if (e.ItemId != 0) sum += gamedata::ItemRecordOfId(e.ItemId).Weight();
  return sum;
}

int32_t TDrel_ChildManager::CountUsedSlots() const {
  int32_t n = 0;
  for (const auto& entries : Containers)
    for (const ChildItemEntry& e : entries) n += e.ItemId != 0;
  for (size_t s = 0; s < 8; ++s) n += Equipment[s].ItemId != 0;
  return n;
}

// The limits do not add up: with both load items held the result is 300.
int32_t TDrel_ChildManager::LoadLimit() const {
  if (HoldsLoadItem(kLoadItem300)) return 300;
  if (HoldsLoadItem(kLoadItem200)) return 200;
  return 50;
}

void TDrel_ChildManager::LoadOwnChild(std::string_view record) {
  FieldReader r(record, "own-child record (191/68)");
  // Asking for the full 1777 bytes first makes a short record raise before a field is overwritten.
  r.Span(0, kOwnChildRecordSize, "record");
  const uint32_t id = r.U32(11, "child id");
  FirstParentId = r.U32(15, "first parent");
  SecondParentId = r.U32(19, "second parent");
  GuardianId = r.U32(23, "guardian");
  const uint8_t figure = r.U8(28, "figure");
  const uint8_t sex = r.U8(29, "sex");
  const uint16_t x = r.U16(38, "x"), y = r.U16(40, "y"), map = r.U16(42, "map");
  // The three names follow one another, so they get a reader of their own that covers bytes 44 to
  // 94 and cannot run into the birthday at 95.
  FieldReader names(record.substr(44, 51), "own-child names (191/68)");
  const std::string name = names.NextShort(16, nullptr, "name");
  FatherName = names.NextShort(16, nullptr, "father's name");
  MotherName = names.NextShort(16, nullptr, "mother's name");
  Birthday = r.U32(95, "birthday");
  for (size_t s = 0; s < Equipment.size(); ++s) {
    // Nine places of 5 bytes: slot 6 (s = 5) lies at 124, and the last one ends at 144, where the
    // items begin.
    const size_t at = 99 + 5 * s;
    Equipment[s] = {r.U16(at, "equipment id"), r.U16(at + 2, "equipment value"), r.U8(at + 4, "equipment byte")};
  }
  // Must come before the puts, which only fill free entries; otherwise a second record would add
  // its items to those of the first.
  ClearItems();
  // 308 items of 5 bytes end at 1684, the start of the skills. Places with id 0 are skipped, and
  // PutItem sorts the others into containers by kind.
  for (size_t i = 0; i < 308; ++i) {
    const size_t at = 144 + 5 * i;
    const uint16_t item = r.U16(at, "item id");
    if (item != 0) PutItem(item, r.U16(at + 2, "item value"), r.U8(at + 4, "item byte"));
  }
  SetSkills(r.Span(1684, 24, "skills"));
  for (size_t i = 0; i < 10; ++i) {
    KeptResources[i] = r.U16(1708 + 2 * i, "kept resource");
    PickedItems[i] = r.U16(1728 + 2 * i, "picked item");
  }
  KeepAll = r.U8(1748, "keep all");
  PickAll = r.U8(1749, "pick all");
  QiThreshold = r.U32(1750, "breath threshold");
  InnerThreshold = r.U32(1754, "inner-force threshold");
  ChildId = id;
  int32_t slot = CreateChild(id);
  // -1 means that the figure exists already or that no slot is free. In the second case the lookup
  // fails too, and the record stays loaded without a figure.
  if (slot < 0) slot = IndexOfId(id);
  TDrel_ChildMan* made = Items(slot);
  if (!made) return;
  TDrel_ChildMan& child = *made;
  child.SetName(name);
  child.Figure = figure;
  child.Sex = sex;
  child.NowMap = map;
  if (const Tqm_Man* own = OwnMan()) child.Speed = own->GetPace();
  child.Dir = 4;
  int32_t cx = x, cy = y;
  // Without a free cell the child takes the record's own point. Start and target are then set to
  // the same place, so that it stands still.
  if (!FindFreeCellNear(x, y, 60, 4, cx, cy)) cx = x, cy = y;
  child.X = child.StartX = child.TargetX = cx;
  child.Y = child.StartY = child.TargetY = cy;
  // Equipment slots count from 1: 1, 3 and 6 are Equipment[0], [2] and [5] and go to WornItems[0],
  // [1] and [2].
  for (uint8_t s : {1, 3, 6}) {
    const ChildWornRec& w = Equipment[s - 1u];
    child.WornItems[static_cast<size_t>(ChildWornSlotOf(s))] = {w.ItemId, w.Value, w.Byte};
  }
  OwnChild = &child;
  if (Tqm_Man* own = OwnMan()) own->HasChild = 1;
}

void TDrel_ChildManager::AddReceivedItems(std::string_view payload) {
  const FieldReader r(payload, "child items (191/74)");
  // A rest of fewer than 4 bytes is ignored. A count of 3 fills three entries if the container has
  // room.
  for (size_t at = 0; at + 4 <= r.Size(); at += 4) {
    const uint16_t id = r.U16(at, "item id");
    const uint16_t count = r.U16(at + 2, "count");
    if (gamedata::ItemIndexOfId(id) == 0) continue;
    const uint8_t byte = gamedata::ItemRecordOfId(id).U8(173);  // the default item byte
    // A full container takes no more copies.
    for (uint16_t k = 0; k < count; ++k)
      if (PutItem(id, 0, byte) == kFull) break;
  }
}

void TDrel_ChildManager::RemoveMarkedItems(std::string_view payload) {
  const FieldReader r(payload, "child items (191/75)");
  // Value and byte are passed along, but mode 2 does not compare them.
  for (size_t at = 0; at + 5 <= r.Size(); at += 5)
    RemoveItem(2, r.U16(at, "item id"), r.U8(at + 4, "item byte"), r.U16(at + 2, "item value"));
}

void TDrel_ChildManager::SetSkills(std::string_view payload) {
  FieldReader r(payload, "child skills (191/73)");
  // Filled aside and copied at the end, so a payload that is too short raises and leaves the old
  // skills. Each record takes 1 + 1 + 4 bytes.
  std::array<ChildSkillRec, 4> skills{};
  for (ChildSkillRec& s : skills) s = {r.NextU8("skill"), r.NextU8("level"), r.NextU32("proficiency")};
  Skills = skills;
}

void TDrel_ChildManager::SetChildWornItem(uint32_t childId, uint16_t itemId, uint8_t slot, uint8_t byte,
                                          uint16_t value) {
  const int worn = ChildWornSlotOf(slot);
  TDrel_ChildMan* child = FindChild(childId);
  if (worn < 0 || !child) return;
  child->WornItems[static_cast<size_t>(worn)] = {itemId, value, byte};
}

void TDrel_ChildManager::EquipOwnChild(uint32_t childId, uint16_t itemId, uint8_t slot, uint8_t byte,
                                       uint16_t value) {
  // The slot indexes Equipment as slot - 1, so anything outside 1 to 9 is refused before the
  // figure or the containers change.
  if (slot < 1 || slot > 9) return;
  SetChildWornItem(childId, itemId, slot, byte, value);
  ChildWornRec& place = Equipment[slot - 1u];
  if (place.ItemId != 0) PutItem(place.ItemId, place.Value, place.Byte);
  place = {itemId, value, byte};
  // For items other than work tools, mode 3 wants mark 18. An equal old item put back just above
  // has mark 0 and is therefore not the one taken out.
  RemoveItem(3, itemId, byte, value);
}

void TDrel_ChildManager::UnequipOwnChild(uint32_t childId, uint16_t itemId, uint8_t slot, uint8_t byte,
                                         uint16_t value) {
  if (slot < 1 || slot > 9) return;
  SetChildWornItem(childId, 0, slot, 0, 0);
  // The item returned is the one the message names, not the one read from the equipment place.
  PutItem(itemId, value, byte);
  Equipment[slot - 1u] = {};
}
