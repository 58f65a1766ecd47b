// The real program, headless, moved by its game server to a second one: the
// loopback server tells the client to move to another loopback server on
// another port; the client closes the link, opens the login window with the
// account filled in, and logs in on the second server once the password has
// been typed. A move that names no server, or an address that is not dotted
// IPv4, loses the link.
#include <algorithm>
#include <deque>
#include <fstream>
#include <sstream>

#include "base/qm_bytes.h"
#include "base/qm_filelog.h"
#include "features/skills/drel_itemnpcmanager.h"
#include "graphics/qm_menuhandler.h"
#include "loopback/loopback_server.h"
#include "program_loopback_fixture.h"
#include "protocol/qm_comm.h"
#include "scene/qm_scenectrl.h"
#include "shell/qm_game.h"
#include "support/views/skills_view.h"
#include "ui/qm_controlform.h"
#include "ui/qm_loginform.h"
#include "ui/qm_okcancelform.h"
#include "ui/qm_sysform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"

namespace shelltest {
namespace server_move_program_test {

class ServerMoveProgramTest : public ProgramLoopbackTest {
 protected:
  // The move message (code 50, sub-code 67): server number, address text,
  // and with a port a zero byte and the port.
  static std::string MovePayload(uint32_t serverNumber, const std::string& address, int port) {
    std::string p = std::string(1, '\x43') + PackLong(serverNumber) + address;
    if (port > 0) p += std::string(1, '\0') + PackWord(static_cast<uint16_t>(port));
    return p;
  }
  // Frames of the program, both servers answering after each; false when
  // done() does not hold within the frames.
  bool RunBoth(const std::function<bool()>& done, int ticks = 3000) {
    const auto turn = [&] {
      program->RunTicks(1);
      server.Poll();
      second.Poll();
    };
    return test_support::PumpUntil([&] { return program->Ended() || done(); }, turn, {}, ticks) && done();
  }
  // The client number of the last client state (0x18) a server received; 0
  // when none came.
  static uint32_t LastClientNumber(const loopback::LoopbackServer& s) {
    uint32_t number = 0;
    for (const auto& m : s.Received)
      if (m.code == 0x18 && m.payload.size() >= 13)
        number = static_cast<uint32_t>(LoadInt32LE(reinterpret_cast<const uint8_t*>(m.payload.data()) + 9));
    return number;
  }
  // What the program wrote to its error log (empty when none is open).
  static std::string ErrorLogText() {
    if (!ErrorLog) return {};
    std::ifstream in(ErrorLog->FilePath(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  // In the game, the server sends the move: the link's loss is told in its
  // box, the program ends and nobody connects to the second server.
  void ExpectLinkLostAfter(const std::string& move) {
    ASSERT_TRUE(EnterQuietGame());
    platform::TakeShownDialogs();
    server.SendShort(0x32, move);
    const bool ended = RunBoth([&] { return program->Ended(); }, 500);
    EXPECT_EQ(platform::TakeShownDialogs(), (std::deque<std::string>{"server connected broken. type: 12"}));
    EXPECT_TRUE(ended);
    second.Poll();
    EXPECT_EQ(second.Accepted(), 0);
  }

  loopback::LoopbackServer second;
};

TEST_F(ServerMoveProgramTest, MovesToTheSecondServerAndLogsInThereOnceThePasswordIsTyped) {
  second.ServeLogin({});
  second.ServeCrowd = false;
  second.SendChatGreetings = false;
  ASSERT_TRUE(EnterQuietGame());
  Tqm_StageCtrl* st = qm_StageCtrl;
  ASSERT_EQ(server.Logins.size(), 1u);
  EXPECT_EQ(LastClientNumber(server), TForm1::kClientBuild);

  server.SendShort(0x32, MovePayload(4711, "127.0.0.1", second.Port()));
  ASSERT_TRUE(RunBoth([&] { return st->CurrentStage == Tqm_StageCtrl::kStageLogin && qm_LoginForm; }));
  EXPECT_TRUE(RunBoth([&] { return !server.HasClient(); }, 50));
  EXPECT_EQ(Form1->ClientBuild, 4711u);
  EXPECT_EQ(Commute->MoveAddress, "127.0.0.1");
  EXPECT_EQ(Commute->AlternateServer, 1);
  // The login window waits with the account and an empty, focused password
  // input; nothing goes to the second server before the password is typed.
  EXPECT_EQ(qm_LoginForm->AccountEditor->Text, st->Account);
  EXPECT_FALSE(qm_LoginForm->AccountEditor->Text.empty());
  EXPECT_TRUE(qm_LoginForm->PasswordEditor->Text.empty());
  EXPECT_EQ(qm_MenuHandler->Active, qm_LoginForm->PasswordEditor);
  RunBoth([] { return false; }, 20);
  EXPECT_EQ(second.Accepted(), 0);
  EXPECT_TRUE(platform::TakeShownDialogs().empty());

  program->Input().InjectText("again55");
  program->Input().InjectKey(SDLK_RETURN, true);
  program->Input().InjectKey(SDLK_RETURN, false);
  ASSERT_TRUE(RunBoth([&] { return st->CurrentStage == Tqm_StageCtrl::kStageGame && !second.Logins.empty(); }));
  ASSERT_EQ(second.Logins.size(), 1u);
  // The login steps on the second server carry its number.
  EXPECT_EQ(LastClientNumber(second), 4711u);
  EXPECT_EQ(second.Logins[0].account, server.Logins[0].account);
  EXPECT_EQ(second.Logins[0].password, "again55");
  EXPECT_EQ(server.Logins.size(), 1u);
  EXPECT_EQ(server.Accepted(), 1);
  // The move is in the log, the account and the passwords are not.
  const std::string log = ErrorLogText();
  EXPECT_NE(log.find("moving to game server 127.0.0.1:" + std::to_string(second.Port())), std::string::npos) << log;
  EXPECT_EQ(log.find("again55"), std::string::npos);
  EXPECT_EQ(log.find("secret"), std::string::npos);
}

// The game stage entered again on the second server lists each object of
// the map once: the features' objects are entered by the stage each time
// it begins, and not again by what the first stage left.
TEST_F(ServerMoveProgramTest, OnTheSecondServerEachItemNpcIsListedOnce) {
  second.ServeLogin({});
  second.ServeCrowd = false;
  second.SendChatGreetings = false;
  ASSERT_TRUE(EnterQuietGame());
  Tqm_StageCtrl* st = qm_StageCtrl;
  server.SendShort(0x32, MovePayload(4711, "127.0.0.1", second.Port()));
  ASSERT_TRUE(RunBoth([&] { return st->CurrentStage == Tqm_StageCtrl::kStageLogin && qm_LoginForm; }));
  program->Input().InjectText("again55");
  program->Input().InjectKey(SDLK_RETURN, true);
  program->Input().InjectKey(SDLK_RETURN, false);
  ASSERT_TRUE(RunBoth([&] {
    return st->CurrentStage == Tqm_StageCtrl::kStageGame && !second.Logins.empty() && qm_SceneCtrl &&
           !qm_SceneCtrl->SceneWait && OwnMan();
  }));
  const Tqm_Man& own = *OwnMan();
  second.SendSkillMapObjects(own.Id, own.X, own.Y);
  ASSERT_TRUE(RunBoth([] {
    const TDrel_ItemNpcManager* objects = SkillsView().ItemNpcManager();
    return objects && objects->FindItemNpc(loopback::LoopbackServer::kMapObjectFire, 22) != -1;
  }));
  RunBoth([] { return false; }, 3);
  std::vector<const TObject*> listed;
  for (int32_t i = 0; i < qm_MapCtrl->GetDrawCount(); ++i)
    if (const auto* o = dynamic_cast<const TDrel_ItemNpc*>(qm_MapCtrl->GetDrawItem(i).Object)) listed.push_back(o);
  std::sort(listed.begin(), listed.end());
  EXPECT_FALSE(listed.empty());
  EXPECT_EQ(std::adjacent_find(listed.begin(), listed.end()), listed.end()) << "an item NPC listed twice";
}

// On the server the player was moved to, the game screen has no side
// buttons at its right edge: a click where each stood in the first game
// finds no button there and the system button's place opens no menu, while
// Ctrl+5 still opens the system menu.
TEST_F(ServerMoveProgramTest, OnTheSecondServerTheSideButtonsAreNotThere) {
  struct Place {
    const char* name;
    TPoint point;
  };
  const Place places[] = {{"skills", {778, 30}},  {"attributes", {778, 91}}, {"inventory", {778, 152}},
                          {"commands", {778, 213}}, {"system", {778, 276}}};
  // One of the side buttons is under the mouse.
  const auto sideButtonUnder = [] {
    if (!qm_ControlForm) return false;
    for (const Tqm_SysButton& b : qm_ControlForm->SysButtons)
      if (qm_MenuHandler->Hover == &b) return true;
    return false;
  };
  second.ServeLogin({});
  second.ServeCrowd = false;
  second.SendChatGreetings = false;
  ASSERT_TRUE(EnterQuietGame());
  Tqm_StageCtrl* st = qm_StageCtrl;
  for (const Place& place : places) {
    program->Input().InjectMouseMove(place.point.X, place.point.Y);
    Step(2);
    EXPECT_TRUE(sideButtonUnder()) << place.name << " in the first game";
  }
  Click({778, 276});
  ASSERT_TRUE(qm_SysForm && qm_SysForm->Visible);

  server.SendShort(0x32, MovePayload(4711, "127.0.0.1", second.Port()));
  ASSERT_TRUE(RunBoth([&] { return st->CurrentStage == Tqm_StageCtrl::kStageLogin && qm_LoginForm; }));
  program->Input().InjectText("again55");
  program->Input().InjectKey(SDLK_RETURN, true);
  program->Input().InjectKey(SDLK_RETURN, false);
  ASSERT_TRUE(RunBoth([&] {
    return st->CurrentStage == Tqm_StageCtrl::kStageGame && !second.Logins.empty() && qm_SceneCtrl &&
           !qm_SceneCtrl->SceneWait && OwnMan();
  }));
  for (const Place& place : places) {
    program->Input().InjectMouseMove(place.point.X, place.point.Y);
    RunBoth([] { return false; }, 2);
    EXPECT_FALSE(sideButtonUnder()) << place.name << " in the second game";
  }
  Click({778, 276});
  RunBoth([] { return false; }, 2);
  EXPECT_FALSE(qm_SysForm && qm_SysForm->Visible);
  CtrlKey(SDLK_5);
  EXPECT_TRUE(qm_SysForm && qm_SysForm->Visible);
}

// A question or a prompt of the game screen open when the server moves the
// player does not outlive the game: it goes unanswered (the leave question
// sends nothing; asked again in the next game, no answer of the old one
// runs on the window that asked it, freed with that game), and the login
// window of the second server takes the typed password and its Enter.
struct OpenQuestion {
  const char* name;
  // Opens it in the game as a player does; the window, or null.
  Tqm_GrBasic* (*open)(ServerMoveProgramTest& t);
};

void PrintTo(const OpenQuestion& q, std::ostream* os) { *os << q.name; }

class ServerMoveQuestionTest : public ServerMoveProgramTest, public testing::WithParamInterface<OpenQuestion> {
 public:
  Tqm_GrBasic* OpenLeaveQuestion() {
    CtrlKey(SDLK_5);
    if (!qm_SysForm || !qm_SysForm->Visible) return nullptr;
    Click(Centre(qm_SysForm->Entries[9]));
    Release();
    return qm_OKCancelForm && qm_OKCancelForm->Visible ? qm_OKCancelForm : nullptr;
  }
  Tqm_GrBasic* OpenPasswordPrompt() {
    CtrlKey(SDLK_5);
    if (!qm_SysForm || !qm_SysForm->Visible) return nullptr;
    Click(Centre(qm_SysForm->Entries[7]));
    Release();
    Tqm_SpecialForm* form = NpcTalkView().SpecialWindow();
    if (!form || !form->Visible) return nullptr;
    Click(OptionPoint(*form, Tqm_SpecialForm::kAutoReconnect));
    return TextInputForm && TextInputForm->Visible ? TextInputForm : nullptr;
  }
};

TEST_P(ServerMoveQuestionTest, GoesWithTheGameAndTheLoginWindowTakesTheKeys) {
  second.ServeLogin({});
  second.ServeCrowd = false;
  second.SendChatGreetings = false;
  ASSERT_TRUE(EnterQuietGame());
  Tqm_StageCtrl* st = qm_StageCtrl;
  Tqm_GrBasic* question = GetParam().open(*this);
  ASSERT_NE(question, nullptr);
  ASSERT_EQ(qm_MenuHandler->ModalRoot, question);
  const size_t mark = server.Received.size();

  server.SendShort(0x32, MovePayload(4711, "127.0.0.1", second.Port()));
  ASSERT_TRUE(RunBoth([&] { return st->CurrentStage == Tqm_StageCtrl::kStageLogin && qm_LoginForm; }));
  RunBoth([] { return false; }, 3);
  EXPECT_FALSE(question->Visible);
  EXPECT_EQ(qm_MenuHandler->ModalRoot, nullptr);
  EXPECT_EQ(qm_MenuHandler->Active, qm_LoginForm->PasswordEditor);

  program->Input().InjectText("again55");
  program->Input().InjectKey(SDLK_RETURN, true);
  program->Input().InjectKey(SDLK_RETURN, false);
  ASSERT_TRUE(RunBoth([&] { return !second.Logins.empty(); }, 500));
  EXPECT_EQ(second.Logins[0].password, "again55");
  // The leave question's answer sent nothing to the first server.
  EXPECT_EQ(ReceivedOf(0x05, mark), std::vector<std::string>{});
  // In the game on the second server the same question opens anew, with
  // nothing of the old one left to answer.
  ASSERT_TRUE(RunBoth([&] {
    return st->CurrentStage == Tqm_StageCtrl::kStageGame && qm_SceneCtrl && !qm_SceneCtrl->SceneWait && OwnMan();
  }));
  question = GetParam().open(*this);
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(qm_MenuHandler->ModalRoot, question);
}

INSTANTIATE_TEST_SUITE_P(
    Questions, ServerMoveQuestionTest,
    testing::Values(OpenQuestion{"LeaveQuestion",
                                 [](ServerMoveProgramTest& t) {
                                   return static_cast<ServerMoveQuestionTest&>(t).OpenLeaveQuestion();
                                 }},
                    OpenQuestion{"PasswordPrompt",
                                 [](ServerMoveProgramTest& t) {
                                   return static_cast<ServerMoveQuestionTest&>(t).OpenPasswordPrompt();
                                 }}),
    [](const testing::TestParamInfo<OpenQuestion>& info) { return std::string(info.param.name); });

// A move that names no server to go to (number 0 or the starting number)
// or an address that is not dotted IPv4 still closes the link: the player is
// told that it broke, and the game ends when the box is closed; the second
// server is never asked.
TEST_F(ServerMoveProgramTest, AMoveToNoServerLosesTheLinkWithItsBox) {
  ExpectLinkLostAfter(MovePayload(0, "127.0.0.1", second.Port()));
}

TEST_F(ServerMoveProgramTest, AMoveToAMalformedAddressLosesTheLinkWithItsBox) {
  ExpectLinkLostAfter(MovePayload(4711, "localhost", second.Port()));
}

}  // namespace server_move_program_test
}  // namespace shelltest
