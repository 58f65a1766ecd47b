// The real program, headless, against the loopback game server: a round at
// the house dice table (two bets laid through the amount dialog, the
// throw, the reveal, "no" to playing again) and a round at the party dice
// table led by the own player with one scripted member (the stake set and
// changed, the own throw, the member's throw, the result, leaving). Every
// dice request is checked byte for byte; the tables are compared with their
// stored pictures.
#include <string>
#include <vector>

#include "features/minigames/wex_dicehandle.h"
#include "features/minigames/wex_multidicehandle.h"
#include "graphics/dxsurface.h"
#include "loopback/loopback_server.h"
#include "program_loopback_fixture.h"
#include "protocol/requests/table.h"
#include "support/hex.h"
#include "support/source_dir.h"
#include "support/stored_picture.h"
#include "support/views/minigames_view.h"
#include "ui/qm_dialogform.h"
#include "ui/qm_okcancelform.h"
#include "ui/qm_textinputform.h"
#include "world/qm_groupmanager.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"

namespace shelltest {
namespace {

using Texts = std::vector<std::string>;
using loopback::LoopbackServer;

class DiceProgramTest : public ProgramLoopbackTest {
 protected:
  // The dice requests (0x7D, 0x7E, 0x87, 0x29) received after `from`.
  Texts DiceRequests(size_t from) const {
    Texts out;
    for (size_t i = from; i < server.Received.size(); ++i) {
      const auto& m = server.Received[i];
      if (m.code == 0x7D || m.code == 0x7E || m.code == 0x87 || m.code == 0x29)
        out.push_back(test_support::Hex(std::string(1, static_cast<char>(m.code)) + m.payload));
    }
    return out;
  }
  void Answer(const std::string& text) {
    ASSERT_TRUE(TextInputForm && TextInputForm->Asking());
    TextInputForm->Editor->SetText(text);
    Click(Centre(TextInputForm->OkButton));
    // The dialog goes once the button's pressed look has ended.
    ASSERT_TRUE(RunUntil([] { return !TextInputForm->Visible; }, 100));
  }
  void ExpectPicture(const std::string& name) {
    test_support::ExpectStoredPicture(test_support::SurfacePpm(DXDraw->Surface, TRect{0, 0, 800, 600}),
                                      test_support::SourceDir() + "/tests/shell/pictures/" + name + ".sum", name);
  }
  static TPoint ZoneCentre(int zone) {
    const DiceBetZone& z = MiniGamesView().HouseTable()->Zones[static_cast<size_t>(zone)];
    return TPoint{(z.Left + z.Right) / 2, (z.Top + z.Bottom) / 2};
  }
  static TPoint ButtonCentre(const DiceButton& b) { return TPoint{(b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2}; }
  static int64_t Money() {
    int64_t money = 0;
    if (qm_Role1) qm_Role1->AttributeValue(60, money);
    return money;
  }
};

TEST_F(DiceProgramTest, AHouseRoundIsBetThrownAndLeft) {
  ASSERT_TRUE(EnterQuietGame());
  ASSERT_TRUE(RunUntil([] { return qm_SceneCtrl && !qm_SceneCtrl->SceneWait; }));
  const size_t mark = server.Received.size();
  server.DiceMoney = Money();
  const uint8_t kind = qm_SceneCtrl->SceneKind;

  // The seat request an NPC's table action sends.
  SendDiceRequest(*qm_MsgSender, 1);
  ASSERT_TRUE(RunUntil(
      [] { return MiniGamesView().HouseTable() && MiniGamesView().HouseTable()->State == 1; }, 300));
  EXPECT_EQ(qm_SceneCtrl->SceneKind, 4);
  Click(ZoneCentre(3));
  Answer("100");
  Click(ZoneCentre(17));
  Answer("2000");
  EXPECT_EQ(MiniGamesView().HouseTable()->TotalBet, 2100);
  EXPECT_EQ(Money(), server.DiceMoney - 2100);
  program->Input().InjectMouseMove(ZoneCentre(17).X, ZoneCentre(17).Y);
  ASSERT_TRUE(RunUntil([] { return MiniGamesView().HouseTable()->Zones[17].Hover == 1; }, 10));
  ExpectPicture("dice_house_bets");

  const int64_t before = server.DiceMoney;
  Click(ButtonCentre(MiniGamesView().HouseTable()->ThrowButton));
  ASSERT_TRUE(RunUntil(
      [] { return MiniGamesView().HouseTable() && MiniGamesView().HouseTable()->State == 3; }, 400));
  EXPECT_EQ(MiniGamesView().HouseTable()->Dice, (std::array<int32_t, 3>{3, 4, 5}));
  EXPECT_EQ(MiniGamesView().HouseTable()->ResultText(), "你赢了1900元");
  EXPECT_EQ(Money(), before + 1900);
  ASSERT_TRUE(qm_OKCancelForm && qm_OKCancelForm->Asking());
  EXPECT_EQ(qm_OKCancelForm->Prompt, "要再试一下手气吗");
  Step(2);
  ExpectPicture("dice_house_result");

  Click(Centre(qm_OKCancelForm->CancelButton));
  ASSERT_TRUE(RunUntil([] { return !MiniGamesView().HouseTable(); }, 50));
  EXPECT_EQ(qm_SceneCtrl->SceneKind, kind);
  EXPECT_EQ(DiceRequests(mark), (Texts{"7D 01", "7E 03 64 00 11 D0 07", "7D 00"}));
}

TEST_F(DiceProgramTest, APartyRoundLedByTheOwnPlayer) {
  ASSERT_TRUE(EnterQuietGame());
  ASSERT_TRUE(RunUntil([] { return qm_SceneCtrl && !qm_SceneCtrl->SceneWait; }));
  const size_t mark = server.Received.size();
  server.DiceMoney = Money();
  const uint32_t own = static_cast<uint32_t>(OwnManOrRoleId());

  // The own party: the own player leads, the scripted member follows.
  if (!ManManager->FindMan(LoopbackServer::kDiceMember)) ManManager->AddMan(LoopbackServer::kDiceMember);
  qm_GroupManager->AddGroup(own, "dice");
  qm_GroupManager->OwnGroupLeader = own;
  Tqm_Group* group = qm_GroupManager->OwnGroup();
  ASSERT_NE(group, nullptr);
  group->MemberCount = 1;
  group->Members[0] = LoopbackServer::kDiceMember;
  ASSERT_NE(OwnMan(), nullptr);
  OwnMan()->GroupLeader = 1;

  // The party game request the command panel sends.
  SendDiceRequest(*qm_MsgSender, 2);
  ASSERT_TRUE(RunUntil([] { return MiniGamesView().PartyTable() != nullptr; }, 100));
  EXPECT_EQ(MiniGamesView().PartyTable()->State, 0);
  Click(ButtonCentre(MiniGamesView().PartyTable()->ConfirmButton));
  Answer("500");
  ASSERT_TRUE(RunUntil(
      [] {
        return MiniGamesView().PartyTable()->State == 3 &&
               MiniGamesView().PartyTable()->Pot == 1000;
      },
      100));
  // A stake change after a member confirmed is the server's to refuse; the
  // table itself no longer offers it.
  Click(ButtonCentre(MiniGamesView().PartyTable()->ConfirmButton));
  EXPECT_FALSE(TextInputForm->Asking());
  ExpectPicture("dice_party_stake");

  Click(ButtonCentre(MiniGamesView().PartyTable()->ThrowButton));
  ASSERT_TRUE(RunUntil([] { return MiniGamesView().PartyTable()->State == 8; }, 300));
  EXPECT_EQ(MiniGamesView().PartyTable()->Sums[0], 7);
  EXPECT_EQ(MiniGamesView().PartyTable()->Sums[1], 4);
  EXPECT_EQ(MiniGamesView().PartyTable()->ResultText(), "你赢了500元");
  Step(2);
  ExpectPicture("dice_party_result");

  // Five seconds later the leader may set a new stake; he leaves instead.
  ASSERT_TRUE(RunUntil([] { return MiniGamesView().PartyTable()->State == 0; }, 400));
  Click(ButtonCentre(MiniGamesView().PartyTable()->LeaveButton));
  ASSERT_TRUE(RunUntil([] { return !MiniGamesView().PartyTable(); }, 50));
  EXPECT_EQ(DiceRequests(mark), (Texts{"7D 02", "87 01 F4 01 00 00", "87 03", "87 04", "7D 00"}));
}

}  // namespace
}  // namespace shelltest
