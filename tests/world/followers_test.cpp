// Followers and horses: formation targets behind the owner, the walk on the
// clock (odd sums, clamping at the target, restarts, far jumps), the horse's
// approach and mount request, the health bar, the double click on the own
// mercenary, the followers' names by kind, the lines a press makes them say,
// and a frame of followers with their names and a speech bubble.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/qm_frameclock.h"
#include "datawriter/datawriter.h"
#include "gamedata/const_texts.h"
#include "gamedata/gb_big5.h"
#include "gamedata/item_table.h"
#include "gamedata/npc_table.h"
#include "graphics/cachepicdb.h"
#include "graphics/dxsurface.h"
#include "graphics/maskpics.h"
#include "graphics/memsur.h"
#include "graphics/qm_tpu_chin.h"
#include "graphics/widgets/qm_canvas.h"
#include "platform/paths.h"
#include "protocol/qm_msgsender.h"
#include "support/generated_tree.h"
#include "support/global_guard.h"
#include "support/source_dir.h"
#include "support/stored_picture.h"
#include "world/mainrole.h"
#include "world/mapview_hooks.h"
#include "world/qm_car.h"
#include "world/qm_horse.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"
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
  own->SetBodyguard(51020);
  own->SetMercenary(43001, "merc");
  own->SetFollowerD(10119);
  own->SetFollowerC(59000);
  own->Mount(0);
  own->WalkTo(1000, 800);  // facing up
  EXPECT_EQ(own->Followers[2]->TargetX, 1000 + 28);
  EXPECT_EQ(own->Followers[3]->TargetX, 1000 + 28);
  EXPECT_EQ(own->Horse->TargetX, 1000 + 28);
  EXPECT_EQ(own->Horse->TargetY, 800 + 28);
}

TEST_F(Followers, AStopHaltsTheBodyguardAndTheMercenaryOnly) {
  own->SetBodyguard(51020);
  own->SetMercenary(43001, "merc");
  own->SetFollowerD(10119);
  own->SetFollowerC(59000);
  own->WalkTo(1000, 1400);
  Run(200);
  for (const Tqm_Car* car : own->Followers) ASSERT_EQ(car->Moving, 1);
  own->StopHere();
  EXPECT_EQ(own->Followers[Tqm_Man::kBodyguardCar]->Moving, 0);
  EXPECT_EQ(own->Followers[Tqm_Man::kMercenaryCar]->Moving, 0);
  EXPECT_EQ(own->Followers[Tqm_Man::kFollowerDCar]->Moving, 1);
  EXPECT_EQ(own->Followers[Tqm_Man::kFollowerCCar]->Moving, 1);
}

TEST_F(Followers, EachFollowerTakesItsPlaceInTheLineByItsKind) {
  // The line counts the bodyguard, the mercenary, the horse and the first
  // master (the second master also for itself); places go by the asker.
  struct Case {
    const char* what;
    bool guard, mercenary, horse, masterD, masterC;
    int32_t guardPlace, mercenaryPlace, masterDPlace, masterCPlace, horsePlace;
    int32_t count, countC;
  };
  const Case cases[] = {
      {"all", true, true, true, true, true, 0, 1, 2, 3, 3, 4, 5},
      {"no bodyguard", false, true, true, true, true, -1, 0, 1, 2, 2, 3, 4},
      {"no mercenary", true, false, false, true, true, 0, -1, 1, 2, -1, 2, 3},
      {"masters alone", false, false, false, true, true, -1, -1, 0, 1, -1, 1, 2},
      {"second master alone", false, false, false, false, true, -1, -1, -1, 0, -1, 0, 1},
      {"ridden horse counts", true, false, true, false, false, 0, -1, -1, -1, 1, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    own->SetBodyguard(c.guard ? 51020 : 0);
    own->SetMercenary(c.mercenary ? 43001 : 0, "merc");
    own->SetFollowerD(c.masterD ? 10119 : 0);
    own->SetFollowerC(c.masterC ? 59000 : 0);
    own->Dismount();
    if (c.horse) {
      own->Mount(0);
      own->StartRiding();
    }
    const auto check = [&](const TObject* follower, int32_t place, int32_t count) {
      if (!follower) return;
      int32_t n = -1, at = -1;
      own->PlaceInLine(follower, n, at);
      EXPECT_EQ(n, count);
      EXPECT_EQ(at, place);
    };
    check(own->Followers[Tqm_Man::kBodyguardCar], c.guardPlace, c.count);
    check(own->Followers[Tqm_Man::kMercenaryCar], c.mercenaryPlace, c.count);
    check(own->FollowerD(), c.masterDPlace, c.count);
    check(own->FollowerC(), c.masterCPlace, c.countC);
    check(own->Horse, c.horsePlace, c.count);
  }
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

// A ridden horse is listed one pixel left of its rider on the rider's row, so
// it sorts just before the rider and after whatever else stands on that row
// further left; an unridden horse stands at its own place.
TEST_F(Followers, ARiddenHorseIsDrawnJustBeforeItsRider) {
  Tqm_MapCtrl view;
  globals.Set(qm_MapCtrl, &view);
  Tqm_Man* other = men.Items(men.AddMan(20001));
  other->X = own->X - 40;
  other->Y = own->Y;
  own->Mount(0);
  own->StartRiding();
  Tqm_Horse* horse = own->Horse;
  horse->X = own->X + 3;
  horse->Y = own->Y + 2;
  men.AddVisibleMen(own->X - 400, own->Y - 300);
  std::vector<const TObject*> order;
  for (int32_t i = 0; i < view.GetDrawCount(); ++i) {
    order.push_back(view.GetDrawItem(i).Object);
    if (view.GetDrawItem(i).Object == horse) {
      EXPECT_EQ(view.GetDrawItem(i).X, own->X - 1);
      EXPECT_EQ(view.GetDrawItem(i).Y, own->Y);
    }
  }
  EXPECT_EQ(order, (std::vector<const TObject*>{other, horse, own}));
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
  role.FCarriageId = 3;
  MapObjectDblClick(mercenary);
  EXPECT_EQ(opened, 1);
}

}  // namespace followers

namespace followers {

// Item records 1..n of the test's own: the records are cleared again and
// the id index restored when it goes.
class TestItems {
 public:
  TestItems() { globals.Keep(gamedata::ItemIdIndex); }
  ~TestItems() {
    for (uint16_t i = 1; i <= count; ++i) gamedata::ItemRecords[i] = {};
    globals.Restore();
  }
  TestItems(const TestItems&) = delete;
  TestItems& operator=(const TestItems&) = delete;
  // An escort item of that id and full condition.
  void Add(uint16_t id, uint8_t fullCondition) {
    gamedata::ItemDataRec& r = gamedata::ItemRecords[++count];
    r.SetItemId(id);
    r.SetKind(41);
    r.SetU8(173, fullCondition);
    gamedata::ItemIdIndex[id] = count;
  }

 private:
  uint16_t count = 0;
  test_support::SavedGlobals globals;
};

// The escort names of the kinds and the figures and names of the NPC table.
class FollowerNames : public ::testing::Test {
 protected:
  void SetUp() override {
    globals.Keep(gamedata::NpcTable, gamedata::NpcCount);
    gamedata::NpcTable[1].SetId(38041);
    gamedata::NpcTable[1].SetName("老镖师");
    gamedata::NpcTable[1].SetFigure(10777);
    gamedata::NpcTable[2].SetId(59050);
    gamedata::NpcTable[2].SetName("白衣剑客");
    gamedata::NpcTable[2].SetFigure(10778);
    gamedata::NpcCount = 2;
  }
  void TearDown() override { globals.Restore(); }
  test_support::SavedGlobals globals;
};

TEST_F(FollowerNames, ByKindFromTheNameTablesAndTheNpcTable) {
  using gamedata::ConvoyNames, gamedata::EscortCartNames, gamedata::EscortCartNames2;
  struct Case {
    int32_t kind, category, figure;
    std::string_view name;
  };
  const Case cases[] = {
      {47085, 0, 42101, ConvoyNames[0]},      {47090, 0, 42101, ConvoyNames[5]},
      {47147, 0, 42101, ConvoyNames[6]},      {47160, 0, 42101, ConvoyNames[19]},
      {47037, 1, 42101, EscortCartNames[0]},  {47060, 1, 42101, EscortCartNames[23]},
      {47061, 2, 42102, EscortCartNames[24]}, {47072, 2, 42102, EscortCartNames[35]},
      {47115, 1, 42101, EscortCartNames2[0]}, {47138, 2, 42102, EscortCartNames2[23]},
      {47161, 2, 42102, EscortCartNames2[21]}, {51320, 3, 10517, "少妇"},
      {51501, 5, 10398, "官绅"},              {51283, 6, 10398, "有钱官绅"},
      {38041, 8, 10777, "老镖师"},            {59050, 9, 10778, "白衣剑客"},
      // Kinds the NPC table lacks keep their figure and name.
      {56011, 8, 0, ""},                      {59100, 9, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Tqm_Car car;
    car.SetKind(c.kind);
    EXPECT_EQ(car.Category, c.category);
    EXPECT_EQ(car.Figure, c.figure);
    EXPECT_EQ(car.Name, c.name);
    EXPECT_EQ(car.NameColour, 0xFFFF);
  }
}

// The role's escort of a kind: -1 when none is carried, else its state by
// the share of its full condition that is left.
TEST_F(Followers, EscortStagesByTheConditionLeft) {
  TestItems items;
  items.Add(51020, 30);
  items.Add(47040, 0);  // no full condition
  struct Case {
    uint16_t item;
    uint8_t condition;
    int32_t stage;
  };
  const Case cases[] = {{51020, 30, 0}, {51020, 20, 0}, {51020, 19, 1}, {51020, 10, 1},
                        {51020, 9, 2},  {51020, 0, 2},  {47040, 5, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.item << " " << int{c.condition});
    role.Bags = {};
    role.UsedSlots = {};
    role.Bags[4][0] = RoleItemRec{c.item, 1, c.condition, 1, 1, 0};
    role.UsedSlots[4] = 1;
    EXPECT_EQ(role.GetEscortStage(c.item), c.stage);
    EXPECT_EQ(role.GetEscortStage(51021), -1);
  }
}

// What a click makes travellers and companions say, by kind, by whose
// follower it is, by the own escort's state and by the random number.
TEST_F(Followers, TravellerAndCompanionLinesByKindOwnerStageAndNumber) {
  globals.Set(qm_Role1, &role);
  TestItems items;
  for (uint16_t kind : {51019, 51296, 51501}) items.Add(kind, 100);
  Tqm_Man* other = men.Items(men.AddMan(77));
  const auto speech = [](int i) { return std::string(gamedata::FollowerSpeech[static_cast<size_t>(i)]); };
  const std::string sixth = "我是从长安来的。";
  enum Picker { Traveller, Companion, Plain };
  struct Case {
    int32_t kind;
    bool own;
    int condition;  // -1: the role carries no escort of the kind
    Picker picker;
    int32_t r;
    std::string line;
  };
  const Case cases[] = {
      // Kinds 51019-51054: place by (kind - 51019) mod 12.
      {51019, false, -1, Traveller, 0, speech(6)},   // heading to place 1
      {51019, true, 90, Traveller, 1, speech(11)},   // stage 0: take me to place 1
      {51019, true, 50, Traveller, 2, speech(16)},   // stage 1: the scenery
      {51019, true, 20, Traveller, 0, speech(21)},   // stage 2: how long until
      {51019, true, -1, Traveller, 0, ""},           // no escort carried
      {51019, false, -1, Traveller, 3, speech(0)},
      {51030, false, -1, Traveller, 3, speech(3)},   // k = 11
      {51030, false, -1, Traveller, 2, speech(7)},
      {51042, false, -1, Traveller, 0, speech(7)},   // 23 mod 12 = 11: place 2
      {51019, false, -1, Traveller, 4, speech(25)},
      {51019, false, -1, Traveller, 7, speech(28)},
      {51019, false, -1, Traveller, 8, ""},
      // Companions 51204-51209 and 51283-51296.
      {51209, false, -1, Companion, 0, speech(5)},
      {51209, false, -1, Companion, 3, speech(1)},
      {51204, false, -1, Companion, 3, speech(0)},
      {51209, false, -1, Companion, 8, speech(29)},
      {51290, false, -1, Companion, 1, speech(9)},   // k = 7: place 4
      {51290, false, -1, Companion, 3, speech(1)},
      {51296, true, 50, Companion, 0, speech(17)},   // k = 13: place 2, stage 1
      {51283, false, -1, Companion, 3, speech(4)},
      // The other travellers: place by (kind - 51297) mod 8.
      {51300, false, -1, Plain, 2, speech(6)},
      {51300, false, -1, Plain, 3, speech(4)},
      {51302, false, -1, Plain, 3, speech(3)},
      {51313, true, -1, Plain, 0, ""},
      {51313, false, -1, Plain, 5, speech(26)},
      // Kind 51501 comes from a sixth place.
      {51501, true, -1, Plain, 0, sixth},
      {51501, false, -1, Plain, 1, speech(9)},
      {51501, false, -1, Plain, 3, sixth},
      {51501, false, -1, Plain, 8, speech(29)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " own " << c.own << " r " << c.r);
    role.Bags = {};
    role.UsedSlots = {};
    if (c.condition >= 0) {
      role.Bags[4][0] = RoleItemRec{static_cast<uint16_t>(c.kind), 1, static_cast<uint8_t>(c.condition), 1, 1, 0};
      role.UsedSlots[4] = 1;
    }
    Tqm_Car* car = (c.own ? own : other)->SetFollowerCar(Tqm_Man::kBodyguardCar, c.kind);
    const std::string line = c.picker == Traveller   ? car->PickTravellerLine(c.r)
                             : c.picker == Companion ? car->PickCompanionLine(c.r)
                                                     : car->PickLine(c.r);
    EXPECT_EQ(line, c.line);
  }
}

}  // namespace followers

namespace followers {

// The mercenaries' lines: the season's, the festival's by the calendar
// date, martial lore and the owner's name. Where the line is one of a few
// picked at random, any of them passes.
TEST_F(Followers, MercenaryLinesBySeasonFestivalDateAndNumber) {
  globals.Keep(CarHooks);
  uint8_t month = 0, day = 0;
  CarHooks.Calendar = [&](uint8_t& m, uint8_t& d) { m = month, d = day; };
  Tqm_Man* other = men.Items(men.AddMan(77));
  other->Name = "阿青";
  Tqm_Car* car = other->SetFollowerCar(Tqm_Man::kMercenaryCar, 43003);
  const auto festival = [](int i) {
    return std::vector<std::string>{std::string(gamedata::FestivalLines[static_cast<size_t>(i)])};
  };
  const auto season = [](int s, int n) {
    std::vector<std::string> lines;
    for (int i = 0; i < n; ++i) lines.emplace_back(gamedata::SeasonLines[static_cast<size_t>(s * 4 + i)]);
    return lines;
  };
  std::vector<std::string> lore(gamedata::MartialLoreLines.begin(), gamedata::MartialLoreLines.end());
  std::vector<std::string> summerOrEveryday = season(1, 4);
  summerOrEveryday.emplace_back(gamedata::FollowerSpeech[25]);
  struct Case {
    uint8_t month, day;
    int32_t r;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {0, 1, 3, festival(1)},   {0, 5, 4, festival(2)},   {0, 14, 3, festival(3)},  {0, 15, 3, festival(4)},
      {0, 29, 3, festival(5)},  {3, 6, 4, festival(6)},   {4, 3, 3, festival(6)},   {4, 4, 3, festival(7)},
      {4, 29, 3, festival(8)},  {7, 13, 3, festival(9)},  {7, 14, 3, festival(10)}, {7, 15, 3, festival(11)},
      {11, 0, 3, festival(0)},  {11, 29, 4, festival(0)},
      // Days of the festival months outside the listed ones: the first
      // three lines of the season; other months: the season or everyday.
      {0, 0, 3, season(0, 3)},  {3, 5, 3, season(1, 3)},  {5, 10, 3, summerOrEveryday},
      {8, 3, 0, season(2, 4)},  {10, 3, 2, season(3, 4)}, {2, 3, 5, lore},          {2, 3, 6, lore},
      {2, 3, 7, {"我是阿青的保镖"}},                         {2, 3, 8, {"我是阿青的保镖"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int{c.month} << "/" << int{c.day} << " r " << c.r);
    month = c.month;
    day = c.day;
    for (int draw = 0; draw < 8; ++draw) {
      const std::string line = car->PickBodyguardLine(c.r);
      EXPECT_NE(std::find(c.lines.begin(), c.lines.end(), line), c.lines.end()) << line;
    }
  }
}

// A press on a follower: travellers, companions and mercenaries say a line
// for 2000 ms; escort carts say nothing, nor does the own mercenary while
// the own character rides a cart.
TEST_F(Followers, APressMakesTheFollowerSayALineForTwoSeconds) {
  globals.Set(qm_Role1, &role);
  Tqm_Man* other = men.Items(men.AddMan(77));
  Tqm_Car* mercenary = other->SetFollowerCar(Tqm_Man::kMercenaryCar, 43003);
  Tqm_Car* cart = other->SetFollowerCar(Tqm_Man::kBodyguardCar, 47040);
  mercenary->Select();
  EXPECT_EQ(mercenary->Speaking, 1);
  EXPECT_FALSE(mercenary->SpeechText.empty());
  EXPECT_EQ(mercenary->BubbleDx, -83);
  EXPECT_EQ(mercenary->BubbleDy, -118);
  cart->Select();
  EXPECT_EQ(cart->Speaking, 0);
  EXPECT_TRUE(cart->SpeechText.empty());
  qm_NowTime += 2000;
  mercenary->Update();
  EXPECT_EQ(mercenary->Speaking, 1);
  qm_NowTime += 1;
  mercenary->Update();
  EXPECT_EQ(mercenary->Speaking, 0);
  EXPECT_TRUE(mercenary->SpeechText.empty());

  Tqm_Car* ownMercenary = own->SetFollowerCar(Tqm_Man::kMercenaryCar, 43003);
  role.FCarriageId = 3;
  ownMercenary->Select();
  EXPECT_EQ(ownMercenary->Speaking, 0);
  role.FCarriageId = 0;
  ownMercenary->Select();
  EXPECT_EQ(ownMercenary->Speaking, 1);
}

}  // namespace followers

namespace followers {

// A frame of the map view: the own character with an escort convoy and a
// traveller, another character with an escort cart; the traveller speaks;
// the names of the convoy and the cart are drawn as under the mouse (the
// convoy's in the colour of the own escort's state, the cart's white).
// Compared with the stored picture tests/world/pictures/followers.sum.
TEST_F(Followers, FollowersWithTheirNamesAndASpeechBubble) {
  ASSERT_EQ(MainRole, nullptr);
  ASSERT_EQ(PicDB, nullptr);
  const std::string root =
      (std::filesystem::temp_directory_path() / ("falrenne_followers_" + std::to_string(::getpid()))).string();
  std::filesystem::remove_all(root);
  test_support::LinkAllFamilies(root);
  datawriter::WriteFileBytes(platform::ResolvePath(root, "dat\\item3.dat"), {});
  globals.Set(ShareFolder, root + "/");
  globals.Keep(FontSet);
  globals.Set(qm_Role1, &role);
  ResetConversionTables();
  FontSet = 0;
  LoadFontData();
  SetupGlyphCaches(2);
  Tqm_Chinese font;
  globals.Set(ChineseFont, &font);
  LoadStartupPictures();
  PicDB = std::make_unique<Tqm_CachePicDB>(ShareFolder + "pic\\menu.mrg");
  MainRole = std::make_unique<Tmainrole>();
  {
    // The own role carries the convoy at half its condition: a yellow name.
    TestItems items;
    items.Add(47085, 100);
    role.Bags[2][0] = RoleItemRec{47085, 1, 50, 1, 1, 0};
    role.UsedSlots[2] = 1;

    Tqm_MapCtrl view;
    globals.Set(qm_MapCtrl, &view);
    view.OriginX = 800;
    view.OriginY = 700;
    own->Name = "阿青";
    own->Figure = 1;
    own->Face = 2;
    own->Dir = 4;
    Tqm_Car* convoy = own->SetFollowerCar(Tqm_Man::kBodyguardCar, 47085);
    convoy->X = 1070, convoy->Y = 940, convoy->Dir = 3;
    Tqm_Car* traveller = own->SetFollowerCar(Tqm_Man::kMercenaryCar, 51020);
    traveller->X = 920, traveller->Y = 950, traveller->Dir = 5;
    traveller->Say("请带我到扬州去吧！");
    Tqm_Man* other = men.Items(men.AddMan(77));
    other->Name = "路人";
    other->Figure = 3;
    other->Face = 2;
    other->X = 1230, other->Y = 1010;
    other->MapNo = own->MapNo;
    Tqm_Car* cart = other->SetFollowerCar(Tqm_Man::kBodyguardCar, 47061);
    cart->X = 1290, cart->Y = 960, cart->Dir = 1;

    Tqm_PlainPic screen(800, 600);
    view.Draw(screen);
    TDirectDrawSurface back(800, 600);
    TDDSurfaceDesc desc;
    ASSERT_TRUE(back.Lock(desc));
    CopyPixels(ViewOfDesc(desc), 0, 0, ViewOfMem(screen), TRect{0, 0, 800, 600}, false, 0, false);
    back.Unlock();
    Tqm_WidgetCanvas canvas;
    canvas.Target = &back;
    Tqm_WidgetCanvas* before = SetWidgetCanvas(&canvas);
    view.DrawOverlays();
    for (Tqm_Car* car : {convoy, cart}) car->DrawName(view.OriginX, view.OriginY);
    SetWidgetCanvas(before);
    EXPECT_EQ(convoy->NameColour, 0xFFE0);
    EXPECT_EQ(cart->NameColour, 0xFFFF);  // no escort of its kind carried
    test_support::ExpectStoredPicture(test_support::SurfacePpm(back, TRect{20, 90, 580, 350}),
                                      test_support::SourceDir() + "/tests/world/pictures/followers.sum", "followers");
  }
  MainRole.reset();
  PicDB.reset();
  FreeStartupPictures();
  ResetConversionTables();
  std::filesystem::remove_all(root);
}

}  // namespace followers
