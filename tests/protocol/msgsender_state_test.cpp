// Builders that read or change state: the serial, walking and its
// checkpoint route, the 30-minute mark, and the requests held back or
// followed by a log line.
#include <array>
#include <set>

#include "base/qm_frameclock.h"
#include "msgsender_fixture.h"
#include "protocol/qm_msgsender.h"
#include "protocol/requests/combat.h"
#include "protocol/requests/group.h"
#include "protocol/requests/home.h"
#include "protocol/requests/move.h"
#include "protocol/requests/sea.h"
#include "protocol/requests/skill.h"
#include "protocol/requests/table.h"
#include "protocol/requests/trade.h"
#include "protocol/requests/travel.h"
#include "support/players.h"

TEST_F(MsgSenderTest, SerialsStrictlyIncreaseBySmallSteps) {
  int32_t last = sender.Serial;
  std::set<int32_t> steps;
  for (int i = 0; i < 1000; ++i) {
    const int32_t next = sender.NextSerial();
    ASSERT_GE(next - last, 1);
    ASSERT_LE(next - last, 5);
    steps.insert(next - last);
    last = next;
  }
  EXPECT_EQ(steps.size(), 5u);
}

TEST_F(MsgSenderTest, WalkCarriesTheDistanceSinceThePreviousWalk) {
  sender.ResetReportedPosition();
  own.X = 100;
  own.Y = 200;
  SendWalk(sender, 1, 2, 10, 20);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Hex(sent[0]), "06 01 00 02 00 0A 00 14 00 00 00");  // first after a scene change
  own.X = 103;
  own.Y = 204;
  SendWalk(sender, 1, 2, 11, 20);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(Hex(sent[1]), "06 01 00 02 00 0B 00 14 00 05 00");
  // The same target again: nothing.
  SendWalk(sender, 5, 5, 11, 20);
  EXPECT_EQ(sent.size(), 2u);
  // A jump whose squares overflow 32 bits is reported as 20000.
  own.X = 103 + 50000;
  SendWalk(sender, 1, 2, 12, 20);
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[2].substr(9, 2), PackWord(20000));
}

TEST_F(MsgSenderTest, EveryFourthWalkEndsWithTheMarkByte) {
  for (uint16_t i = 1; i <= 8; ++i) SendWalk(sender, 0, 0, i, 0);
  ASSERT_EQ(sent.size(), 8u);
  for (size_t i = 0; i < sent.size(); ++i) {
    SCOPED_TRACE(i);
    if (i == 3 || i == 7) {
      ASSERT_EQ(sent[i].size(), 12u);
      EXPECT_EQ(sent[i].back(), '\x02');
    } else {
      EXPECT_EQ(sent[i].size(), 11u);
    }
  }
}

TEST_F(MsgSenderTest, PositionReportAndPendingMove) {
  stage.HeldMove = {5, 6, 5, 6};
  stage.MovePending = 1;
  SendPosition(sender, 30, 40, 2);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Hex(sent[0]), "07 01 1E 00 28 00 02");
  EXPECT_EQ(stage.MovePending, 0);
  EXPECT_EQ(stage.HeldMove[0], -1);
  // The last announced position again: nothing, and the pending move stays.
  stage.MovePending = 1;
  SendPosition(sender, 30, 40, 3);
  EXPECT_EQ(sent.size(), 1u);
  EXPECT_EQ(stage.MovePending, 1);
  // After a finished scene change the same position is sent again.
  sender.ResetReportedPosition();
  SendPosition(sender, 30, 40, 3);
  EXPECT_EQ(sent.size(), 2u);
}

TEST_F(MsgSenderTest, CheckpointMapSendsTheRaceWalkInsteadOfTheWalk) {
  own.MapNo = kCheckpointMap;
  own.X = 7000;
  own.Y = 2000;
  SendWalk(sender, 1, 2, 3, 4);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Hex(sent[0]), "9B 2D 01 00 02 00 03 00 04 00");
}

TEST_F(MsgSenderTest, MarkRequestCarriesTheThirtyMinuteMarkOnce) {
  qm_NowTime = 1000;
  Tqm_MsgSender fresh([this](const std::string& m) {
    sent.push_back(m);
    return static_cast<int32_t>(m.size());
  });
  SendMark(fresh, 1, 2, 3, 4);
  qm_NowTime += 1800000;
  SendMark(fresh, 1, 2, 3, 4);  // exactly 30 minutes: not above
  qm_NowTime += 1;
  SendMark(fresh, 1, 2, 3, 4);
  qm_NowTime += 1000;
  SendMark(fresh, 1, 2, 3, 4);
  ASSERT_EQ(sent.size(), 4u);
  EXPECT_EQ(sent[0].size(), 12u);
  EXPECT_EQ(sent[1].size(), 12u);
  ASSERT_EQ(sent[2].size(), 13u);
  EXPECT_EQ(sent[2].back(), '\x01');
  EXPECT_EQ(sent[3].size(), 12u);
  EXPECT_EQ(sent[0].substr(5), B({1, 0, 2, 0, 3, 0, 4}));
}

TEST_F(MsgSenderTest, FightRequestsOfReservedIdsNeedFlag4Six) {
  auto fight = [&](uint8_t flag4) { SendFightRequest(sender, 5, 1, 1, 0, 3, 0, flag4, 1, 2, 0, 0); };
  own.Id = 200;
  fight(0);
  EXPECT_TRUE(sent.empty());
  fight(6);
  EXPECT_EQ(sent.size(), 1u);
  for (int32_t id : {70, 401}) {
    own.Id = id;
    fight(0);
  }
  EXPECT_EQ(sent.size(), 3u);
}

TEST_F(MsgSenderTest, TradeInvitationsOfReservedIdsAreHeldBack) {
  for (int32_t id : {100, 361, 71, 350, 400}) {
    own.Id = id;
    SendTradeInvite(sender, 9);
  }
  EXPECT_TRUE(sent.empty());
  for (int32_t id : {70, 351, 360, 401}) {
    own.Id = id;
    SendTradeInvite(sender, 9);
  }
  EXPECT_EQ(sent.size(), 4u);
}

TEST_F(MsgSenderTest, LockedMoneyHoldsBackTheBankQuery) {
  role.MoneyLock = 1;
  SendBankQuery(sender);
  EXPECT_TRUE(sent.empty());
  ASSERT_EQ(notes.Notices.size(), 1u);
  EXPECT_EQ(notes.Notices[0].text, "钱装上锁，请开通手机锁");
  EXPECT_EQ(notes.Notices[0].colour, 0);
  for (uint8_t flag : {0, 2}) {
    role.MoneyLock = flag;
    SendBankQuery(sender);
  }
  EXPECT_EQ(sent, std::vector<std::string>(2, B({0x23})));
}

TEST_F(MsgSenderTest, Request96ClearsItsReplySlotEvenWhenRefused) {
  qo.ArtsValues.fill(9);
  SendPlayerValueQuery(sender, 2, 1);
  EXPECT_EQ(qo.ArtsValues[2], 0u);
  EXPECT_THROW(SendPlayerValueQuery(sender, 5, 1), std::out_of_range);
  EXPECT_EQ(qo.ArtsValues[5], 0u);
  EXPECT_EQ(qo.ArtsValues[4], 9u);
  EXPECT_EQ(sent.size(), 1u);
}

TEST_F(MsgSenderTest, HotKeyRequestMendsTheMenuSettings) {
  menu.GmValue1 = 9614;
  menu.GmValue2 = 0;
  test_support::ScopedGlobal now(qm_NowTime, 123456u);
  SendHqBattleTest(sender);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Hex(sent[0]), "95 02 2C 01");
  EXPECT_EQ(menu.GmValue1, 9602);
  EXPECT_EQ(menu.GmValue2, 300);
  EXPECT_EQ(scene.FightWait, 1);
  EXPECT_EQ(scene.FightWaitTime, 123456u);  // the wait runs from now, not from time 0
  menu.GmValue1 = 9613;
  menu.GmValue2 = 0x10005;
  SendHqBattleTest(sender);
  EXPECT_EQ(Hex(sent[1]), "95 03 05 00");
}

TEST_F(MsgSenderTest, MiniGameResultsWaitOutBattlesAndSceneKind2) {
  TQo_Fight battle;
  QoFight = &battle;
  SendMiniGameResult(sender, 1, 2);
  QoFight = nullptr;
  scene.SceneKind = 2;
  SendMiniGameResult(sender, 1, 2);
  EXPECT_TRUE(sent.empty());
  scene.SceneKind = 3;
  SendMiniGameResult(sender, 1, 2);
  EXPECT_EQ(sent.size(), 1u);
}

TEST_F(MsgSenderTest, MapEventReportCarriesTheByteSumOfItsBody) {
  own.MapNo = 0x0203;
  const std::array<int32_t, 2> first{1, 65535};
  const std::array<int32_t, 1> second{7};
  SendMapEventReport(sender, 9, {}, {}, -1);
  SendMapEventReport(sender, 9, first, second, 5);
  SendMapEventNotice(sender, 4, 5);
  ASSERT_EQ(sent.size(), 3u);
  auto checksumOk = [](const std::string& m) {
    uint32_t sum = 0;
    for (size_t i = 5; i < m.size(); ++i) sum += static_cast<unsigned char>(m[i]);
    return m.substr(1, 4) == PackLong(sum);
  };
  for (const std::string& m : sent) EXPECT_TRUE(checksumOk(m)) << Hex(m);
  EXPECT_EQ(sent[0].substr(5, 2), B({3, 2}));
  EXPECT_EQ(sent[0].substr(13), B({0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x00}));
  EXPECT_EQ(sent[1].substr(13), B({0x01, 5, 0, 0, 0, 2, 1, 0, 0xFF, 0xFF, 7, 0}));
  EXPECT_EQ(sent[2].size(), 1u + 4 + 2 + 4 + 2 + 2);
  const std::array<int32_t, 1> bad{65536};
  EXPECT_THROW(SendMapEventReport(sender, 9, bad, {}, 0), std::out_of_range);
  EXPECT_THROW(SendMapEventReport(sender, 9, {}, bad, 0), std::out_of_range);
  std::vector<int32_t> many(256, 1);
  EXPECT_THROW(SendMapEventReport(sender, 9, many, {}, 0), std::out_of_range);
  EXPECT_EQ(sent.size(), 3u);
}

TEST_F(MsgSenderTest, FriendChatGoesToTheTaggedFriendsOnline) {
  gameSet.FriendNames = {"Ann", "Bob", "Cy"};
  gameSet.FriendTags = {"", "“", "“"};
  test_support::AddPlayers(players, {{0x0102, "bob"}, {0x0304, "Ann"}});
  chatLine.Attached = {B({1, 2, 3, 4, 5})};
  SendFriendChat(sender, "hi");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Hex(sent[0]), "04 FF 01 02 01 00 00 01 01 02 03 04 05 68 69");
  players.RemovePlayer(0x0102);
  SendFriendChat(sender, "hi");
  EXPECT_EQ(sent.size(), 1u);
}

TEST_F(MsgSenderTest, HeadquartersWarEntryAndPorterTellThePlayer) {
  command.HqWarBlocked = 1;
  SendHqWarJoin(sender, 0x46, "");
  EXPECT_TRUE(sent.empty());
  ASSERT_EQ(notes.Notices.size(), 1u);
  EXPECT_EQ(notes.Notices[0].text, "不是总坛组织人员或开战时间无法进入");
  SendCancelPorter(sender);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Hex(sent[0]), "9E 26");
  EXPECT_EQ(notes.Notices.back().text, "脚夫功能已取消");
}

TEST_F(MsgSenderTest, BoatRequestMovesTheSceneActionsOnOnlyWhenSent) {
  for (int i = 0; i < 3; ++i) scene.AddAction(nullptr);
  scene.ActionBusy = 1;
  SendBoatRequest(sender, 70, "");
  EXPECT_EQ(scene.ActionCount, 2);
  EXPECT_EQ(scene.ActionBusy, 0);
  scene.ActionBusy = 1;
  EXPECT_THROW(SendBoatRequest(sender, 71, ""), std::out_of_range);
  EXPECT_EQ(scene.ActionCount, 2);
  EXPECT_EQ(scene.ActionBusy, 1);
}

TEST_F(MsgSenderTest, TeleportUsesAndClearsTheMemoryPoint) {
  command.UseItemByte = 4;  // the travel scroll's byte, kept by its use
  role.MemoryPoint = 3;
  SendTeleportRequest(sender, 0x21, 0);
  EXPECT_EQ(role.MemoryPoint, 0);
  SendTeleportRequest(sender, 0x21, 0);
  role.MemoryPoint = 3;
  SendTeleportRequest(sender, 0x22, 5);
  EXPECT_EQ(role.MemoryPoint, 3);
  role.MemoryPoint = 2;
  SendTeleportRequest(sender, 0x19, 5);  // nothing with a memory point
  role.MemoryPoint = 0;
  SendTeleportRequest(sender, 0x22, 5);
  SendTeleportRequest(sender, 0x19, 5);
  SendTeleportRequest(sender, 0x1E, 5);
  std::vector<std::string> hex;
  for (const std::string& m : sent) hex.push_back(Hex(m));
  EXPECT_EQ(hex, (std::vector<std::string>{"99 21 03", "99 21 00", "99 22 00 03", "99 22 05", "99 19",
                                           "99 1E 05 04"}));
}

TEST_F(MsgSenderTest, StudyRequestsNeedTheStudyWindow) {
  SendStudySkill(sender, 1, 2, 3);
  SendStudyFromMaster(sender, 1, 2, 3);
  EXPECT_TRUE(sent.empty());
  StudyWugon = new TDrel_StudyWugon;
  SendStudySkill(sender, 1, 2, 3);
  delete StudyWugon;
  StudyWugon = nullptr;
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(0, 7), B({0x5E, 1, 0, 2, 0, 3, 0}));
}

TEST_F(MsgSenderTest, PracticeRequests) {
  DrillWugon = new TDrel_DrillWugon;
  DrillWugon->PracticeItemId = 0x0203;
  SendPractice(sender, 7, 5);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(sent[0].size() - 2), B({3, 2}));
  EXPECT_EQ(DrillWugon, nullptr);  // a practice item serves one request

  // Offline practice: the skill, then the logout; no 0x63 request.
  sent.clear();
  DrillWugon = new TDrel_DrillWugon;
  DrillWugon->OfflineFlag = 1;
  SendPractice(sender, 7, 5);
  delete DrillWugon;
  DrillWugon = nullptr;
  std::vector<std::string> hex;
  for (const std::string& m : sent) hex.push_back(Hex(m));
  EXPECT_EQ(hex, (std::vector<std::string>{"31 83 07 00", "05"}));
  EXPECT_EQ(stage.ExitRequested, 1);
}

TEST_F(MsgSenderTest, GameMasterCommandCarriesTheFormText) {
  Wex_GMForm form;
  GmWindow = &form;
  form.Text = "why";
  SendGmCommand(sender, 7, 15);
  GmWindow = nullptr;
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Hex(sent[0]), "73 07 00 00 00 0F 77 68 79");
  EXPECT_EQ(menu.GmText, "why");
}

// A text request is kept whole as the last GM request: its repeat sends the
// same text (an older command's text would name another organisation).
TEST_F(MsgSenderTest, AGameMasterTextRequestIsRepeatedWithItsOwnText) {
  Wex_GMForm form;
  GmWindow = &form;
  form.Text = "older";
  SendGmCommand(sender, 5, 15);
  GmWindow = nullptr;
  SendGmCommandText(sender, 7, 13, "OrgA");
  EXPECT_EQ(menu.GmTarget, 7);
  EXPECT_EQ(menu.GmKind, 13);
  EXPECT_EQ(menu.GmText, "OrgA");
  sent.clear();
  SendGmRepeat(sender, menu.GmKind, static_cast<uint32_t>(menu.GmTarget), menu.GmValue, menu.GmByte, menu.GmText);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Hex(sent[0]), "73 07 00 00 00 0D 4F 72 67 41");
}
