// The own role's element values: which item effects feed which value, the
// gems of weapons and armour (and taking them away again), the charms,
// sets, martial arts, potion timers and levels added to the defences, the
// ice sum that some items end early, the battle bonus of a martial art by
// its level, and the texts of the character sheet's panel.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "datawriter/rolewriter.h"
#include "features/org/org_fixture.h"
#include "features/skills/pelk_highlevelskill.h"
#include "features/skills/skills_module.h"
#include "gamedata/item_table.h"
#include "scene/qm_scenectrl.h"
#include "world/mapview_hooks.h"
#include "world/qm_role.h"

namespace highlevelskill_elements_test {

using Values = std::array<int32_t, 8>;

class ElementValuesTest : public org_test::OrgTest {
 protected:
  void TearDown() override {
    gamedata::ItemRecords.fill({});
    gamedata::ItemCount = 0;
    gamedata::ItemIdIndex.fill(0);
    OrgTest::TearDown();
  }
  // The arts of the automatic practice: the ultimate internal force (kind B)
  // and the parry art (kind C).
  void Choose(uint16_t inner, uint16_t parry) { commands.PracticeSkills = {0, inner, parry}; }
  // An item of the table; class 11 items carry gems.
  gamedata::ItemDataRec& Item(uint16_t id, uint8_t kind, uint8_t itemClass = 0) {
    uint16_t position = gamedata::ItemIdIndex[id];
    if (position == 0) {
      position = static_cast<uint16_t>(++gamedata::ItemCount);
      gamedata::ItemIdIndex[id] = position;
    }
    gamedata::ItemDataRec& r = gamedata::ItemRecords[position];
    r.SetItemId(id);
    r.SetKind(kind);
    r.SetU8(176, itemClass);
    return r;
  }
  void Wear(size_t position, uint16_t id, uint16_t word = 0) { role.Equip[position - 1] = RoleEquipRec{id, word, 0, 0}; }
  void Carry(uint16_t id) {
    Item(id, 35);
    ASSERT_TRUE(role.AddItem(id, 0, 0, 0));
  }
  void Learn(uint16_t skillId, uint16_t level) {
    role.FSkills[role.FSkillCount++] = RoleSkillRec{0, level, 0, skillId};
  }
  // A socket word: the number of sockets and the three gem codes.
  static uint16_t Sockets(int count, int g1, int g2 = 0, int g3 = 0) {
    return static_cast<uint16_t>(count << 2 | g1 << 12 | g2 << 8 | g3 << 4);
  }
  void Sum() {
    skill.SumEquipElementValues(0);
    skill.SumEquipIceValues();
  }
};

TEST_F(ElementValuesTest, EachEffectCodeFeedsItsValues) {
  struct Case {
    int32_t code;
    Values elements;
    std::array<int32_t, 2> ice;
  };
  const Case cases[] = {
      {2101, {10, 0, 0, 0, 0, 0, 0, 0}, {0, 0}},   {2102, {0, 10, 0, 0, 0, 0, 0, 0}, {0, 0}},
      {2201, {0, 0, 10, 0, 0, 0, 0, 0}, {0, 0}},   {2202, {0, 0, 0, 10, 0, 0, 0, 0}, {0, 0}},
      {2301, {0, 0, 0, 0, 10, 0, 0, 0}, {0, 0}},   {2302, {0, 0, 0, 0, 0, 10, 0, 0}, {0, 0}},
      {47, {0, 0, 0, 0, 0, 0, 10, 0}, {0, 0}},     {48, {0, 0, 0, 0, 0, 0, 0, 10}, {0, 0}},
      {2401, {10, 0, 10, 0, 10, 0, 0, 0}, {0, 0}}, {2402, {0, 10, 0, 10, 0, 10, 0, 0}, {0, 0}},
      {2501, {0, 0, 0, 0, 0, 0, 0, 0}, {10, 0}},   {2502, {0, 0, 0, 0, 0, 0, 0, 0}, {0, 10}},
      {2601, {10, 0, 10, 0, 10, 0, 0, 0}, {10, 0}}, {2602, {0, 10, 0, 10, 0, 10, 0, 0}, {0, 10}},
      {22, {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // The effect in the third place of an item worn in the last position.
    Item(20001, 10).SetEffect(2, static_cast<uint32_t>(c.code), 10);
    Wear(9, 20001);
    Sum();
    EXPECT_EQ(skill.ElementValues, c.elements);
    EXPECT_EQ(skill.IceValues, c.ice);
  }
  // Items of the first id group count for nothing, whatever they carry.
  Item(11178, 1).SetEffect(0, 2101, 10);
  role.Equip = {};
  Wear(6, 11178);
  Sum();
  EXPECT_EQ(skill.ElementValues, Values{});
}

TEST_F(ElementValuesTest, GemsRaiseTheAttacksOfWeaponsAndTheDefencesOfArmour) {
  Item(11001, 3, 11);  // a weapon with gems
  Item(20001, 12, 11);  // armour with gems
  Item(29001, 20, 11);  // neither
  struct Case {
    uint16_t item;
    uint16_t word;
    Values values;
  };
  const Case cases[] = {
      // Sun 15 (first gem 4), moon 5 (second gem 2), moon 20 and its
      // defence 100 (third gem 7).
      {11001, Sockets(3, 4, 2, 7), {15, 0, 25, 100, 0, 0, 0, 0}},
      // One socket reads the first gem alone, two the first two.
      {11001, Sockets(1, 3, 1, 1), {0, 0, 0, 0, 5, 0, 0, 0}},
      {11001, Sockets(2, 6, 2, 8), {0, 0, 5, 0, 15, 0, 0, 0}},
      {11001, Sockets(0, 1, 1, 1), {}},
      // Codes outside each gem's table do nothing.
      {11001, Sockets(3, 7, 4, 5), {}},
      // Armour: the same gems go to the defences; the third gem's 6..8 are
      // for weapons only.
      {20001, Sockets(3, 4, 2, 7), {0, 15, 0, 5, 0, 0, 0, 0}},
      {20001, Sockets(3, 0, 0, 3), {0, 0, 0, 0, 0, 5, 0, 0}},
      {29001, Sockets(3, 4, 2, 7), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.item << " word " << c.word);
    role.Equip = {};
    Wear(c.item == 11001 ? 6 : 2, c.item, c.word);
    Sum();
    EXPECT_EQ(skill.ElementValues, c.values);
    // Taking the gems away again brings every value back to nothing.
    skill.ApplyGemBonus(c.item, c.word, 1);
    EXPECT_EQ(skill.ElementValues, Values{});
  }
  // Taking away more than there is stops at 0; adding is never clamped.
  skill.ElementValues = {3, 0, -4, 0, 0, 0, -7, 0};
  skill.ApplyGemBonus(11001, Sockets(3, 4, 2, 7), 1);
  EXPECT_EQ(skill.ElementValues, (Values{0, 0, 0, 0, 0, 0, -7, 0}));
  skill.ElementValues = {-9, 0, 0, 0, 0, 0, 0, 0};
  skill.ApplyGemBonus(11001, Sockets(1, 2), 0);
  EXPECT_EQ(skill.ElementValues[0], -9);
}

TEST_F(ElementValuesTest, AnItemTakenOffLeavesTheGemsOfTheOthersCounted) {
  Item(11001, 3, 11);
  Item(20001, 12, 11);
  Wear(6, 11001, Sockets(1, 1));
  Wear(2, 20001, Sockets(1, 2));
  skill.SumEquipElementValues(0);
  EXPECT_EQ(skill.ElementValues, (Values{5, 0, 0, 5, 0, 0, 0, 0}));
  role.Equip[5] = RoleEquipRec{};
  skill.SumEquipElementValues(1);
  EXPECT_EQ(skill.ElementValues, (Values{0, 0, 0, 5, 0, 0, 0, 0}));
}

TEST_F(ElementValuesTest, CharmsSetsArtsPotionsAndLevelsRaiseTheDefences) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
    std::array<int32_t, 3> defences;  // sun, moon, star
  };
  const Case cases[] = {
      {"sun charm", [&] { Carry(58396); }, {100, 0, 0}},
      {"moon charm", [&] { Carry(58397); }, {0, 100, 0}},
      {"star charm", [&] { Carry(58398); }, {0, 0, 100}},
      {"charms of all three", [&] { Carry(58404), Carry(58406); }, {500, 500, 500}},
      {"first set", [&] {
         const uint16_t set[] = {20056, 22065, 23042, 24039, 25054, 26069, 27133};
         for (size_t i = 0; i < 7; ++i) Wear(i + 1, set[i]);
       }, {400, 400, 400}},
      {"parry art at 100", [&] { Choose(0, 3827), Learn(3827, 100); }, {0, 0, 0}},
      {"parry art at 101", [&] { Choose(0, 3827), Learn(3827, 101); }, {1, 1, 1}},
      {"parry art at 102", [&] { Choose(0, 4247), Learn(4247, 102); }, {1, 1, 1}},
      {"parry art at 103", [&] { Choose(0, 4010), Learn(4010, 103); }, {2, 2, 2}},
      // The first entry of the art above 100 counts.
      {"parry art twice", [&] { Choose(0, 4010), Learn(4010, 90), Learn(4010, 111); }, {6, 6, 6}},
      {"parry art not in the list", [&] { Choose(0, 3828), Learn(3828, 150); }, {0, 0, 0}},
      {"internal force", [&] { Choose(4032, 0), Learn(4032, 37); }, {37, 37, 37}},
      {"internal force unlearnt", [&] { Choose(2202, 0); }, {0, 0, 0}},
      {"moon potion", [&] { skill.DefencePillStart[1] = 5; }, {0, 200, 0}},
      {"levels", [&] { skill.DefenceLevels = {1, 0, 3, 9}; }, {100, 0, 300}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    role.Equip = {};
    role.Bags = {};
    role.ItemCounts = {};
    role.ItemTotal = 0;
    role.FSkills = {};
    role.FSkillCount = 0;
    Choose(0, 0);
    skill.DefencePillStart = {};
    skill.DefenceLevels = {};
    c.arrange();
    skill.SumEquipElementValues(0);
    EXPECT_EQ((std::array<int32_t, 3>{skill.ElementValues[1], skill.ElementValues[3], skill.ElementValues[5]}),
              c.defences);
    EXPECT_EQ(skill.ElementValues[0] + skill.ElementValues[2] + skill.ElementValues[4], 0);
  }
}

// Entering the game sums the bonuses after the role record: the parry art
// chosen for practice counts at the level the record brings.
TEST_F(ElementValuesTest, EnteringTheGameCountsTheArtsOfTheRoleRecord) {
  globals.Keep(RoleHooks, MapViewHooks, SceneHooks);
  SkillsModule::Get().WireItemNpcs();
  Choose(0, 3827);
  datawriter::RoleRecordWriter record;
  record.Skill(0, 1, 121, 0, 3827).SkillCount(1);
  const datawriter::Bytes whole =
      datawriter::EnterGameMessage(0, {}, std::array<datawriter::RoleItem, 9>{}, {}, record.Build(), {});
  // The role's part: without the game clock and the own man's record.
  std::string part(whole.begin() + 4, whole.end());
  part.erase(2 + 45, datawriter::kManRecordSize);
  role.LoadEnterRecord(part);
  EXPECT_EQ((std::array<int32_t, 3>{skill.ElementValues[1], skill.ElementValues[3], skill.ElementValues[5]}),
            (std::array<int32_t, 3>{11, 11, 11}));
}

TEST_F(ElementValuesTest, IceValuesFromGemsCharmsPotionAndLevel) {
  Item(11001, 3);
  Item(20001, 12);
  Item(14094, 3);
  struct Case {
    const char* what;
    std::function<void()> arrange;
    std::array<int32_t, 2> ice;
  };
  const Case cases[] = {
      // Ice gems need no socket count; the weapon's place gives attack.
      {"first gem 12 on armour", [&] { Wear(2, 20001, Sockets(0, 12)); }, {0, 15}},
      {"first gem 11 on the weapon", [&] { Wear(6, 11001, Sockets(0, 11)); }, {5, 0}},
      {"second gem 12, third 11", [&] { Wear(3, 20001, Sockets(0, 0, 12, 11)); }, {0, 10}},
      {"third gem 12 on the weapon", [&] { Wear(6, 11001, Sockets(0, 0, 0, 12)); }, {20, 100}},
      {"third gem 12 on armour", [&] { Wear(4, 20001, Sockets(0, 0, 0, 12)); }, {0, 0}},
      {"charm, potion, level", [&] {
         Carry(37147);
         skill.DefencePillStart[3] = 9;
         skill.DefenceLevels[3] = 2;
       }, {0, 400}},
      // Wearing item 14094 ends the sum before its gems and the level.
      {"item that ends the sum", [&] {
         Wear(1, 14094, Sockets(0, 12));
         Wear(2, 20001, Sockets(0, 12));
         skill.DefenceLevels[3] = 2;
       }, {0, 0}},
      {"gems before the ending item count", [&] {
         Wear(1, 20001, Sockets(0, 12));
         Wear(2, 14094);
         skill.DefenceLevels[3] = 2;
       }, {0, 15}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    role.Equip = {};
    role.Bags = {};
    role.ItemCounts = {};
    role.ItemTotal = 0;
    skill.DefencePillStart = {};
    skill.DefenceLevels = {};
    c.arrange();
    skill.SumEquipIceValues();
    EXPECT_EQ(skill.IceValues, c.ice);
  }
}

TEST_F(ElementValuesTest, LevelsMessageSetsOnlyTheNamedLevels) {
  skill.DefenceLevels = {7, 7, 7, 7};
  skill.SetDefenceLevels(org_test::Bytes({2, 3, 4, 1, 9, 9, 5}));
  EXPECT_EQ(skill.DefenceLevels, (std::array<uint8_t, 4>{7, 3, 7, 1}));
}

TEST_F(ElementValuesTest, MartialArtBattleBonusByLevel) {
  const std::pair<uint16_t, uint16_t> cases[] = {{0, 0},    {69, 0},   {70, 50},  {100, 50}, {101, 70},
                                                 {130, 70}, {131, 80}, {160, 80}, {161, 90}, {199, 90},
                                                 {200, 100}, {201, 0}};
  for (const auto& [level, value] : cases) {
    SCOPED_TRACE(level);
    role.FSkills = {};
    role.FSkillCount = 0;
    if (level != 0) Learn(4128, level), Learn(4127, level), Learn(4130, level);
    EXPECT_EQ(TPelk_HighLevelSkill::MartialArtElementBonus(4128), value);
    EXPECT_EQ(TPelk_HighLevelSkill::MartialArtElementBonus(4127), value * 3);
    EXPECT_EQ(TPelk_HighLevelSkill::MartialArtElementBonus(4130), value * 3);
  }
}

TEST_F(ElementValuesTest, PanelTextsAndTheBattleStance) {
  skill.ElementValues = {15, 1, 25, 100, 0, 7, 3, 4};
  skill.IceValues = {20, 115};
  role.FAttr41 = 321;
  role.FAttr42 = 45;
  const auto plain = skill.ElementPanelTexts({});
  EXPECT_EQ(plain, (std::array<std::string, 10>{"日攻  15", "月攻  25", "星攻   0", "日防   1", "月防 100",
                                                "星防   7", "攻  321", "防   45", "冰攻20", "冰防115"}));
  Learn(4127, 100);  // 150
  Learn(4128, 131);  // 80
  Learn(4130, 200);  // 300
  auto t = skill.ElementPanelTexts({1, 412701, 2});
  EXPECT_EQ(t[7], "防  201");
  EXPECT_EQ(t[6], "攻  321");
  t = skill.ElementPanelTexts({1, 412801, 2});
  EXPECT_EQ(t[3], "日防  83");
  EXPECT_EQ(t[5], "星防  89");
  t = skill.ElementPanelTexts({1, 413001, 1});
  EXPECT_EQ(t[6], "攻  624");
  // Without the stance flag the code changes nothing.
  EXPECT_EQ(skill.ElementPanelTexts({0, 413001, 1}), plain);
}

}  // namespace highlevelskill_elements_test
