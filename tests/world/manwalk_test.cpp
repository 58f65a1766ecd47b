// The own character's walks on a click: the map view's and the scenes'
// grids, the deck, houses and headquarters, and the reachability test.
#include <gtest/gtest.h>

#include <cstdlib>

#include "base/qm_bytes.h"
#include "protocol/qm_msgsender.h"
#include "protocol/requests/sender.h"
#include "walk_fixture.h"
#include "world/qm_groupmanager.h"
#include "world/qm_role.h"

namespace walktest {
namespace {

// A leg's end on the 16-pixel grid: the centre of cell (c, r).
Point Centre16(int32_t c, int32_t r) { return {c * 16 + 8, r * 16 + 8}; }

// Every leg runs straight (one of the eight directions, in cells) over free
// cells of the grid.
void ExpectStraightFreeLegs(const WalkTest& t, Point from, const std::vector<Point>& legs, int32_t cell) {
  for (const Point& to : legs) {
    const int32_t c0 = from[0] / cell, r0 = from[1] / cell, c1 = to[0] / cell, r1 = to[1] / cell;
    const int32_t dc = c1 - c0, dr = r1 - r0;
    ASSERT_TRUE(dc == 0 || dr == 0 || std::abs(dc) == std::abs(dr)) << c0 << "," << r0 << " -> " << c1 << "," << r1;
    const int32_t n = std::max(std::abs(dc), std::abs(dr));
    for (int32_t k = 0; k <= n; ++k) {
      const int32_t c = c0 + (n ? dc * k / n : 0), r = r0 + (n ? dr * k / n : 0);
      EXPECT_FALSE(t.Blocked(c, r)) << "cell " << c << "," << r;
    }
    from = to;
  }
}

TEST_F(WalkTest, AClickInTheOwnCellWalksToTheExactPoint) {
  Own(100, 100);
  walk.WalkToOnMap(106, 110);
  EXPECT_EQ(moves, (std::vector<Point>{{106, 110}}));
  EXPECT_EQ(manager.OwnMan->TargetX, 106);
  EXPECT_EQ(manager.WalkState, -1);
}

TEST_F(WalkTest, OnMap6457OnlyTheRolesFlagLetsAClickWalk) {
  Tqm_Role role;
  test_support::ScopedGlobal guard(qm_Role1, &role);
  Own(100, 100).MapNo = Tqm_ManWalk::kFlagMap;
  walk.WalkToOnMap(400, 300);
  EXPECT_TRUE(moves.empty());
  role.Scene6457Flag = 1;
  walk.WalkToOnMap(400, 300);
  EXPECT_EQ(moves, (std::vector<Point>{{400, 300}}));
}

TEST_F(WalkTest, AClearStraightLineWalksToTheExactPoint) {
  Own(100, 100);
  walk.WalkToOnMap(400, 300);
  EXPECT_EQ(moves, (std::vector<Point>{{400, 300}}));
  EXPECT_EQ(manager.WalkState, -1);
}

TEST_F(WalkTest, ABlockedGoalWalksToTheLastFreeCellOfTheLine) {
  Own(100, 100);  // cell (6, 6)
  BlockColumn(10, 0, 20);
  walk.WalkToOnMap(10 * 16 + 4, 100);
  EXPECT_EQ(moves, std::vector<Point>{Centre16(9, 6)});
  EXPECT_EQ(manager.WalkState, -1);
  // The first step of the line already blocked: nothing.
  moves.clear();
  Own(9 * 16 + 8, 100);
  walk.WalkToOnMap(10 * 16 + 4, 100);
  EXPECT_TRUE(moves.empty());
}

TEST_F(WalkTest, APathWithTurnsGoesLegByLegAroundTheWall) {
  Own(100, 100);  // cell (6, 6)
  BlockColumn(10, 0, 12);
  const Point goal{14 * 16 + 2, 6 * 16 + 4};
  walk.WalkToOnMap(goal[0], goal[1]);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(manager.WalkState, 1);
  EXPECT_NE(moves[0], goal);  // the first turning cell's centre, not the goal
  EXPECT_EQ(moves[0][0] % 16, 8);
  kind = 2;  // a battle screen meanwhile: the walk waits
  Arrive();
  EXPECT_EQ(moves.size(), 1u);
  EXPECT_EQ(manager.WalkState, 1);
  kind = 0;
  const std::vector<Point> legs = WalkAll();
  EXPECT_EQ(manager.WalkState, -1);
  ASSERT_GE(legs.size(), 3u);
  EXPECT_EQ(legs.back(), goal);
  EXPECT_EQ(static_cast<int32_t>(legs.size()), walk.MapFinder.GetTurnCount());
  ExpectStraightFreeLegs(*this, {100, 100}, legs, 16);
}

TEST_F(WalkTest, AStopEndsThePlannedWalkStepsOffABlockedCellAndIsReported) {
  std::vector<std::string> sent;
  Tqm_MsgSender sender{[&sent](const std::string& m) {
    sent.push_back(m);
    return static_cast<int32_t>(m.size());
  }};
  globals.Set(qm_MsgSender, &sender);
  Tqm_Man& own = Own(100, 100);
  BlockColumn(10, 0, 12);
  walk.WalkToOnMap(14 * 16 + 2, 6 * 16 + 4);
  ASSERT_EQ(manager.WalkState, 1);
  // Pushed onto the wall (cell 10, 5), he stops there.
  own.X = 10 * 16 + 4;
  own.Y = 5 * 16 + 4;
  own.StopHere();
  EXPECT_EQ(own.X, 11 * 16 + 8);
  EXPECT_EQ(own.Y, 5 * 16 + 8);
  EXPECT_EQ(manager.WalkState, -1);
  walk.Continue();
  EXPECT_EQ(moves.size(), 1u);  // the rest of the walk is dropped
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], std::string("\x07\x01") + PackWord(184) + PackWord(88) + std::string(1, static_cast<char>(own.Dir)));
  // While the ship sails the stop is not reported.
  sent.clear();
  sailing = true;
  own.X = 300;
  own.StopHere();
  EXPECT_TRUE(sent.empty());
}

TEST_F(WalkTest, NoPathWalksToTheEndOfTheStraightLine) {
  Own(100, 100);
  // The goal (14, 6) sits in a closed box.
  BlockColumn(12, 3, 9);
  BlockColumn(16, 3, 9);
  BlockRow(3, 12, 16);
  BlockRow(9, 12, 16);
  walk.WalkToOnMap(14 * 16 + 8, 6 * 16 + 8);
  EXPECT_EQ(moves, std::vector<Point>{Centre16(11, 6)});
  EXPECT_EQ(manager.WalkState, -1);
}

TEST_F(WalkTest, TheSearchWindowFollowsTheView) {
  view.OriginX = 16 * 40;
  Own(100, 100);  // left of the window: it cannot be planned from
  BlockColumn(45, 0, 12);
  walk.WalkToOnMap(16 * 47, 100);
  EXPECT_TRUE(moves.empty());
}

TEST_F(WalkTest, AFollowOrderBeyondTheWindowWalksStraight) {
  Own(100, 100);
  BlockColumn(20, 0, 15);
  walk.FollowOnMap(100 + 51 * 16, 100);
  EXPECT_EQ(moves, (std::vector<Point>{{100 + 51 * 16, 100}}));
  moves.clear();
  walk.FollowOnMap(100 + 30 * 16, 100);  // within reach: planned round the wall
  EXPECT_EQ(manager.WalkState, 1);
  const std::vector<Point> legs = WalkAll();
  EXPECT_EQ(legs.back(), (Point{100 + 30 * 16, 100}));
}

// A walk planned on the deck (20-pixel cells) goes on with its own finder
// and cell size, as deck walks, whatever the map view's finder holds.
TEST_F(WalkTest, ADeckWalkContinuesOnTheGridThatPlannedIt) {
  sailing = true;
  Tqm_Man& own = Own(2000, 2000);
  own.DeckX = 50;
  own.DeckY = 50;  // deck cell (2, 2)
  own.AboardShip = 1;
  BlockColumn(5, 0, 8);
  walk.WalkAboard(8 * 20 + 10, 2 * 20 + 10);
  ASSERT_EQ(deck.size(), 1u);
  EXPECT_EQ(manager.WalkState, 1);
  // The map view's finder plans something else meanwhile.
  walk.MapFinder.WalkLine(0, 0, 40, 0);
  walk.MapFinder.MarkTurns();
  for (int i = 0; i < 20 && manager.WalkState >= 1; ++i) {
    own.SetDeckPosition(own.TargetX, own.TargetY);
    own.Action = 0;
    walk.Continue();
  }
  EXPECT_EQ(manager.WalkState, -1);
  EXPECT_TRUE(moves.empty());  // deck walks send no move request of their own
  ASSERT_GE(deck.size(), 3u);
  EXPECT_EQ(deck.back(), (Point{170, 50}));
  for (size_t i = 0; i + 1 < deck.size(); ++i) EXPECT_EQ(deck[i][0] % 20, 10) << i;
  ExpectStraightFreeLegs(*this, {50, 50}, {deck.begin(), deck.end() - 1}, 20);
}

TEST_F(WalkTest, AScenePlanUsesTwentyPixelCells) {
  kind = 1;
  Own(50, 50);
  BlockColumn(5, 0, 8);
  walk.WalkToOnScene(8 * 20 + 10, 2 * 20 + 10);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0][0] % 20, 10);
  const std::vector<Point> legs = WalkAll();
  EXPECT_EQ(legs.back(), (Point{170, 50}));
  ExpectStraightFreeLegs(*this, {50, 50}, {legs.begin(), legs.end() - 1}, 20);
}

// ---- houses and headquarters (32-pixel square cells in this fixture) ------------

TEST_F(WalkTest, BuildingClickInTheOwnCellWalksToThePoint) {
  kind = 8;
  Own(5 * 32 + 10, 5 * 32 + 10);
  walk.WalkInBuilding(5 * 32 + 20, 5 * 32 + 4);
  EXPECT_EQ(moves, (std::vector<Point>{{180, 164}}));
  EXPECT_EQ(manager.WalkState, -1);
}

TEST_F(WalkTest, BuildingPathInSightIsOneWayPoint) {
  kind = 8;
  view.OriginX = 0;
  view.OriginY = 10 * 32;  // the window's rows start 9 cells above the view: row 1
  Own(5 * 32 + 16, 12 * 32 + 16);
  walk.WalkInBuilding(12 * 32 + 16, 14 * 32 + 16);
  EXPECT_EQ(moves, (std::vector<Point>{{12 * 32 + 16, 14 * 32 + 16}}));
  EXPECT_EQ(manager.WalkState, -1);
}

TEST_F(WalkTest, BuildingWalkAroundAWallHasWayPoints) {
  kind = 6;
  view.OriginY = 10 * 32;
  Own(5 * 32 + 16, 12 * 32 + 16);  // cell a 12, b 5
  BlockColumn(8, 3, 14);            // b = 8 for a = 3..14
  const Point goal{11 * 32 + 16, 12 * 32 + 16};
  walk.WalkInBuilding(goal[0], goal[1]);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(manager.WalkState, 1);
  const std::vector<Point> legs = WalkAll();
  EXPECT_EQ(manager.WalkState, -1);
  EXPECT_EQ(legs.back(), goal);
  ASSERT_GE(legs.size(), 2u);
  // The way point before the goal is a cell centre past the wall's end.
  const Point before = legs[legs.size() - 2];
  EXPECT_EQ(before[0] % 32, 16);
  EXPECT_GE(before[1], 15 * 32);
}

TEST_F(WalkTest, BuildingNoPathAndTheFirstStepBlockedDoesNothing) {
  kind = 8;
  view.OriginY = 10 * 32;
  Own(5 * 32 + 30, 12 * 32 + 16);
  BlockColumn(6, 0, 40);  // a wall right beside, no way round in the window
  walk.WalkInBuilding(12 * 32 + 16, 12 * 32 + 16);
  EXPECT_TRUE(moves.empty());
  EXPECT_EQ(manager.WalkState, -1);
  // Farther from the wall the straight approach goes as far as it is free.
  Own(3 * 32 + 16, 12 * 32 + 16);
  walk.WalkInBuilding(12 * 32 + 16, 12 * 32 + 16);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_LT(moves[0][0], 6 * 32);
  EXPECT_GE(moves[0][0], 6 * 32 - 6);
}

// ---- a group leader's legs -----------------------------------------------------------

TEST_F(WalkTest, AGroupLeadersLegSendsTheGroupMoveBeforeHisMoveRequest) {
  Tqm_GroupManager groups;
  globals.Set(qm_GroupManager, &groups);
  // The requests in the order they go out: the group move (0x2E) and the
  // leader's move request.
  std::vector<std::string> sent;
  Tqm_MsgSender sender{[&sent](const std::string& m) {
    sent.push_back("group " + std::to_string(static_cast<uint8_t>(m.at(0))));
    return static_cast<int32_t>(m.size());
  }};
  globals.Set(qm_MsgSender, &sender);
  WalkGround.RequestMove = [&sent](int32_t x, int32_t y) {
    sent.push_back("move " + std::to_string(x) + "," + std::to_string(y));
  };
  struct Case {
    int32_t kind;
    bool withMember;
    std::vector<std::string> sent;
  } cases[] = {
      {8, true, {"group 46", "move 200,180"}},
      {6, true, {"group 46", "move 200,180"}},
      {0, true, {"group 46", "move 200,180"}},
      {1, true, {"group 46", "move 200,180"}},
      // A leader without members walks alone.
      {8, false, {"move 200,180"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    kind = c.kind;
    groups.Clear();
    manager.Clear();
    Tqm_Man& own = Own(170, 180);
    groups.AddGroup(1, "band");
    if (c.withMember) {
      Tqm_Man& member = *manager.Items(manager.AddMan(2));
      member.PlaceAt(140, 180, 4);
      groups.GroupOfLeader(1)->AddMember(member);
    }
    sent.clear();
    if (kind == 0) walk.WalkToOnMap(200, 180);
    else if (kind == 1) walk.WalkToOnScene(200, 180);
    else walk.WalkInBuilding(200, 180);
    EXPECT_EQ(sent, c.sent);
    EXPECT_EQ(own.TargetX, 200);
    EXPECT_EQ(own.TargetY, 180);
  }
}

// ---- reachability -------------------------------------------------------------------

TEST_F(WalkTest, ReachabilityBetweenTwoCharacters) {
  Own(8, 8);
  const auto other = [&](uint32_t id, int32_t c, int32_t r) {
    Tqm_Man& m = *manager.Items(manager.AddMan(id));
    m.PlaceAt(c * 16 + 8, r * 16 + 8, 4);
    return &m;
  };
  manager.OwnMan->PlaceAt(10 * 16 + 8, 40 * 16 + 8, 4);
  other(2, 10, 40);
  EXPECT_TRUE(walk.CanReachMan(2));
  other(3, 51, 40);  // 41 columns apart
  EXPECT_TRUE(walk.CanReachMan(3));
  Tqm_Man* far = other(4, 52, 40);  // 42 apart: beyond CanReachMan's interior
  EXPECT_FALSE(walk.CanReachMan(4));
  EXPECT_TRUE(walk.CanReach(*far));
  EXPECT_FALSE(walk.CanReachMan(99));
  Tqm_Man* elsewhere = other(5, 12, 40);
  elsewhere->MapNo = 7;
  EXPECT_FALSE(walk.CanReachMan(5));
  // Enclosed: its wave dies first.
  BlockRow(43, 29, 31);
  BlockRow(45, 29, 31);
  Block(29, 44);
  Block(31, 44);
  other(6, 30, 44);
  EXPECT_FALSE(walk.CanReachMan(6));
  // A wall with a gap is walked round.
  BlockColumn(20, 30, 60);
  other(7, 25, 40);
  EXPECT_TRUE(walk.CanReachMan(7));
  BlockColumn(20, 0, 89);
  EXPECT_FALSE(walk.CanReachMan(7));
  kind = 2;
  EXPECT_FALSE(walk.CanReachMan(2));
}

}  // namespace
}  // namespace walktest
