// The character's server records, timed marks, the leap and the names.
#include <gtest/gtest.h>

#include <cmath>

#include "base/qm_fieldreader.h"
#include "base/qm_frameclock.h"
#include "loopback/loopback_men.h"
#include "support/global_guard.h"
#include "world/qm_manmanager.h"

namespace {

// The record tests build their text from this one character. Some values change on loading: the
// space in the name becomes a dollar sign, aura level 3 is stored as aura 4, and speed level 30
// becomes a speed of 400.
loopback::ManLook Look() {
  loopback::ManLook m;
  m.id = 5;
  m.x = 300;
  m.y = 200;
  m.dir = 6;
  m.name = "Lin 1";
  m.secondName = "Hall";
  m.school = 3;
  m.org = 7;
  m.party = 9;
  m.face = 130;
  m.figure = 128;
  m.items = {24064, 16020, 33554};
  m.virtue = -150;
  m.hideState = 2;
  m.bodyguard = 4;
  m.auraLevel = 3;
  m.speedLevel = 30;
  return m;
}

// LoadFromRecord takes the text by reference and cuts its own record off the front, so whatever
// follows is left for the next read. The four letters of "rest" stand in for that remainder.
TEST(ManRecords, TheCharacterRecordFillsTheCharacterAndIsTakenOffTheText) {
  test_support::ScopedGlobal clock(qm_NowTime, 5000u);
  Tqm_Man man;
  std::string text = loopback::CharacterRecord(Look()) + "rest";
  ASSERT_EQ(text.size(), Tqm_Man::kRecordSize + 4);
  man.LoadFromRecord(text);
  EXPECT_EQ(text, "rest");
  EXPECT_EQ(man.X, 300);
  EXPECT_EQ(man.Y, 200);
  EXPECT_EQ(man.Dir, 6);
  EXPECT_EQ(man.Name, "Lin$1");  // the space made visible
  EXPECT_EQ(man.SecondName, "Hall");
  EXPECT_EQ(man.SchoolNo, 3);
  EXPECT_EQ(man.OrgId, 7);
  EXPECT_EQ(man.PartyId, 9);
  EXPECT_EQ(man.Face, 130);
  EXPECT_EQ(man.Figure, 128);
  EXPECT_EQ(man.VisibleItems(), (std::array<uint16_t, 3>{24064, 16020, 33554}));
  // Worn counts from 0, so slot 3 is Worn[2]; the three visible items go to slots 1, 3 and 6 in
  // that order.
  EXPECT_EQ(man.Worn[2].ItemId, 16020);
  EXPECT_EQ(man.GoodEvil, -150);
  EXPECT_EQ(man.Qi, 100);
  EXPECT_TRUE(man.Disguised());
  EXPECT_EQ(man.Bodyguard, 4);
  EXPECT_EQ(man.AuraLevel, 4u);
  EXPECT_EQ(man.AuraDuration, 1000000u);
  // Speed level 20 gives 260 and each level above it adds 14, so level 30 gives 260 + 14 * 10 =
  // 400.
  EXPECT_EQ(man.Speed, 260 + 14 * 10);
  EXPECT_EQ(man.Action, 0);
}

// A record cut to 89 bytes throws, and neither side may be half done: the text keeps its bytes and
// the character keeps its place and empty name.
TEST(ManRecords, AShortRecordChangesNothing) {
  Tqm_Man man;
  man.PlaceAt(10, 20, 2);
  std::string text = loopback::CharacterRecord(Look()).substr(0, 89);
  EXPECT_THROW(man.LoadFromRecord(text), TFieldError);
  EXPECT_EQ(text.size(), 89u);
  EXPECT_EQ(man.X, 10);
  EXPECT_EQ(man.Name, "");
  std::string empty;
  EXPECT_THROW(man.LoadAppearance(empty), TFieldError);
}

// A zero bodyguard in the record means no news rather than none, so the 8 set before survives, as
// does the mercenary. The record still moves the character to x 400, but leaves Name alone even
// though the look carries one.
TEST(ManRecords, ZeroKindsKeepFollowersAndTheAppearanceRecordKeepsNames) {
  Tqm_Man man;
  man.SetBodyguard(8);
  man.SetMercenary(3, "guard");
  man.Name = "kept";
  loopback::ManLook look = Look();
  look.bodyguard = 0;
  look.x = 400;
  std::string text = loopback::AppearanceRecord(look);
  ASSERT_EQ(text.size(), Tqm_Man::kAppearanceSize);
  man.LoadAppearance(text);
  EXPECT_TRUE(text.empty());
  EXPECT_EQ(man.Bodyguard, 8);
  EXPECT_EQ(man.MercenaryId, 3u);
  EXPECT_EQ(man.Name, "kept");
  EXPECT_EQ(man.X, 400);
}

// Only the name, map and position come from the arguments here; the direction and the transform
// values are what the loopback builder writes itself. A message of 49 bytes is refused with the
// same exception as the other short records.
TEST(ManRecords, TheOwnRecordOfTheEnterGameMessage) {
  Tqm_Man man;
  man.LoadFromMessage(loopback::OwnManRecord(10001, "demo", 3345, 960, 720));
  EXPECT_EQ(man.Name, "demo");
  EXPECT_EQ(man.MapNo, 3345);
  EXPECT_EQ(man.X, 960);
  EXPECT_EQ(man.Y, 720);
  EXPECT_EQ(man.Dir, 4);
  EXPECT_EQ(man.TransformFlag, 1);
  EXPECT_EQ(man.TransformFigure, 10102);
  EXPECT_THROW(man.LoadFromMessage(std::string(49, '\0')), TFieldError);
}

TEST(ManMarks, LevelsGiveAurasAndOthersOnlyRestamp) {
  test_support::ScopedGlobal clock(qm_NowTime, 700u);
  Tqm_Man man;
  // Level 6 has no aura: it sets the start time to the clock's 700 but leaves level and duration
  // at 0.
  man.SetAuraByLevel(6);
  EXPECT_EQ(man.AuraStart, 700u);
  EXPECT_EQ(man.AuraLevel, 0u);
  EXPECT_EQ(man.AuraDuration, 0u);
  // The mapping is a table, not a formula: levels 1 and 2 share aura 1, while 3, 4 and 5 run
  // backwards to 4, 3 and 2.
  const std::pair<uint8_t, uint32_t> levels[] = {{1, 1}, {2, 1}, {3, 4}, {4, 3}, {5, 2}};
  for (auto [level, aura] : levels) {
    man.SetAuraByLevel(level);
    EXPECT_EQ(man.AuraLevel, aura) << int(level);
    EXPECT_EQ(man.AuraDuration, 1000000u);
  }
}

TEST(ManWorn, VisibleSlotsAndClearing) {
  Tqm_Man man;
  man.SetWornItem(1, 11, 1, 1);
  man.SetWornItem(3, 33, 3, 3);
  man.SetWornItem(6, 66, 6, 6);
  // A slot the figure does not show keeps nothing.
  man.SetWornItem(2, 22, 2, 2);
  // Worn[1] is slot 2, the one just refused.
  EXPECT_EQ(man.Worn[1].ItemId, 0);
  EXPECT_EQ(man.VisibleItems(), (std::array<uint16_t, 3>{11, 33, 66}));
  man.ClearWornItems();
  EXPECT_EQ(man.VisibleItems(), (std::array<uint16_t, 3>{0, 0, 0}));
}

// A leap is driven by Update and the clock like a walk, but under action 4, and ends in action 0
// exactly on the target.
TEST(ManLeap, ArcsUpAndLandsOnTheTarget) {
  test_support::ScopedGlobal clock(qm_NowTime, 1000u);
  Tqm_Man man;
  man.PlaceAt(100, 300, 4);
  man.Leap(100, 300, 300, 300);
  EXPECT_EQ(man.Action, 4);
  EXPECT_EQ(man.Dir, 6);
  EXPECT_GT(man.LeapRiseTime, 0);
  EXPECT_EQ(man.Pose(), 1);
  int32_t highest = 300;
  // The bound of 200 frames at 50 ms gives the leap ten seconds; one that never landed would fail
  // the action check below instead of hanging the test.
  for (int frame = 0; frame < 200 && man.Action == 4; ++frame) {
    qm_NowTime += 50;
    man.Update();
    if (man.Action == 4) {
      // Y grows downward on the screen, so the highest point of the arc is the smallest Y. Landed
      // frames are left out, since they only show the target.
      highest = std::min(highest, man.Y);
      EXPECT_EQ((man.X + man.Y) % 2, 0);
    }
  }
  EXPECT_EQ(man.Action, 0);
  EXPECT_EQ(man.X, 300);
  EXPECT_EQ(man.Y, 300);
  EXPECT_LT(highest, 300);  // the figure rose on the way
}

TEST(ManLeap, NoLeapToTheOwnPlaceAndAZeroRangeLandsAtOnce) {
  test_support::ScopedGlobal clock(qm_NowTime, 1000u);
  Tqm_Man man;
  man.PlaceAt(100, 100, 4);
  // The target is compared with where the character stands, not with the start given in the call:
  // 50,50 to 100,100 is no leap for someone already at 100,100.
  man.Leap(50, 50, 100, 100);
  EXPECT_EQ(man.X, 100);
  EXPECT_EQ(man.Action, 0);
  // Both ends are one point of the ground plane: no division by the range.
  man.Leap(200, 200, 200, 200);
  EXPECT_EQ(man.Action, 0);
  EXPECT_EQ(man.X, 200);
  EXPECT_EQ(man.Y, 200);
  EXPECT_FALSE(std::isnan(man.LeapVX));
}

// Pose follows from Action and Riding at the moment of the call, without an Update in between: 7
// standing, 1 walking, 8 riding in motion, 9 riding at rest.
TEST(ManPose, StandingWalkingAndRiding) {
  test_support::ScopedGlobal clock(qm_NowTime, 1000u);
  Tqm_Man man;
  EXPECT_EQ(man.Pose(), 7);
  man.WalkTo(100, 100);
  EXPECT_EQ(man.Pose(), 1);
  man.Riding = 1;
  EXPECT_EQ(man.Pose(), 8);
  man.StopHere();
  EXPECT_EQ(man.Pose(), 9);
}

// A two-byte character that cannot stay is replaced by two single characters, so byte positions
// hold. The exception is a name ending in a lone lead byte, which comes back empty as a whole.
TEST(ManNames, SanitizeKeepsTheLengthAndMarksBlanks) {
  struct Case {
    std::string in, out;
  };
  // The name with a zero byte needs its length of 3 spelled out, because a string built from a
  // plain literal would end at the zero.
  const Case cases[] = {
      {"", ""},
      {"ab c", "ab$c"},
      {std::string("a\0b", 3), "a!b"},
      {"\xA4\x40", "\xA4\x40"},       // a BIG5 character stays
      {"\xA1\x40x", "!&x"},           // a blank-looking pair
      {"\xFA\xA1", "}="},             // lead 250 is replaced
      {"\x81\x40", "$&"},             // outside the BIG5 code space
      {"ok\xA4", ""},                 // a lead byte without its second byte
      {"\xA4\x40\xA4\x41", "\xA4\x40\xA4\x41"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Tqm_ManManager::SanitizeName(c.in), c.out) << c.in;
  }
}

}  // namespace
