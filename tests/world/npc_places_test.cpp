// NPCs bound to particular maps: the ranking statues, the practice dummy,
// the blinking NPC, the spot NPCs, the guide's NPCs; and the sea monsters'
// walk on the sea.
#include <gtest/gtest.h>

#include "npc_fixture.h"

namespace npcs_test {
namespace npc_places_test {

using NpcPlaces = NpcWorld;

TEST_F(NpcPlaces, RankingStatuesTakeTheirSidesFiguresAndBlockTheirCells) {
  struct Blocked {
    int32_t figure, x, y;
    bool operator==(const Blocked&) const = default;
  };
  std::vector<Blocked> blocks;
  NpcHooks.BlockFigureCells = [&](int32_t f, int32_t x, int32_t y) { blocks.push_back({f, x, y}); };
  const uint8_t sides[4] = {0, 2, 1, 0};  // entries 1, 2 and 3 (3: no side)
  NpcHooks.RankingSide = [&](int32_t entry) { return sides[entry]; };
  NpcHooks.HolderStatueSide = [] { return 2; };
  map = 2800;
  const MapNpcEntry list[] = {Entry(38, 41288, 1, 1), Entry(39, 41288, 2, 1), Entry(36, 41288, 3, 1),
                              Entry(13, 41288, 4, 1), Entry(38, 10201, 5, 1)};
  npcs.LoadMapNpcs(list);
  // MapId 38 follows entry 1 (side 2), 39 entry 2 (side 1); 36 reads entry 3,
  // which has no side, and keeps its record's figure; 13 is the holder's.
  EXPECT_EQ(npcs.Items(0)->Figure, 41388);
  EXPECT_EQ(npcs.Items(1)->Figure, 41386);
  EXPECT_EQ(npcs.Items(2)->Figure, 0);
  EXPECT_EQ(npcs.Items(3)->Figure, 41390);
  EXPECT_EQ(npcs.Items(4)->Figure, 2001);  // not a statue
  EXPECT_EQ(blocks, (std::vector<Blocked>{{41388, 48, 48}, {41386, 96, 48}, {41390, 192, 48}}));
}

TEST_F(NpcPlaces, ThePracticeDummyShowsThePracticeGroundsState) {
  uint8_t state = 0;
  NpcHooks.PracticeGroundState = [&] { return state; };
  map = 2885;
  Tqm_NPC* n = npcs.Items(npcs.AddNpc(1, 56666, ""));
  const uint16_t expected[7] = {44091, 44086, 44082, 44088, 44079, 44090, 44090};
  for (state = 0; state <= 6; ++state) {
    n->Update();
    EXPECT_EQ(n->Figure, expected[state]) << int{state};  // state 6 leaves the figure
  }
  map = 2886;
  state = 0;
  n->Update();
  EXPECT_EQ(n->Figure, 44090);
}

TEST_F(NpcPlaces, TheBlinkingNpcHidesForAMinuteAfterTheEventStamp) {
  map = 2496;
  Tqm_NPC* n = npcs.Items(npcs.AddNpc(1, 60457, ""));
  n->X = 500;
  n->Y = 300;
  NpcSwitches.EventStamp = qm_NowTime;
  npcs.AddVisibleToDrawList(0, 0);
  EXPECT_EQ(n->Visible, 0);
  EXPECT_EQ(notes, std::vector<std::string>{"留拔..."});
  EXPECT_EQ(view.GetDrawCount(), 0);
  qm_NowTime += 59999;
  view.ClearDrawList();
  npcs.AddVisibleToDrawList(0, 0);
  EXPECT_EQ(n->Visible, 0);
  EXPECT_EQ(notes.size(), 1u);  // the line only when it goes
  qm_NowTime += 1;
  view.ClearDrawList();
  npcs.AddVisibleToDrawList(0, 0);
  EXPECT_EQ(n->Visible, 1);
  EXPECT_EQ(view.GetDrawCount(), 1);
  const uint32_t stamp = NpcSwitches.EventStamp;
  qm_NowTime += 3000;
  npcs.AddVisibleToDrawList(0, 0);
  EXPECT_EQ(NpcSwitches.EventStamp, stamp);
  qm_NowTime += 1;
  npcs.AddVisibleToDrawList(0, 0);
  EXPECT_EQ(NpcSwitches.EventStamp, qm_NowTime);  // the next minute begins
}

TEST_F(NpcPlaces, SpotNpcsShowByThePanelsEventFlags) {
  map = 17216;
  NpcSwitches.EventFlags[13] = 1;  // slot 1 shown; slots 2 and 3 (flags 14, 15) not
  const MapNpcEntry list[] = {Entry(1, 60777, 1, 1), Entry(2, 60778, 2, 1), Entry(3, 60777, 3, 1)};
  npcs.LoadMapNpcs(list);
  EXPECT_EQ(npcs.Items(0)->Visible, 1);
  EXPECT_EQ(npcs.Items(1)->Visible, 0);
  EXPECT_EQ(npcs.Items(2)->Visible, 0);  // the second 60777 takes slot 2
  EXPECT_EQ(NpcSpotNumbers[1], 60777);
  EXPECT_EQ(NpcSpotNumbers[2], 60777);
  EXPECT_EQ(NpcSpotNumbers[3], 60778);
}

TEST_F(NpcPlaces, TheGuidesNpcsAreCollectedAfterTheMapsList) {
  std::vector<int32_t> modes;
  NpcHooks.ListGuideNpcs = [&](int32_t mode) { modes.push_back(mode); };
  const MapNpcEntry list[] = {Entry(1, 41073, 1, 1)};
  for (uint16_t m : {15195, 15462, 15468, 15469}) {
    map = m;
    npcs.Clear();
    npcs.LoadMapNpcs(list);
  }
  EXPECT_EQ(modes, (std::vector<int32_t>{2, 1, 1}));
}

TEST_F(NpcPlaces, SeaMonstersWalkTheSeaNotTheLand) {
  // From cell (62, 62) to (75, 62): a wall at column 66 either on the land
  // (the walk cells) or at the sea's edge (the sea cells).
  struct Case {
    bool seaWall;
    uint16_t number;
    bool straight;
  } cases[] = {{false, 50012, true},  {false, 50016, true}, {false, 50020, true}, {false, 50015, false},
               {false, 10201, false}, {true, 50012, false}, {true, 50018, false}, {true, 10201, true}};
  for (const Case& c : cases) {
    blocked.clear();
    bool seaWall = c.seaWall;
    NpcHooks.SeaBlocked = [&seaWall](int32_t x, int32_t y) { return seaWall && x / 16 == 66 && y / 16 >= 50 && y / 16 <= 75; };
    if (!c.seaWall)
      for (int32_t r = 50; r <= 75; ++r) blocked.insert({66, r});
    int32_t tx = 1200, ty = 1000;
    hunters.ChaseStepOnMap(1000, 1000, tx, ty, c.number);
    EXPECT_NE(tx, -1) << c.number;
    EXPECT_EQ(tx == 1200 && ty == 1000, c.straight) << c.number << (c.seaWall ? " sea wall" : " land wall");
  }
}

TEST_F(NpcPlaces, ASeaMonsterStrollsOverLandCellsAndStopsAtTheSeasEdge) {
  for (const bool seaEdge : {false, true}) {
    hunters.Clear();
    blocked.clear();
    // The cell east of the monster is land; with seaEdge it is the sea's edge too.
    blocked.insert({65, 62});
    NpcHooks.SeaBlocked = [seaEdge](int32_t x, int32_t y) { return seaEdge && x / 48 == 21 && y / 48 == 20; };
    Tqm_Hunter* h = hunters.Items(hunters.AddHunter(1, 1, 50012));
    h->ShowFrom.fill(255);
    h->X = h->HomeX = h->StartX = 1000;
    h->Y = h->HomeY = h->StartY = 1000;
    h->TargetX = 1040;
    h->TargetY = 1000;
    h->State = Tqm_Hunter::Strolling;
    h->StartTime = qm_NowTime;
    qm_NowTime += 400;  // 40 pixels at 200 per 2000 ms
    h->Update();
    EXPECT_EQ(h->X, seaEdge ? 1000 : 1040) << seaEdge;
    qm_NowTime += 1;
  }
}

}  // namespace npc_places_test
}  // namespace npcs_test
