// The own child's walks beside its parent: its own finders on the map
// view's grid, in scenes and houses straight to a free cell beside the
// target, on the headquarters' diamond grid and on a ship's deck.
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

#include "walk_fixture.h"
#include "world/drel_childmanager.h"
#include "world/mapview_hooks.h"

namespace child_walks_test {

using walktest::Point;

constexpr uint32_t kChildOfOwn = TDrel_ChildMan::kIdOffset + 1;

class ChildWalkTest : public walktest::WalkTest {
 protected:
  void SetUp() override {
    WalkTest::SetUp();
    globals.Keep(MapViewHooks);
    globals.Set(ChildManager, &children);
    MapViewHooks.SceneKind = [this] { return static_cast<uint8_t>(kind); };
    MapViewHooks.MapBlocked = [this](int32_t c, int32_t r) { return Blocked(c, r); };
    MapViewHooks.SceneBlocked = [this](int32_t r, int32_t c) { return Blocked(c, r); };
  }

  // The own character and its child standing at (cx, cy).
  TDrel_ChildMan& Family(int32_t x, int32_t y, int32_t cx, int32_t cy) {
    Tqm_Man& own = manager.OwnMan ? *manager.OwnMan : Own(x, y);
    own.PlaceAt(x, y, 4);
    own.HasChild = 1;
    if (!children.OwnChild) children.CreateChild(kChildOfOwn);
    TDrel_ChildMan& c = *children.OwnChild;
    c.PlaceAt(cx, cy, 4);
    c.State = 0;
    children.WalkState = -1;
    return c;
  }

  // The child reaches the end of each leg and goes on; its legs' ends.
  std::vector<Point> ChildLegs(TDrel_ChildMan& c, int limit = 50) {
    std::vector<Point> legs{{c.TargetX, c.TargetY}};
    for (int i = 0; i < limit && children.WalkState >= 1; ++i) {
      c.PlaceAt(c.TargetX, c.TargetY, c.Dir);
      c.Action = 0;
      children.ContinueOwnChildWalk();
      legs.push_back({c.TargetX, c.TargetY});
    }
    return legs;
  }

  // Every leg runs straight over free cells of the grid.
  void ExpectFreeStraightLegs(Point from, const std::vector<Point>& legs, int32_t cell) const {
    for (const Point& to : legs) {
      const int32_t c0 = from[0] / cell, r0 = from[1] / cell, c1 = to[0] / cell, r1 = to[1] / cell;
      const int32_t dc = c1 - c0, dr = r1 - r0;
      EXPECT_TRUE(dc == 0 || dr == 0 || std::abs(dc) == std::abs(dr)) << c0 << "," << r0 << " -> " << c1 << "," << r1;
      const int32_t n = std::max(std::abs(dc), std::abs(dr));
      for (int32_t k = 0; k <= n; ++k)
        EXPECT_FALSE(Blocked(c0 + (n ? dc * k / n : 0), r0 + (n ? dr * k / n : 0)));
      from = to;
    }
  }

  TDrel_ChildManager children;
};

TEST_F(ChildWalkTest, TheOwnChildPlansRoundAWallWithFindersOfItsOwn) {
  BlockColumn(10, 0, 12);
  const Point goal{14 * 16 + 8, 6 * 16 + 8};
  // The own character's walk alone, then again with the child planning its
  // own walks at every leg: the character's legs stay the same.
  Own(100, 100);
  walk.WalkToOnMap(goal[0], goal[1]);
  const std::vector<Point> alone = WalkAll();
  moves.clear();
  TDrel_ChildMan& child = Family(100, 100, 100, 140);
  walk.WalkToOnMap(goal[0], goal[1]);
  EXPECT_EQ(child.Action, 1);
  EXPECT_EQ(WalkAll(), alone);

  // The child's own plan to a free cell beside the goal: leg by leg over
  // free cells, the first leg to a turning cell's centre.
  child.PlaceAt(100, 140, 4);
  child.Action = 0;
  children.OwnChildFollow(goal[0], goal[1], 6);
  EXPECT_EQ(children.WalkState, 1);
  EXPECT_EQ(child.TargetX % 16, 8);
  const std::vector<Point> legs = ChildLegs(child);
  EXPECT_EQ(children.WalkState, -1);
  ASSERT_GE(legs.size(), 3u);
  EXPECT_LE(std::abs(legs.back()[0] - goal[0]), 60);
  EXPECT_LE(std::abs(legs.back()[1] - goal[1]), 60);
  ExpectFreeStraightLegs({100, 140}, {legs.begin(), legs.end() - 1}, 16);
}

TEST_F(ChildWalkTest, FollowingByTheSceneKind) {
  struct Case {
    const char* name;
    int32_t kind;
    bool moves;
    bool nearTarget;  // ends on a free cell beside the target, not on it
  } cases[] = {
      {"element scene: straight to a cell beside", 1, true, true},
      // The house grid of this ground offers no free cell: the child stays.
      {"house without a free cell beside", 8, false, false},
      {"headquarters: the diamond plan to the target", 6, true, false},
      {"battle screen: stays", 2, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kind = c.kind;
    TDrel_ChildMan& child = Family(300, 300, 300, 330);
    children.OwnChildFollow(600, 300, 6);
    EXPECT_EQ(child.Action, c.moves ? 1 : 0);
    if (!c.moves) continue;
    const std::vector<Point> legs = ChildLegs(child);
    if (c.kind == 6) {
      EXPECT_EQ(legs.back(), (Point{600, 300}));
    } else if (c.nearTarget) {
      EXPECT_NE(legs.back(), (Point{600, 300}));
    }
    EXPECT_LE(std::abs(legs.back()[0] - 600), 60);
  }
}

TEST_F(ChildWalkTest, ABusyChildOrAnUnplannableGroundLeavesTheChildAsIs) {
  TDrel_ChildMan& child = Family(300, 300, 300, 330);
  child.State = 4;
  children.OwnChildFollow(600, 300, 6);
  EXPECT_EQ(child.Action, 0);
  // A ground that cannot be read: the child walks straight to the cell.
  child.State = 0;
  WalkGround.MapCellBlocked = [](int32_t, int32_t) -> bool { throw std::runtime_error("no ground"); };
  children.OwnChildPathWalk16(600, 300);
  EXPECT_EQ(child.Action, 1);
  EXPECT_EQ((Point{child.TargetX, child.TargetY}), (Point{600, 300}));
}

TEST_F(ChildWalkTest, OnADeckTheChildWalksFromItsDeckPoint) {
  sailing = true;
  TDrel_ChildMan& child = Family(2000, 2000, 2000, 2000);
  Tqm_Man& own = *manager.OwnMan;
  own.DeckX = own.DeckY = 50;
  child.DeckX = 250;  // beyond the wall from the place it goes to, beside its parent
  child.DeckY = 90;
  BlockColumn(5, 0, 8);
  own.WalkAboardTo(1 * 20 + 10, 2 * 20 + 10);
  EXPECT_EQ(child.Action, 1);
  EXPECT_EQ((Point{child.StartX, child.StartY}), (Point{250, 90}));
  EXPECT_EQ(child.X, 2000);  // its map point stays
  EXPECT_TRUE(deck.empty());  // the child's first leg is not reported
  // Each further leg round the wall is told to the ship manager as a deck
  // walk, the last one too.
  const std::vector<Point> legs = ChildLegs(child);
  ASSERT_GE(legs.size(), 3u);
  EXPECT_EQ(deck, std::vector<Point>(legs.begin() + 1, legs.end()));
  EXPECT_TRUE(moves.empty());
}

}  // namespace child_walks_test
