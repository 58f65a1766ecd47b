// The stage controller's walk throttle, its request forwarders and the
// checkpoint race's walk.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "base/qm_bytes.h"
#include "base/qm_frameclock.h"
#include "graphics/qm_editor.h"
#include "protocol/qm_msgsender.h"
#include "protocol/requests/move.h"
#include "shell/qm_stagectrl.h"
#include "support/global_guard.h"
#include "support/hex.h"
#include "ui/qm_noteform.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace {

class StageMoveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qm_NowTime = 100000;
    sender.MarkTime = qm_NowTime;
    globals.Set(ManManager, &manager);
    manager.OwnMan = &own;
    globals.Set(qm_StageCtrl, &stage);
    own.X = 100;
    own.Y = 200;
    sender.ResetReportedPosition();
  }
  void TearDown() override { globals.Restore(); }
  // The walk requests sent: (from x, from y, to x, to y).
  std::vector<std::array<uint16_t, 4>> Walks() const {
    std::vector<std::array<uint16_t, 4>> out;
    for (const std::string& m : sent) {
      if (m[0] != 0x06) continue;
      out.push_back({WordAt(m, 2), WordAt(m, 4), WordAt(m, 6), WordAt(m, 8)});
    }
    return out;
  }

  // Advances the frame clock.
  struct FrameClock {
    void Advance(uint32_t ms) { qm_NowTime += ms; }
  } clock;
  std::vector<std::string> sent;
  Tqm_MsgSender sender{[this](const std::string& m) {
    sent.push_back(m);
    return static_cast<int32_t>(m.size());
  }};
  Tqm_StageCtrl stage{&sender};
  Tqm_ManManager manager;
  Tqm_Man own;
  test_support::SavedGlobals globals;
};

using Walk = std::array<uint16_t, 4>;

TEST_F(StageMoveTest, SecondRequestWithin600MsIsHeldForTheTick) {
  stage.RequestMove(20, 10);
  ASSERT_EQ(Walks(), (std::vector<Walk>{{100, 200, 10, 20}}));
  clock.Advance(100);
  stage.RequestMove(21, 11);
  stage.RequestMove(22, 12);  // only the newest target is kept
  EXPECT_EQ(Walks().size(), 1u);
  own.X = 104;
  own.Y = 203;
  for (int t = 0; t < 25; ++t) {  // 500 ms of 20 ms ticks: still held
    clock.Advance(20);
    stage.MoveTick();
  }
  EXPECT_EQ(Walks().size(), 1u);
  clock.Advance(20);  // 620 ms since the first: leaves, from the own position now
  stage.MoveTick();
  EXPECT_EQ(Walks(), (std::vector<Walk>{{100, 200, 10, 20}, {104, 203, 12, 22}}));
  EXPECT_EQ(stage.MovePending, 0);
  clock.Advance(20);
  stage.MoveTick();
  EXPECT_EQ(Walks().size(), 2u);
}

TEST_F(StageMoveTest, LateRequestStartsFromTheHeldTarget) {
  stage.RequestMove(20, 10);
  clock.Advance(100);
  stage.RequestMove(30, 40);  // held
  clock.Advance(600);         // 700 ms since the first, no tick ran
  stage.RequestMove(50, 60);
  // The held target (y 30, x 40) is the start, in x, y order like the target.
  EXPECT_EQ(Walks(), (std::vector<Walk>{{100, 200, 10, 20}, {40, 30, 60, 50}}));
  EXPECT_EQ(stage.HeldMove[0], -1);
}

TEST_F(StageMoveTest, CancelledMoveIsNotSent) {
  stage.RequestMove(20, 10);
  clock.Advance(100);
  stage.RequestMove(30, 40);
  stage.CancelPendingMove();
  clock.Advance(1000);
  stage.MoveTick();
  EXPECT_EQ(Walks().size(), 1u);
}

TEST_F(StageMoveTest, PositionReportCancelsTheHeldMove) {
  stage.RequestMove(20, 10);
  clock.Advance(100);
  stage.RequestMove(30, 40);
  stage.SendPosition(7, 8, 1);
  clock.Advance(1000);
  stage.MoveTick();
  EXPECT_EQ(Walks().size(), 1u);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1].substr(0, 2), std::string("\x07\x01", 2));
}

TEST_F(StageMoveTest, Forwarders) {
  Tqm_Editor line;
  line.Attached = {std::string("\x01\x02\x03\x04\x05", 5)};
  sender.ChatLine = &line;
  const std::array<int32_t, 2> ids{0x0102, 7};
  stage.SendNearbyChat(0, ids, "hi");
  stage.SendNearbyChat(2, ids, "");
  stage.SendChatKind13("a");
  stage.SendServiceChat("b");
  stage.SendIdList(3, ids);
  stage.SendSecondName("c");
  stage.SendMark(1, 2, 4, 3);
  ASSERT_EQ(sent.size(), 7u);
  EXPECT_EQ(sent[0], std::string("\x04\x00\x01\x01\x02\x03\x04\x05hi", 10));
  EXPECT_EQ(sent[1], std::string("\x04\x02\x02\x01\x00\x00\x07\x00\x00\x00\x01\x01\x02\x03\x04\x05", 16));
  EXPECT_EQ(sent[2], std::string("\x02\x0D\x01\x01\x02\x03\x04\x05" "a", 9));
  EXPECT_EQ(sent[3], "\xC7\x04" "b");
  EXPECT_EQ(sent[4], std::string("\x6D\x03\x02\x01\x00\x00\x07\x00\x00\x00", 10));
  EXPECT_EQ(sent[5], "\x13" "c");
  EXPECT_EQ(sent[6].substr(5), std::string("\x01\x00\x02\x00\x03\x00\x04", 7));
  EXPECT_THROW(stage.SendNearbyChat(3, ids, ""), std::out_of_range);
  EXPECT_EQ(sent.size(), 7u);
}

// The checkpoint race of map 6457: a walk into the box of the next point of
// the own role's route reports it, and the end point ends the route.
class RaceWalkTest : public StageMoveTest {
 protected:
  void SetUp() override {
    StageMoveTest::SetUp();
    globals.Set(qm_Role1, &role);
    globals.Set(qm_NoteForm, &notes);
    own.MapNo = kCheckpointMap;
  }

  std::vector<std::string> Sent() const {
    std::vector<std::string> out;
    for (const std::string& m : sent) out.push_back(test_support::Hex(m));
    return out;
  }

  Tqm_Role role;
  Tqm_NoteForm notes;
};

TEST_F(RaceWalkTest, WalkIntoTheNextPointReportsItOrEndsTheRoute) {
  // The race walk of every case: from the held start (0x0100, 0x0200) to (0x0300, 0x0400).
  const std::string walk = "9B 2D 00 01 00 02 00 03 00 04";
  struct Case {
    const char* name;
    uint8_t route, next, onRoute;
    int32_t x, y;  // where the own character stands
    std::vector<std::string> sent;
    uint8_t nextAfter, onRouteAfter;
    const char* note;  // nullptr: no line
  } cases[] = {
      // Route 1's first checkpoint (7392, 2352); its box reaches 80 left, 182 right, 60 up, 128 down.
      {"checkpoint, its lower left corner", 1, 1, 1, 7312, 2480,
       {walk, "9B 2D 90 1C B0 09 00 03 00 04", "9B 2C 01 00"}, 2, 1, "请前往下一点"},
      {"checkpoint, its upper right corner without the flag", 1, 1, 0, 7574, 2292,
       {walk, "9B 2D 96 1D F4 08 00 03 00 04", "9B 2C 01 00"}, 2, 0, "请前往下一点"},
      {"one pixel right of the checkpoint's box", 1, 1, 1, 7575, 2352, {walk}, 1, 1, nullptr},
      {"one pixel below the checkpoint's box", 1, 1, 1, 7392, 2481, {walk}, 1, 1, nullptr},
      // Routes 3 and 4 share their second point (6192, 4704).
      {"second checkpoint of route 4", 4, 2, 1, 6112, 4644,
       {walk, "9B 2D E0 17 24 12 00 03 00 04", "9B 2C 02 00"}, 3, 1, "请前往下一点"},
      // Route 1's point 75 is its end point (7104, 2448); its box reaches 242 right, 155 down.
      {"end point on the way", 1, 75, 1, 7346, 2603,
       {walk, "9B 2D B2 1C 2B 0A 00 03 00 04", "9B 2B"}, 75, 0, "已到达终点"},
      {"end point without the flag", 1, 75, 0, 7104, 2448, {walk}, 75, 0, nullptr},
      {"end point, one pixel right of its box", 1, 75, 1, 7347, 2448, {walk}, 75, 1, nullptr},
      {"no route chosen", 0, 1, 1, 7392, 2352, {walk}, 1, 1, nullptr},
      {"past the last point", 1, 76, 1, 7104, 2448, {walk}, 76, 1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sent.clear();
    notes.Notices.clear();
    sender.ResetReportedPosition();
    stage.HeldMove = {0x0200, 0x0100, 0x0200, 0x0100};
    stage.MovePending = 1;
    stage.LastMoveSent = 0;
    role.RaceRoute = c.route;
    role.RaceNextPoint = c.next;
    role.RaceOnRoute = c.onRoute;
    own.X = c.x;
    own.Y = c.y;
    qm_NowTime += 1000;
    stage.RequestMove(0x0400, 0x0300);
    EXPECT_EQ(Sent(), c.sent);
    EXPECT_EQ(role.RaceNextPoint, c.nextAfter);
    EXPECT_EQ(role.RaceOnRoute, c.onRouteAfter);
    if (c.note) {
      ASSERT_EQ(notes.Notices.size(), 1u);
      EXPECT_EQ(notes.Notices[0].text, c.note);
      EXPECT_EQ(notes.Notices[0].colour, 0);
    } else {
      EXPECT_TRUE(notes.Notices.empty());
    }
  }
}

TEST_F(RaceWalkTest, OffTheRaceMapTheRouteIsNotLookedAt) {
  own.MapNo = 1000;
  role.RaceRoute = 1;
  role.RaceNextPoint = 1;
  role.RaceOnRoute = 1;
  own.X = 7392;
  own.Y = 2352;
  stage.RequestMove(0x0400, 0x0300);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0][0], 0x06);
  EXPECT_EQ(role.RaceNextPoint, 1);
  EXPECT_TRUE(notes.Notices.empty());
}

}  // namespace
