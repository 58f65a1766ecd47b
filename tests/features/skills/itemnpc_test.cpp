// The map objects of the skills: where each kind is placed, the slot table,
// footprints and blocked cells, the received lists, growth and finishing of
// sand castles, the wishing tree's light and its lights, stall signs, and
// the actions on them with the automatic work on a resource zone.
#include <gtest/gtest.h>

#include "base/qm_bytes.h"
#include "base/qm_frameclock.h"
#include "features/org/org_fixture.h"
#include "features/skills/drel_itemnpcmanager.h"
#include "features/skills/pelk_highlevelskill.h"
#include "graphics/maskpics.h"
#include "graphics/memsur.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_cursor.h"
#include "platform/random.h"
#include "scene/qm_scenectrl.h"
#include "shell/input_wiring.h"
#include "shell/qm_stagectrl.h"
#include "support/hex.h"
#include "support/views/skills_view.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_playermanager.h"

namespace itemnpc_test {

using org_test::Bytes;
using test_support::Hex;

class ItemNpcTest : public org_test::OrgTest {
 protected:
  void SetUp() override {
    OrgTest::SetUp();
    WireGameInput();
    globals.Keep(qm_NowTime);
    globals.Set(qm_SceneCtrl, &scene);
    qm_NowTime = 100000;
  }
  void TearDown() override {
    handler.Hover = nullptr;
    objects.Clear();
    OrgTest::TearDown();
  }
  TDrel_ItemNpc& At(int32_t slot) {
    TDrel_ItemNpc* o = objects.Items(slot);
    EXPECT_NE(o, nullptr);
    return *o;
  }
  static std::string Zone(uint16_t code, uint32_t owner, uint16_t zone, uint16_t x, uint16_t y, uint8_t action) {
    return PackWord(code) + PackLong(owner) + PackWord(zone) + PackWord(x) + PackWord(y) + Bytes({action});
  }
  // The A0 04 work requests sent: their action bytes (after code, sub-code
  // and the four-byte serial).
  std::vector<int> WorkActions() const {
    std::vector<int> out;
    for (const std::string& m : sent)
      if (m.size() >= 7 && uint8_t(m[0]) == 0xA0 && uint8_t(m[1]) == 0x04) out.push_back(uint8_t(m[6]));
    return out;
  }

  // Held by the test's module, which frees it.
  TDrel_ItemNpcManager& objects = SkillsView().PlaceItemNpcManager(std::make_unique<TDrel_ItemNpcManager>());
  Tqm_SceneCtrl scene;
};

TEST_F(ItemNpcTest, EachKindIsPlacedAtItsOffsets) {
  struct Case {
    uint8_t kind, value1, value2;
    int32_t left, top, anchorX, anchorY;
    uint8_t stage;
  };
  const Case cases[] = {
      {1, 255, 0, 448, 424, 500, 500, 2},   // big fire: light 2
      {1, 255, 1, 448, 424, 500, 500, 3},   // medium fire: light 3
      {1, 255, 2, 448, 424, 500, 500, 1},   // small fire: light 1
      {3, 12, 0, 500, 500, 610, 820, 0},    // wishing tree
      {6, 1, 45, 460, 354, 512, 430, 3},    // sand castle at 45: stage 3
      {6, 1, 100, 460, 354, 512, 430, 6},   // at 100: stage 6
      {21, 1, 1, 404, 280, 404, 515, 0},    // trees
      {21, 1, 2, 468, 475, 500, 475, 0},    // fish
      {21, 1, 3, 475, 468, 475, 500, 0},    // ore
      {21, 1, 4, 475, 468, 475, 500, 0},    // seeds
      {22, 3, 0, 360, 430, 360, 430, 0},    // stall
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << int(c.kind) << " value2 " << int(c.value2));
    objects.Clear();
    TDrel_ItemNpc& o = At(objects.AddItemNpc(9, c.kind, 500, 500, c.value1, c.value2));
    EXPECT_EQ(o.Left, c.left);
    EXPECT_EQ(o.Top, c.top);
    EXPECT_EQ(o.AnchorX, c.anchorX);
    EXPECT_EQ(o.AnchorY, c.anchorY);
    EXPECT_EQ(o.Stage, c.stage);
  }
  // The stall's sign board by its style; the fish zone's slower frames.
  objects.Clear();
  EXPECT_EQ(At(objects.AddItemNpc(9, 22, 500, 500, 3, 0)).SignX, 360 + 151);
  EXPECT_EQ(At(objects.AddItemNpc(8, 22, 500, 500, 10, 0)).SignY, 430 - 57);
  EXPECT_EQ(At(objects.AddItemNpc(7, 21, 500, 500, 1, 2)).FramePeriod, 250);
}

TEST_F(ItemNpcTest, FreedSlotsAreReusedAndScansStayTight) {
  for (uint32_t id = 0; id < 10; ++id) objects.AddItemNpc(id, 1, 100, 100, 255, 0);
  objects.RemoveItemNpc(5, 1);
  EXPECT_EQ(objects.AddItemNpc(50, 1, 100, 100, 255, 0), 5);
  EXPECT_EQ(objects.HighWater, 10);
  objects.RemoveItemNpc(9, 1);
  EXPECT_EQ(objects.HighWater, 9);
  EXPECT_EQ(objects.Count, 9);
  // An unknown id or another kind changes nothing; indexes outside give null.
  objects.RemoveItemNpc(3, 6);
  objects.RemoveItemNpc(77, 1);
  EXPECT_EQ(objects.Count, 9);
  EXPECT_EQ(objects.Items(-1), nullptr);
  EXPECT_EQ(objects.Items(2500), nullptr);
  EXPECT_EQ(objects.FindItemNpc(50, 1), 5);
  EXPECT_EQ(objects.FindItemNpc(50, 6), -1);
  // A full table makes nothing.
  for (uint32_t id = 100; objects.Count < TDrel_ItemNpcManager::kCapacity; ++id) objects.AddItemNpc(id, 1, 0, 0, 255, 0);
  EXPECT_EQ(objects.AddItemNpc(1, 6, 0, 0, 1, 1), -1);
  EXPECT_EQ(objects.Count, TDrel_ItemNpcManager::kCapacity);
}

TEST_F(ItemNpcTest, FootprintsBlockPlacement) {
  objects.AddItemNpc(1, 1, 1000, 1000, 255, 0);  // a camp fire first: never blocks
  objects.AddItemNpc(2, 6, 540, 646, 1, 20);      // castle: Left 500, Top 500, centre (565, 565)
  objects.AddItemNpc(3, 21, 2025, 2032, 1, 3);    // ore zone: Left 2000, Top 2000, centre (2030, 2040)
  objects.AddItemNpc(4, 21, 3025, 3032, 1, 4);    // seeds: no footprint
  objects.AddItemNpc(5, 22, 4140, 4070, 1, 0);    // stall: Left 4000, Top 4000
  struct Case {
    int32_t x, y;
    bool blocked;
  };
  const Case cases[] = {
      {1000, 1000, false},  // on the fire
      {465, 565, true},     // castle's left edge
      {665, 565, false},    // castle's right edge
      {565, 465, true},     {565, 665, false},
      {1940, 2040, true},   // ore zone's left edge
      {2120, 2040, false},  // its right edge
      {2030, 2079, true},   {2030, 2080, false},
      {3025, 3032, false},  // the seed bed
      {3900, 3900, true},   // stall: 3775..4025 x 3900..4050 meets 4015..4265 x 4010..4140
      {3889, 4100, false},  // touching on the left only
      {4100, 4140, false},  // the rectangles touch at the bottom
  };
  for (const Case& c : cases) EXPECT_EQ(objects.ItemNpcBlocks(c.x, c.y, 22), c.blocked) << c.x << "," << c.y;
}

TEST_F(ItemNpcTest, OnlyTheCellsAZonePlacementSetBlockPaths) {
  objects.LoadPictures(21);  // the layout table
  objects.AddItemNpc(1, 21, 320, 320, 1, 2);  // fish: sets no cell
  objects.AddItemNpc(2, 21, 800, 800, 1, 1);  // trees: one cell ((704 + 80) / 16, (580 + 208) / 16)
  objects.AddItemNpc(3, 21, 1600, 1600, 1, 3);  // ore: layout row 2 (-40, 25, 40, 30)
  struct Case {
    int32_t x, y;
    bool blocked;
  };
  const Case cases[] = {
      {0, 0, false}, {4, 1, false},                     // unset cells stand for nothing
      {49, 49, true}, {53, 50, true}, {54, 49, false}, {49, 51, false},
      {100, 100, true}, {97, 101, true}, {102, 101, true}, {106, 102, true}, {107, 102, false},
  };
  for (const Case& c : cases) EXPECT_EQ(objects.ResourceCellBlocked(c.x, c.y), c.blocked) << c.x << "," << c.y;
}

TEST_F(ItemNpcTest, ZoneRecordsAddAndRemoveAndEndTheOwnWork) {
  objects.ResourceZoneMessage(Zone(59001, 7, 30, 500, 500, 1) + Zone(59605, 7, 31, 600, 600, 1) +
                              Zone(12345, 7, 32, 700, 700, 1) + Zone(59511, 7, 33, 800, 800, 1) + "\x01\x02");
  ASSERT_EQ(objects.Count, 4);
  const struct {
    uint16_t id;
    uint8_t work, variant;
  } expected[] = {{30, 3, 1}, {31, 4, 1}, {32, 3, 1}, {33, 2, 10}};
  for (const auto& e : expected) {
    const TDrel_ItemNpc& z = At(objects.FindItemNpc(e.id, 21));
    EXPECT_EQ(z.Value2, e.work) << e.id;
    EXPECT_EQ(z.Value1, e.variant) << e.id;
    EXPECT_EQ(z.OwnerId, 7u);
  }
  // Removing the zone the own role works in ends that work once.
  role.PermittedSpot = 31;
  skill.AutoWorkIdle = 0;
  skill.WorkTarget = 31;
  cursor.ChangeCursor(63);
  scene.Working = 1;
  objects.ResourceZoneMessage(Zone(59605, 7, 31, 600, 600, 2) + Zone(59605, 7, 31, 600, 600, 2) +
                              Zone(0, 7, 30, 0, 0, 9));
  EXPECT_EQ(Notes(), std::vector<std::string>{"你的工作区已被回收了"});
  EXPECT_EQ(objects.FindItemNpc(31, 21), -1);
  EXPECT_EQ(objects.FindItemNpc(30, 21), 0);
  EXPECT_EQ(skill.AutoWorkIdle, 1);
  EXPECT_EQ(role.PermittedSpot, 0);
  EXPECT_EQ(cursor.CurrentCursor, 0);
  EXPECT_EQ(scene.Working, 0);
}

// The look of a tree zone (one of two per kind) is one draw of the
// program's own random numbers, so a run under a fixed seed shows the same
// trees whatever else ran in the process before.
TEST_F(ItemNpcTest, TreeZoneLooksAreDrawnFromTheProgramsRandomNumbers) {
  const uint32_t saved = platform::GlobalRandom().State();
  const struct {
    uint16_t code;
    uint32_t seed;
    uint8_t variant;
  } cases[] = {{59301, 0, 1}, {59301, 0x80000000u, 2}, {59334, 0, 3},
               {59334, 0x80000000u, 4}, {59367, 0, 5}, {59367, 0x80000000u, 6}};
  for (const auto& c : cases) {
    objects.Clear();
    platform::GlobalRandom().SetState(c.seed);
    objects.ResourceZoneMessage(Zone(c.code, 7, 30, 500, 500, 1));
    const TDrel_ItemNpc& z = At(objects.FindItemNpc(30, 21));
    EXPECT_EQ(z.Value2, 1) << c.code;
    EXPECT_EQ(z.Value1, c.variant) << c.code << " " << c.seed;
    platform::DelphiRandom once(c.seed);
    once.Next(2);
    EXPECT_EQ(platform::GlobalRandom().State(), once.State()) << "one draw for " << c.code;
  }
  platform::GlobalRandom().SetState(saved);
}

TEST_F(ItemNpcTest, WishingTreeGlowsForThreeHundredSecondsAfterAWish) {
  struct Case {
    uint16_t seconds;
    int16_t delta;
  };
  for (const Case c : {Case{0, 301}, Case{12, 12}, Case{255, 255}, Case{256, 256}, Case{510, 510}, Case{600, 301}}) {
    objects.Clear();
    objects.AddWishingTree(PackWord(77) + PackWord(400) + PackWord(500) + PackWord(c.seconds));
    const TDrel_ItemNpc& tree = At(objects.FindItemNpc(77, 3));
    EXPECT_EQ(tree.Delta, c.delta) << c.seconds;
    EXPECT_EQ(tree.Left, 290);
    EXPECT_EQ(tree.Top, 210);
  }
  // A lit tree counts up once a second and goes dark at 300.
  objects.Clear();
  objects.AddWishingTree(PackWord(77) + PackWord(400) + PackWord(500) + PackWord(298));
  TDrel_ItemNpc& tree = At(0);
  for (int s = 0; s < 5; ++s) {
    qm_NowTime += 1001;
    objects.Tick();
  }
  EXPECT_EQ(tree.Delta, 300);
  EXPECT_THROW(objects.AddWishingTree(PackWord(77) + PackWord(400)), std::out_of_range);
}

// A lit tree's glow goes into the night light map only while the view shows
// the own character's map.
TEST_F(ItemNpcTest, TheTreesGlowLightsOnlyTheOwnCharactersMap) {
  MaskPic3[0].SetSize(8, 8);
  for (int32_t y = 0; y < 8; ++y)
    for (int32_t x = 0; x < 8; ++x) MaskPic3[0].Row(y)[x] = 40;
  objects.AddWishingTree(PackWord(77) + PackWord(400) + PackWord(500) + PackWord(12));  // a wish 12 s ago
  TDrel_ItemNpc& tree = At(objects.FindItemNpc(77, 3));
  OwnMan()->SetMapNumber(100);
  Tqm_PlainPic dest(800, 600);
  for (const auto& [map, lit] : {std::pair<uint16_t, bool>{100, true}, {101, false}}) {
    SCOPED_TRACE(map);
    scene.MapId = map;
    LightPic.SetLevel(0);
    tree.Draw(0, 0, dest);  // the tree at (290, 210), its glow centred at (395, 520)
    EXPECT_EQ(LightPic.Pic().Pixel(395, 520), lit ? 40 : 0);
  }
  MaskPic3[0].FreePixels();
}

TEST_F(ItemNpcTest, RunningLightsClimbAndStop) {
  objects.LightDirection = 1;
  objects.LightRunning = 1;
  objects.LightList = {1};
  for (int step = 0; step < 39; ++step) objects.StepLightPattern();
  EXPECT_EQ(objects.LightList, (std::vector<int32_t>{40, 41, 42}));
  objects.StepLightPattern();
  EXPECT_EQ(objects.LightRunning, 0);
  EXPECT_EQ(objects.LightList, (std::vector<int32_t>{40, 41, 42}));
  objects.LightDirection = 2;
  objects.LightRunning = 1;
  objects.LightList = {39};
  objects.StepLightPattern();
  EXPECT_EQ(objects.LightList, (std::vector<int32_t>{38, 39, 40}));
}

TEST_F(ItemNpcTest, CastleGrowthFinishesOtherOrganisationsAtTheThreshold) {
  players.Find(1234)->SetOrgName("Ours");
  players.Find(501)->SetOrgName("Theirs");
  objects.SandCastleMessage(92, PackLong(501) + PackWord(500) + PackWord(500) + Bytes({2}));
  objects.SandCastleMessage(92, PackLong(1234) + PackWord(900) + PackWord(900) + Bytes({1}));
  TDrel_ItemNpc& theirs = At(objects.FindItemNpc(501, 6));
  TDrel_ItemNpc& ours = At(objects.FindItemNpc(1234, 6));
  EXPECT_EQ(theirs.Name, "Theirs");
  EXPECT_EQ(theirs.Value2, 15);
  objects.SandCastleMessage(91, PackLong(501) + Bytes({12}));
  EXPECT_EQ(theirs.Delta, -3);
  objects.SandCastleMessage(91, PackLong(501) + Bytes({100}));
  objects.SandCastleMessage(91, PackLong(1234) + Bytes({110}));
  EXPECT_EQ(theirs.Finishing, 1);
  EXPECT_EQ(ours.Finishing, 0);
  EXPECT_EQ(ours.Stage, 6);
  // A finishing castle stays on removal; its effect removes it after nine
  // steps of at least 81 ms.
  objects.RemoveItemNpc(501, 6);
  ASSERT_NE(objects.FindItemNpc(501, 6), -1);
  for (int step = 0; step < 8; ++step) {
    qm_NowTime += 81;
    objects.Tick();
  }
  EXPECT_NE(objects.FindItemNpc(501, 6), -1);
  qm_NowTime += 81;
  objects.Tick();
  EXPECT_EQ(objects.FindItemNpc(501, 6), -1);
  // Short messages change nothing; the organisation total is shown in hundreds.
  objects.SandCastleMessage(91, PackLong(1234));
  objects.SandCastleMessage(95, PackLong(1234) + PackLong(2599));
  EXPECT_EQ(ours.Finishing, 1);
  objects.SandCastleMessage(94, Bytes({0}));
  EXPECT_EQ(Notes().back(), "堆沙堡失败");
}

TEST_F(ItemNpcTest, CastleNumberFloatsAndGoes) {
  TDrel_ItemNpc& c = At(objects.AddItemNpc(3, 6, 500, 500, 1, 20));
  objects.UpdateGrowth(6, 3, 45, 100);
  EXPECT_EQ(c.Delta, 25);
  for (int step = 0; step < 40; ++step) {
    qm_NowTime += 81;
    objects.Tick();
  }
  EXPECT_EQ(c.Rise, 40);
  qm_NowTime += 81;
  objects.Tick();
  EXPECT_EQ(c.Delta, 0);
  EXPECT_EQ(c.Rise, 0);
}

TEST_F(ItemNpcTest, FireSizeGrillAndActions) {
  TDrel_ItemNpc& mine = At(objects.AddItemNpc(1234, 1, 520, 500, 255, 0));
  TDrel_ItemNpc& other = At(objects.AddItemNpc(77, 1, 600, 500, 255, 2));
  objects.SetFireSize(1234, 0);
  EXPECT_EQ(mine.Stage, 1);
  objects.SetFireSize(1234, 1);
  EXPECT_EQ(mine.Stage, 3);
  objects.SetGrillContent(77, 0);
  EXPECT_EQ(other.Value1, 255);
  // The grill goes on the own fire only.
  other.GrillClick();
  EXPECT_EQ(Notes().back(), "不是自个儿的营火堆");
  mine.GrillClick();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Hex(sent.back()), "98 11 D2 04 00 00");
  // A fire with food opens its barbecue when clicked within 100 pixels.
  objects.SetGrillContent(77, 3);
  other.Left = 500 - 52 + 100, other.Top = 500 - 76;  // anchor exactly 100 to the right
  other.Click(other.Left + 10, other.Top + 10);
  EXPECT_EQ(Hex(sent.back()), "98 12 4D 00 00 00");
  other.Left += 1;
  other.Click(other.Left + 10, other.Top + 10);
  EXPECT_EQ(Notes().back(), "距离太远");
  // Roasting: only food.
  TDrel_ItemNpcManager::RoastItem(77, 1, 0, 0);
  EXPECT_EQ(Notes().back(), "此物品不能烤");
}

TEST_F(ItemNpcTest, StallSignShowsTheNonEmptyLinesInTurn) {
  objects.Sign.Lines = {"a", "", "c", "", "e"};
  objects.Sign.LineCount = 3;
  objects.Sign.At = qm_NowTime;
  objects.AddStallNpc(501, 500, 500, 12, true);  // a style without a sign board place
  TDrel_ItemNpc& stall = At(objects.FindItemNpc(501, 22));
  EXPECT_EQ(stall.SignX, 0);
  Tqm_PlainPic screen(800, 600);
  std::vector<int> shown;
  for (int k = 0; k < 4; ++k) {
    qm_NowTime += 3001;
    stall.DrawOverlay(stall.Left - 100, stall.Top - 200, screen);
    shown.push_back(stall.SignLine);
  }
  EXPECT_EQ(shown, (std::vector<int>{2, 4, 0, 2}));
  // Removing the stall clears its owner's stall mark.
  Tqm_Man* man = men.Items(men.AddMan(501));
  ASSERT_NE(man, nullptr);
  man->StatusFlags1 |= 8;
  objects.RemoveStall(501);
  EXPECT_EQ(man->StatusFlags1 & 8, 0);
  EXPECT_EQ(objects.FindItemNpc(501, 22), -1);
}

TEST_F(ItemNpcTest, ZoneClickWithAFittingToolWorksEveryEightSecondsUntilAClick) {
  role.FEssence = 30;
  role.FWorkToolId = 45204;  // an advanced pick: ore zones
  role.FWorkToolWord = 0x0102;
  role.FWorkToolByte = 9;
  role.PermittedSpot = 40;
  objects.ResourceZoneMessage(Zone(59002, 77, 40, 500, 500, 1));
  TDrel_ItemNpc& zone = At(objects.FindItemNpc(40, 21));
  cursor.ChangeCursor(63);
  // Outside the ore footprint the click does nothing at all.
  zone.Click(700, 700);
  EXPECT_TRUE(sent.empty());
  zone.Click(500, 500);
  ASSERT_EQ(WorkActions(), std::vector<int>{1});
  EXPECT_EQ(Hex(sent.back()).substr(0, 5), "A0 04");
  EXPECT_EQ(Hex(sent.back()).substr(18), "01 03 28 00 94 B0 02 01 09");
  EXPECT_EQ(skill.AutoWorkIdle, 0);
  EXPECT_EQ(scene.Working, 1);
  EXPECT_EQ(role.FWorkSelect, 2);
  // The scene paces the steps: one every 8,000 ms.
  for (int ms = 0; ms < 24000; ms += 500) {
    qm_NowTime += 500;
    scene.Tick();
  }
  EXPECT_EQ(WorkActions(), (std::vector<int>{1, 2, 2}));
  // A press on anything but a map object ends the work (the press itself is
  // the menu handler's).
  skill.EndWork();
  EXPECT_EQ(WorkActions(), (std::vector<int>{1, 2, 2, 3}));
  EXPECT_EQ(skill.AutoWorkIdle, 1);
  EXPECT_EQ(cursor.CurrentCursor, 0);
  EXPECT_EQ(Notes().back(), "工作结束");
  for (int ms = 0; ms < 16000; ms += 500) {
    qm_NowTime += 500;
    scene.Tick();
  }
  EXPECT_EQ(WorkActions().size(), 4u);
}

// A wear of the tool in hand (code 105) changes the item byte the later
// work steps and the stop name: the server gets the worn tool as it is now.
// The advanced pick has no work kind of its own.
TEST_F(ItemNpcTest, TheWornToolInHandGoesWithItsNewByteInTheNextRequests) {
  Tqm_StageCtrl stage{&sender};
  role.FEssence = 30;
  role.FWorkToolId = 45204;
  role.FWorkToolWord = 0x0102;
  role.FWorkToolByte = 9;
  role.PermittedSpot = 40;
  objects.ResourceZoneMessage(Zone(59002, 77, 40, 500, 500, 1));
  cursor.ChangeCursor(63);
  At(objects.FindItemNpc(40, 21)).Click(500, 500);
  ASSERT_EQ(WorkActions(), std::vector<int>{1});
  EXPECT_EQ(Hex(sent.back()).substr(18), "01 03 28 00 94 B0 02 01 09");
  // Worn from 9 to 8; a wear naming another byte leaves the hand alone.
  stage.Dispatch(0x69, PackWord(45204) + PackWord(0x0102) + Bytes({9, 8}));
  stage.Dispatch(0x69, PackWord(45204) + PackWord(0x0102) + Bytes({9, 7}));
  qm_NowTime += 8001;
  scene.Tick();
  ASSERT_EQ(WorkActions(), (std::vector<int>{1, 2}));
  EXPECT_EQ(Hex(sent.back()).substr(18), "02 03 28 00 94 B0 02 01 08");
  // The energy runs out: the stop names the worn tool too.
  stage.Dispatch(0x69, PackWord(45204) + PackWord(0x0102) + Bytes({8, 6}));
  role.FEssence = 29;
  qm_NowTime += 8001;
  scene.Tick();
  ASSERT_EQ(WorkActions(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(Hex(sent.back()).substr(18), "03 03 28 00 94 B0 02 01 06");
}

TEST_F(ItemNpcTest, WorkStopsWhenTheEnergyRunsOut) {
  role.FEssence = 30;
  role.FWorkToolId = 45211;  // an advanced rod
  role.PermittedSpot = 41;
  objects.ResourceZoneMessage(Zone(59501, 77, 41, 500, 500, 1));
  cursor.ChangeCursor(63);
  At(objects.FindItemNpc(41, 21)).Click(500, 500);
  role.FEssence = 29;
  cursor.SetCustomActive(true);
  scene.ActionBusy = 1;  // the scene's queued action waits for the work
  qm_NowTime += 8001;
  scene.Tick();
  EXPECT_EQ(WorkActions(), (std::vector<int>{1, 3}));
  const std::vector<std::string> notes = Notes();
  ASSERT_GE(notes.size(), 2u);
  EXPECT_EQ(notes[notes.size() - 2], "工作结束");
  EXPECT_EQ(notes.back(), "(精力不足)好..累..喔....");
  // The timed action ends: the custom cursor goes and the queue moves on.
  EXPECT_EQ(skill.AutoWorkIdle, 1);
  EXPECT_EQ(cursor.CustomActive, 0);
  EXPECT_EQ(scene.ActionBusy, 0);
  EXPECT_EQ(scene.Working, 0);
}

TEST_F(ItemNpcTest, TheEndOfTheWorkTakesTheBooksSkillOffTheWorkStatusLine) {
  role.FAdvancedSkills[2] = AdvancedSkillRec{0, 10, 5, 0};  // fishing, level 1 of its books
  role.FEssence = 100;
  role.FWorkToolId = 45211;  // an advanced rod
  role.PermittedSpot = 41;
  commands.UseItemId = 58801;
  skill.PracticeAt = qm_NowTime;
  ASSERT_TRUE(skill.UsePracticeBook(58801));
  ASSERT_TRUE(log->CurrentWorkStatus().shown);
  EXPECT_EQ(log->CurrentWorkStatus().level, "5");
  objects.ResourceZoneMessage(Zone(59501, 77, 41, 500, 500, 1));
  cursor.ChangeCursor(63);
  At(objects.FindItemNpc(41, 21)).Click(500, 500);
  ASSERT_EQ(WorkActions(), std::vector<int>{1});
  role.FEssence = 29;
  qm_NowTime += 8001;
  scene.Tick();
  ASSERT_EQ(WorkActions(), (std::vector<int>{1, 3}));
  EXPECT_NE(skill.PracticeAt, 0u);
  EXPECT_FALSE(log->CurrentWorkStatus().shown);
}

}  // namespace itemnpc_test
