// The weapon records as the item description and the item rules read them,
// and which of them belong to the weapon in the own hand.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "features/items/item_rules.h"
#include "features/items/tzor_weappoweradd.h"
#include "features/items/weapon_records.h"
#include "features/lists/choice_lists_weapons.h"
#include "support/global_guard.h"
#include "features/items/items_module.h"
#include "features/lists/lists_module.h"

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

class WeaponRecords : public ::testing::Test {
 protected:
  void SetUp() override {
    globals.Keep(ListsModule::Get().CultivatedWeapons, ItemsModule::Get().AncientWeaponRecords);
    ListsModule::Get().CultivatedWeapons = {};
    ItemsModule::Get().AncientWeaponRecords = {};
  }
  test_support::SavedGlobals globals;
};

// A record of each table with every field the description reads set to its
// own value, the bytes between them set to 0xEE so that a field read one
// byte off shows.
struct ViewCase {
  const char* Name;
  WeaponTable Table;
  std::optional<uint32_t> OwnId;  // the list's own id
  int Slot;                       // where the list puts it
  std::string Record;
  TWeaponAttrRec Expected;
};

std::vector<ViewCase> ViewCases() {
  std::string small(24, '\xEE');
  Put16(small, 0, 0x0102);
  Put32(small, 2, 21);
  Put8(small, 6, 4);  // name index
  Put8(small, 7, 2);  // flags
  Put8(small, 8, 15), Put8(small, 9, 3), Put8(small, 10, 11), Put8(small, 11, 9);
  Put16(small, 14, 750), Put16(small, 16, 1200), Put16(small, 20, 300), Put16(small, 22, 1701);

  std::string large(25, '\xEE');
  Put16(large, 0, 0x0304);
  Put32(large, 2, 77);
  Put16(large, 6, 15119);
  Put8(large, 8, 1);  // flags
  Put8(large, 9, 16), Put8(large, 10, 2), Put8(large, 11, 12), Put8(large, 12, 5);
  Put16(large, 15, 999), Put16(large, 17, 1000), Put16(large, 21, 610), Put16(large, 23, 2708);

  return {
      {"cultivated, own", WeaponTable::Cultivated, 21u, 1, small,
       TWeaponAttrRec{0x0102, 15, 3, 11, 9, 1701, 4, 2, 750, 1200, 300}},
      {"cultivated, another's", WeaponTable::Cultivated, 5u, 3, small,
       TWeaponAttrRec{0x0102, 15, 3, 11, 9, 1701, 4, 2, 750, 1200, 300}},
      // The attribute weapons carry no name index.
      {"attribute, another's", WeaponTable::Attribute, std::nullopt, 21, large,
       TWeaponAttrRec{0x0304, 16, 2, 12, 5, 2708, 0, 1, 999, 1000, 610}},
      {"attribute, own", WeaponTable::Attribute, 77u, 1, large,
       TWeaponAttrRec{0x0304, 16, 2, 12, 5, 2708, 0, 1, 999, 1000, 610}},
  };
}

TEST_F(WeaponRecords, TheViewReadsEveryFieldOfTheRecordAsReceived) {
  for (const ViewCase& c : ViewCases()) {
    SCOPED_TRACE(c.Name);
    ListsModule::Get().CultivatedWeapons = {};
    ItemsModule::Get().AncientWeaponRecords = {};
    ASSERT_TRUE(ListWeaponRecord(c.Table, c.Record, c.OwnId));
    TWeaponAttrRec v;
    ASSERT_TRUE(WeaponAttrView(c.Table, c.Slot, v));
    const TWeaponAttrRec& e = c.Expected;
    EXPECT_EQ(v.ItemId, e.ItemId);
    EXPECT_EQ(v.Kind1, e.Kind1);
    EXPECT_EQ(v.Value1, e.Value1);
    EXPECT_EQ(v.Kind2, e.Kind2);
    EXPECT_EQ(v.Value2, e.Value2);
    EXPECT_EQ(v.SkillId, e.SkillId);
    EXPECT_EQ(v.NameIndex, e.NameIndex);
    EXPECT_EQ(v.Flags, e.Flags);
    EXPECT_EQ(v.Durability, e.Durability);
    EXPECT_EQ(v.MaxDurability, e.MaxDurability);
    EXPECT_EQ(v.BaseStrength, e.BaseStrength);
    // Removed, the slot reads as an empty record.
    ASSERT_TRUE(RemoveWeaponRecord(c.Table, e.ItemId));
    ASSERT_TRUE(WeaponAttrView(c.Table, c.Slot, v));
    EXPECT_EQ(v.ItemId, 0);
    EXPECT_EQ(v.Durability, 0);
    EXPECT_EQ(v.Kind1, 0);
  }
}

TEST_F(WeaponRecords, OnlyTheTablesSlotsHaveAView) {
  const struct {
    WeaponTable table;
    int slot;
    bool has;
  } cases[] = {
      {WeaponTable::Cultivated, 0, false}, {WeaponTable::Cultivated, 1, true},  {WeaponTable::Cultivated, 4, true},
      {WeaponTable::Cultivated, 5, false}, {WeaponTable::Attribute, 0, false},  {WeaponTable::Attribute, 1, true},
      {WeaponTable::Attribute, 40, true},  {WeaponTable::Attribute, 41, false}, {WeaponTable::Attribute, -1, false},
  };
  for (const auto& c : cases) {
    TWeaponAttrRec v;
    v.ItemId = 0x7777;
    EXPECT_EQ(WeaponAttrView(c.table, c.slot, v), c.has) << int(c.table) << " " << c.slot;
    EXPECT_EQ(v.ItemId, c.has ? 0 : 0x7777) << int(c.table) << " " << c.slot;
  }
}

TEST_F(WeaponRecords, TheWeaponInHandIsOneOfTheOwnRecords) {
  // Attribute weapons: own slots 1..20 must hold both the item id and the
  // second word; another character's weapon (slot 21) is not in this hand.
  ItemsModule::Get().AncientWeaponRecords[19].Serial = 0x0A0A,
  ItemsModule::Get().AncientWeaponRecords[19].ItemId = 11180;
  ItemsModule::Get().AncientWeaponRecords[20].Serial = 0x0B0B,
  ItemsModule::Get().AncientWeaponRecords[20].ItemId = 12181;
  // Cultivated weapons: own slots 1..2 hold the second word; 3..4 are others'.
  ListsModule::Get().CultivatedWeapons[2].Word = 0x0C0C;
  ListsModule::Get().CultivatedWeapons[3].Word = 0x0D0D;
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
