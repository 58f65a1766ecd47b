/*
 * Stores the server's weapon records in two slot tables and answers questions about them. Both
 * tables share one path: a WeaponLayout gives byte offsets and slot ranges, ReadWeapon checks and
 * decodes a message, FindWeapon picks the slot and SlotOf reaches it in the module that holds it.
 * A slot is free when its Word is 0, so a search for word 0 finds room. Each record keeps its raw
 * bytes beside the decoded fields, and an update goes through the bytes.
 */
#include "features/items/weapon_records.h"

#include <algorithm>

#include "base/qm_fieldreader.h"
#include "features/items/items_state.h"
#include "features/lists/lists_module.h"

namespace {

// Where a table's fields stand in its record (see WeaponRecord), its size
// and its slot ranges.
struct WeaponLayout {
  size_t Size;
  std::optional<size_t> FormAt, ItemIdAt;
  size_t FlagsAt, Kind1At, UpdateByteAt, DurabilityAt, MaxDurabilityAt, UpdateWordAt, BaseStrengthAt, SkillAt;
  int OwnLast, Last;
};
// The attribute record has a two-byte item id where the cultivated one has a one-byte form, so its
// offsets from the flags on lie one higher. The martial art ends the record: 22 + 2 = 24 and 23 +
// 2 = 25. The last two numbers are the last own slot and the last slot of all.
constexpr WeaponLayout kCultivatedLayout{24, 6, std::nullopt, 7, 8, 13, 14, 16, 18, 20, 22, 2, 4};
constexpr WeaponLayout kAttributeLayout{25, std::nullopt, 6, 8, 9, 14, 15, 17, 19, 21, 23, 20, 40};

const WeaponLayout& LayoutOf(WeaponTable table) {
  return table == WeaponTable::Cultivated ? kCultivatedLayout : kAttributeLayout;
}

// The one decoder of both tables: the fields from the record's bytes.
void DecodeWeapon(WeaponRecord& rec, const WeaponLayout& l) {
  const FieldReader r(std::string_view(reinterpret_cast<const char*>(rec.Bytes.data()), l.Size), "weapon record");
  rec.Word = r.U16(0, "weapon word");
  rec.OwnerId = r.U32(2, "owner id");
  rec.Form = l.FormAt ? r.U8(*l.FormAt, "weapon form") : uint8_t{0};
  rec.ItemId = l.ItemIdAt ? r.U16(*l.ItemIdAt, "item id") : uint16_t{0};
  rec.Flags = r.U8(l.FlagsAt, "flags");
  // The two pairs of kind and value stand in four consecutive bytes, so one offset serves them
  // all.
  rec.Kind1 = r.U8(l.Kind1At, "first attribute kind");
  rec.Value1 = r.U8(l.Kind1At + 1, "first attribute value");
  rec.Kind2 = r.U8(l.Kind1At + 2, "second attribute kind");
  rec.Value2 = r.U8(l.Kind1At + 3, "second attribute value");
  rec.UpdateByte = r.U8(l.UpdateByteAt, "update byte");
  rec.Durability = r.U16(l.DurabilityAt, "durability");
  rec.MaxDurability = r.U16(l.MaxDurabilityAt, "full durability");
  rec.UpdateWord = r.U16(l.UpdateWordAt, "update word");
  rec.BaseStrength = r.U16(l.BaseStrengthAt, "base strength");
  rec.SkillId = r.U16(l.SkillAt, "martial art");
}

// Slots 1..4 are CultivatedWeapons[1..4]; slots 1..40 are
// AncientWeaponRecords[0..39]. Null outside the table.
WeaponRecord* SlotOf(WeaponTable table, int slot) {
  if (slot < 1 || slot > LayoutOf(table).Last) return nullptr;
  return table == WeaponTable::Cultivated ? &ListsModule::Get().CultivatedWeapon(static_cast<size_t>(slot))
                                          : &ItemsState::Of(ItemsModule::Get()).AncientWeaponRecords.at(static_cast<size_t>(slot - 1));
}

// A record of the table's size, checked and decoded.
WeaponRecord ReadWeapon(std::string_view record, const WeaponLayout& l, const char* what) {
  const FieldReader r(record, what);
  // Both size tests must come before the copy, since std::copy does not check that rec.Bytes has
  // room.
  if (record.size() < l.Size) r.Span(0, l.Size, "weapon record");
  if (record.size() > l.Size) r.BadValue(0, static_cast<int64_t>(record.size()), "weapon record size");
  WeaponRecord rec;
  std::copy(record.begin(), record.end(), rec.Bytes.begin());
  DecodeWeapon(rec, l);
  return rec;
}

// The first slot of first..last holding the word, 0 none.
int FindWeapon(WeaponTable table, uint16_t word, int first, int last) {
  // The result of SlotOf is used without a null test, so first and last must stay within the
  // layout's range.
  for (int slot = first; slot <= last; ++slot)
    if (SlotOf(table, slot)->Word == word) return slot;
  return 0;
}

}  // namespace

size_t WeaponRecordSize(WeaponTable table) { return LayoutOf(table).Size; }

const WeaponRecord* WeaponRecordAt(WeaponTable table, int slot) { return SlotOf(table, slot); }

bool ReceiveWeaponRecord(WeaponTable table, std::string_view record) {
  const WeaponLayout& l = LayoutOf(table);
  // Decoded before a slot is sought, so a record of the wrong size raises even when the table is
  // full.
  const WeaponRecord rec = ReadWeapon(record, l, "weapon received");
  const int slot = FindWeapon(table, 0, 1, l.OwnLast);
  if (slot == 0) return false;
  *SlotOf(table, slot) = rec;
  return true;
}

bool ListWeaponRecord(WeaponTable table, std::string_view record, std::optional<uint32_t> ownId) {
  const WeaponLayout& l = LayoutOf(table);
  const WeaponRecord rec = ReadWeapon(record, l, "weapon list record");
  const bool own = ownId && rec.OwnerId == *ownId;
  // An own attribute weapon searches slots 1..20 and another's 21..40; a full range never spills
  // into the other.
  const int first = own ? 1 : l.OwnLast + 1;
  const int last = own ? l.OwnLast : l.Last;
  // The word is looked for first; taking a free slot at once could store the same weapon twice.
  int slot = FindWeapon(table, rec.Word, first, last);
  if (slot == 0) slot = FindWeapon(table, 0, first, last);
  if (slot == 0) return false;
  *SlotOf(table, slot) = rec;
  return true;
}

bool UpdateWeaponRecord(WeaponTable table, uint16_t word, uint16_t valueA, uint16_t valueB, uint8_t byte) {
  const WeaponLayout& l = LayoutOf(table);
  // Without this test word 0 would match the first free slot, and the update would write into it.
  if (word == 0) return false;
  const int slot = FindWeapon(table, word, 1, l.Last);
  if (slot == 0) return false;
  WeaponRecord& rec = *SlotOf(table, slot);
  // Low byte first: 0x1234 is stored as 0x34, then 0x12.
  const auto put16 = [&rec](size_t at, uint16_t v) {
    rec.Bytes[at] = static_cast<uint8_t>(v & 0xFF);
    rec.Bytes[at + 1] = static_cast<uint8_t>(v >> 8);
  };
  rec.Bytes[l.UpdateByteAt] = byte;
  put16(l.DurabilityAt, valueA);
  put16(l.UpdateWordAt, valueB);
  // Only the bytes were changed so far; decoding again brings the fields into line with them. The
  // full durability is not part of the update and stays.
  DecodeWeapon(rec, l);
  return true;
}

// Later slots do not move up, so a free slot may lie between held ones, and a search cannot stop
// at the first free slot.
bool RemoveWeaponRecord(WeaponTable table, uint16_t word) {
  const int slot = FindWeapon(table, word, 1, LayoutOf(table).Last);
  if (slot == 0) return false;
  *SlotOf(table, slot) = WeaponRecord{};
  return true;
}

bool OwnAttributeWeaponHeld(uint16_t itemId, uint16_t word) {
  if (word == 0) return false;
  // FindWeapon would stop at the first slot with the word even if its item id differs; this loop
  // goes on until both match.
  for (int slot = 1; slot <= kAttributeLayout.OwnLast; ++slot) {
    const WeaponRecord& r = *SlotOf(WeaponTable::Attribute, slot);
    if (r.Word == word && r.ItemId == itemId) return true;
  }
  return false;
}

bool OwnCultivatedWeaponHeld(uint16_t word) {
  return word != 0 && FindWeapon(WeaponTable::Cultivated, word, 1, kCultivatedLayout.OwnLast) != 0;
}

bool OwnWeaponOffersCommand(WeaponTable table, uint16_t word, uint8_t n) {
  // Only own slots count, and the loop goes on past a slot that has the word but not the kind.
  for (int slot = 1; slot <= LayoutOf(table).OwnLast; ++slot) {
    const WeaponRecord& r = *SlotOf(table, slot);
    if (r.Word == word && (r.Kind1 == n || r.Kind2 == n)) return true;
  }
  return false;
}
