// The real program, headless, against the loopback server: the modal
// windows of mail, weddings, sects, organisations, the headquarters and the
// child's care let the player out by their close (cancel, refusal) button
// and by Esc; afterwards no window holds the game.
#include <SDL.h>

#include <functional>
#include <string>

#include "base/qm_bytes.h"
#include "features/children/children_module.h"
#include "features/children/drel_childmenu.h"
#include "features/org/drel_askmarry.h"
#include "features/org/drel_bookwedding.h"
#include "features/org/drel_factionrule.h"
#include "features/org/drel_myfactionfeature.h"
#include "features/org/drel_myfactionmember.h"
#include "features/org/drel_myfactionrecord.h"
#include "features/org/drel_npctalk.h"
#include "features/org/drel_orgfightday.h"
#include "features/org/drel_orgsnews.h"
#include "features/org/drel_rcvinvit.h"
#include "features/org/drel_readinvit.h"
#include "features/org/drel_sendinvitation.h"
#include "features/org/drel_textinputform.h"
#include "features/org/mib_editmailform.h"
#include "features/org/mib_readmailform.h"
#include "features/org/org_module.h"
#include "features/org/pelk_frilistform.h"
#include "features/org/pelk_maillistform.h"
#include "features/org/qm_askjoinorgform.h"
#include "features/org/qm_orgrankform.h"
#include "features/org/qm_orgruleform.h"
#include "features/org/qm_vieworgrankform.h"
#include "gamedata/item_table.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "loopback/loopback_server.h"
#include "modal_exits.h"
#include "program_loopback_fixture.h"
#include "ui/qm_commandform.h"
#include "world/qm_manmanager.h"
#include "world/qm_orgmanager.h"
#include "world/qm_role.h"

namespace shelltest {
// Named, so that the unity build keeps it apart from the other exit tests.
namespace org_exits {

class OrgExitsTest;

// One modal window: how the program opens it, the window while it is open
// and its way out (a button, or a spot of the window to click).
struct OrgExitCase {
  const char* name;
  std::function<void(OrgExitsTest&)> open;
  std::function<Tqm_GrBasic*()> window;
  std::function<Tqm_GrBasic*()> wayOut;
  // A way out by the mouse that is not a button (a click on the window).
  std::function<TPoint()> spot = nullptr;
};

using namespace modal_exits;

// A member entry of the organisation messages: name, rank, title.
std::string OrgEntry(const std::string& name, uint8_t rank, const std::string& title) {
  return std::string(1, static_cast<char>(name.size())) + name + std::string(1, static_cast<char>(rank)) +
         std::string(1, static_cast<char>(title.size())) + title;
}

// A length-prefixed text in a field of `capacity` bytes.
std::string Field(const std::string& text, size_t capacity) {
  std::string out(1, static_cast<char>(text.size()));
  out += text;
  out.append(capacity - text.size(), '\0');
  return out;
}

class OrgExitsTest : public ProgramLoopbackTest, public ::testing::WithParamInterface<std::tuple<size_t, WayOut>> {
 public:
  // The own role leads organisation 7.
  void LeadOrganisation() {
    qm_Role1->SetOwnOrgId(7);
    Tqm_Organization* org = qm_OrgManager->Items(qm_OrgManager->AddSlot(7));
    org->Name = "GreenHall";
    org->Members[0] = {static_cast<uint32_t>(OwnMan()->Id), 1};
  }
  // A mail read and answered with the reading window's reply button: the
  // writing window.
  TMib_EditMailForm* WriteMail() {
    server.SendLong(0x46, std::string("\x04") + "Wang" + static_cast<char>(30 + 2) + std::string(30, 'T') + "hi");
    EXPECT_TRUE(RunUntil([] { return OrgModule::Get().MibReadMailForm != nullptr; }, 100));
    if (!OrgModule::Get().MibReadMailForm) return nullptr;
    Step(40);
    Click(Centre(OrgModule::Get().MibReadMailForm->ReplyButton));
    EXPECT_TRUE(RunUntil([] { return OrgModule::Get().PersonalMailForm != nullptr; }, 100));
    Step(40);
    return OrgModule::Get().PersonalMailForm;
  }
  void FriendPicker() {
    if (TMib_EditMailForm* form = WriteMail()) Click(Centre(form->FriendsButton));
  }
  void SavedMails() {
    if (TMib_EditMailForm* form = WriteMail()) Click(Centre(form->SavedMailButton));
  }
  // A wedding message (0xAE) of sub-code `sub`.
  void Marriage(uint8_t sub, const std::string& rest) {
    server.SendShort(0xAE, std::string(1, static_cast<char>(sub)) + rest);
  }
  // A wedding card in the third bag, then the send-invitation command.
  void SendInvitations() {
    gamedata::ItemDataRec& record = gamedata::ItemRecords[gamedata::ItemIndexOfId(40386)];
    kinds_.push_back({&record, record.Kind()});
    record.SetKind(18);
    server.GiveItems(40386, 1);
    ASSERT_TRUE(RunUntil([] { return qm_Role1->CountItem(40386) >= 1; }, 200));
    qm_CommandForm->RunCommand(8009);
  }
  // A server message as a short or a long frame.
  void Short(uint8_t code, const std::string& payload) { server.SendShort(code, payload); }
  void Long(uint8_t code, const std::string& payload) { server.SendLong(code, payload); }
  void OwnChild() { server.SendOwnChild(static_cast<int32_t>(qm_Role1->FCharacterId)); }
  // A sect message (0xBF) of sub-code `sub`.
  void Sect(uint8_t sub, const std::string& rest) {
    server.SendLong(0xBF, std::string(1, static_cast<char>(sub)) + rest);
  }
  void TearDown() override {
    for (auto& [record, kind] : kinds_) record->SetKind(kind);
    ProgramLoopbackTest::TearDown();
  }

 private:
  std::vector<std::pair<gamedata::ItemDataRec*, uint8_t>> kinds_;
};

OrgModule& Org() { return OrgModule::Get(); }

const OrgExitCase kCases[] = {
    {"auction look up",
     [](OrgExitsTest&) {
       qm_Role1->FMoney = 50000;
       qm_CommandForm->RunCommand(8011);
     },
     [] { return Shown(Org().DrelTextInputForm); },
     [] { return static_cast<Tqm_GrBasic*>(Org().DrelTextInputForm->CancelButton); }},
    {"mail friend picker", [](OrgExitsTest& t) { t.FriendPicker(); }, [] { return Shown(Org().PelkFriListForm); },
     [] { return CloseBoxOf(Org().PelkFriListForm); }},
    {"saved mails", [](OrgExitsTest& t) { t.SavedMails(); }, [] { return Shown(Org().PelkMailListForm); },
     [] { return CloseBoxOf(Org().PelkMailListForm); }},
    {"wedding booking", [](OrgExitsTest& t) { t.Marriage(1, PackLong(1000)); },
     [] { return Shown(Org().DrelBookWedding); },
     [] { return static_cast<Tqm_GrBasic*>(Org().DrelBookWedding->CancelButton); }},
    {"proposal", [](OrgExitsTest& t) { t.Marriage(5, PackLong(999)); }, [] { return Shown(Org().DrelAskMarry); },
     [] { return static_cast<Tqm_GrBasic*>(Org().DrelAskMarry->RefuseButton); }},
    {"invitations", [](OrgExitsTest& t) { t.SendInvitations(); }, [] { return Shown(Org().DrelSendInvitation); },
     [] { return static_cast<Tqm_GrBasic*>(Org().DrelSendInvitation->CancelButton); }},
    {"invitation results",
     [](OrgExitsTest& t) { t.Marriage(4, std::string("\x01\x03", 2) + "Ann" + std::string("\x02", 1) + "Bo"); },
     [] { return Shown(Org().DrelRcvInvit); }, [] { return CloseBoxOf(Org().DrelRcvInvit); }},
    {"invitation card",
     [](OrgExitsTest& t) {
       std::string card = PackLong(2000) + Field("Ann", 16);
       for (int i = 0; i < 3; ++i) card += PackWord(0) + std::string(3, '\0');
       t.Marriage(10, card);
     },
     [] { return Shown(Org().DrelReadInvit); }, [] { return Shown(Org().DrelReadInvit); }},
    {"sect records", [](OrgExitsTest& t) { t.Sect(27, Field("", 116)); },
     [] { return Shown(Org().MyFactionRecord); }, [] { return CloseBoxOf(Org().MyFactionRecord); }},
    {"sect rules", [](OrgExitsTest& t) { t.Sect(6, std::string(1570, '\0')); },
     [] { return Shown(Org().FactionRule); }, [] { return CloseBoxOf(Org().FactionRule); }},
    {"sect members", [](OrgExitsTest& t) { t.Sect(7, std::string(1, '\x05')); },
     [] { return Shown(Org().MyFactionMember); }, [] { return CloseBoxOf(Org().MyFactionMember); }},
    {"sect feature points",
     [](OrgExitsTest& t) {
       std::string values(1, '\x02');
       for (int i = 0; i < 10; ++i) values += PackWord(0);
       t.Sect(20, values);
     },
     [] { return Shown(Org().MyFactionFeature); }, [] { return CloseBoxOf(Org().MyFactionFeature); }},
    {"siege times", [](OrgExitsTest& t) { t.Short(0xB5, std::string(1, '\x09')); },
     [] { return Shown(Org().DrelViewOrgFightDay); }, [] { return CloseBoxOf(Org().DrelViewOrgFightDay); }},
    {"siege booking",
     [](OrgExitsTest& t) { t.Short(0xB5, std::string(1, '\x0B') + PackWord(46000)); },
     [] { return Shown(Org().DrelSetOrgFightDay); },
     [] { return static_cast<Tqm_GrBasic*>(Org().DrelSetOrgFightDay->CancelButton); }},
    {"headquarters war talk", [](OrgExitsTest& t) { t.Short(0xB5, std::string(1, '\x0A')); },
     [] { return Shown(Org().DrelNpcTalk); }, nullptr,
     // Its way out by the mouse is the answer line "4.取消".
     [] { return TPoint{Org().DrelNpcTalk->Left + 220, Org().DrelNpcTalk->Top + 230 + 18 * 3 + 8}; }},
    {"points ranking",
     [](OrgExitsTest& t) { t.Short(0xB5, std::string(1, '\x22') + PackLong(7) + PackLong(1)); },
     [] { return Shown(Org().DrelIntegrationRankOrg); }, [] { return CloseBoxOf(Org().DrelIntegrationRankOrg); }},
    {"war news", [](OrgExitsTest& t) { t.Long(0xAD, std::string(1, '\x0A') + std::string(703, '\0')); },
     [] { return Shown(Org().DrelOrgsNews); }, [] { return CloseBoxOf(Org().DrelOrgsNews); }},
    {"headquarters bids", [](OrgExitsTest& t) { t.Short(0xB4, std::string("\x01\x03", 2)); },
     [] { return Shown(Org().DrelOrgCompetePrice); }, [] { return CloseBoxOf(Org().DrelOrgCompetePrice); }},
    {"rank view",
     [](OrgExitsTest& t) {
       t.LeadOrganisation();
       t.Short(0x58, PackWord(3) + Int64ToBytes(1234567890123) + PackWord(15) + OrgEntry("Boss", 1, "Chief"));
     },
     [] { return Shown(Org().ViewOrgRankForm); }, [] { return CloseBoxOf(Org().ViewOrgRankForm); }},
    {"organisation rules",
     [](OrgExitsTest& t) {
       t.LeadOrganisation();
       t.Short(0x59, std::string("\x01\x07" "Be kind", 9));
     },
     [] { return Shown(Org().OrgRuleForm); }, [] { return CloseBoxOf(Org().OrgRuleForm); }},
    {"rank editor",
     [](OrgExitsTest& t) {
       t.LeadOrganisation();
       qm_CommandForm->RunCommand(5009);
     },
     [] { return Shown(Org().OrgRankForm); }, [] { return Org().OrgRankForm->CancelButton; }},
    {"join invitation",
     [](OrgExitsTest& t) {
       std::string record(1807, '\0');
       record[0] = 9;
       record.replace(1, 9, "BlueCourt");
       t.Long(0x54, PackLong(4242) + record);
     },
     [] { return Shown(Org().AskJoinOrgForm); }, [] { return Org().AskJoinOrgForm->NoButton; }},
    {"child care", [](OrgExitsTest& t) { t.OwnChild(); },
     [] { return Shown(ChildrenModule::Get().ChildMenu); },
     [] { return CloseBoxOf(ChildrenModule::Get().ChildMenu); }},
    {"members on line",
     [](OrgExitsTest& t) {
       t.LeadOrganisation();
       t.Short(0x5C, OrgEntry("Boss", 1, "Chief"));
     },
     [] { return Shown(Org().OrgManOnLine); }, [] { return CloseBoxOf(Org().OrgManOnLine); }},
};

TEST_P(OrgExitsTest, TheWindowClosesAndTheGameTakesInputAgain) {
  const OrgExitCase& c = kCases[std::get<0>(GetParam())];
  SCOPED_TRACE(c.name);
  ASSERT_TRUE(EnterQuietGame());
  ASSERT_TRUE(RunUntil([&] { return qm_SceneCtrl && qm_SceneCtrl->SceneWait == 0 && OwnMan(); }));
  program->Input().InjectMouseMove(400, 300);
  c.open(*this);
  ASSERT_TRUE(
      RunUntil([&] { return c.window() && qm_MenuHandler->Modal && qm_MenuHandler->ModalRoot == c.window(); }, 300));
  Step(40);  // buttons take presses once their first look has ended
  if (std::get<1>(GetParam()) == WayOut::Button && c.spot) {
    Click(c.spot());
    Step(3);
  } else if (std::get<1>(GetParam()) == WayOut::Button) {
    Tqm_GrBasic* out = c.wayOut();
    ASSERT_NE(out, nullptr);
    // A quarter in from the left: inside a one-frame picture as well.
    const TRect r = out->ScreenRect();
    Click(TPoint{r.Left + (r.Right - r.Left) / 4, (r.Top + r.Bottom) / 2});
    clock->Advance(300);  // the pressed look ends
    Step(3);
  } else {
    program->Input().InjectKey(SDLK_ESCAPE, true);
    Step();
    program->Input().InjectKey(SDLK_ESCAPE, false);
    Step();
  }
  ASSERT_TRUE(RunUntil([&] { return !c.window(); }, 100));
  EXPECT_FALSE(qm_MenuHandler->Modal);
}

INSTANTIATE_TEST_SUITE_P(Windows, OrgExitsTest,
                         ::testing::Combine(::testing::Range<size_t>(0, std::size(kCases)),
                                            ::testing::Values(WayOut::Button, WayOut::Escape)),
                         [](const ::testing::TestParamInfo<std::tuple<size_t, WayOut>>& info) {
                           return CaseName(kCases[std::get<0>(info.param)].name, std::get<1>(info.param));
                         });

}  // namespace org_exits
}  // namespace shelltest
