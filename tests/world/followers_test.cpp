// Followers and horses: formation targets behind the owner, the walk on the
// clock (odd sums, clamping at the target, restarts, far jumps), the horse's
// approach and mount request, the health bar, and the double click on the
// own mercenary.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/qm_frameclock.h"
#include "protocol/qm_msgsender.h"
#include "support/global_guard.h"
#include "world/mapview_hooks.h"
#include "world/qm_car.h"
#include "world/qm_horse.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace followers {

class Followers : public ::testing::Test {
 protected:
  void SetUp() override {
    globals.Keep(RoleHooks, MapViewHooks);
    globals.Set(qm_NowTime, 100000u);
    globals.Set(ManManager, &men);
    globals.Set(qm_MsgSender, &sender);
    MapViewHooks.SceneKind = [this] { return sceneKind; };
    RoleHooks.Note = [this](const std::string& text, uint8_t) { notes.push_back(text); };
    own = men.CreateOwnMan(500, 1000, 1000);
    own->Speed = 260;
  }
  void TearDown() override { globals.Restore(); }
  // Runs the owner's steps frame by frame (20 ms) for ms.
  void Run(uint32_t ms) {
    for (uint32_t t = 0; t < ms; t += 20) {
      qm_NowTime += 20;
      own->Update();
    }
  }

  Tqm_ManManager men;
  Tqm_Role role;
  Tqm_Man* own = nullptr;
  uint8_t sceneKind = 0;
  std::vector<std::string> notes;
  std::vector<std::string> sent;
  Tqm_MsgSender sender{[this](const std::string& m) {
    sent.push_back(m);
    return static_cast<int32_t>(m.size());
  }};
  test_support::SavedGlobals globals;
};

TEST(FormationOffsets, ByKindDirectionLineAndPlace) {
  struct Case {
    uint8_t kind, dir;
    int32_t count, place, dx, dy;
  };
  const Case cases[] = {
      {0, 0, 1, 0, 0, 34},     {0, 2, 2, 1, 22, -14},   {0, 6, 3, 2, -28, 18},  {1, 0, 1, 0, 0, 46},
      {6, 4, 3, 0, 38, -38},   {8, 7, 2, 0, -42, 16},   {3, 0, 1, 0, 0, 0},
      // Lines longer than the tables stand like lines of three.
      {0, 0, 4, 3, 28, 28},    {0, 0, 5, 4, 28, 28},    {1, 1, 4, 1, 30, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int{c.kind} << " " << int{c.dir} << " " << c.count << " " << c.place);
    int32_t dx = -1, dy = -1;
    Tqm_Car::FormationOffset(c.kind, c.dir, c.count, c.place, dx, dy);
    EXPECT_EQ(dx, c.dx);
    EXPECT_EQ(dy, c.dy);
  }
}

TEST(FollowerKinds, CategoryFigureAndTravellers) {
  struct Case {
    int32_t kind, category, figure;
    bool traveller;
  };
  const Case cases[] = {{47085, 0, 42101, true},  {47040, 1, 42101, false}, {47161, 2, 42102, true},
                        {51020, 3, 10517, false}, {51051, 5, 10398, true},  {51290, 6, 10398, true},
                        {43003, 7, 10215, false}, {12345, 0, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Tqm_Car car;
    car.SetKind(c.kind);
    EXPECT_EQ(car.Category, c.category);
    EXPECT_EQ(car.Figure, c.figure);
    EXPECT_EQ(car.IsTraveller(), c.traveller);
  }
}

TEST_F(Followers, FollowersAndTheHorseReachTheirPlacesBehindTheOwner) {
  Tqm_Car* guard = own->SetFollowerCar(Tqm_Man::kBodyguardCar, 51020);
  Tqm_Car* mercenary = own->SetFollowerCar(Tqm_Man::kMercenaryCar, 43001);
  own->Mount(1);
  Tqm_Horse* horse = own->Horse;
  own->WalkTo(1000, 1200);  // facing down: the line stands behind, above the target
  EXPECT_EQ(own->Dir, 4);
  EXPECT_EQ(guard->TargetX, 1000 + 28);
  EXPECT_EQ(guard->TargetY, 1200 - 28);
  EXPECT_EQ(mercenary->TargetX, 1000);
  EXPECT_EQ(horse->TargetX, 1000 - 28);
  EXPECT_EQ(horse->TargetY, 1200 - 28);
  Run(3000);
  EXPECT_EQ(own->Y, 1200);
  EXPECT_EQ(guard->Moving, 0);
  EXPECT_EQ(guard->X, guard->TargetX);
  EXPECT_EQ(guard->Y, guard->TargetY);
  EXPECT_EQ(horse->State, Tqm_Horse::kStanding);
  EXPECT_EQ(horse->X, horse->TargetX);
  EXPECT_EQ(horse->Y, horse->TargetY);
}

TEST_F(Followers, AFourthFollowerStandsOnTheLastSpotOfALineOfThree) {
  for (int slot = 0; slot < 4; ++slot) own->SetFollowerCar(slot, 51020);
  own->Mount(0);
  own->WalkTo(1000, 800);  // facing up
  EXPECT_EQ(own->Followers[2]->TargetX, 1000 + 28);
  EXPECT_EQ(own->Followers[3]->TargetX, 1000 + 28);
  EXPECT_EQ(own->Horse->TargetX, 1000 + 28);
  EXPECT_EQ(own->Horse->TargetY, 800 + 28);
}

TEST_F(Followers, TheWalkCorrectsOddSumsAndNeverPassesTheTarget) {
  own->Mount(0);
  Tqm_Horse* horse = own->Horse;
  horse->X = horse->StartX = 0;
  horse->Y = horse->StartY = 0;
  horse->TargetX = 101;
  horse->TargetY = 0;
  horse->StartTime = qm_NowTime;
  horse->State = Tqm_Horse::kWalking;
  qm_NowTime += 100;  // (260 + 20) x 100 / 2000 = 14 pixels
  horse->Update();
  EXPECT_EQ(horse->X, 14);
  qm_NowTime += 50;  // 21: odd, one pixel on
  horse->Update();
  EXPECT_EQ(horse->X, 22);
  EXPECT_EQ((horse->X + horse->Y) % 2, 0);
  qm_NowTime += 5000;
  horse->Update();
  EXPECT_EQ(horse->X, 101);
  EXPECT_EQ(horse->State, Tqm_Horse::kStanding);
}

TEST_F(Followers, ALongPauseDoesNotOverflowTheStep) {
  Tqm_Car* car = own->SetFollowerCar(0, 51020);
  own->Speed = 2000;
  car->X = car->StartX = 0;
  car->Y = car->StartY = 0;
  car->TargetX = 2998;
  car->TargetY = 2998;
  car->Moving = 1;
  car->StartTime = qm_NowTime;
  qm_NowTime += 3000000;  // 2998 x 2020 x 3,000,000 passes 32 bits
  car->Update();
  EXPECT_EQ(car->X, 2998);
  EXPECT_EQ(car->Y, 2998);
  EXPECT_EQ(car->Moving, 0);
}

TEST_F(Followers, ANewTargetBehindRestartsTheSegmentAndFarTargetsAreJumpedTo) {
  Tqm_Car* car = own->SetFollowerCar(0, 51020);
  car->X = car->StartX = 100;
  car->Y = car->StartY = 100;
  car->TargetX = 300;
  car->TargetY = 100;
  car->Moving = 1;
  car->StartTime = qm_NowTime;
  qm_NowTime += 500;
  car->Update();
  const int32_t reached = car->X;
  EXPECT_GT(reached, 100);
  // A point behind the follower (an old start on a fresh clock): the
  // segment starts again where it stands instead of jumping back.
  car->StartX = 100;
  car->StartTime = qm_NowTime;
  car->Update();
  EXPECT_EQ(car->X, reached);
  EXPECT_EQ(car->StartX, reached);
  EXPECT_EQ(car->StartTime, qm_NowTime);
  EXPECT_EQ(car->Moving, 1);
  // A target 3,000 pixels away or more is reached at once.
  car->TargetX = reached + 3000;
  car->StartX = reached;
  car->Update();
  EXPECT_EQ(car->X, reached + 3000);
  EXPECT_EQ(car->Moving, 0);
}

TEST_F(Followers, TheHorseComesToTheOwnerAndAsksToBeRiddenOnce) {
  own->Mount(2);
  Tqm_Horse* horse = own->Horse;
  horse->X = horse->StartX = 1040;
  horse->ToggleRide();
  EXPECT_EQ(horse->State, Tqm_Horse::kComing);
  Run(2000);
  EXPECT_EQ(horse->X, own->X);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent.back(), std::string("\x9F\x02\x01", 3));
  Run(1000);
  EXPECT_EQ(sent.size(), 1u);
  own->StartRiding();
  EXPECT_EQ(horse->State, Tqm_Horse::kRidden);
  own->WalkTo(1100, 1000);
  Run(1000);
  EXPECT_EQ(horse->X, own->X);
  EXPECT_EQ(horse->Dir, own->Dir);
  horse->ToggleRide();
  EXPECT_EQ(sent.back(), std::string("\x9F\x02\x02", 3));
}

TEST_F(Followers, RidingIsRefusedInAGroupOrWithAnEscortedTraveller) {
  own->Mount(0);
  own->Group = 3;
  own->Horse->ToggleRide();
  EXPECT_EQ(notes.back(), "组队不可骑马");
  own->Group = 0;
  own->SetFollowerCar(Tqm_Man::kBodyguardCar, 47085);
  own->Horse->ToggleRide();
  EXPECT_EQ(notes.back(), "保贵重镖无法骑马");
  EXPECT_EQ(own->Horse->State, Tqm_Horse::kStanding);
  EXPECT_TRUE(sent.empty());
}

TEST_F(Followers, HorseKindsAndTheHealthBar) {
  own->Figure = 7;
  own->Mount(5);
  EXPECT_EQ(own->Horse->Name, "大宛马");
  EXPECT_EQ(own->Horse->BodyCode, 20586u + 6u);
  EXPECT_EQ(own->Horse->HealthMax, 1600u);
  Tqm_Horse horse;
  EXPECT_THROW(horse.SetKind(6), std::out_of_range);
  horse.SetKind(0);
  struct Case {
    uint32_t health;
    int32_t length;
    uint16_t colour;
  };
  for (const Case& c : {Case{700, 25, 0xFFE0}, Case{1400, 50, 0x07E0}, Case{200, 7, 0xF800}}) {
    horse.Health = c.health;
    uint16_t colour = 0;
    EXPECT_EQ(horse.HealthBar(colour), c.length);
    EXPECT_EQ(colour, c.colour);
  }
}

}  // namespace followers

namespace followers {

// A double click opens the mercenary window only on the own character's
// mercenary, and not while the own character rides a cart.
TEST_F(Followers, ADoubleClickOnTheOwnMercenaryOpensItsWindow) {
  globals.Keep(CarHooks);
  globals.Set(qm_Role1, &role);
  int opened = 0;
  CarHooks.OpenMercenaryWindow = [&] { ++opened; };
  Tqm_Car* mercenary = own->SetFollowerCar(Tqm_Man::kMercenaryCar, 43003);
  Tqm_Car* guard = own->SetFollowerCar(Tqm_Man::kBodyguardCar, 51020);
  Tqm_Man* other = men.Items(men.AddMan(77));
  Tqm_Car* othersMercenary = other->SetFollowerCar(Tqm_Man::kMercenaryCar, 43003);
  ASSERT_EQ(mercenary->Category, 7);
  MapObjectDblClick(mercenary);
  EXPECT_EQ(opened, 1);
  MapObjectDblClick(guard);
  MapObjectDblClick(othersMercenary);
  MapObjectDblClick(own);
  EXPECT_EQ(opened, 1);
  role.FGetOnCartID = 3;
  MapObjectDblClick(mercenary);
  EXPECT_EQ(opened, 1);
}

}  // namespace followers
