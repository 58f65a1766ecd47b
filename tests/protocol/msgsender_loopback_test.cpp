// A sample request of every family, built by the message builder, sent by
// the real connection over 127.0.0.1 and decoded by the loopback server to
// the same fields.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "base/qm_bytes.h"
#include "base/qm_frameclock.h"
#include "base/qm_netcommon.h"
#include "features/sea/drel_cartgoal.h"
#include "features/sea/drel_cartticket.h"
#include "gamedata/cart_lines.h"
#include "graphics/qm_menuhandler.h"
#include "loopback/loopback_server.h"
#include "platform/random.h"
#include "protocol/qm_comm.h"
#include "protocol/qm_msgsender.h"
#include "protocol/requests/account.h"
#include "protocol/requests/c1.h"
#include "protocol/requests/chat.h"
#include "protocol/requests/combat.h"
#include "protocol/requests/game.h"
#include "protocol/requests/group.h"
#include "protocol/requests/home.h"
#include "protocol/requests/item.h"
#include "protocol/requests/move.h"
#include "protocol/requests/org.h"
#include "protocol/requests/pet.h"
#include "protocol/requests/sea.h"
#include "protocol/requests/skill.h"
#include "protocol/requests/stall.h"
#include "protocol/requests/table.h"
#include "protocol/requests/trade.h"
#include "protocol/requests/travel.h"
#include "protocol/requests/work.h"
#include "support/global_guard.h"
#include "support/pump.h"
#include "support/views/sea_view.h"
#include "ui/qm_noteform.h"
#include "world/qm_groupmanager.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace {

struct Sample {
  const char* name;
  std::function<void(Tqm_MsgSender&)> build;
  uint8_t code;
  // Reads the payload's fields back and checks them.
  std::function<void(TNetCommon_Read&, int32_t serial)> check;
};

class BuilderOverLoopback : public ::testing::Test {
 protected:
  void SetUp() override {
    globals.Set(ManManager, &manager);
    manager.OwnMan = &own;
    own.Id = 5000;
    client.Connect("127.0.0.1", server.Port());
    ASSERT_TRUE(Run([&] { return client.Connected && server.HasClient(); }));
  }
  void TearDown() override { globals.Restore(); }

  bool Run(const std::function<bool()>& done) {
    return test_support::PumpUntil(
        done,
        [&] {
          client.Poll();
          client.FlushSendQueue();
          client.SendPending();
          server.Poll();
        },
        [] { qm_NowTime += 20; });
  }

  loopback::LoopbackServer server;
  Tqm_Commute client;
  Tqm_MsgSender sender{client};
  Tqm_ManManager manager;
  Tqm_Man own;
  test_support::SavedGlobals globals;
};

TEST_F(BuilderOverLoopback, EveryFamilyDecodesToItsFields) {
  const std::array<uint32_t, 1> ids{77};
  const std::array<uint8_t, 7> points{1, 2, 3, 4, 5, 6, 7};
  const std::array<int32_t, 1> events{300};
  using R = TNetCommon_Read;
  const std::vector<Sample> samples = {
      {"login", [](auto& s) { SendLogin(s, "ab12", "pw"); }, 0x01,
       [](R& r, int32_t) { EXPECT_EQ(r.ReadByte(), 0); EXPECT_EQ(r.ReadString(), "ab00000012"); EXPECT_EQ(r.ReadString(), "pw"); }},
      {"chat", [](auto& s) { SendChatKind(s, 4, "hello"); }, 0x02,
       [](R& r, int32_t) { EXPECT_EQ(r.ReadByte(), 4); EXPECT_EQ(r.ReadByte(), 0); EXPECT_EQ(r.ReadRest(), "hello"); }},
      {"walk", [](auto& s) { SendWalk(s, 1, 2, 3, 4); }, 0x06,
       [](R& r, int32_t) { EXPECT_EQ(r.ReadWord(), 1); EXPECT_EQ(r.ReadWord(), 2); EXPECT_EQ(r.ReadWord(), 3); EXPECT_EQ(r.ReadWord(), 4); }},
      {"item", [](auto& s) { SendUseItem(s, 1234, 5, 6, 1, 99); }, 0x0B,
       [](R& r, int32_t serial) { EXPECT_EQ(r.ReadWord(), 1234); EXPECT_EQ(r.ReadWord(), 5); EXPECT_EQ(r.ReadByte(), 6);
                                  EXPECT_EQ(r.ReadByte(), 1); EXPECT_EQ(r.ReadInt(), serial); EXPECT_EQ(r.ReadDWord(), 99u); }},
      {"combat", [](auto& s) { SendSelectWugon(s, 7, 5500); }, 0x61,
       [](R& r, int32_t) { EXPECT_EQ(r.ReadByte(), 11); EXPECT_EQ(r.ReadWord(), 5500); }},
      {"target", [&](auto& s) { SendTargetAction(s, 9, 27, 1, ids); }, 0x11,
       [](R& r, int32_t) { EXPECT_EQ(r.ReadDWord(), 9u); EXPECT_EQ(r.ReadByte(), 27); EXPECT_EQ(r.ReadDWord(), 77u); }},
      {"organisation", [](auto& s) { SendOrgMoney(s, 1, 100000); }, 0x49,
       [](R& r, int32_t) { EXPECT_EQ(r.ReadByte(), 1); EXPECT_EQ(r.ReadDWord(), 100000u); }},
      {"work", [](auto& s) { SendBankRemit(s, 500, "Li"); }, 0x21,
       [](R& r, int32_t serial) { EXPECT_EQ(r.ReadByte(), 2); EXPECT_EQ(r.ReadDWord(), 500u); EXPECT_EQ(r.ReadInt(), serial); EXPECT_EQ(r.ReadRest(), "Li"); }},
      {"0xC1", [](auto& s) { SendSparAnswer(s, 7, 101); }, 0xC1,
       [](R& r, int32_t) { EXPECT_EQ(r.ReadByte(), 7); EXPECT_EQ(r.ReadByte(), 2); EXPECT_EQ(r.ReadDWord(), 7u); EXPECT_EQ(r.ReadByte(), 101); }},
      {"trade", [](auto& s) { SendTradeItem(s, 1, 1234, 5, 2, 7); }, 0x1C,
       [](R& r, int32_t) { EXPECT_EQ(r.ReadByte(), 1); EXPECT_EQ(r.ReadByte(), 3); EXPECT_EQ(r.ReadByte(), 1);
                           EXPECT_EQ(r.ReadString(), PackWord(1234) + PackWord(5)); EXPECT_EQ(r.ReadByte(), 2); EXPECT_EQ(r.ReadByte(), 7); }},
      {"skill", [&](auto& s) { SendRebirthPoints(s, points, 6); }, 0x8D,
       [](R& r, int32_t) { for (int i = 1; i <= 7; ++i) EXPECT_EQ(r.ReadByte(), i); EXPECT_EQ(r.ReadByte(), 5); }},
      {"map event", [&](auto& s) { SendMapEventReport(s, 9, events, {}, -1); }, 0x6B,
       [](R& r, int32_t serial) { r.ReadDWord(); EXPECT_EQ(r.ReadWord(), 0); EXPECT_EQ(r.ReadInt(), serial); EXPECT_EQ(r.ReadWord(), 9);
                                  EXPECT_EQ(r.ReadByte(), 0); EXPECT_EQ(r.ReadInt(), -1); EXPECT_EQ(r.ReadByte(), 1); EXPECT_EQ(r.ReadWord(), 300); }},
      {"headquarters", [](auto& s) { SendActivityRequest(s, 2, 5, 1, ""); }, 0x94,
       [](R& r, int32_t) { EXPECT_EQ(r.ReadByte(), 2); EXPECT_EQ(r.ReadDWord(), 5u); EXPECT_EQ(r.ReadByte(), 1); EXPECT_TRUE(r.IsEnd()); }},
      {"pet", [](auto& s) { SendPetErrand(s, 5, 100, "ab"); }, 0x97,
       [](R& r, int32_t) { EXPECT_EQ(r.ReadByte(), 0x1E); EXPECT_EQ(r.ReadByte(), 5); EXPECT_EQ(r.ReadDWord(), 100u); EXPECT_EQ(r.ReadRest(), "ab"); }},
      {"game", [](auto& s) { SendSkyLantern(s, 7, 2, "abc"); }, 0x98,
       [](R& r, int32_t) { EXPECT_EQ(r.ReadByte(), 1); EXPECT_EQ(r.ReadDWord(), 7u); EXPECT_EQ(r.ReadWord(), 2); EXPECT_EQ(r.ReadRest(), "abc     "); }},
      {"home", [](auto& s) { SendHomeBoxItem(s, 7, 2, 5, 1000, 3); }, 0x9D,
       [](R& r, int32_t) { EXPECT_EQ(r.ReadByte(), 7); EXPECT_EQ(r.ReadByte(), 2); EXPECT_EQ(r.ReadWord(), 1000); EXPECT_EQ(r.ReadWord(), 3); EXPECT_EQ(r.ReadByte(), 5); }},
      {"travel", [](auto& s) { SendLeaveMasterCodes(s, "a", "bc"); }, 0x99,
       [](R& r, int32_t) { EXPECT_EQ(r.ReadByte(), 0x13); EXPECT_EQ(r.ReadByte(), 1); EXPECT_EQ(r.ReadByte(), 'a'); EXPECT_EQ(r.ReadByte(), 2); EXPECT_EQ(r.ReadRest(), "bc"); }},
      {"sea", [](auto& s) { SendContestRequest(s, 200, "x"); }, 0x9B,
       [](R& r, int32_t) { EXPECT_EQ(r.ReadByte(), 200); EXPECT_EQ(r.ReadRest(), "x"); }},
      {"stall", [](auto& s) { SendWorkRequest(s, 1, 2, 3, 4, 5, 6, 0x20); }, 0xA0,
       [](R& r, int32_t serial) { EXPECT_EQ(r.ReadByte(), 0x20); EXPECT_EQ(r.ReadInt(), serial); EXPECT_EQ(r.ReadByte(), 1); EXPECT_EQ(r.ReadByte(), 2);
                                  EXPECT_EQ(r.ReadWord(), 3); EXPECT_EQ(r.ReadWord(), 4); EXPECT_EQ(r.ReadWord(), 5); EXPECT_EQ(r.ReadByte(), 6); }},
  };
  for (const Sample& sample : samples) {
    SCOPED_TRACE(sample.name);
    server.Received.clear();
    sample.build(sender);
    const int32_t serial = sender.Serial;
    ASSERT_TRUE(Run([&] { return !server.Received.empty(); }));
    ASSERT_EQ(server.Received.size(), 1u);
    EXPECT_EQ(server.Received[0].code, sample.code);
    TNetCommon_Read reader;
    reader.SetData(server.Received[0].payload, 1);
    sample.check(reader, serial);
  }
  EXPECT_EQ(server.BadBlocks, 0);
}

TEST_F(BuilderOverLoopback, ServerAddressReportNamesTheConnectedServer) {
  SendServerAddress(sender);
  ASSERT_TRUE(Run([&] { return !server.Received.empty(); }));
  EXPECT_EQ(server.Received[0].code, 0x02);
  EXPECT_EQ(server.Received[0].payload, "\xFF" "127.0.0.1");
}

// A ticket bought at the office of station 10 and a group's boarding with
// it reach the server byte for byte.
TEST_F(BuilderOverLoopback, TicketPurchaseAndGroupBoardingReachTheServer) {
  SeaView seaView;
  Tqm_Role role;
  Tqm_GroupManager groups;
  Tqm_NoteForm notes;
  globals.Set(qm_Role1, &role);
  globals.Set(qm_GroupManager, &groups);
  globals.Set(qm_MsgSender, &sender);
  globals.Set(qm_NoteForm, &notes);
  globals.Keep(qm_MenuHandler);
  qm_MenuHandler = nullptr;
  role.SetCharacterId(5000);
  TDrel_CartTicket::OpenAt(10);
  ASSERT_NE(seaView.CartTicket(), nullptr);
  seaView.CartTicket()->SelectRoute(0);
  seaView.CartTicket()->SelectDestination(2);
  seaView.CartTicket()->SelectPassengers(1);
  seaView.CartTicket()->BuyClick();
  ASSERT_TRUE(Run([&] { return !server.Received.empty(); }));
  EXPECT_EQ(server.Received[0].code, 0x99);
  EXPECT_EQ(server.Received[0].payload, std::string("\x05\x01\x02\x05\x07", 5));

  server.Received.clear();
  own.Group = 5000;
  own.GroupLeader = 1;
  groups.AddGroup(5000, "g");
  for (uint32_t id : {601u, 602u}) groups.AddMemberToGroup(5000, *manager.Items(manager.AddMan(id)));
  role.Bags[2][0] = RoleItemRec{38001, CartLines::EncodeTicketWord({2, 7, 5}), 0, 1, 0, 0};
  TDrel_CartGoal::OpenAt(0x0103, 1, 10);
  ASSERT_NE(seaView.CartGoal(), nullptr);
  seaView.CartGoal()->SelectGoal(2);
  seaView.CartGoal()->OkClick();
  ASSERT_TRUE(Run([&] { return !server.Received.empty(); }));
  EXPECT_EQ(server.Received[0].code, 0x99);
  const std::string ids = PackLong(5000) + PackLong(601) + PackLong(602);
  EXPECT_EQ(server.Received[0].payload,
            std::string("\x03\x03\x01\x0A\x71\x94\x10\x2F\x00", 9) + ids);
  EXPECT_EQ(seaView.CartGoal(), nullptr);
}

}  // namespace
