// The walking pet: its place beside the owner, the walk on the frame clock,
// the hunger clock and the trip's length and requests on a fake clock, and
// the lines it says when clicked.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "base/qm_frameclock.h"
#include "graphics/maskpics.h"
#include "graphics/memsur.h"
#include "protocol/qm_msgsender.h"
#include "support/flat_light_masks.h"
#include "support/global_guard.h"
#include "world/mapview_hooks.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_manwalk.h"
#include "world/qm_role.h"
#include "world/rf_pet.h"

namespace pet_test {

class PetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    globals.Keep(RoleHooks, MapViewHooks, PetHooks);
    globals.Set(qm_NowTime, 100000u);
    globals.Set(ManManager, &men);
    globals.Set(qm_Role1, &role);
    globals.Set(qm_MsgSender, &sender);
    MapViewHooks = Tqm_MapViewHooks{};
    PetHooks = TPetHooks{};
    RoleHooks = TRoleHooks{};
    MapViewHooks.SceneKind = [this] { return sceneKind; };
    RoleHooks.Note = [this](const std::string& text, uint8_t colour) { notes.push_back({text, colour}); };
    RoleHooks.TalkLine = [this](const std::string& text, uint8_t colour) { talk.push_back({text, colour}); };
    own = men.CreateOwnMan(500, 1000, 1000);
    role.FCharacterId = 500;
    own->Speed = 260;
  }
  void TearDown() override { globals.Restore(); }

  // The own character with a current pet of the kind, on side 0.
  Trf_Pet& GivePet(uint32_t kind, const std::string& name = "Bao") {
    role.FPetIndex = 1;
    role.FPets[0].Kind = kind;
    role.FPets[0].Name = name;
    role.FPets[0].State = 1;
    own->SetPet(kind, name);
    own->Pet->SetKindOnSide(kind, 0);
    return *own->Pet;
  }
  // The owner's frames (20 ms each) for ms.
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
  std::vector<std::pair<std::string, uint8_t>> notes, talk;
  std::vector<std::string> sent;
  Tqm_MsgSender sender{[this](const std::string& m) {
    sent.push_back(m);
    return static_cast<int32_t>(m.size());
  }};
  test_support::SavedGlobals globals;
};

TEST_F(PetTest, FollowTargetsByTheSceneKindAndTheOwnersFacing) {
  struct Case {
    uint8_t kind, dir;
    int32_t x, y;
  };
  // Offsets (20, 10, 10); halves round toward zero.
  const Case cases[] = {
      {0, 0, 360, 285}, {0, 4, 360, 290}, {0, 1, 380, 310}, {0, 5, 380, 310}, {0, 2, 400, 310},
      {0, 3, 420, 310}, {0, 7, 420, 310}, {1, 0, 340, 285}, {1, 1, 360, 320}, {1, 6, 400, 330},
      {6, 3, 440, 320}, {8, 4, 340, 290}, {2, 0, 400, 300}, {3, 5, 400, 300},
  };
  Trf_Pet& pet = GivePet(52001);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int{c.kind} << " " << int{c.dir});
    sceneKind = c.kind;
    pet.SetKindOnSide(52001, 0);
    own->Dir = c.dir;
    pet.Follow(400, 300);
    EXPECT_EQ(pet.TargetX, c.x);
    EXPECT_EQ(pet.TargetY, c.y);
    EXPECT_EQ(pet.Moving, 1);
  }
  // An odd offset halves toward zero: 3 x 25 / 2 is 37.
  sceneKind = 0;
  pet.SetKindOnSide(52004, 0);  // (15, -25, 40) off the scene grids
  pet.FollowFz = 25;
  own->Dir = 0;
  pet.Follow(400, 300);
  EXPECT_EQ(pet.TargetY, 300 - 37);
}

TEST_F(PetTest, KindsChooseThePictureOffsetsAndBubbleBySideAndScene) {
  struct Case {
    uint32_t kind;
    int side;
    uint8_t scene;
    int32_t picture, fx, fy, fz, bubbleDy;
  };
  const Case cases[] = {
      {52001, 0, 0, 20504, 20, 10, 10, -110},  {52004, 0, 0, 20501, 15, -25, 40, -55},
      {52004, 0, 1, 20501, 15, 5, 25, -55},    {52004, 1, 0, 20501, -15, -75, 40, -55},
      {52009, 1, 1, 20507, -20, -17, 10, -110}, {52009, 1, 8, 20507, -20, -50, 10, -110},
      {52012, 1, 0, 20510, -30, -30, -10, -110}, {52012, 1, 3, 20510, -25, -45, -10, -110},
      {52017, 1, 0, 20516, -20, -58, 10, -110}, {52019, 0, 6, 20518, 30, 20, 25, -78},
      {52019, 1, 0, 20518, 15, -25, 40, -78},   {52011, 0, 0, 20509, 20, 10, 10, -130},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " side " << c.side << " scene " << int{c.scene});
    Trf_Pet pet(own);
    sceneKind = c.scene;
    pet.SetKindOnSide(c.kind, c.side);
    EXPECT_EQ(pet.Picture, c.picture);
    EXPECT_EQ(pet.FollowFx, c.fx);
    EXPECT_EQ(pet.FollowFy, c.fy);
    EXPECT_EQ(pet.FollowFz, c.fz);
    EXPECT_EQ(pet.BubbleDy, c.bubbleDy);
  }
  // An unknown kind is stored and keeps picture, offsets and bubble.
  Trf_Pet pet(own);
  pet.SetKindOnSide(52006, 0);
  pet.SetKindOnSide(52100, 1);
  EXPECT_EQ(pet.Kind, 52100u);
  EXPECT_EQ(pet.Picture, 20505);
  EXPECT_EQ(pet.FollowFx, 25);
  EXPECT_EQ(pet.BubbleDy, -98);
}

TEST_F(PetTest, ThePetFollowsTheOwnCharacterFrameByFrame) {
  Trf_Pet& pet = GivePet(52001);
  EXPECT_EQ(pet.X, 1000);
  EXPECT_EQ(pet.Y, 1000);
  own->WalkTo(1200, 1000);  // facing right: the pet's place is (x, y + 10)
  EXPECT_EQ(pet.TargetX, 1200);
  EXPECT_EQ(pet.TargetY, 1010);
  // Pace 260 + 40 over a leg of 200.25 pixels.
  Run(1000);
  EXPECT_EQ(pet.X, 1149);
  EXPECT_EQ(pet.Y, 1007);
  EXPECT_EQ(pet.Moving, 1);
  Run(1000);
  EXPECT_EQ(pet.X, 1200);
  EXPECT_EQ(pet.Y, 1010);
  EXPECT_EQ(pet.Moving, 0);
  EXPECT_EQ(own->X, 1200);
  // The owner's stop stops the pet where it stands.
  own->WalkTo(1000, 1000);
  Run(400);
  own->StopHere();
  const int32_t x = pet.X, y = pet.Y;
  Run(400);
  EXPECT_EQ(pet.X, x);
  EXPECT_EQ(pet.Y, y);
  EXPECT_EQ(pet.Moving, 0);
  // Freed with its owner's FreePet.
  own->FreePet();
  EXPECT_EQ(own->Pet, nullptr);
  EXPECT_EQ(own->PetKind, 0u);
}

TEST_F(PetTest, TheWalkStopsOnItsTargetAndJumpsFarLegs) {
  struct Case {
    int32_t startX, startY, x, y, targetX, targetY;
    uint32_t elapsed;
    int32_t endX, endY;
    uint8_t moving;
  };
  const Case cases[] = {
      // One pixel short on x and on its target on y: stops on the target.
      {0, 50, 99, 50, 100, 50, 10000, 100, 50, 0},
      // A leg of 3,000 pixels or more to the right or down, or more than
      // 3,000 to the left or up, is jumped at once.
      {0, 0, 0, 0, 3000, 0, 0, 3000, 0, 0},
      {3000, 3000, 3000, 3000, 0, 0, 0, 3000, 3000, 1},
      {3001, 0, 3001, 0, 0, 0, 0, 0, 0, 0},
      // An odd sum steps x on by one.
      {0, 0, 0, 0, 1000, 0, 1010, 152, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.startX << "," << c.startY << " -> " << c.targetX << "," << c.targetY);
    Trf_Pet pet(own);
    pet.X = c.x;
    pet.Y = c.y;
    pet.StartX = c.startX;
    pet.StartY = c.startY;
    pet.TargetX = c.targetX;
    pet.TargetY = c.targetY;
    pet.SegmentTime = qm_NowTime - c.elapsed;
    pet.Moving = 1;
    pet.Tick();
    EXPECT_EQ(pet.X, c.endX);
    EXPECT_EQ(pet.Y, c.endY);
    EXPECT_EQ(pet.Moving, c.moving);
  }
}

TEST_F(PetTest, TheHungerClockLowersSatietyMoodAndTamenessAndWritesItsLines) {
  Trf_Pet& pet = GivePet(52001);
  role.FPets[0].Satiety = 1;
  role.FPets[0].Mood = 30;
  role.FPets[0].Tameness = 5;
  role.FPets[0].Fatigue = 180;
  qm_NowTime += 120000;  // not more than the interval yet
  pet.Tick();
  EXPECT_EQ(role.FPets[0].Satiety, 1);
  EXPECT_TRUE(notes.empty());
  EXPECT_EQ(role.FPets[0].Emotion, 4);  // the emotion follows the mood every frame
  qm_NowTime += 1;
  pet.Tick();
  EXPECT_EQ(role.FPets[0].Satiety, 0);
  EXPECT_EQ(pet.Satiety, 0);
  EXPECT_EQ(role.FPets[0].Mood, 29);
  EXPECT_EQ(role.FPets[0].Tameness, 4);
  using Lines = std::vector<std::pair<std::string, uint8_t>>;
  EXPECT_EQ(notes, (Lines{{"Bao需要喂食......", 0}, {"宠物需要休息........  宠物需要休息........", 0}}));
  EXPECT_EQ(talk, (Lines{{"<Q宝讯息>Bao饿到快生病了!", 10}, {"<Q宝讯息>Bao宠物看起来很累的样子", 14}}));
  EXPECT_EQ(pet.HungerMark, qm_NowTime);

  // Fatigue 200 is 100 per cent: only the line of a pet about to fall ill.
  notes.clear();
  talk.clear();
  role.FPets[0].Satiety = 60;
  role.FPets[0].Fatigue = 200;
  qm_NowTime += 120001;
  pet.Tick();
  EXPECT_EQ(role.FPets[0].Satiety, 58);
  EXPECT_TRUE(notes.empty());
  EXPECT_EQ(talk, (Lines{{"<Q宝讯息>Bao宠物累到快要生病!", 10}}));

  // A resting pet keeps its satiety and says nothing.
  talk.clear();
  pet.Resting = 1;
  qm_NowTime += 120001;
  pet.Tick();
  EXPECT_EQ(role.FPets[0].Satiety, 58);
  EXPECT_TRUE(talk.empty());

  // Another character's pet has no hunger clock.
  Tqm_Man* other = men.Items(men.AddMan(77));
  other->SetPet(52002, "Wu");
  qm_NowTime += 500000;
  other->Pet->Tick();
  EXPECT_EQ(role.FPets[0].Satiety, 58);
}

TEST(PetTrip, DurationByLifeSkillLevelAndSpeed) {
  struct Case {
    int32_t level, speed;
    bool skill;
    uint32_t ms;
  };
  const Case cases[] = {
      {0, 10, true, 252000}, {100, 150, true, 12000}, {5, 11, true, 158000},
      // 2500 / 40 = 62.5 rounds to the even 62.
      {20, 20, true, 64000},
      // Without a trip skill the shortest trip.
      {50, 10, false, 12000},
      // Neither level nor speed: the slowest pace, not a division by zero.
      {0, 0, true, 280000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.level << " " << c.speed);
    EXPECT_EQ(Trf_Pet::TripDuration(c.level, c.speed, c.skill), c.ms);
  }
}

TEST_F(PetTest, TheTripEndsAfterItsDurationAndAsksEveryThreeSeconds) {
  Trf_Pet& pet = GivePet(52001);
  role.FPets[0].LifeSkillExp[2] = 50;  // level 20
  pet.Speed = 5;                       // 2500 / 25 = 100: 102,000 ms
  pet.TripSkill[2] = 1;
  const uint32_t start = qm_NowTime;
  pet.TripTimeSpent = 2000;
  qm_NowTime = start + 100000;
  EXPECT_FALSE(pet.TripOver(start));
  qm_NowTime = start + 100001;
  EXPECT_TRUE(pet.TripOver(start));
  EXPECT_EQ(pet.ReArm, 0);

  // Fixed-length trips end only once allowed, 22,000 ms less the time spent.
  Trf_Pet fixed(own);
  fixed.FixedTripKind = 1;
  fixed.TripTimeSpent = 1000;
  qm_NowTime = start + 50000;
  EXPECT_FALSE(fixed.TripOver(start));
  fixed.FixedTrip = 1;
  qm_NowTime = start + 21000;
  EXPECT_FALSE(fixed.TripOver(start));
  qm_NowTime = start + 21001;
  EXPECT_TRUE(fixed.TripOver(start));

  // Away on a trip that is over: the request every 3,000 ms while it lasts.
  Trf_Pet& away = *own->Pet;
  away.ReArm = 1;
  away.TripTimeSpent = 0;
  away.Away = 1;
  PetHooks.PetTripStart = [start] { return start; };
  Tqm_MemSur screen;
  std::vector<uint32_t> times;
  for (qm_NowTime = start; qm_NowTime <= start + 102000 + 10000; qm_NowTime += 20) {
    const size_t before = sent.size();
    away.Draw(away.X - 400, away.Y - 300, screen);
    if (sent.size() != before) times.push_back(qm_NowTime - start);
  }
  EXPECT_EQ(times, (std::vector<uint32_t>{102020 + 3000, 102020 + 3000 + 20 + 3000, 102020 + 6020 + 20 + 3000}));
  for (const std::string& m : sent) EXPECT_EQ(m, std::string("\x97\x22", 2));

  // Another character's pet never asks.
  sent.clear();
  Tqm_Man* other = men.Items(men.AddMan(77));
  other->SetPet(52002, "Wu");
  other->Pet->Away = 1;
  for (qm_NowTime = start + 200000; qm_NowTime <= start + 300000; qm_NowTime += 1000)
    other->Pet->Draw(other->Pet->X - 400, other->Pet->Y - 300, screen);
  EXPECT_TRUE(sent.empty());
}

// A pet away on the map view walks off only when the own character's finder
// reaches the cell ahead within its longest path of 360 cells. A wall beside
// the pet leaves the straight line one cell long; the way round runs down the
// pet's side and back up a ladder of corridors whose first wall is the row
// given.
TEST_F(PetTest, TheTripsWayRoundAWallIsBoundByTheSharedFindersLongestPath) {
  const struct {
    int32_t firstWall;
    bool walks;
  } cases[] = {{30, true}, {6, false}};
  Tqm_ManWalk walk;
  globals.Set(ManWalk, &walk);
  sceneKind = 0;
  for (const auto& c : cases) {
    MapViewHooks.MapBlocked = [&c](int32_t col, int32_t row) {
      if (col == 20 || col == 21) return row != 38;
      if (col < 22 || row % 2 != 0 || row < c.firstWall || row > 36) return false;
      const int32_t gap = (36 - row) / 2 % 2 == 0 ? 50 : 22;
      return col != gap;
    };
    Trf_Pet pet(own);
    pet.X = 19 * 16 + 8;
    pet.Y = 5 * 16 + 8;
    pet.Dir = 6;  // the cell ahead is (22, 5), beyond the wall
    pet.Away = 1;
    pet.Tick();
    EXPECT_EQ(pet.Moving, c.walks ? 1 : 0) << c.firstWall;
    EXPECT_EQ(pet.Gone, 0);
    if (c.walks) {
      EXPECT_EQ(pet.TargetX, pet.X + 40);
    }
  }
}

TEST_F(PetTest, TheReturningPetAppearsBesideItsOwnerAndWalksBack) {
  Trf_Pet& pet = GivePet(52001);
  pet.Away = 1;
  pet.Gone = 1;
  pet.Away = 0;
  pet.Returning = 1;
  pet.GoodReturn = 1;
  Tqm_MemSur screen;
  own->Dir = 4;
  pet.Draw(600, 700, screen);
  EXPECT_EQ(pet.Returning, 0);
  EXPECT_EQ(pet.Gone, 0);
  EXPECT_EQ(pet.ReturnFace, 1);
  EXPECT_EQ(pet.ReturnFaceTime, qm_NowTime);
  EXPECT_EQ(pet.StartX, 1250);
  EXPECT_EQ(pet.StartY, 1250);
  EXPECT_EQ(pet.TargetX, 1000 - 40);
  EXPECT_EQ(pet.TargetY, 1000 - 10);
}

TEST_F(PetTest, ClickLinesFollowHealthSatietyEmotionAndKind) {
  Trf_Pet& pet = GivePet(52001);
  struct Case {
    uint8_t sick, satiety, emotion;
    int column;
    const char* line;
  };
  const Case cases[] = {
      {1, 10, 2, 0, "我病了！我觉得好难过喔！"},     {0, 49, 2, 2, "咕噜~~咕噜~~Q宝饿饿…."},
      {0, 50, 2, 4, "主人！我好喜欢你！"},           {0, 90, 3, 1, "不要摸我！我会咬人！"},
      {0, 90, 4, 6, "!@#$%^&*"},                     {0, 90, 0, 3, "好困喔"},
      {0, 90, 9, 0, "我是最Q的Q宝，要多多爱护我喔！"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    role.FPets[0].Sick = c.sick;
    role.FPets[0].Satiety = c.satiety;
    role.FPets[0].Emotion = c.emotion;
    EXPECT_EQ(pet.PickClickText(c.column), c.line);
  }
  struct Other {
    uint32_t kind;
    const char* line;
  };
  const Other others[] = {{52001, "？？？"}, {52003, "汪！汪！汪！"}, {52007, "嘶～嘶～嘶～"},
                          {52011, "呼～呼～呼"}, {52019, "沙..沙..沙..."}, {52009, "？？？"}};
  Tqm_Man* other = men.Items(men.AddMan(77));
  other->SetPet(52001, "Wu");
  for (const Other& o : others) {
    SCOPED_TRACE(o.kind);
    other->Pet->Kind = o.kind;
    EXPECT_EQ(other->Pet->PickClickText(5), o.line);
  }
  // A click shows a line in a bubble for 2,000 ms.
  pet.Click();
  EXPECT_EQ(pet.Talking, 1);
  EXPECT_FALSE(pet.TalkText.empty());
  qm_NowTime += 2001;
  pet.Tick();
  EXPECT_EQ(pet.Talking, 0);
  EXPECT_TRUE(pet.TalkText.empty());
}

TEST_F(PetTest, TheRolesPetSettersReachTheWalkingPet) {
  Trf_Pet& pet = GivePet(52001);
  role.SetPetSatiety(77);
  role.SetPetName("ABCDEFGHIJKL");
  role.SetPetLifeSkillExp(6, 900);
  EXPECT_EQ(pet.Satiety, 77);
  EXPECT_EQ(role.FPets[0].Name, "ABCDEFGHIJ");
  EXPECT_EQ(pet.Name, "ABCDEFGHIJKL");
  EXPECT_EQ(pet.LifeSkillExp[5], 900u);
  role.SetPetKind(52006);
  EXPECT_EQ(pet.Picture, 20505);
  // Without a current pet nothing changes.
  role.FPetIndex = 0;
  role.SetPetSatiety(5);
  EXPECT_EQ(pet.Satiety, 77);
  EXPECT_EQ(role.GetPetSatiety(), 0);
}

// The night glow of a pet that has grown (picture 20507, growth stage 1 at
// night) is the part of its drawing a plain surface shows: it goes with the
// body, which a pet of a character seated in a cart or ferry, or of another
// character held out of sight after it appeared, does not show. Such a pet
// takes no click either.
TEST_F(PetTest, APetIsNotShownNorClickedWhileItsOwnerIsSeatedOrHeldOutOfSight) {
  const test_support::FlatLightMasks masks;
  PetHooks.Period = [] { return uint8_t{0}; };
  MapViewHooks.MapNumber = [this] { return own->MapNo; };
  Trf_Pet& pet = GivePet(52009);
  role.FPets[0].Growth = 10000;
  Tqm_Man* other = men.Items(men.AddMan(77));
  other->X = other->Y = 1000;
  other->SetPet(52009, "Wu");
  // The glow stands 20 pixels over the pet's screen point (400, 300).
  const auto glows = [](Trf_Pet& p) {
    Tqm_PlainPic screen(800, 600);
    std::fill_n(screen.Pixels, 800 * 600, uint16_t{0});
    p.Draw(600, 700, screen);
    return screen.Pixel(400, 280) != 0;
  };
  struct Case {
    const char* what;
    uint16_t cart;
    uint8_t hold;
    uint32_t heldFor;
    bool ownShown, otherShown;
  };
  const Case cases[] = {
      {"on foot", 0, 0, 0, true, true},
      {"seated in a cart", 9, 0, 0, false, true},
      {"the other held out of sight", 0, 1, 1999, true, false},
      {"the other's hold over", 0, 1, 2000, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    role.FCarriageId = c.cart;
    other->AppearHold = c.hold;
    other->AppearTime = qm_NowTime - c.heldFor;
    own->AppearHold = 1;  // the own character is never held
    own->AppearTime = qm_NowTime;
    EXPECT_EQ(glows(pet), c.ownShown);
    EXPECT_EQ(glows(*other->Pet), c.otherShown);
    pet.Talking = 0;
    pet.TalkText.clear();
    pet.Select();
    EXPECT_EQ(pet.Talking, c.cart == 0 ? 1 : 0);
  }
}

}  // namespace pet_test
