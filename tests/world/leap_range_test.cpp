// The light-body leap on the map view: the reach table, the lit cells
// around the own character and the ground click that sends the leap.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "graphics/memsur.h"
#include "protocol/qm_msgsender.h"
#include "support/global_guard.h"
#include "support/hex.h"
#include "world/mapview_hooks.h"
#include "world/npc_hooks.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace leap_range_test {

// A reach of 0 means no leap. The cases sit on the edges of the bands, such as kind 0 at 30 and 31
// (0, then 2) or kind 3 at 175 and 176 (14, then 16). Kinds -1 and 6 and a level of 601 give 0
// too.
TEST(LeapReach, LevelBandsOfEachKind) {
  struct Case {
    int32_t kind, level, reach;
  } cases[] = {
      {0, 0, 0},   {0, 1, 0},    {0, 30, 0},   {0, 31, 2},   {0, 150, 7},  {0, 600, 9},  {0, 601, 0},
      {1, 25, 0},  {1, 26, 2},   {1, 191, 10}, {2, 1, 2},    {2, 181, 13}, {3, 176, 16}, {3, 175, 14},
      {4, 20, 2},  {4, 161, 18}, {4, 600, 20}, {5, 99, 13},  {5, 100, 15}, {5, 20, 3},   {6, 100, 0},
      {-1, 100, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Tqm_ManManager::LeapReach(c.kind, c.level), c.reach) << c.kind << " at " << c.level;
}

class LeapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    globals.Set(ManManager, &men);
    globals.Set(qm_Role1, &role);
    globals.Set(qm_MsgSender, &sender);
    // The hooks set below capture this fixture, so the old ones are saved here and put back in
    // TearDown, before the fixture is gone.
    globals.Keep(MapViewHooks, NpcHooks);
    MapViewHooks.MapBlocked = [this](int32_t x, int32_t y) { return x == blockedX && y == blockedY; };
    NpcHooks.AddNote = [this](const std::string& text, uint8_t) { notes.push_back(text); };
    men.CreateOwnMan(1000, 400, 320);  // cell (25, 20)
    // Reads the fields at the time of the call, so a test can change the skill between two draws.
    men.LightBodySkill = [this](int32_t& kind, int32_t& level) {
      kind = skillKind;
      level = skillLevel;
      return true;
    };
    std::fill_n(screen.Pixels, 800 * 600, uint16_t{0});
  }
  void TearDown() override { globals.Restore(); }
  // Looks at the middle of a 16-pixel cell: cell (25, 20) is read at pixel (408, 328). The cell is
  // one of the screen, not of the map.
  bool Lit(int32_t cellX, int32_t cellY) const { return screen.Pixel(cellX * 16 + 8, cellY * 16 + 8) != 0; }

  Tqm_ManManager men;
  Tqm_Role role;
  Tqm_PlainPic screen{800, 600};
  int32_t blockedX = -1, blockedY = -1;
  int32_t skillKind = 0, skillLevel = 0;
  std::vector<std::string> notes, sent;
  Tqm_MsgSender sender{[this](const std::string& m) {
    sent.push_back(m);
    return static_cast<int32_t>(m.size());
  }};
  test_support::SavedGlobals globals;
};

TEST_F(LeapTest, TheRadiusComesFromTheWornItemsOrTheSkill) {
  struct Case {
    const char* what;
    uint16_t slot3, slot9;
    int32_t kind, level;
    uint8_t radius;
  } cases[] = {
      {"slot 3 item", 45307, 26099, 0, 30, 12},
      {"slot 9 item", 0, 26099, 0, 30, 10},
      {"skill kind 2 at 40", 0, 0, 2, 40, 8},
  };
  // The slot names count from 1, so slot 3 is Equip[2]. In the first case both items are worn and
  // slot 3 wins with 12. Skill kind 0 at level 30 has no reach, so the first two radii can only
  // come from the items.
  for (const Case& c : cases) {
    role.Equip[2].ItemId = c.slot3;
    role.Equip[8].ItemId = c.slot9;
    skillKind = c.kind;
    skillLevel = c.level;
    men.LeapRadius = 0;
    men.LeapFlag = 1;
    men.DrawLeapRange(0, 0, screen);
    EXPECT_EQ(men.LeapRadius, c.radius) << c.what;
    EXPECT_EQ(men.LeapFlag, 1) << c.what;
  }
  EXPECT_TRUE(notes.empty());
  // Too low a level: the line, and leap mode ends without a light.
  role.Equip[2].ItemId = role.Equip[8].ItemId = 0;
  std::fill_n(screen.Pixels, 800 * 600, uint16_t{0});
  skillKind = 0;
  skillLevel = 30;
  men.LeapRadius = 0;
  men.DrawLeapRange(0, 0, screen);
  EXPECT_EQ(men.LeapFlag, 0);
  EXPECT_EQ(notes, (std::vector<std::string>{"轻功等级不足"}));
  // A step of 8 pixels hits each 16-pixel cell four times, so a single lit cell would be found.
  for (int32_t y = 0; y < 600; y += 8)
    for (int32_t x = 0; x < 800; x += 8) ASSERT_EQ(screen.Pixel(x, y), 0);
}

TEST_F(LeapTest, FreeCellsWithinTheRadiusAreLitButNotTheOwnOne) {
  role.Equip[8].ItemId = 26099;  // radius 10
  blockedX = 26;
  blockedY = 20;
  men.LeapFlag = 1;
  men.DrawLeapRange(0, 0, screen);
  EXPECT_FALSE(Lit(25, 20));   // the own cell
  EXPECT_FALSE(Lit(26, 20));   // blocked
  EXPECT_TRUE(Lit(24, 20));
  EXPECT_TRUE(Lit(35, 20));    // distance 10
  EXPECT_FALSE(Lit(36, 20));   // 11
  EXPECT_TRUE(Lit(30, 15));    // 5 + 5
  EXPECT_FALSE(Lit(31, 15));   // 6 + 5
  EXPECT_EQ(screen.Pixel(24 * 16, 20 * 16), 0x0208);
  // The view origin moves the cells on the screen.
  std::fill_n(screen.Pixels, 800 * 600, uint16_t{0});
  // The origin (16, 32) shifts the picture one cell left and two up: the own cell (25, 20) now
  // shows at (24, 18) and its free neighbour at (23, 18).
  men.DrawLeapRange(16, 32, screen);
  EXPECT_TRUE(Lit(23, 18));
  EXPECT_FALSE(Lit(24, 18));
}

// Clicks are map pixels. The first, (480, 272), is cell (30, 17), 5 + 3 = 8 steps away and within
// 10; the second is 11 steps away. Leap mode ends after each click, but the radius is kept when
// the own or a blocked cell was hit.
TEST_F(LeapTest, AGroundClickLeapsWithinTheRadiusOnly) {
  struct Case {
    const char* what;
    int32_t x, y;
    bool request;
    uint8_t radiusAfter;
  } cases[] = {
      {"a free cell in reach", 400 + 5 * 16, 320 - 3 * 16, true, 0},
      {"too far: dropped, the radius cleared", 400 + 11 * 16, 320, false, 0},
      {"the own cell keeps the radius", 405, 330, false, 10},
      {"a blocked cell keeps the radius", 26 * 16 + 2, 20 * 16, false, 10},
  };
  blockedX = 26;
  blockedY = 20;
  for (const Case& c : cases) {
    sent.clear();
    men.LeapFlag = 1;
    men.LeapRadius = 10;
    men.LeapTo(c.x, c.y);
    EXPECT_EQ(men.LeapFlag, 0) << c.what;
    EXPECT_EQ(men.LeapRadius, c.radiusAfter) << c.what;
    ASSERT_EQ(sent.size(), c.request ? 1u : 0u) << c.what;
  }
  men.LeapRadius = 10;
  sent.clear();
  men.LeapTo(480, 272);
  ASSERT_EQ(sent.size(), 1u);
  // After the first two bytes come the own place and the target, low byte first: 400 is 90 01, 320
  // is 40 01, 480 is E0 01 and 272 is 10 01.
  EXPECT_EQ(test_support::Hex(sent[0]), "9F 07 90 01 40 01 E0 01 10 01");
  // Without a radius nothing goes out.
  sent.clear();
  // The leap just sent has set the radius to 0, so a repeated click cannot send a second one.
  men.LeapTo(480, 272);
  EXPECT_TRUE(sent.empty());
}

}  // namespace leap_range_test
