// The send side of the connection: queues, pacing, whole-queue mode.
// Without a connected socket every framed message stays in Output, so the
// tests read Output back block by block.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "base/qm_frameclock.h"
#include "battle/qo_fight.h"
#include "protocol/qm_comm.h"
#include "protocol/qm_frame.h"
#include "support/global_guard.h"
#include "world/qm_manmanager.h"

// Kept apart from the other tests compiled in the same unit.
namespace comm_send_test {

namespace {

// Takes ints so that codes above 0x7F can be written plainly; the cast keeps the low eight bits,
// and zero bytes stay part of the string.
std::string Bytes(std::initializer_list<int> v) {
  std::string s;
  for (int b : v) s.push_back(static_cast<char>(b));
  return s;
}

// Decodes the blocks in a byte string (markers of place 0,0).
std::vector<std::string> Blocks(const std::string& out) {
  // Each block is a two-byte length, low byte first, followed by that many scrambled bytes. A
  // decoded message is put back together as its code byte plus payload, the form Send was given,
  // so results compare directly with the queued strings.
  std::vector<std::string> messages;
  size_t pos = 0;
  while (out.size() - pos >= 2) {
    // The casts to uint8_t stop a length byte of 0x80 or more from being sign-extended into a
    // wrong size.
    size_t n = static_cast<uint8_t>(out[pos]) | (static_cast<uint8_t>(out[pos + 1]) << 8);
    EXPECT_LE(pos + 2 + n, out.size());
    std::string block = out.substr(pos + 2, n);
    pos += 2 + n;
    qm_frame::Unscramble(block);
    auto m = qm_frame::ReadClientFrame(block, {0, 0});
    EXPECT_TRUE(m.has_value());
    if (m) messages.push_back(std::string(1, static_cast<char>(m->code)) + m->payload);
  }
  // A stray trailing byte would end the loop unnoticed, so the whole string has to be used up.
  EXPECT_EQ(pos, out.size());
  return messages;
}

TEST(CommSend, QueuesByCode) {
  Tqm_Commute c;
  // Send returns the length of the message in bytes, not of a queue: {5, 9} gives 2 although it is
  // the third message.
  EXPECT_EQ(c.Send(Bytes({3, 1, 2})), 3);
  EXPECT_EQ(c.Send(Bytes({1})), 1);
  EXPECT_EQ(c.Send(Bytes({5, 9})), 2);
  EXPECT_EQ(c.Send(Bytes({2})), 1);
  EXPECT_EQ(c.Send(Bytes({4})), 1);
  EXPECT_EQ(c.PriorityQueue.size(), 3u);
  EXPECT_EQ(c.NormalQueue.size(), 2u);
  // An empty message has no code to choose a queue by; the throw comes before either queue
  // changes, so the total below is still 5.
  EXPECT_THROW(c.Send(""), std::out_of_range);
  EXPECT_EQ(c.PriorityQueue.size() + c.NormalQueue.size(), 5u);
}

TEST(CommSend, OnePriorityMessagePerTickBeforeTheNormalQueue) {
  qm_NowTime = 100000;
  Tqm_Commute c;
  c.Send(Bytes({0x40, 1}));
  c.Send(Bytes({3, 1}));
  c.Send(Bytes({4, 2}));
  c.FlushSendQueue();
  // One flush sends at most one priority message and then one normal one. Message 3 overtakes the
  // earlier 0x40, while 4 waits for the next flush.
  EXPECT_EQ(Blocks(c.Output), (std::vector<std::string>{Bytes({3, 1}), Bytes({0x40, 1})}));
  c.Output.clear();
  qm_NowTime += 20;
  c.FlushSendQueue();
  EXPECT_EQ(Blocks(c.Output), (std::vector<std::string>{Bytes({4, 2})}));
  EXPECT_TRUE(c.PriorityQueue.empty());
}

TEST(CommSend, CostTable) {
  struct Case {
    std::string message;
    uint32_t cost;
  };
  // Codes up to 0xC8 cost 180 and those from 0xC9 cost 60, apart from the free ones listed. 0x15
  // is free only when its second byte is 0x37; the same byte after 0x01, or a missing second byte,
  // costs the full 180.
  const Case cases[] = {
      {Bytes({0x40}), 180},       {Bytes({0xC8}), 180}, {Bytes({0xC9}), 60},  {Bytes({0xFF}), 60},
      {Bytes({0x07}), 0},         {Bytes({0x1A}), 0},   {Bytes({0x24}), 0},   {Bytes({0x2E}), 0},
      {Bytes({0x2F}), 0},         {Bytes({0x72}), 0},   {Bytes({0x15, 0x37}), 0},
      {Bytes({0x15, 0x38}), 180}, {Bytes({0x15}), 180}, {Bytes({0x01, 0x37}), 180},
  };
  for (const Case& k : cases) {
    qm_NowTime = 50000;
    // A fresh connection for each case, so the debt read afterwards is the cost of this one
    // message.
    Tqm_Commute c;
    c.Send(k.message);
    c.FlushSendQueue();
    EXPECT_TRUE(c.NormalQueue.empty());
    EXPECT_EQ(c.SendDebt, k.cost) << "code " << static_cast<int>(static_cast<uint8_t>(k.message[0]));
    EXPECT_EQ(c.LastSendTime, 50000u);
  }
}

TEST(CommSend, BurstThenOnePerCostInterval) {
  qm_NowTime = 100000;
  Tqm_Commute c;
  for (int i = 0; i < 10; ++i) c.Send(Bytes({0x40, i}));
  std::vector<uint64_t> leaving;
  for (uint64_t t = 0; t <= 1200; t += 20) {
    qm_NowTime = static_cast<uint32_t>(100000 + t);
    size_t before = c.NormalQueue.size();
    c.FlushSendQueue();
    ASSERT_LE(before - c.NormalQueue.size(), 1u);
    if (c.NormalQueue.size() < before) leaving.push_back(t);
  }
  // Each send adds 180 and each elapsed millisecond takes 1 off. The sixth send, at 100, leaves a
  // debt of 980. At 240 it is still 840 and the message waits; at 260 it is 820, the message goes
  // and the debt becomes 1000. From then on one leaves every 180 ms.
  EXPECT_EQ(leaving, (std::vector<uint64_t>{0, 20, 40, 60, 80, 100, 260, 440, 620, 800}));
  EXPECT_EQ(Blocks(c.Output).size(), 10u);
}

TEST(CommSend, ZeroCostMessagesPassTheBudget) {
  qm_NowTime = 100000;
  Tqm_Commute c;
  for (int i = 0; i < 6; ++i) {
    c.Send(Bytes({0x40}));
    c.FlushSendQueue();
    qm_NowTime += 20;
  }
  // Six sends at 180 less five gaps of 20 ms: 1080 - 100 = 980.
  EXPECT_EQ(c.SendDebt, 980u);
  c.Send(Bytes({0x40}));
  c.FlushSendQueue();
  EXPECT_EQ(c.NormalQueue.size(), 1u);  // a paced message waits
  // Removes the waiting message so that the free one stands at the front of the queue.
  c.NormalQueue.clear();
  c.Send(Bytes({0x15, 0x37}));
  c.FlushSendQueue();
  EXPECT_TRUE(c.NormalQueue.empty());
  // A free message adds nothing, but the 20 ms since the last send still come off: 980 - 20.
  EXPECT_EQ(c.SendDebt, 960u);
}

TEST(CommSend, ClockWrapDoesNotBlockTheQueue) {
  qm_NowTime = 10;
  Tqm_Commute c;
  // 16 ms before the 32-bit clock wraps to 0. The unsigned difference to 10 is 26; a plain "now is
  // earlier" comparison would go wrong here.
  c.LastSendTime = 0xFFFFFFF0u;
  c.SendDebt = 500;
  c.Send(Bytes({0x40}));
  c.FlushSendQueue();  // 26 ms after the last send, across the wrap
  EXPECT_TRUE(c.NormalQueue.empty());
  EXPECT_EQ(c.SendDebt, 500u - 26u + 180u);
  EXPECT_EQ(c.LastSendTime, 10u);
}

// Parameter true puts a battle in place, false an own character aboard ship; either one alone
// switches pacing off.
struct WholeQueue : testing::TestWithParam<bool> {
  void SetUp() override {
    if (GetParam()) {
      globals.Set(QoFight, &fight);
    } else {
      man.AboardShip = 1;
      manager.OwnMan = &man;
      globals.Set(ManManager, &manager);
    }
  }
  // Runs while the fixture's members still exist, so the globals stop pointing at them before they
  // are destroyed.
  void TearDown() override { globals.Restore(); }
  test_support::SavedGlobals globals;
  TQo_Fight fight;
  Tqm_Man man;
  Tqm_ManManager manager;
};

TEST_P(WholeQueue, EveryQueuedMessageLeavesAtOnce) {
  qm_NowTime = 100000;
  Tqm_Commute c;
  c.SendDebt = 5000;  // far over budget
  c.LastSendTime = 99990;
  std::vector<std::string> sent;
  for (int i = 0; i < 30; ++i) {
    sent.push_back(Bytes({0x40, i}));
    c.Send(sent.back());
  }
  c.FlushSendQueue();
  EXPECT_TRUE(c.NormalQueue.empty());
  EXPECT_EQ(Blocks(c.Output), sent);
  // Whole-queue mode leaves the pacing state alone: the debt is neither raised nor lowered, and
  // the last send time stays 99990.
  EXPECT_EQ(c.SendDebt, 5000u);
  EXPECT_EQ(c.LastSendTime, 99990u);
}

INSTANTIATE_TEST_SUITE_P(BattleOrShip, WholeQueue, testing::Values(true, false));

TEST(CommSend, OwnCharacterAshoreIsPaced) {
  qm_NowTime = 100000;
  Tqm_Man man;
  Tqm_ManManager manager;
  // An own character exists but AboardShip is not set, so one of the three messages leaves and two
  // wait.
  manager.OwnMan = &man;
  ManManager = &manager;
  Tqm_Commute c;
  for (int i = 0; i < 3; ++i) c.Send(Bytes({0x40}));
  c.FlushSendQueue();
  EXPECT_EQ(c.NormalQueue.size(), 2u);
  ManManager = nullptr;
}

TEST(CommSend, FramesUseTheSessionPlaceWhenTheyLeaveTheQueue) {
  qm_NowTime = 100000;
  Tqm_Commute c;
  c.Send(Bytes({0x40, 7}));
  // The place changes after Send and before the flush; the frame must carry the new one, so it is
  // built on leaving the queue.
  c.SessionRow = 4;
  c.SessionColumn = 44;
  c.FlushSendQueue();
  std::string block = c.Output.substr(2);
  qm_frame::Unscramble(block);
  EXPECT_TRUE(qm_frame::ReadClientFrame(block, {4, 44}).has_value());
}

TEST(CommSend, NotConnected) {
  Tqm_Commute c;
  EXPECT_EQ(c.GetRemoteAddress(), "");
  c.Output = "abc";
  // Unsent bytes stay in Output for a later try, whereas FlushOutput below empties it even without
  // a connection.
  c.SendPending();  // a closed socket accepts nothing
  EXPECT_EQ(c.Output, "abc");
  c.FlushOutput();
  EXPECT_TRUE(c.Output.empty());
  c.Send(Bytes({0x40}));
  c.Disconnect();  // not connected: nothing is framed
  EXPECT_EQ(c.NormalQueue.size(), 1u);
}

}  // namespace

}  // namespace comm_send_test
