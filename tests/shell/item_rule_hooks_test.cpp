// The item rules' hooks into the weapon records the server fills: the
// description, the item-use rules and crafting see what the messages stored.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "base/server_clock.h"
#include "battle/battle_skill_hooks.h"
#include "battle/qo_fight.h"
#include "features/crafting/mib_comchooseform2.h"
#include "features/items/item_rules.h"
#include "features/items/tzor_weappoweradd.h"
#include "features/items/weapon_records.h"
#include "platform/clock.h"
#include "shell/item_windows_setup.h"
#include "shell/qm_stagectrl.h"
#include "support/global_guard.h"
#include "support/views/lists_view.h"
#include "world/npc_hooks.h"
#include "world/qm_role.h"

namespace item_rule_hooks_test {

std::string Record(size_t size, uint16_t word, uint32_t owner) {
  std::string r(size, '\0');
  r[0] = static_cast<char>(word & 0xFF), r[1] = static_cast<char>(word >> 8);
  for (size_t i = 0; i < 4; ++i) r[2 + i] = static_cast<char>((owner >> (8 * i)) & 0xFF);
  return r;
}

class ItemRuleHooksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    globals.Keep(ItemRuleHooks, CraftHooks);
    InstallItemRuleHooks();
  }
  test_support::SavedGlobals globals;
};

TEST_F(ItemRuleHooksTest, WeaponRecordsAreReadFromTheFilledTables) {
  std::string small = Record(24, 0x0102, 21);
  small[8] = 15, small[9] = 3;                   // first attribute: 攻 +3
  small[14] = static_cast<char>(0xEE), small[15] = 0x02;  // durability 750
  ASSERT_TRUE(ListWeaponRecord(WeaponTable::Cultivated, Record(24, 0x0909, 21), 21u));
  ASSERT_TRUE(ListWeaponRecord(WeaponTable::Cultivated, small, 21u));
  std::string large = Record(25, 0x0304, 77);
  large[11] = 12, large[12] = 5;  // second attribute: 回 +5
  ASSERT_TRUE(ListWeaponRecord(WeaponTable::Attribute, large, std::nullopt));  // slot 21

  const WeaponRecord* second = ItemRuleHooks.WeaponAttr(true, 2);
  const WeaponRecord* first = ItemRuleHooks.WeaponAttr(true, 1);
  ASSERT_TRUE(second && first);
  EXPECT_EQ(second->Word, 0x0102);
  EXPECT_EQ(second->Durability, 750);
  EXPECT_EQ(first->Word, 0x0909);
  const WeaponRecord* other = ItemRuleHooks.WeaponAttr(false, 21);
  ASSERT_TRUE(other);
  EXPECT_EQ(other->Word, 0x0304);
  EXPECT_EQ(ItemRuleHooks.WeaponAttr(true, 5), nullptr);
  EXPECT_EQ(ItemRuleHooks.WeaponAttr(false, 41), nullptr);

  std::string text;
  ItemUnit::WeaponAttrSlotText(2, 1, text);
  EXPECT_EQ(text, "属性:攻 +3");
  ItemUnit::WeaponAttrItemText(21, 2, text);
  EXPECT_EQ(text, "属性:回 +5");
  // A later message is seen at once.
  ASSERT_TRUE(RemoveWeaponRecord(WeaponTable::Cultivated, 0x0102));
  ItemUnit::WeaponAttrSlotText(2, 1, text);
  EXPECT_EQ(text, "尚未设定武器属性");
}

// An attribute weapon's record (25 bytes) naming the item id at offset 6.
std::string AttributeRecord(uint16_t word, uint32_t owner, uint16_t itemId) {
  std::string r = Record(25, word, owner);
  r[6] = static_cast<char>(itemId & 0xFF), r[7] = static_cast<char>(itemId >> 8);
  return r;
}

TEST_F(ItemRuleHooksTest, CraftingCountsTheOwnAttributeWeapons) {
  ASSERT_TRUE(CraftHooks.SpecialItemEntries);
  EXPECT_EQ(CraftHooks.SpecialItemEntries(), 0);
  for (uint16_t w = 1; w <= 3; ++w)
    ASSERT_TRUE(ListWeaponRecord(WeaponTable::Attribute, AttributeRecord(w, 77, 11180), 77u));
  ASSERT_TRUE(ListWeaponRecord(WeaponTable::Attribute, AttributeRecord(9, 5, 11180), 77u));  // another's: slot 21
  EXPECT_EQ(CraftHooks.SpecialItemEntries(), 3);
}

// The server's list of attribute weapons (50/106): crafting counts the own
// records that name an item, whatever their second word.
TEST_F(ItemRuleHooksTest, CraftingCountsTheListedOwnRecordsThatNameAnItem) {
  Tqm_StageCtrl stage;
  globals.Set(qm_StageCtrl, &stage);
  Tqm_Role role;
  role.FCharacterId = 77;
  globals.Set(qm_Role1, &role);
  struct Rec {
    uint16_t word;
    uint32_t owner;
    uint16_t itemId;
  };
  const struct {
    const char* name;
    std::vector<Rec> records;
    int32_t counted;
  } cases[] = {
      {"own records naming items", {{1, 77, 11180}, {2, 77, 12181}}, 2},
      {"an own record naming no item", {{4, 77, 0}}, 0},
      {"another's record", {{5, 78, 11180}}, 0},
      // Last: a record of word 0 is not taken away by the cleaning below.
      {"an own record with the second word 0", {{0, 77, 13105}}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (int slot = 1; slot <= 40; ++slot)
      if (const WeaponRecord* r = WeaponRecordAt(WeaponTable::Attribute, slot); r && r->Word != 0)
        RemoveWeaponRecord(WeaponTable::Attribute, r->Word);
    std::string p{106, static_cast<char>(c.records.size()), 0};
    for (const Rec& r : c.records) p += AttributeRecord(r.word, r.owner, r.itemId);
    stage.Dispatch(0x32, p);
    EXPECT_EQ(CraftHooks.SpecialItemEntries(), c.counted);
  }
}

// The holy dragon beast of level k is refused while its four beast slots
// (50/21's values 4k-3..4k) are all taken, and above the sea headquarters'
// beast level (194/4), which is 0 until its first message.
TEST_F(ItemRuleHooksTest, CraftingTheHolyBeastReadsItsSlotsAndTheSeaHeadquartersLevel) {
  globals.Keep(NpcSwitches);
  Tqm_StageCtrl stage;
  globals.Set(qm_StageCtrl, &stage);
  ASSERT_TRUE(CraftHooks.BeastSlotsFull);
  ASSERT_TRUE(CraftHooks.BeastLevel);
  const auto spots = [&stage](std::initializer_list<uint8_t> indexes) {
    std::string p(1, '\x15');
    for (uint8_t i : indexes) p += std::string{static_cast<char>(i), 1, 0};
    stage.Dispatch(0x32, p);
  };
  spots({5, 6, 7});
  EXPECT_FALSE(CraftHooks.BeastSlotsFull(2));
  spots({5, 6, 7, 8});
  EXPECT_TRUE(CraftHooks.BeastSlotsFull(2));
  EXPECT_FALSE(CraftHooks.BeastSlotsFull(1));
  EXPECT_EQ(CraftHooks.BeastLevel(), 0);  // not told yet: only level 1 passes
  stage.Dispatch(0xC2, std::string{4, 3, 0, 0, 0, 0, 9, 0, 0, 0});
  EXPECT_EQ(CraftHooks.BeastLevel(), 3);
}

// The item rules' game clock is the server's date and time once the server
// told it, and the local time before.
TEST_F(ItemRuleHooksTest, TheGameClockIsTheServersDateAndTime) {
  const double keptTime = ServerDateTime;
  ASSERT_TRUE(ItemRuleHooks.GameDateTime);
  platform::FakeClock clock(0, {2026, 3, 4, 12, 0, 0, 0, 3});
  ServerDateTime = 0;
  EXPECT_DOUBLE_EQ(ItemRuleHooks.GameDateTime(), platform::ToDateTime({2026, 3, 4, 12, 0, 0, 0, 3}));
  ServerDateTime = platform::ToDateTime({2026, 5, 6, 21, 0, 0, 0, 3});
  EXPECT_DOUBLE_EQ(ItemRuleHooks.GameDateTime(), ServerDateTime);
  ServerDateTime = keptTime;
}

// The server's jade switches (code 169 sub-code 47: 1 and 3 set the first
// and the second, 2 and 4 clear them): while one is set a special skill in
// battle costs a tenth of its inner power and evil aura.
TEST_F(ItemRuleHooksTest, TheServersJadeSwitchesMakeTheSpecialSkillsCostATenth) {
  Tqm_StageCtrl stage;
  test_support::ScopedGlobal guard(qm_StageCtrl, &stage);
  Tqm_Role role;
  role.FShaQi = 600;
  TQo_Fight fight;
  fight.Players[0].InternalPower = 25;
  ASSERT_TRUE(BattleSkillHooks.SchoolSkillRefusal);
  const struct {
    char sub;
    bool tenth;
  } steps[] = {{0, false}, {1, true}, {2, false}, {3, true}, {4, false}};
  for (const auto& step : steps) {
    SCOPED_TRACE(static_cast<int>(step.sub));
    if (step.sub != 0) stage.Dispatch(0xA9, std::string{47, step.sub});
    EXPECT_EQ(ItemRuleHooks.JadeEffect(), step.tenth);
    // Skill 5500 at level 200: 250 inner power and 6000 evil aura, or a tenth.
    EXPECT_EQ(BattleSkillHooks.SchoolSkillRefusal(role, &fight, 5500, 200), step.tenth ? "" : "煞气不足");
  }
}

}  // namespace item_rule_hooks_test
