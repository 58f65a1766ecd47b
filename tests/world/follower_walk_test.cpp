// The walk the followers share, through the escort cart, the pet and the led
// horse as their owner drives them: the spot each takes when the owner
// walks (the formation, the pet's place beside the owner, the own man's
// building cell when a house has no way, the 16-bit limit), and the point
// each reaches on the clock (the cart truncates the distance covered, the
// pet rounds the sum to single precision, the horse to the nearest pixel).
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "base/qm_frameclock.h"
#include "protocol/qm_msgsender.h"
#include "support/global_guard.h"
#include "world/mapview_hooks.h"
#include "world/qm_car.h"
#include "world/qm_horse.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"
#include "world/qm_walkground.h"
#include "world/rf_pet.h"

namespace follower_walk_test {

enum class Follower { Cart, Pet, Horse };

class FollowerWalk : public ::testing::Test {
 protected:
  void SetUp() override {
    globals.Keep(RoleHooks, MapViewHooks, PetHooks, WalkGround);
    globals.Set(qm_NowTime, 100000u);
    globals.Set(ManManager, &men);
    globals.Set(qm_Role1, &role);
    globals.Set(qm_MsgSender, &sender);
    RoleHooks = TRoleHooks{};
    PetHooks = TPetHooks{};
    WalkGround = Tqm_WalkGround{};
    MapViewHooks = Tqm_MapViewHooks{};
    MapViewHooks.SceneKind = [this] { return sceneKind; };
    role.FCharacterId = 500;
  }
  void TearDown() override { globals.Restore(); }

  // The own character at (x, y) with one follower of the kind.
  void Start(Follower follower, int32_t x, int32_t y) {
    own = men.CreateOwnMan(500, static_cast<uint16_t>(x), static_cast<uint16_t>(y));
    own->Speed = 260;
    if (follower == Follower::Cart) {
      own->SetFollowerCar(Tqm_Man::kBodyguardCar, 51020);
    } else if (follower == Follower::Pet) {
      own->SetPet(52001, "Bao");
      own->Pet->SetKindOnSide(52001, 0);
    } else {
      own->Mount(0);
    }
  }
  // The follower's target and position.
  void Where(Follower follower, int32_t& tx, int32_t& ty, int32_t& x, int32_t& y) const {
    if (follower == Follower::Cart) {
      const Tqm_Car& c = *own->Followers[Tqm_Man::kBodyguardCar];
      tx = c.TargetX, ty = c.TargetY, x = c.X, y = c.Y;
    } else if (follower == Follower::Pet) {
      tx = own->Pet->TargetX, ty = own->Pet->TargetY, x = own->Pet->X, y = own->Pet->Y;
    } else {
      tx = own->Horse->TargetX, ty = own->Horse->TargetY, x = own->Horse->X, y = own->Horse->Y;
    }
  }
  // The follower is on a walk.
  bool Walking(Follower follower) const {
    if (follower == Follower::Cart) return own->Followers[Tqm_Man::kBodyguardCar]->Moving == 1;
    if (follower == Follower::Pet) return own->Pet->Moving == 1;
    return own->Horse->State == Tqm_Horse::kWalking;
  }
  // A house (scene kind 6) of 40-pixel cells with no way anywhere.
  void HouseWithoutWays() {
    WalkGround.BuildingMapToCell = [](int32_t x, int32_t y, int32_t& a, int32_t& b) { a = x / 40, b = y / 40; };
    WalkGround.BuildingCellBlocked = [](int32_t, int32_t) { return true; };
    WalkGround.BuildingPointBlocked = [](int32_t, int32_t) { return true; };
    WalkGround.BuildingCellToMap = [](int32_t a, int32_t b, int32_t& x, int32_t& y) { x = a * 40 + 20, y = b * 40 + 20; };
    WalkGround.BuildingSnapToCell = [](int32_t x, int32_t y, int32_t& cx, int32_t& cy) {
      cx = x / 40 * 40 + 20, cy = y / 40 * 40 + 20;
    };
    MapViewHooks.GridCellOfPoint = [](uint8_t, int32_t x, int32_t y, int32_t& cx, int32_t& cy) { cx = x / 40, cy = y / 40; };
    MapViewHooks.CanReachCell = [](int32_t, int32_t, int32_t, int32_t) { return false; };
  }

  Tqm_ManManager men;
  Tqm_Role role;
  Tqm_Man* own = nullptr;
  uint8_t sceneKind = 0;
  Tqm_MsgSender sender{[](const std::string& m) { return static_cast<int32_t>(m.size()); }};
  test_support::SavedGlobals globals;
};

TEST_F(FollowerWalk, EachFollowerTakesItsSpotAndStepsOnTheClockByItsOwnRules) {
  struct Case {
    const char* name;
    Follower follower;
    uint8_t sceneKind;
    bool houseWithoutWays;
    int32_t ownX, ownY, toX, toY;
    bool throws;
    int32_t targetX, targetY;
    uint32_t ms;
    int32_t x, y;
  };
  const Case cases[] = {
      // Up the map view: the cart and the horse 34 pixels behind the owner's
      // target, the pet at (x - 2 fx, y - 3 fz / 2). After 1,005 ms the cart
      // has covered 140.7 pixels (140 kept), the horse 859.3 rounded, the
      // pet (pace + 40) the single-precision sums truncated, x one pixel on.
      {"cart", Follower::Cart, 0, false, 1000, 1000, 1000, 600, false, 1000, 634, 1005, 1000, 860},
      {"horse", Follower::Horse, 0, false, 1000, 1000, 1000, 600, false, 1000, 634, 1005, 1000, 859},
      {"pet", Follower::Pet, 0, false, 1000, 1000, 1000, 600, false, 960, 585, 1005, 985, 849},
      // A house without a way to the spot: every follower goes to the
      // centre of the own man's building cell.
      {"cart in a house", Follower::Cart, 6, true, 1003, 1007, 1100, 1007, false, 1020, 1020, 0, 1003, 1007},
      {"horse in a house", Follower::Horse, 6, true, 1003, 1007, 1100, 1007, false, 1020, 1020, 0, 1003, 1007},
      {"pet in a house", Follower::Pet, 6, true, 1003, 1007, 1100, 1007, false, 1020, 1020, 0, 1003, 1007},
      // A spot past 16 bits: the cart and the pet keep the low 16 bits, the
      // horse's walk is an error.
      {"cart past 16 bits", Follower::Cart, 3, false, 65500, 1000, 65540, 1000, false, 4, 1000, 0, 65500, 1000},
      {"pet past 16 bits", Follower::Pet, 3, false, 65500, 1000, 65540, 1000, false, 4, 1000, 0, 65500, 1000},
      {"horse past 16 bits", Follower::Horse, 3, false, 65500, 1000, 65540, 1000, true, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sceneKind = c.sceneKind;
    if (c.houseWithoutWays) HouseWithoutWays();
    Start(c.follower, c.ownX, c.ownY);
    if (c.throws) {
      EXPECT_THROW(own->WalkTo(c.toX, c.toY), std::range_error);
    } else {
      own->WalkTo(c.toX, c.toY);
      qm_NowTime += c.ms;
      if (c.ms != 0) own->Update();
      int32_t tx = 0, ty = 0, x = 0, y = 0;
      Where(c.follower, tx, ty, x, y);
      EXPECT_EQ(tx, c.targetX);
      EXPECT_EQ(ty, c.targetY);
      EXPECT_EQ(x, c.x);
      EXPECT_EQ(y, c.y);
      EXPECT_TRUE(Walking(c.follower));
    }
    men.RemoveMan(500);
    WalkGround = Tqm_WalkGround{};
    MapViewHooks.GridCellOfPoint = nullptr;
    MapViewHooks.CanReachCell = nullptr;
  }
}

// A cart's walk on the 20 ms frame clock: a frame whose step leaves a
// coordinate as it is (a step under a pixel, or the pixel that an odd sum
// moves x on) takes it, and the segment goes on from its start, whichever
// way the cart walks: up and left as far as down and right.
TEST_F(FollowerWalk, AFrameThatLeavesACoordinateAsItIsKeepsTheCartsSegment) {
  const struct {
    const char* name;
    int32_t speed;  // the owner's
    int32_t toX, toY;
    int32_t targetX, targetY;  // the cart's spot behind the owner's target
    int32_t x, y;              // where it stands after 25 frames
  } cases[] = {
      {"left and a little up", 260, 600, 960, 634, 960, 931, 993},
      {"right and a little up", 260, 1400, 960, 1366, 960, 1069, 993},
      {"left and a little down", 260, 600, 1040, 634, 1040, 931, 1007},
      {"slowly up", 40, 1000, 600, 1000, 634, 1000, 985},
      {"slowly down", 40, 1000, 1400, 1000, 1366, 1000, 1015},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Start(Follower::Cart, 1000, 1000);
    own->Speed = c.speed;
    own->WalkTo(c.toX, c.toY);
    for (int frame = 0; frame < 25; ++frame) {
      qm_NowTime += 20;
      own->Update();
    }
    int32_t tx = 0, ty = 0, x = 0, y = 0;
    Where(Follower::Cart, tx, ty, x, y);
    EXPECT_EQ(tx, c.targetX);
    EXPECT_EQ(ty, c.targetY);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
    men.RemoveMan(500);
  }
}

}  // namespace follower_walk_test
