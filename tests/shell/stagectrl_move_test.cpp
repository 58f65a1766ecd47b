// The stage controller's walk throttle and its request forwarders.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "base/qm_bytes.h"
#include "base/qm_frameclock.h"
#include "graphics/qm_editor.h"
#include "protocol/qm_msgsender.h"
#include "shell/qm_stagectrl.h"
#include "support/global_guard.h"
#include "world/qm_manmanager.h"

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

}  // namespace
