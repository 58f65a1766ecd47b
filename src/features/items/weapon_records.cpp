#include "features/items/weapon_records.h"

#include <algorithm>
#include <string>

#include "base/qm_fieldreader.h"
#include "features/items/item_rules.h"
#include "features/items/tzor_weappoweradd.h"
#include "features/lists/choice_lists_weapons.h"
#include "features/items/items_module.h"
#include "features/lists/lists_module.h"

namespace {

// Where a table's attribute setting lands in its record: the attribute
// byte, then the two 16-bit values.
struct WeaponLayout {
  size_t AttributeAt, ValueAAt, ValueBAt;
  int OwnLast, Last;
};
constexpr WeaponLayout kCultivatedLayout{13, 14, 18, 2, 4};
constexpr WeaponLayout kAttributeLayout{14, 15, 19, 20, 40};

template <class Rec>
std::string_view RecordBytesOf(const Rec& rec) {
  return {reinterpret_cast<const char*>(rec.Bytes.data()), rec.Bytes.size()};
}

void DecodeWeapon(CultivatedWeaponRec& rec) {
  const FieldReader r(RecordBytesOf(rec), "cultivated weapon record");
  rec.Word = r.U16(0, "weapon word");
  rec.OwnerId = r.U32(2, "owner id");
  rec.BurstClass = r.U8(13, "burst class");
  rec.Kind1 = r.U8(14, "first attribute kind");
  rec.Value1 = r.U8(15, "first attribute value");
  rec.Kind2 = r.U8(18, "second attribute kind");
  rec.Value2 = r.U8(19, "second attribute value");
}

void DecodeWeapon(AncientWeaponRecord& rec) {
  const FieldReader r(RecordBytesOf(rec), "attribute weapon record");
  rec.Serial = r.U16(0, "weapon word");
  rec.OwnerId = r.U32(2, "owner id");
  rec.ItemId = r.U16(6, "item id");
  rec.Attr1Kind = r.U8(15, "first attribute kind");
  rec.Attr1Level = r.U8(16, "first attribute level");
  rec.Attr2Kind = r.U8(19, "second attribute kind");
  rec.Attr2Level = r.U8(20, "second attribute level");
  rec.BurstArt = r.U16(23, "burst art");
}

uint16_t WordOf(const CultivatedWeaponRec& rec) { return rec.Word; }
uint16_t WordOf(const AncientWeaponRecord& rec) { return rec.Serial; }

// Slots 1..4 are CultivatedWeapons[1..4]; slots 1..40 are
// AncientWeaponRecords[0..39].
CultivatedWeaponRec& SlotOf(CultivatedWeaponRec*, int slot) {
  return ListsModule::Get().CultivatedWeapons.at(static_cast<size_t>(slot));
}
AncientWeaponRecord& SlotOf(AncientWeaponRecord*, int slot) {
  return ItemsModule::Get().AncientWeaponRecords.at(static_cast<size_t>(slot - 1));
}

template <class Rec>
Rec& WeaponSlot(int slot) {
  return SlotOf(static_cast<Rec*>(nullptr), slot);
}

// A record of the table's size, checked and decoded.
template <class Rec>
Rec ReadWeapon(std::string_view record, const char* what) {
  const FieldReader r(record, what);
  if (record.size() < Rec::kSize) r.Span(0, Rec::kSize, "weapon record");
  if (record.size() > Rec::kSize) r.BadValue(0, static_cast<int64_t>(record.size()), "weapon record size");
  Rec rec;
  std::copy(record.begin(), record.end(), rec.Bytes.begin());
  DecodeWeapon(rec);
  return rec;
}

// The first slot of first..last holding the word, 0 none.
template <class Rec>
int FindWeapon(uint16_t word, int first, int last) {
  for (int slot = first; slot <= last; ++slot)
    if (WordOf(WeaponSlot<Rec>(slot)) == word) return slot;
  return 0;
}

template <class Rec>
bool WeaponReceive(std::string_view record, const WeaponLayout& layout) {
  const Rec rec = ReadWeapon<Rec>(record, "weapon received");
  const int slot = FindWeapon<Rec>(0, 1, layout.OwnLast);
  if (slot == 0) return false;
  WeaponSlot<Rec>(slot) = rec;
  return true;
}

template <class Rec>
bool WeaponList(std::string_view record, std::optional<uint32_t> ownId, const WeaponLayout& layout) {
  const Rec rec = ReadWeapon<Rec>(record, "weapon list record");
  const bool own = ownId && rec.OwnerId == *ownId;
  const int first = own ? 1 : layout.OwnLast + 1;
  const int last = own ? layout.OwnLast : layout.Last;
  int slot = FindWeapon<Rec>(WordOf(rec), first, last);
  if (slot == 0) slot = FindWeapon<Rec>(0, first, last);
  if (slot == 0) return false;
  WeaponSlot<Rec>(slot) = rec;
  return true;
}

template <class Rec>
bool WeaponSetAttributes(uint16_t word, uint16_t valueA, uint16_t valueB, uint8_t attribute, const WeaponLayout& layout) {
  if (word == 0) return false;
  const int slot = FindWeapon<Rec>(word, 1, layout.Last);
  if (slot == 0) return false;
  Rec& rec = WeaponSlot<Rec>(slot);
  const auto put16 = [&rec](size_t at, uint16_t v) {
    rec.Bytes[at] = static_cast<uint8_t>(v & 0xFF);
    rec.Bytes[at + 1] = static_cast<uint8_t>(v >> 8);
  };
  rec.Bytes[layout.AttributeAt] = attribute;
  put16(layout.ValueAAt, valueA);
  put16(layout.ValueBAt, valueB);
  DecodeWeapon(rec);
  return true;
}

template <class Rec>
bool WeaponRemove(uint16_t word, const WeaponLayout& layout) {
  const int slot = FindWeapon<Rec>(word, 1, layout.Last);
  if (slot == 0) return false;
  WeaponSlot<Rec>(slot) = Rec{};
  return true;
}

}  // namespace

size_t WeaponRecordSize(WeaponTable table) {
  return table == WeaponTable::Cultivated ? CultivatedWeaponRec::kSize : AncientWeaponRecord::kSize;
}

bool ReceiveWeaponRecord(WeaponTable table, std::string_view record) {
  return table == WeaponTable::Cultivated ? WeaponReceive<CultivatedWeaponRec>(record, kCultivatedLayout)
                                          : WeaponReceive<AncientWeaponRecord>(record, kAttributeLayout);
}

bool ListWeaponRecord(WeaponTable table, std::string_view record, std::optional<uint32_t> ownId) {
  return table == WeaponTable::Cultivated ? WeaponList<CultivatedWeaponRec>(record, ownId, kCultivatedLayout)
                                          : WeaponList<AncientWeaponRecord>(record, ownId, kAttributeLayout);
}

bool SetWeaponAttributes(WeaponTable table, uint16_t word, uint16_t valueA, uint16_t valueB, uint8_t attribute) {
  return table == WeaponTable::Cultivated
             ? WeaponSetAttributes<CultivatedWeaponRec>(word, valueA, valueB, attribute, kCultivatedLayout)
             : WeaponSetAttributes<AncientWeaponRecord>(word, valueA, valueB, attribute, kAttributeLayout);
}

bool RemoveWeaponRecord(WeaponTable table, uint16_t word) {
  return table == WeaponTable::Cultivated ? WeaponRemove<CultivatedWeaponRec>(word, kCultivatedLayout)
                                          : WeaponRemove<AncientWeaponRecord>(word, kAttributeLayout);
}

namespace {

// Where the description's fields stand in a record.
struct WeaponAttrLayout {
  size_t FlagsAt, Kind1At, DurabilityAt, MaxDurabilityAt, BaseStrengthAt, SkillAt;
  std::optional<size_t> NameAt;
};
constexpr WeaponAttrLayout kCultivatedAttrLayout{7, 8, 14, 16, 20, 22, 6};
constexpr WeaponAttrLayout kAttributeAttrLayout{8, 9, 15, 17, 21, 23, std::nullopt};

template <class Rec>
TWeaponAttrRec AttrViewOf(const Rec& rec, const WeaponAttrLayout& layout) {
  const FieldReader r(RecordBytesOf(rec), "weapon attribute record");
  TWeaponAttrRec v;
  v.ItemId = r.U16(0, "weapon word");
  v.Kind1 = r.U8(layout.Kind1At, "first attribute kind");
  v.Value1 = r.U8(layout.Kind1At + 1, "first attribute value");
  v.Kind2 = r.U8(layout.Kind1At + 2, "second attribute kind");
  v.Value2 = r.U8(layout.Kind1At + 3, "second attribute value");
  v.SkillId = r.U16(layout.SkillAt, "martial skill");
  if (layout.NameAt) v.NameIndex = r.U8(*layout.NameAt, "name index");
  v.Flags = r.U8(layout.FlagsAt, "flags");
  v.Durability = r.U16(layout.DurabilityAt, "durability");
  v.MaxDurability = r.U16(layout.MaxDurabilityAt, "full durability");
  v.BaseStrength = r.U16(layout.BaseStrengthAt, "base strength");
  return v;
}

}  // namespace

bool WeaponAttrView(WeaponTable table, int slot, TWeaponAttrRec& out) {
  if (table == WeaponTable::Cultivated) {
    if (slot < 1 || slot > kCultivatedLayout.Last) return false;
    out = AttrViewOf(WeaponSlot<CultivatedWeaponRec>(slot), kCultivatedAttrLayout);
    return true;
  }
  if (slot < 1 || slot > kAttributeLayout.Last) return false;
  out = AttrViewOf(WeaponSlot<AncientWeaponRecord>(slot), kAttributeAttrLayout);
  return true;
}

bool OwnAttributeWeaponHeld(uint16_t itemId, uint16_t word) {
  if (word == 0) return false;
  for (int slot = 1; slot <= kAttributeLayout.OwnLast; ++slot) {
    const AncientWeaponRecord& r = WeaponSlot<AncientWeaponRecord>(slot);
    if (r.Serial == word && r.ItemId == itemId) return true;
  }
  return false;
}

bool OwnCultivatedWeaponHeld(uint16_t word) {
  return word != 0 && FindWeapon<CultivatedWeaponRec>(word, 1, kCultivatedLayout.OwnLast) != 0;
}
