// The weapon attribute texts and the checks of the battle items: the
// technique items' refusals in their fixed order, the special battles, the
// safe rows of the battle maps 9606..9613 and the battle weather.
#include <gtest/gtest.h>

#include <string>

#include "battle/qo_fight.h"
#include "features/items/item_rules.h"
#include "gamedata/item_table.h"
#include "support/global_guard.h"
#include "world/qm_role.h"

namespace battleitemrulestest {

using namespace ItemUnit;

// The hooks read the members below at call time, so a value changed inside a loop counts from the
// next call on. Fight() leaves row, battle map and school alone; a test that depends on them sets
// them itself.
class BattleItemRules : public ::testing::Test {
 protected:
  void SetUp() override {
    globals.Set(qm_Role1, &role);
    // Fight() points QoFight at a member of this fixture and one test empties a hook, so the old
    // values are kept here for Restore() to put back.
    globals.Keep(ItemRuleHooks, RoleHooks, QoFight);
    ItemRuleHooks.JadeEffect = [this] { return jade; };
    // Numbers count from 1: number 4 gives slots[3] in the slot table and items[3] in the item
    // table. A number outside 1..4 or 1..40 gives null, which stands for no record.
    ItemRuleHooks.WeaponAttr = [this](bool slotTable, int number) -> const WeaponRecord* {
      if (slotTable) return number >= 1 && number <= 4 ? &slots[number - 1] : nullptr;
      return number >= 1 && number <= 40 ? &items[number - 1] : nullptr;
    };
    RoleHooks.SkillName = [](uint16_t id) { return id == 5508 ? std::string("the art") : std::string(); };
    RoleHooks.MapNumber = [this] { return map; };
  }
  // The item tables are not among the saved globals, so they are emptied by hand; otherwise
  // weapons 11050 and 11060 of one test would still be there in the next.
  void TearDown() override {
    gamedata::ItemRecords.fill({});
    gamedata::ItemIdIndex.fill(0);
    gamedata::ItemCount = 0;
    globals.Restore();
  }
  // A battle in which the own fighter has the inner power and the role the aura.
  void Fight(uint8_t mode, int32_t innerPower, int32_t aura) {
    QoFight = &fight;
    fight.BattleMode = mode;
    fight.Players[0].InternalPower = innerPower;
    role.FShaQi = aura;
  }
  void Wield(uint16_t id) { role.Equip[5].ItemId = id; }

  Tqm_Role role;
  TQo_Fight fight;
  std::array<WeaponRecord, 4> slots{};
  std::array<WeaponRecord, 40> items{};
  bool jade = false;
  uint16_t map = 0;
  test_support::SavedGlobals globals;
};

TEST_F(BattleItemRules, WeaponAttributeTexts) {
  struct Case {
    uint8_t kind, value;
    const char* text;
  } cases[] = {
      {1, 3, "属性:视 +3"},   {2, 0, "属性:隐 +0"},   {3, 9, "属性:召 +9"},    {4, 255, "属性:唤 +255"},
      {12, 1, "属性:回 +1"},  {13, 7, "属性:吸 +7"},  {14, 12, "属性:补 +12"}, {15, 5, "属性:攻 +5"},
      {16, 6, "属性:防 +6"},  {17, 8, "属性:反 +8"},  {11, 4, "属性:爆 (the art) +4"},
      {0, 4, "尚未设定武器属性"}, {5, 4, "尚未设定武器属性"}, {10, 4, "尚未设定武器属性"},
      {18, 4, "尚未设定武器属性"}, {255, 4, "尚未设定武器属性"},
  };
  // Each kind is tried in the first and in the second pair of a record while the other pair holds
  // kind 1 with value 99. Reading the wrong pair would show +99, which no case expects.
  for (const Case& c : cases) {
    const WeaponRecord first{
        .Word = 11001, .Kind1 = c.kind, .Value1 = c.value, .Kind2 = 1, .Value2 = 99, .SkillId = 5508};
    const WeaponRecord second{
        .Word = 11001, .Kind1 = 1, .Value1 = 99, .Kind2 = c.kind, .Value2 = c.value, .SkillId = 5508};
    EXPECT_EQ(WeaponAttrText(first, 1), c.text) << int(c.kind);
    EXPECT_EQ(WeaponAttrText(second, 2), c.text) << int(c.kind);
    EXPECT_EQ(WeaponAttrText(second, 7), c.text) << int(c.kind);
  }
}

TEST_F(BattleItemRules, SlotAndItemTablesGiveTheirOwnRecordsTexts) {
  slots[3] = {.Word = 11001, .Kind1 = 13, .Value1 = 7};
  items[39] = {.Word = 11002, .Kind2 = 16, .Value2 = 2};
  std::string text;
  WeaponAttrSlotText(4, 1, text);
  EXPECT_EQ(text, "属性:吸 +7");
  WeaponAttrItemText(40, 2, text);
  EXPECT_EQ(text, "属性:防 +2");
  // Number 4 is filled in the slot table only; item record 4 still has kind 0, so its text is the
  // unset one and not +7.
  WeaponAttrItemText(4, 1, text);
  EXPECT_EQ(text, "尚未设定武器属性");
  for (uint8_t outside : {0, 5, 41}) {
    text.assign(1, 'x');
    WeaponAttrSlotText(outside, 1, text);
    EXPECT_EQ(text, "尚未设定武器属性") << int(outside);
  }
  ItemRuleHooks.WeaponAttr = nullptr;
  WeaponAttrItemText(40, 2, text);
  EXPECT_EQ(text, "尚未设定武器属性");
}

TEST_F(BattleItemRules, TechniqueItemCostsAndAuraNeeds) {
  struct Case {
    uint16_t id;
    int32_t cost, aura;
  } cases[] = {{58603, 250, 10000}, {58604, 300, 15000}, {58605, 350, 20000}, {58606, 250, 10000},
               {58633, 250, 10000}, {58634, 300, 15000}, {58635, 350, 20000}, {58602, 0, 0}, {58636, 0, 0}};
  // The tested needs repeat in steps of three ids, so 58633, thirty past 58603, takes 250 and
  // 10000 again. The ids 58602 and 58636 on either side need nothing.
  for (const Case& c : cases) {
    EXPECT_EQ(BattleItemCost(c.id), c.cost) << c.id;
    EXPECT_EQ(BattleItemAuraNeed(c.id), c.aura) << c.id;
  }
}

TEST_F(BattleItemRules, RefusalsComeInTheirFixedOrder) {
  struct Case {
    uint16_t item;
    uint8_t mode;
    int32_t innerPower, aura;
    bool jade;
    uint16_t weapon;
    const char* text;
  } cases[] = {
      {58605, 10, 0, 0, false, 0, "门派比武,无法使用"},
      {58605, 10, 5000, 50000, false, 0, "门派比武,无法使用"},
      {58605, 1, 349, 0, false, 0, "内力不足"},
      {58605, 1, 349, 20000, false, 0, "内力不足"},
      {58605, 1, 350, 19999, false, 0, "煞气不足"},
      {58605, 1, 350, 20000, false, 0, ""},
      {58605, 1, 35, 20000, true, 0, ""},
      {58605, 1, 34, 20000, true, 0, "内力不足"},
      {58603, 1, 250, 10000, false, 15902, "手上武器不符"},
      {58603, 1, 250, 10000, false, 15901, ""},
      {58612, 1, 250, 10000, false, 0, "手上武器不符"},
      {58612, 1, 250, 10000, false, 15904, ""},
      {58621, 1, 250, 10000, false, 15902, ""},
      {58624, 1, 250, 10000, false, 15906, ""},
      {58633, 1, 250, 10000, false, 15905, ""},
      {58633, 1, 250, 10000, false, 15906, "手上武器不符"},
  };
  // The checks run battle mode, inner power, aura, weapon, and the first failure gives the text:
  // 349 power with no aura reports the power. With jade the cost falls to a tenth, so 35 is enough
  // for the 350 of 58605 and 34 is not.
  for (const Case& c : cases) {
    Fight(c.mode, c.innerPower, c.aura);
    jade = c.jade;
    Wield(c.weapon);
    std::string text = "x";
    BattleItemRefusal(c.item, text);
    EXPECT_EQ(text, c.text) << c.item << " mode " << int(c.mode) << " power " << c.innerPower;
  }
  // Outside a battle nothing is refused.
  QoFight = nullptr;
  // The last case left 250 inner power and an aura of 10000, both below what 58605 needs, so only
  // the missing battle can explain the empty text.
  std::string text = "x";
  BattleItemRefusal(58605, text);
  EXPECT_EQ(text, "");
}

TEST_F(BattleItemRules, OrdinaryWeaponsFitByTheirItemKind) {
  // A weapon of kind 2 (mapped to 12) and one of kind 6 (no martial kind).
  gamedata::ItemRecords[1].SetItemId(11050);
  gamedata::ItemRecords[1].SetKind(2);
  gamedata::ItemRecords[2].SetItemId(11060);
  gamedata::ItemRecords[2].SetKind(6);
  // The index leads from an item id to its place in ItemRecords. Places start at 1 here, as 0 is
  // what an unfilled id holds.
  gamedata::ItemIdIndex[11050] = 1;
  gamedata::ItemIdIndex[11060] = 2;
  gamedata::ItemCount = 2;
  // In a battle in which the cost and the aura are met, only the weapon refuses.
  Fight(1, 5000, 50000);
  struct Case {
    uint16_t weapon, item;
    bool fits;
  } cases[] = {{11050, 58620, true},  {11050, 58611, false}, {11060, 58620, false},
               {11060, 58630, true},  {11060, 58636, false}};
  // 58636 has neither cost nor aura need, yet the weapon check still refuses it for 11060.
  for (const Case& c : cases) {
    Wield(c.weapon);
    std::string text = "x";
    BattleItemRefusal(c.item, text);
    EXPECT_EQ(text, c.fits ? "" : "手上武器不符") << c.weapon << " " << c.item;
  }
}

TEST_F(BattleItemRules, SpecialBattles) {
  struct Case {
    uint8_t mode;
    int32_t battleMap;
    uint16_t ownMap, school;
    bool special;
  } cases[] = {
      {14, 0, 4302, 0, true},      {14, 0, 4600, 0, true},     {14, 0, 4802, 0, true},
      {13, 0, 4302, 0, false},     {14, 0, 4303, 0, false},    {10, 0, 0, 101, true},
      {10, 0, 0, 100, false},      {14, 0, 0, 101, false},     {14, 127500, 0, 0, true},
      {14, 127510, 0, 0, true},    {14, 127511, 0, 0, false},  {14, 380200, 0, 0, true},
      {14, 380300, 0, 0, true},    {14, 380900, 0, 0, true},   {14, 645500, 0, 0, true},
      {14, 645600, 0, 0, true},    {14, 819100, 0, 0, true},   {13, 819100, 0, 0, false},
      {14, 380400, 0, 0, false},
  };
  // Mode 14 needs a listed own map or battle map, where 127510 still counts and 127511 does not;
  // mode 10 needs school 101, and 100 fails. Each case sets all inputs, since a leftover battle
  // map could make a later one special.
  for (const Case& c : cases) {
    Fight(c.mode, 0, 0);
    fight.BattleMap = c.battleMap;
    map = c.ownMap;
    role.SetOwnSchool(c.school);
    EXPECT_EQ(IsSpecialBattle(), c.special) << int(c.mode) << " " << c.battleMap << " " << c.ownMap;
  }
}

TEST_F(BattleItemRules, SafeRowsOfTheBattleMaps) {
  const uint8_t thresholds[8] = {149, 153, 151, 152, 147, 147, 151, 152};
  Fight(5, 0, 0);
  for (uint16_t m = 9606; m <= 9613; ++m) {
    map = m;
    // The entry is the first safe row: on map 9606 row 148 is outside and row 149 inside.
    const uint8_t row = thresholds[m - 9606];
    fight.Players[0].Row = static_cast<uint8_t>(row - 1);
    EXPECT_FALSE(InBattleSafeZone()) << m;
    fight.Players[0].Row = row;
    EXPECT_TRUE(InBattleSafeZone()) << m;
  }
  // Row 255 is past each threshold, so on these maps only the map number can give false.
  fight.Players[0].Row = 255;
  for (uint16_t m : {0, 9605, 9614}) {
    map = m;
    EXPECT_FALSE(InBattleSafeZone()) << m;
  }
  map = 9610;
  QoFight = nullptr;
  EXPECT_FALSE(InBattleSafeZone());
}

TEST_F(BattleItemRules, BattleWeather) {
  struct Case {
    uint8_t kind;
    int32_t field;
    uint8_t level;
  } cases[] = {{3, 5625, 3}, {3, 5640, 3}, {3, 5632, 3}, {3, 5624, 0}, {3, 5641, 0}, {2, 5630, 0}, {4, 5630, 0}};
  // Only kind 3 with a field from 5625 to 5640, both ends included, gives level 3; one step
  // outside or another kind gives 0.
  for (const Case& c : cases) EXPECT_EQ(BattleWeatherLevel(c.kind, c.field), c.level) << c.field;
}

}  // namespace battleitemrulestest
