// The real program, headless, against the loopback server: the system menu's
// options entry opens the client options window; switching automatic
// reconnection on there (with its password) makes a lost link during skill
// practice log in again and come back into the game, the practice kept for
// resuming. Without an activity to resume the lost link still ends the
// program with its message. And the login window's marker file.
#include <filesystem>
#include <fstream>

#include "features/npctalk/drel_form.h"
#include "features/npctalk/npctalk_module.h"
#include "features/npctalk/qm_specialform.h"
#include "features/skills/drel_drillwugon.h"
#include "gamedata/wex_kfdata.h"
#include "graphics/kits/pya_util.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/wex_kfmanager.h"
#include "program_loopback_fixture.h"
#include "protocol/qm_gameset.h"
#include "ui/qm_loginform.h"
#include "ui/qm_sysform.h"
#include "ui/qm_textinputform.h"
#include "world/qm_role.h"

namespace shelltest {
namespace {

class ReconnectProgramTest : public ProgramLoopbackTest {
 protected:
  // Lets a pressed menu entry release (its look lasts 250 ms) and run.
  void Release() {
    clock->Advance(300);
    Step(3);
  }
  // Opens the system menu with its side button and presses its options entry;
  // the options window or null.
  Tqm_SpecialForm* OpenOptionsFromSystemMenu() {
    Click(TPoint{778, 276});
    if (!qm_SysForm || !qm_SysForm->Visible) return nullptr;
    Click(Centre(qm_SysForm->Entries[7]));
    Release();
    Tqm_SpecialForm* form = NpcTalkModule::Get().SpecialForm;
    return form && form->Visible ? form : nullptr;
  }
  // The centre of option n's sensitive rectangle on the screen.
  static TPoint OptionPoint(const Tqm_SpecialForm& form, int32_t n) {
    const int32_t column = (n - 1) % 2, row = (n - 1) / 2;
    return TPoint{form.Left + 20 + 110 * column + 48, form.Top + 25 + 20 * row + 8};
  }
  // Switches automatic reconnection on with the password and presses OK.
  void TurnReconnectOn(Tqm_SpecialForm& form, const char* password) {
    Click(OptionPoint(form, Tqm_SpecialForm::kAutoReconnect));
    ASSERT_NE(TextInputForm, nullptr);
    ASSERT_TRUE(TextInputForm->Visible);
    program->Input().InjectText(password);
    program->Input().InjectKey(SDLK_RETURN, true);
    program->Input().InjectKey(SDLK_RETURN, false);
    Step(2);
    // The warning about the kept account comes up; its button closes it.
    TDrel_Form* warning = NpcTalkModule::Get().DrelForm;
    ASSERT_NE(warning, nullptr);
    ASSERT_TRUE(warning->Shown);
    Click(Centre(warning->ExtraButton1));
    Release();
    ASSERT_FALSE(warning->Shown);
    Click(Centre(form.OkButton));
    Release();
  }
  // Starts the practice of the demo role's first skill (an internal art it
  // has learnt) and waits for the server's first step.
  bool StartPractice() {
    Tqm_Role& role = *qm_Role1;
    gamedata::SkillAttr attr;
    attr.Bytes[0] = 1001 & 0xFF;
    attr.Bytes[1] = 1001 >> 8;
    attr.Bytes[7] = 6;
    const int32_t at = KFManager->IndexOfSkill(1001);
    if (at >= 0)
      KFManager->Attributes[static_cast<size_t>(at)] = attr;
    else
      KFManager->Attributes.push_back(attr);
    role.FSecondSkills[5] = {40, 10};
    role.FLearnPoints = 50;
    TDrel_DrillWugon* window = OpenPracticeWindow();
    if (!window) return false;
    window->SetVisible(true);
    const TRect r = window->ScreenRect();
    Click(TPoint{r.Left + 20, r.Top + TDrel_DrillWugon::kRowsTop + 5});
    return RunUntil([&] { return DrillWugon && DrillWugon->Idle == 0 && DrillWugon->Skills[0].Proficiency == 10; });
  }
};

TEST_F(ReconnectProgramTest, TheSystemMenuOpensTheOptionsWindowWithTheSettings) {
  ASSERT_TRUE(EnterTownQuietly());
  qm_GameSet->Options[4] = 1;  // names shown
  qm_GameSet->Options[0] = 0;
  Tqm_SpecialForm* form = OpenOptionsFromSystemMenu();
  ASSERT_NE(form, nullptr);
  EXPECT_FALSE(qm_SysForm->Visible);
  EXPECT_EQ(qm_MenuHandler->Active, form->OkButton);
  EXPECT_TRUE(form->On(5));
  EXPECT_FALSE(form->On(1));
  // Any option toggles with a click; OK stores it and sends the server's.
  const size_t mark = server.Received.size();
  const bool last = form->On(32);
  Click(OptionPoint(*form, 1));
  Click(OptionPoint(*form, 32));
  Click(Centre(form->OkButton));
  Release();
  EXPECT_FALSE(form->Visible);
  EXPECT_EQ(qm_GameSet->Options[0], 1);
  EXPECT_EQ(qm_GameSet->Options[31], last ? 0 : 1);
  size_t optionTexts = 0;
  for (size_t i = mark; i < server.Received.size(); ++i)
    if (server.Received[i].code == 0x24 && server.Received[i].payload.size() == 24) ++optionTexts;
  EXPECT_EQ(optionTexts, 1u);
}

TEST_F(ReconnectProgramTest, ALostLinkDuringPractiseLogsInAgainAndComesBackIntoTheGame) {
  ASSERT_TRUE(EnterTownQuietly());
  Tqm_StageCtrl* st = qm_StageCtrl;
  Tqm_SpecialForm* form = OpenOptionsFromSystemMenu();
  ASSERT_NE(form, nullptr);
  TurnReconnectOn(*form, "again55");
  ASSERT_EQ(qm_GameSet->Options[Tqm_SpecialForm::kAutoReconnect - 1], 1);
  ASSERT_FALSE(st->ReconnectPassword.empty());
  ASSERT_TRUE(StartPractice());
  platform::TakeShownDialogs();

  server.DropClient();
  ASSERT_TRUE(RunUntil([&] { return server.Logins.size() == 2; }));
  EXPECT_EQ(st->CurrentStage, Tqm_StageCtrl::kStageLogin);
  EXPECT_EQ(qm_LoginForm->AccountEditor->Text, st->Account);
  EXPECT_EQ(server.Logins[1].account, server.Logins[0].account);
  // The password goes as a typed login sends it.
  EXPECT_EQ(server.Logins[1].password, "again55");
  ASSERT_TRUE(RunUntil([&] {
    return st->CurrentStage == Tqm_StageCtrl::kStageGame && qm_SceneCtrl &&
           qm_SceneCtrl->MapId == loopback::LoopbackServer::kTownMap;
  }));
  EXPECT_FALSE(program->Ended());
  EXPECT_EQ(server.Accepted(), 2);
  EXPECT_TRUE(platform::TakeShownDialogs().empty());
  // The practice waits to be taken up; the option and its password stay.
  EXPECT_TRUE(st->Reconnect.Resuming());
  EXPECT_EQ(st->Reconnect.Kind, Tqm_ReconnectRecord::kPractice);
  EXPECT_EQ(qm_GameSet->Options[Tqm_SpecialForm::kAutoReconnect - 1], 1);
  EXPECT_EQ(st->ReconnectPending, 0);
}

TEST_F(ReconnectProgramTest, WithNothingToResumeALostLinkEndsTheProgramWithItsMessage) {
  ASSERT_TRUE(EnterTownQuietly());
  Tqm_SpecialForm* form = OpenOptionsFromSystemMenu();
  ASSERT_NE(form, nullptr);
  TurnReconnectOn(*form, "again55");
  ASSERT_EQ(qm_GameSet->Options[Tqm_SpecialForm::kAutoReconnect - 1], 1);
  platform::TakeShownDialogs();
  server.DropClient();
  ASSERT_TRUE(RunUntil([&] { return program->Ended(); }, 500));
  EXPECT_EQ(platform::TakeShownDialogs(), (std::deque<std::string>{"server connected broken. type: 12"}));
  EXPECT_EQ(server.Logins.size(), 1u);
}

TEST_F(ReconnectProgramTest, ConfirmingTheLoginEmptiesTheLoginMarkerFile) {
  server.ServeLogin({});
  StartAtLogin();
  const std::string path = TPya_ForTeststr::LoginFilePath();
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  { std::ofstream(path) << "old"; }
  program->Input().InjectKey(SDLK_RETURN, true);  // the launcher's password stands in the input
  program->Input().InjectKey(SDLK_RETURN, false);
  Step(2);
  ASSERT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(std::filesystem::file_size(path), 0u);
}

}  // namespace
}  // namespace shelltest
