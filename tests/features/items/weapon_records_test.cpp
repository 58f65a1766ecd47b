// The weapon records as the one decoder reads them, and which of them belong
// to the weapon in the own hand.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "features/items/tzor_weappoweradd.h"
#include "features/items/weapon_records.h"
#include "support/views/items_view.h"
#include "support/views/lists_view.h"

namespace weapon_records_test {

void Put8(std::string& rec, size_t at, uint8_t v) { rec[at] = static_cast<char>(v); }
void Put16(std::string& rec, size_t at, uint16_t v) {
  rec[at] = static_cast<char>(v & 0xFF);
  rec[at + 1] = static_cast<char>(v >> 8);
}
void Put32(std::string& rec, size_t at, uint32_t v) {
  Put16(rec, at, static_cast<uint16_t>(v & 0xFFFF));
  Put16(rec, at + 2, static_cast<uint16_t>(v >> 16));
}

class WeaponRecords : public ::testing::Test {};

// A record of each table with every field set to its own value, the bytes
// between them set to 0xEE so that a field read one byte off shows.
struct ViewCase {
  const char* Name;
  WeaponTable Table;
  std::optional<uint32_t> OwnId;  // the list's own id
  int Slot;                       // where the list puts it
  std::string Record;
  WeaponRecord Expected;
};

std::vector<ViewCase> ViewCases() {
  std::string small(24, '\xEE');
  Put16(small, 0, 0x0102);
  Put32(small, 2, 21);
  Put8(small, 6, 4);  // form
  Put8(small, 7, 2);  // flags
  Put8(small, 8, 15), Put8(small, 9, 3), Put8(small, 10, 11), Put8(small, 11, 9);
  Put8(small, 13, 0x31);
  Put16(small, 14, 750), Put16(small, 16, 1200), Put16(small, 18, 0x4142), Put16(small, 20, 300);
  Put16(small, 22, 1701);
  const WeaponRecord smallFields{.Word = 0x0102, .OwnerId = 21, .Form = 4, .Flags = 2, .Kind1 = 15, .Value1 = 3,
                                 .Kind2 = 11, .Value2 = 9, .UpdateByte = 0x31, .Durability = 750,
                                 .MaxDurability = 1200, .UpdateWord = 0x4142, .BaseStrength = 300, .SkillId = 1701};

  std::string large(25, '\xEE');
  Put16(large, 0, 0x0304);
  Put32(large, 2, 77);
  Put16(large, 6, 15119);
  Put8(large, 8, 1);  // flags
  Put8(large, 9, 16), Put8(large, 10, 2), Put8(large, 11, 12), Put8(large, 12, 5);
  Put8(large, 14, 0x32);
  Put16(large, 15, 999), Put16(large, 17, 1000), Put16(large, 19, 0x4344), Put16(large, 21, 610);
  Put16(large, 23, 2708);
  const WeaponRecord largeFields{.Word = 0x0304, .OwnerId = 77, .ItemId = 15119, .Flags = 1, .Kind1 = 16, .Value1 = 2,
                                 .Kind2 = 12, .Value2 = 5, .UpdateByte = 0x32, .Durability = 999,
                                 .MaxDurability = 1000, .UpdateWord = 0x4344, .BaseStrength = 610, .SkillId = 2708};

  return {
      {"cultivated, own", WeaponTable::Cultivated, 21u, 1, small, smallFields},
      {"cultivated, another's", WeaponTable::Cultivated, 5u, 3, small, smallFields},
      // The attribute weapons carry an item id and no form.
      {"attribute, another's", WeaponTable::Attribute, std::nullopt, 21, large, largeFields},
      {"attribute, own", WeaponTable::Attribute, 77u, 1, large, largeFields},
  };
}

void ExpectFields(const WeaponRecord& v, const WeaponRecord& e) {
  EXPECT_EQ(v.Word, e.Word);
  EXPECT_EQ(v.OwnerId, e.OwnerId);
  EXPECT_EQ(v.ItemId, e.ItemId);
  EXPECT_EQ(v.Form, e.Form);
  EXPECT_EQ(v.Flags, e.Flags);
  EXPECT_EQ(v.Kind1, e.Kind1);
  EXPECT_EQ(v.Value1, e.Value1);
  EXPECT_EQ(v.Kind2, e.Kind2);
  EXPECT_EQ(v.Value2, e.Value2);
  EXPECT_EQ(v.UpdateByte, e.UpdateByte);
  EXPECT_EQ(v.Durability, e.Durability);
  EXPECT_EQ(v.MaxDurability, e.MaxDurability);
  EXPECT_EQ(v.UpdateWord, e.UpdateWord);
  EXPECT_EQ(v.BaseStrength, e.BaseStrength);
  EXPECT_EQ(v.SkillId, e.SkillId);
}

TEST_F(WeaponRecords, TheOneDecoderReadsEveryFieldOfTheRecordAsReceived) {
  for (const ViewCase& c : ViewCases()) {
    SCOPED_TRACE(c.Name);
    ListsView().ClearCultivatedWeapons();
    ItemsView().ClearWeaponRecords();
    ASSERT_TRUE(ListWeaponRecord(c.Table, c.Record, c.OwnId));
    const WeaponRecord* v = WeaponRecordAt(c.Table, c.Slot);
    ASSERT_NE(v, nullptr);
    ExpectFields(*v, c.Expected);
    // The update writes value A over the durability, value B and the byte
    // where the record keeps them, and leaves every other field.
    ASSERT_TRUE(UpdateWeaponRecord(c.Table, c.Expected.Word, 321, 0x5152, 0x61));
    WeaponRecord updated = c.Expected;
    updated.Durability = 321, updated.UpdateWord = 0x5152, updated.UpdateByte = 0x61;
    ExpectFields(*v, updated);
    // Removed, the slot reads as an empty record.
    ASSERT_TRUE(RemoveWeaponRecord(c.Table, c.Expected.Word));
    ExpectFields(*v, WeaponRecord{});
  }
}

TEST_F(WeaponRecords, OnlyTheTablesSlotsHaveARecord) {
  const struct {
    WeaponTable table;
    int slot;
    bool has;
  } cases[] = {
      {WeaponTable::Cultivated, 0, false}, {WeaponTable::Cultivated, 1, true},  {WeaponTable::Cultivated, 4, true},
      {WeaponTable::Cultivated, 5, false}, {WeaponTable::Attribute, 0, false},  {WeaponTable::Attribute, 1, true},
      {WeaponTable::Attribute, 40, true},  {WeaponTable::Attribute, 41, false}, {WeaponTable::Attribute, -1, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(WeaponRecordAt(c.table, c.slot) != nullptr, c.has) << int(c.table) << " " << c.slot;
}

TEST_F(WeaponRecords, TheWeaponInHandIsOneOfTheOwnRecords) {
  // Attribute weapons: own slots 1..20 must hold both the item id and the
  // second word; another character's weapon (slot 21) is not in this hand.
  ItemsView().SetWeaponRecord(19, {.Word = 0x0A0A, .ItemId = 11180});
  ItemsView().SetWeaponRecord(20, {.Word = 0x0B0B, .ItemId = 12181});
  // Cultivated weapons: own slots 1..2 hold the second word; 3..4 are others'.
  ListsView().CultivatedWeaponToFill(2).Word = 0x0C0C;
  ListsView().CultivatedWeaponToFill(3).Word = 0x0D0D;
  const struct {
    const char* name;
    uint16_t itemId, word;
    bool ancient, cultivated;
  } cases[] = {
      {"own attribute weapon in slot 20", 11180, 0x0A0A, true, false},
      {"its item id with another word", 11180, 0x0A0B, false, false},
      {"its word on another item", 11181, 0x0A0A, false, false},
      {"another character's attribute weapon", 12181, 0x0B0B, false, false},
      {"own cultivated weapon in slot 2", 15901, 0x0C0C, false, true},
      {"another character's cultivated weapon", 15902, 0x0D0D, false, false},
      {"nothing in hand", 0, 0, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(OwnAttributeWeaponHeld(c.itemId, c.word), c.ancient) << c.name;
    EXPECT_EQ(OwnCultivatedWeaponHeld(c.word), c.cultivated) << c.name;
  }
}

}  // namespace weapon_records_test
