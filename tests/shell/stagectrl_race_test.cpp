// The checkpoint race of map 6457: a walk into the box of the next point of
// the own role's route reports it, and the end point ends the route.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/qm_frameclock.h"
#include "protocol/qm_msgsender.h"
#include "protocol/requests/move.h"
#include "shell/qm_stagectrl.h"
#include "support/global_guard.h"
#include "support/hex.h"
#include "ui/qm_noteform.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace {

class RaceWalkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qm_NowTime = 100000;
    sender.MarkTime = qm_NowTime;
    globals.Set(ManManager, &manager);
    manager.OwnMan = &own;
    globals.Set(qm_Role1, &role);
    globals.Set(qm_NoteForm, &notes);
    globals.Set(qm_StageCtrl, &stage);
    own.MapNo = kCheckpointMap;
    sender.ResetReportedPosition();
  }
  void TearDown() override { globals.Restore(); }

  std::vector<std::string> Sent() const {
    std::vector<std::string> out;
    for (const std::string& m : sent) out.push_back(test_support::Hex(m));
    return out;
  }

  std::vector<std::string> sent;
  Tqm_MsgSender sender{[this](const std::string& m) {
    sent.push_back(m);
    return static_cast<int32_t>(m.size());
  }};
  Tqm_StageCtrl stage{&sender};
  Tqm_ManManager manager;
  Tqm_Man own;
  Tqm_Role role;
  Tqm_NoteForm notes;
  test_support::SavedGlobals globals;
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
