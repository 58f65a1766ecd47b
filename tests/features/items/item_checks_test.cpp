// The fixed questions of the item unit: the advanced practice sets, the
// special items and the connection's server flag, the alternate server's
// uniform equipment, the third transformation's skill groups and the
// shuffled number texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "features/items/item_rules.h"
#include "features/skills/practice_sets.h"
#include "gamedata/item_groups.h"
#include "platform/random.h"
#include "protocol/qm_comm.h"
#include "support/global_guard.h"
#include "world/qm_role.h"

namespace itemcheckstest {

using namespace ItemUnit;

// These tests put a role, a server link and a seeded random generator behind the program's globals
// and then ask the ItemUnit functions fixed questions. Those functions receive ids or counts but
// no role or link, so a test changes their answers by writing to the fixture's members first. The
// practice checks need only the id passed in. TearDown puts the old globals back while the members
// still exist, so no global is left pointing at a destroyed role or link.
class ItemChecks : public ::testing::Test {
 protected:
  void SetUp() override {
    globals.Set(qm_Role1, &role);
    globals.Set(Commute, &link);
    // Only saved here: the shuffle tests reseed the generator, and later tests should not inherit
    // their seeds.
    globals.Keep(platform::GlobalRandom());
  }
  void TearDown() override { globals.Restore(); }
  // Overwrites whatever the slot held; the slot counts from 0 and is not checked.
  void Learn(size_t slot, uint16_t id, uint16_t level) {
    role.FSkills[slot].SkillId = id;
    role.FSkills[slot].Level = level;
  }

  Tqm_Role role;
  Tqm_Commute link;
  test_support::SavedGlobals globals;
};

TEST_F(ItemChecks, AdvancedPracticeMapAndSkills) {
  EXPECT_TRUE(IsAdvancedPracticeMap(10718));
  EXPECT_FALSE(IsAdvancedPracticeMap(10717));
  EXPECT_FALSE(IsAdvancedPracticeMap(10719));
  for (uint16_t id : {1006, 1025, 1027, 1055, 1125, 1306, 1914, 2601, 2628, 2903, 3100, 3704})
    EXPECT_TRUE(IsAdvancedPracticeSkill(id)) << id;
  // Several of these sit right beside accepted ids, such as 1026 between 1025 and 1027, so a check
  // by range would fail here.
  for (uint16_t id : {0, 1005, 1026, 1030, 1037, 1124, 1305, 2602, 2904, 3106, 3703, 3705, 5500})
    EXPECT_FALSE(IsAdvancedPracticeSkill(id)) << id;
}

TEST_F(ItemChecks, SpecialItemsFollowTheServerFlag) {
  struct Case {
    uint16_t id;
    bool clear, set;  // excluded with the flag clear and set
  } cases[] = {
      {11179, true, true},   {11180, true, false},  {11184, true, false},  {12180, true, true},
      {12181, true, false},  {15901, true, false},  {15906, true, false},  {18119, true, true},
      {18124, true, false},  {23054, true, true},   {37199, true, true},   {41232, true, true},
      {58900, true, true},   {63601, true, true},   {64000, true, true},
  };
  // Both answers come from the same link, so the flag must be read at each call: 11180 is excluded
  // at 0 and allowed at 1, while 11179 stays excluded.
  for (const Case& c : cases) {
    link.Jailed = 0;
    EXPECT_EQ(ItemIdExcluded(c.id), c.clear) << c.id;
    link.Jailed = 1;
    EXPECT_EQ(ItemIdExcluded(c.id), c.set) << c.id;
  }
  // Outside the lists the first id group decides.
  for (uint16_t id : {64001, 1001, 11001, 37200}) {
    link.Jailed = 1;
    EXPECT_EQ(ItemIdExcluded(id), gamedata::ItemIdGroupA(id) == 2) << id;
  }
}

TEST_F(ItemChecks, UniformEquipmentByIdAndWorn) {
  for (uint16_t id : {11177, 12178, 13102, 14092, 15116, 18117, 20086, 22094, 23051, 24044, 25083, 26097, 27174})
    EXPECT_TRUE(ItemUnit::IsUniformEquipment(id)) << id;
  for (uint16_t id : {11176, 11178, 11128, 27175}) EXPECT_FALSE(ItemUnit::IsUniformEquipment(id)) << id;
  // Id 0 asks about the worn gear instead of an item, and with nothing worn the answer is no.
  EXPECT_FALSE(ItemUnit::IsUniformEquipment(0));
  role.Equip[2].ItemId = 11001;
  EXPECT_FALSE(ItemUnit::IsUniformEquipment(0));
  // The ordinary 11001 stays on in slot 2, so the search must go past it; one uniform piece is
  // enough.
  role.Equip[8].ItemId = 27174;
  EXPECT_TRUE(ItemUnit::IsUniformEquipment(0));
}

TEST_F(ItemChecks, ThirdTransformationNeedsAllThreeGroups) {
  struct Case {
    uint16_t a, aLevel, b, bLevel, c, cLevel;
    bool met;
  } cases[] = {
      {5500, 342, 2202, 138, 3827, 270, true},  {5503, 350, 4031, 138, 4247, 270, true},
      {5503, 349, 4031, 138, 4247, 270, false}, {5500, 341, 4023, 138, 4018, 270, false},
      {5516, 350, 3843, 138, 4021, 270, true},  {5500, 342, 2202, 137, 3827, 270, false},
      {5500, 342, 2202, 138, 3827, 269, false}, {5500, 342, 2202, 138, 0, 0, false},
      {5506, 400, 2202, 138, 3827, 270, false}, {5500, 342, 4032, 200, 3827, 270, false},
  };
  for (const Case& c : cases) {
    role.FSkills = {};
    // The three skills lie far apart and out of group order, so they must be found by id and not
    // by slot.
    Learn(49, c.a, c.aLevel);
    Learn(0, c.b, c.bLevel);
    Learn(20, c.c, c.cLevel);
    EXPECT_EQ(MeetsThirdTransformSkills(), c.met) << c.a << " " << c.b << " " << c.c;
  }
}

TEST_F(ItemChecks, ShuffledNumbersArePermutationsInBothModes) {
  // Starts filled to show that a count of 0, and below it a mode of 2, empties the text instead of
  // leaving it alone.
  std::string text = "old";
  ShuffledNumbers(0, 1, text);
  EXPECT_EQ(text, "");
  ShuffledNumbers(5, 2, text);
  EXPECT_EQ(text, "");
  for (uint32_t seed : {1u, 77u, 123456u}) {
    platform::GlobalRandom().SetState(seed);
    // Mode 1 gives each number two characters, " 1" to " 9" and "10", so ten numbers make 20
    // characters.
    ShuffledNumbers(10, 1, text);
    ASSERT_EQ(text.size(), 20u) << seed;
    std::set<int> seen;
    for (size_t k = 0; k < 20; k += 2) {
      const std::string pair = text.substr(k, 2);
      if (pair == "10") {
        seen.insert(10);
      } else {
        EXPECT_EQ(pair[0], ' ') << text;
        EXPECT_TRUE(pair[1] >= '1' && pair[1] <= '9') << text;
        seen.insert(pair[1] - '0');
      }
    }
    // The set drops duplicates, so ten entries from ten pairs mean that each of 1 to 10 came up
    // once.
    EXPECT_EQ(seen.size(), 10u) << text;
    // The same seed gives the same order; mode 0 gives it without blanks.
    platform::GlobalRandom().SetState(seed);
    std::string plain;
    ShuffledNumbers(10, 0, plain);
    std::string stripped = text;
    stripped.erase(std::remove(stripped.begin(), stripped.end(), ' '), stripped.end());
    EXPECT_EQ(plain, stripped);
  }
}

TEST_F(ItemChecks, ShuffledNumbersVaryWithTheSeed) {
  std::set<std::string> orders;
  for (uint32_t seed = 1; seed <= 8; ++seed) {
    platform::GlobalRandom().SetState(seed);
    std::string text;
    ShuffledNumbers(6, 0, text);
    // With six numbers each one is a single digit, so sorting the characters is enough to prove a
    // permutation; "10" would break this.
    std::string sorted = text;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, "123456");
    orders.insert(text);
  }
  // Two seeds may share an order, so only two different orders among the eight are required.
  EXPECT_GT(orders.size(), 1u);
}

}  // namespace itemcheckstest
