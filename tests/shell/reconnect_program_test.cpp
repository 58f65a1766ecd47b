// The real program, headless, against the loopback server: the system menu's
// options entry opens the client options window; switching automatic
// reconnection on there (with its password) makes a lost link during skill
// practice log in again and come back into the game, where the practice goes
// on once the art list has come, and the quick bar is as it was; the advanced
// skill's practice, the furnace's refining run, the study servant and the
// owl's errand are taken up when the new scene is ready. Without an activity
// to resume the lost link still ends the program with its message. The
// names, work-title and centred-view options change the map view. And the
// login window's marker file.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "base/qm_bytes.h"
#include "features/children/drel_childmenu.h"
#include "features/crafting/mib_compos.h"
#include "features/npctalk/qm_specialform.h"
#include "features/skills/drel_drillwugon.h"
#include "features/skills/pelk_goldstoveform.h"
#include "features/skills/pelk_highlevelskill.h"
#include "gamedata/wex_kfdata.h"
#include "graphics/kits/pya_util.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/wex_kfmanager.h"
#include "graphics/widgets/qm_button.h"
#include "program_loopback_fixture.h"
#include "protocol/qm_gameset.h"
#include "support/hex.h"
#include "support/views/children_view.h"
#include "support/views/minigames_view.h"
#include "support/views/skills_view.h"
#include "ui/drel_form.h"
#include "ui/qm_commandform.h"
#include "ui/qm_loginform.h"
#include "ui/qm_messageform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_okcancelform.h"
#include "ui/qm_sysform.h"
#include "ui/qm_textinputform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace shelltest {
namespace {

class ReconnectProgramTest : public ProgramLoopbackTest {
 protected:
  // The requests of a code and sub-code received from the message at `from`
  // on, as hex of the whole message (code first).
  std::vector<std::string> RequestsSince(size_t from, uint8_t code, uint8_t sub) const {
    std::vector<std::string> out;
    for (size_t i = from; i < server.Received.size(); ++i) {
      const auto& m = server.Received[i];
      if (m.code == code && !m.payload.empty() && static_cast<uint8_t>(m.payload[0]) == sub)
        out.push_back(test_support::Hex(std::string(1, static_cast<char>(code)) + m.payload));
    }
    return out;
  }
  // The pick in hand, its use repeated three times more, and the own
  // character at the tool work (posture 6).
  void StartRepeatedPickWork() {
    const uint16_t tool = loopback::LoopbackServer::kMiningPick;
    uint16_t toolWord = 0;
    uint8_t toolByte = 0;
    ASSERT_TRUE(qm_Role1->FindToolItem(tool, toolWord, toolByte));
    qm_Role1->FWorkToolId = tool;
    qm_Cursor->SetUseSlot(tool, toolWord, toolByte);
    qm_Cursor->RepeatUse = 3;
    server.SendShort(0x82, PackLong(OwnMan()->Id) + std::string("\x06\x00", 2));
    ASSERT_TRUE(RunUntil([] { return OwnMan()->State == 6; }));
  }
  // Logs in, switches automatic reconnection on through the options window.
  void EnterWithReconnectOn() {
    ASSERT_TRUE(EnterTownQuietly());
    Tqm_SpecialForm* form = OpenOptionsFromSystemMenu();
    ASSERT_NE(form, nullptr);
    TurnReconnectOn(*form, "again55");
    ASSERT_EQ(qm_GameSet->Options[Tqm_SpecialForm::kAutoReconnect - 1], 1);
  }
  // Drops the link and waits until the new login stands in the town again;
  // the index of the first message the server received after the new login.
  size_t DropAndComeBack() {
    platform::TakeShownDialogs();
    server.DropClient();
    EXPECT_TRUE(RunUntil([&] { return server.Logins.size() == 2; }));
    const size_t mark = server.Received.size();
    EXPECT_TRUE(RunUntil([&] {
      return qm_StageCtrl->CurrentStage == Tqm_StageCtrl::kStageGame && qm_SceneCtrl &&
             qm_SceneCtrl->MapId == loopback::LoopbackServer::kTownMap && !qm_SceneCtrl->SceneWait;
    }));
    Step(3);
    EXPECT_TRUE(platform::TakeShownDialogs().empty());
    return mark;
  }
  // Starts the practice of the demo role's first skill (an internal art it
  // has learnt), with the automatic essence restore switched on first when
  // asked, and waits for the server's first step.
  bool StartPractice(bool autoRestore = false) {
    PreparePracticeRole();
    TDrel_DrillWugon* window = OpenPracticeWindow();
    if (!window) return false;
    window->SetVisible(true);
    const TRect r = window->ScreenRect();
    if (autoRestore) {
      // The switch explains itself in a box, closed with its OK button.
      Click(TPoint{r.Left + 30, r.Top + 35});
      if (!RunUntil([] { return qm_MessageForm && qm_MessageForm->Visible; }, 20)) return false;
      Click(Centre(qm_MessageForm->OkButton));
      if (!RunUntil([] { return !qm_MessageForm->Visible; }, 20)) return false;
    }
    Click(TPoint{r.Left + 20, r.Top + TDrel_DrillWugon::kRowsTop + 5});
    return RunUntil([&] { return DrillWugon && DrillWugon->Idle == 0 && DrillWugon->Skills[0].Proficiency == 10; });
  }
  // The demo role may practise its first skill: its attributes, its second
  // skills, the art equipped for its kind and learning points.
  static void PreparePracticeRole() {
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
    role.FSpecialSkills[5] = 1001;  // and has it equipped
    role.FLearnPoints = 50;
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

// The names, the work titles and the centred view follow the options window:
// a new account shows no names, shows work titles and keeps the own
// character centred (the arrows do not scroll); each toggle with OK changes
// what the map view does, and a second one gives it back.
TEST_F(ReconnectProgramTest, TheOptionsWindowSwitchesTheNamesTheWorkTitlesAndTheCentredView) {
  ASSERT_TRUE(EnterTownQuietly());
  Tqm_Man* own = OwnMan();
  ASSERT_NE(own, nullptr);
  own->CraftTitle = 1;  // the first trade's first rank
  // The pixels of a colour (within the scene's light) in the own
  // character's name block.
  const auto pixelsOf = [&](uint16_t colour) {
    const int32_t left = own->X - qm_MapCtrl->OriginX - 40, top = own->Y - qm_MapCtrl->OriginY - 118;
    const auto near = [](int a, int b, int tolerance) { return a >= b - tolerance && a <= b + tolerance; };
    int n = 0;
    for (int32_t y = std::max(top, 0); y < std::min(top + 36, 490); ++y)
      for (int32_t x = std::max(left, 0); x < std::min(left + 200, 800); ++x) {
        const uint16_t p = DXDraw->Surface.Pixel(x, y);
        n += near(p >> 11, colour >> 11, 3) && near((p >> 5) & 63, (colour >> 5) & 63, 6) && near(p & 31, colour & 31, 3);
      }
    return n;
  };
  const auto names = [&] {
    program->Input().InjectMouseMove(790, 590);
    Step(2);
    return pixelsOf(Tqm_Man::kYellow) > 20;
  };
  const auto titles = [&] {
    program->Input().InjectMouseMove(790, 590);
    Step(2);
    return pixelsOf(Tqm_Man::kOrange) > 20;
  };
  const auto arrowsScroll = [&] {
    program->Input().InjectKey(SDLK_RIGHT, true);
    Step();
    const bool scrolling = qm_MapCtrl->ScrollDir != 0;
    program->Input().InjectKey(SDLK_RIGHT, false);
    Step();
    return scrolling;
  };
  const auto toggle = [&](int32_t option) { ASSERT_TRUE(SwitchOptions({option})); };
  EXPECT_FALSE(names());
  toggle(5);  // "显示人名"
  EXPECT_TRUE(names());
  EXPECT_TRUE(titles());
  toggle(9);  // "技能称号"
  EXPECT_TRUE(names());
  EXPECT_FALSE(titles());
  toggle(9);
  EXPECT_TRUE(titles());
  toggle(5);
  EXPECT_FALSE(names());
  EXPECT_FALSE(arrowsScroll());
  toggle(Tqm_SpecialForm::kCentredRole);  // "人物置中" off
  EXPECT_TRUE(arrowsScroll());
  toggle(Tqm_SpecialForm::kCentredRole);
  EXPECT_FALSE(arrowsScroll());
}

// The options window's "讯息开关" rules the system notices: a new account
// shows them in the message log, cyan on red; switched off they are gone,
// switched on again they are back.
TEST_F(ReconnectProgramTest, TheOptionsWindowSwitchesTheSystemNotices) {
  ASSERT_TRUE(EnterTownQuietly());
  ASSERT_NE(qm_NoteForm, nullptr);
  server.SendShort(0x14, std::string("\3") + "城门即将关闭，请各位侠客留意");
  ASSERT_TRUE(RunUntil([] {
    const auto& info = qm_NoteForm->LineInfo;
    return std::any_of(info.begin(), info.begin() + qm_NoteForm->LineCount, [](const auto& l) { return l.kind == 12; });
  }));
  const auto noticePixels = [&] {
    program->Input().InjectMouseMove(790, 590);
    Step(2);
    int n = 0;
    for (int32_t y = 0; y < 600; ++y)
      for (int32_t x = 0; x < 800; ++x) n += DXDraw->Surface.Pixel(x, y) == 0x07FF;
    return n;
  };
  const int shown = noticePixels();
  EXPECT_GT(shown, 20);
  ASSERT_TRUE(SwitchOptions({27}));  // "讯息开关" off
  EXPECT_LT(noticePixels(), shown - 20);
  ASSERT_TRUE(SwitchOptions({27}));
  EXPECT_EQ(noticePixels(), shown);
}

TEST_F(ReconnectProgramTest, TurningTheMaterialFilterOnOpensTheMaterialList) {
  ASSERT_TRUE(EnterTownQuietly());
  qm_GameSet->Options[Tqm_SpecialForm::kMaterialFilter - 1] = 0;
  Tqm_SpecialForm* form = OpenOptionsFromSystemMenu();
  ASSERT_NE(form, nullptr);
  // On: the list of the player's own kept resources; its close button
  // closes it. Off: nothing opens; on again: it opens again, and Esc closes
  // it. Either way the options are modal again.
  Click(OptionPoint(*form, Tqm_SpecialForm::kMaterialFilter));
  ASSERT_TRUE(RunUntil([] { return ChildrenView().CareWindow() && ChildrenView().CareWindow()->Visible; }, 20));
  EXPECT_EQ(ChildrenView().CareWindow()->Mode, 9);
  EXPECT_EQ(qm_MenuHandler->ModalRoot, ChildrenView().CareWindow());
  Click(Centre(ChildrenView().CareWindow()->CloseButton));
  Release();
  ASSERT_EQ(ChildrenView().CareWindow(), nullptr);
  EXPECT_EQ(qm_MenuHandler->ModalRoot, form);
  Click(OptionPoint(*form, Tqm_SpecialForm::kMaterialFilter));
  Step(3);
  EXPECT_FALSE(form->On(Tqm_SpecialForm::kMaterialFilter));
  EXPECT_EQ(ChildrenView().CareWindow(), nullptr);
  Click(OptionPoint(*form, Tqm_SpecialForm::kMaterialFilter));
  ASSERT_TRUE(RunUntil([] { return ChildrenView().CareWindow() != nullptr; }, 20));
  Step(40);  // its close button takes presses once its first look has ended
  program->Input().InjectKey(SDLK_ESCAPE, true);
  Step();
  program->Input().InjectKey(SDLK_ESCAPE, false);
  Release();
  EXPECT_EQ(ChildrenView().CareWindow(), nullptr);
  EXPECT_TRUE(form->Visible);
  EXPECT_EQ(qm_MenuHandler->ModalRoot, form);
  EXPECT_TRUE(form->On(Tqm_SpecialForm::kMaterialFilter));
  Click(Centre(form->OkButton));
  Release();
  EXPECT_FALSE(form->Visible);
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

// With the study servant hired, the practice window that stands open without
// a practice running is kept for the new login: the lost link logs in again
// instead of ending the program, to practise with the essence restored.
TEST_F(ReconnectProgramTest, WithTheStudyServantAnOpenPracticeWindowIsKeptForTheNewLogin) {
  ASSERT_TRUE(EnterTownQuietly());
  Tqm_StageCtrl* st = qm_StageCtrl;
  Tqm_SpecialForm* form = OpenOptionsFromSystemMenu();
  ASSERT_NE(form, nullptr);
  TurnReconnectOn(*form, "again55");
  PreparePracticeRole();
  qm_Role1->FMoney = 5000;
  qm_CommandForm->RunCommand(2026);  // hire the study servant
  ASSERT_EQ(qm_Role1->StudyServantFlag, 1);
  TDrel_DrillWugon* window = OpenPracticeWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->Idle, 1);
  platform::TakeShownDialogs();
  server.DropClient();
  ASSERT_TRUE(RunUntil([&] { return server.Logins.size() == 2 || program->Ended(); }));
  EXPECT_FALSE(program->Ended());
  EXPECT_EQ(st->Reconnect.Kind, Tqm_ReconnectRecord::kPractice);
  EXPECT_EQ(st->Reconnect.Assist, 1);
  EXPECT_NE(st->Reconnect.Flags & Tqm_ReconnectRecord::kStudyServant, 0);
}

TEST_F(ReconnectProgramTest, ThePractiseGoesOnWithTheArtListAndTheQuickBarIsAsItWas) {
  EnterWithReconnectOn();
  ASSERT_FALSE(HasFatalFailure());
  Tqm_StageCtrl* st = qm_StageCtrl;
  // An item of the bag on the quick bar.
  int container = 0, slot = -1;
  for (int c = 1; c <= 4 && slot < 0; ++c)
    for (int i = 0; i < qm_Role1->UsedOf(c) && slot < 0; ++i)
      if (qm_Role1->Slot(c, i).ItemId != 0) container = c, slot = i;
  ASSERT_GE(slot, 0);
  const uint16_t barItem = qm_Role1->Slot(container, slot).ItemId;
  ASSERT_TRUE(qm_Role1->PlaceOnShortcutBar(container, slot));
  ASSERT_TRUE(StartPractice(true));
  ASSERT_EQ(DrillWugon->AutoRestore, 1);

  const size_t mark = DropAndComeBack();
  ASSERT_EQ(st->Reconnect.Kind, Tqm_ReconnectRecord::kPractice);
  // The new bag's item is on the bar once.
  size_t onBar = 0;
  for (const ShortcutEntry& e : qm_Role1->Shortcuts) onBar += e.ItemId == barItem ? 1 : 0;
  EXPECT_EQ(onBar, 1u);
  EXPECT_EQ(DrillWugon, nullptr);
  PreparePracticeRole();
  // The art values that come before the list bring nothing back yet.
  server.SendShort(0xB6, std::string("\x00\x05", 2));
  server.SendShort(0xB6, std::string("\x02\x07\x00", 3));
  Step(5);
  EXPECT_EQ(DrillWugon, nullptr);
  EXPECT_TRUE(st->Reconnect.Resuming());
  // The first page of the art list brings the practice window back, and its
  // row is practised again.
  server.SendShort(0xB6, std::string(1, '\x03'));
  ASSERT_TRUE(RunUntil([&] {
    size_t n = 0;
    for (size_t i = mark; i < server.Received.size(); ++i) n += server.Received[i].code == 0x63 ? 1 : 0;
    return n == 1;
  }));
  ASSERT_NE(DrillWugon, nullptr);
  EXPECT_EQ(DrillWugon->Idle, 0);
  EXPECT_EQ(DrillWugon->AutoRestore, 1);
  EXPECT_EQ(DrillWugon->AutoRestoreCaption, "取消补精");
  EXPECT_FALSE(st->Reconnect.Resuming());
  // A later art list resumes nothing more.
  DrillWugon->Stop();
  server.SendShort(0xB6, std::string(1, '\x03'));
  Step(5);
  EXPECT_EQ(DrillWugon, nullptr);
}

// A practice kept over the lost link is forgotten when the practice window
// that stands when the art list comes is stopped, by its close button or by
// the server's stop (181/4): a later art list makes no window by itself.
class PracticeStopProgramTest : public ReconnectProgramTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PracticeStopProgramTest, AStoppedPracticeWindowIsNotMadeAgainByALaterArtList) {
  const bool byCloseButton = GetParam();
  EnterWithReconnectOn();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(StartPractice());
  DropAndComeBack();
  ASSERT_EQ(qm_StageCtrl->Reconnect.Kind, Tqm_ReconnectRecord::kPractice);
  // The player opens the window himself before the art list comes; the art
  // list finds it standing.
  PreparePracticeRole();
  TDrel_DrillWugon* window = OpenPracticeWindow();
  ASSERT_NE(window, nullptr);
  window->SetVisible(true);
  server.SendShort(0xB6, std::string(1, '\x03'));
  Step(5);
  ASSERT_EQ(DrillWugon, window);
  if (byCloseButton) {
    const TRect r = window->ScreenRect();
    Click(TPoint{r.Left + 285, r.Top + 13});
  } else {
    server.SendShort(0xB5, std::string(1, '\x04'));
    Step(3);
  }
  ASSERT_EQ(DrillWugon, nullptr);
  server.SendShort(0xB6, std::string(1, '\x03'));
  Step(5);
  EXPECT_EQ(DrillWugon, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Stops, PracticeStopProgramTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "CloseButton" : "ServerStop");
                         });

// A practice that ran without the automatic restore comes back as an idle
// window: nothing is practised again by itself after the new login.
TEST_F(ReconnectProgramTest, APractiseWithoutTheAutomaticRestoreComesBackIdle) {
  EnterWithReconnectOn();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(StartPractice(false));
  ASSERT_EQ(DrillWugon->AutoRestore, 0);
  const size_t mark = DropAndComeBack();
  ASSERT_EQ(qm_StageCtrl->Reconnect.Kind, Tqm_ReconnectRecord::kPractice);
  PreparePracticeRole();
  server.SendShort(0xB6, std::string(1, '\x03'));
  ASSERT_TRUE(RunUntil([&] { return DrillWugon != nullptr; }));
  Step(20);
  for (size_t i = mark; i < server.Received.size(); ++i) EXPECT_NE(server.Received[i].code, 0x63);
  EXPECT_EQ(DrillWugon->Idle, 1);
  EXPECT_EQ(DrillWugon->AutoRestoreCaption, "自动补精");
  // The role does not restore by itself either.
  EXPECT_EQ(qm_Role1->FActivityMode, 0);
}

// The advanced skill's practice, the study servant and the owl's errand:
// each is kept when the link goes and asked for again once the new scene is
// ready.
struct ResumedWorkCase {
  const char* name;
  void (*start)(TPelk_HighLevelSkill& skill);
  uint8_t code, sub;
  std::vector<std::string> again;  // the requests of code and sub after the new login
  const char* line;                // the message log's line ("" none)
};

void PrintTo(const ResumedWorkCase& c, std::ostream* os) { *os << c.name; }

class ResumedWorkProgramTest : public ReconnectProgramTest, public ::testing::WithParamInterface<ResumedWorkCase> {};

TEST_P(ResumedWorkProgramTest, TheSceneOfTheNewLoginTakesTheWorkUpAgain) {
  const ResumedWorkCase& c = GetParam();
  EnterWithReconnectOn();
  ASSERT_FALSE(HasFatalFailure());
  TPelk_HighLevelSkill* skill = SkillsView().HighLevelSkill();
  ASSERT_NE(skill, nullptr);
  c.start(*skill);
  ASSERT_FALSE(HasFatalFailure());
  const size_t mark = DropAndComeBack();
  // The link sends at its own pace.
  RunUntil([&] { return RequestsSince(mark, c.code, c.sub).size() >= c.again.size(); }, 300);
  Step(5);
  EXPECT_EQ(RequestsSince(mark, c.code, c.sub), c.again);
  if (*c.line) {
    bool shown = false;
    for (const auto& n : qm_NoteForm->Notices) shown = shown || n.text == c.line;
    EXPECT_TRUE(shown) << c.line;
  }
  EXPECT_FALSE(qm_StageCtrl->Reconnect.Resuming());
}

INSTANTIATE_TEST_SUITE_P(Activities, ResumedWorkProgramTest,
                         ::testing::Values(ResumedWorkCase{"WorkSkillPracticeItem",
                                                           [](TPelk_HighLevelSkill& skill) {
                                                             qm_Role1->FWorkSkills[2].Level = 40;
                                                             qm_Role1->FEssence = 100;
                                                             skill.PracticeAt = qm_NowTime;
                                                             ASSERT_TRUE(skill.UseWorkPracticeItem(58903));
                                                           },
                                                           0x9E,
                                                           0x31,
                                                           {"9E 31 02 00"},
                                                           ""},
                                           ResumedWorkCase{"SkillPracticeItem",
                                                           [](TPelk_HighLevelSkill& skill) {
                                                             qm_Role1->FWorkSkills2[5].Level = 1;
                                                             qm_Role1->FEssence = 100;
                                                             skill.PracticeAt = qm_NowTime;
                                                             ASSERT_TRUE(skill.UseWorkPracticeItem(63182));
                                                           },
                                                           0x9E,
                                                           0x59,
                                                           {"9E 59 CE F6"},
                                                           ""},
                                           ResumedWorkCase{"CommandPracticeWithTheStudyServant",
                                                           [](TPelk_HighLevelSkill& skill) {
                                                             qm_Role1->FEssence = 100;
                                                             qm_Role1->StudyServantFlag = 1;
                                                             ASSERT_TRUE(skill.PracticeByCommand());
                                                           },
                                                           0x9E,
                                                           0x37,
                                                           {"9E 37 01"},
                                                           ""},
                                           ResumedWorkCase{"OwlOutOnAnErrand",
                                                           [](TPelk_HighLevelSkill& skill) {
                                                             qm_Role1->OwlFlag = 1;
                                                             skill.OwlKind = 2;
                                                           },
                                                           0x9E,
                                                           0x33,
                                                           {"9E 33 02"},
                                                           "枭出去罗"}),
                         [](const ::testing::TestParamInfo<ResumedWorkCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(ReconnectProgramTest, ATrainingItemAskedForAgainSendsNoOwlOut) {
  EnterWithReconnectOn();
  ASSERT_FALSE(HasFatalFailure());
  TPelk_HighLevelSkill* skill = SkillsView().HighLevelSkill();
  ASSERT_NE(skill, nullptr);
  qm_Role1->FWorkSkills2[5].Level = 1;
  qm_Role1->FEssence = 100;
  skill->PracticeAt = qm_NowTime;
  ASSERT_TRUE(skill->UseWorkPracticeItem(63182));
  qm_Role1->OwlFlag = 1;
  skill->OwlKind = 2;
  const size_t mark = DropAndComeBack();
  RunUntil([&] { return !RequestsSince(mark, 0x9E, 0x59).empty(); }, 300);
  Step(5);
  EXPECT_EQ(RequestsSince(mark, 0x9E, 0x59), std::vector<std::string>{"9E 59 CE F6"});
  EXPECT_TRUE(RequestsSince(mark, 0x9E, 0x33).empty());
  for (const auto& n : qm_NoteForm->Notices) EXPECT_NE(n.text, "枭出去罗");
  EXPECT_FALSE(qm_StageCtrl->Reconnect.Resuming());
}

// The repeated use of a tool with the work cursor: after the new login the
// work cursor is back and the scene's timed work runs again, so that the
// next round is asked for by itself once the own character works.
TEST_F(ReconnectProgramTest, TheRepeatedToolWorkGoesOnRoundByRoundAfterTheNewLogin) {
  server.CarryMiningPick = true;
  EnterWithReconnectOn();
  ASSERT_FALSE(HasFatalFailure());
  StartRepeatedPickWork();
  ASSERT_FALSE(HasFatalFailure());

  const size_t mark = DropAndComeBack();
  EXPECT_EQ(qm_Cursor->CurrentCursor, 22);
  EXPECT_EQ(qm_Cursor->RepeatUse, 3);
  // The own character works the round; its time over, the next is asked
  // for (work order 2 with the tool).
  server.SendShort(0x82, PackLong(OwnMan()->Id) + std::string("\x06\x00", 2));
  Step(3);
  const auto workOrders = [&] {
    std::vector<uint8_t> modes;
    for (size_t i = mark; i < server.Received.size(); ++i)
      if (server.Received[i].code == 0x20 && server.Received[i].payload.size() >= 5)
        modes.push_back(static_cast<uint8_t>(server.Received[i].payload[4]));  // after the serial
    return modes;
  };
  EXPECT_TRUE(workOrders().empty());
  clock->Advance(8100);
  Step(3);
  EXPECT_EQ(workOrders(), std::vector<uint8_t>{2});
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

// The activity taken up again after the new login is work: the games hall,
// which waits for an idle role, refuses with its line.
enum class ResumedActivity { CommandPractice, TrainingItem, RepeatedToolWork, SkillPractice };

struct WorkingAfterReconnectCase {
  const char* name;
  ResumedActivity activity;
};

void PrintTo(const WorkingAfterReconnectCase& c, std::ostream* os) { *os << c.name; }

class WorkingAfterReconnectProgramTest : public ReconnectProgramTest,
                                         public ::testing::WithParamInterface<WorkingAfterReconnectCase> {};

TEST_P(WorkingAfterReconnectProgramTest, TheGamesHallIsRefusedWhileTheResumedActivityRuns) {
  const WorkingAfterReconnectCase& c = GetParam();
  server.CarryMiningPick = c.activity == ResumedActivity::RepeatedToolWork;
  EnterWithReconnectOn();
  ASSERT_FALSE(HasFatalFailure());
  TPelk_HighLevelSkill* skill = SkillsView().HighLevelSkill();
  ASSERT_NE(skill, nullptr);
  switch (c.activity) {
    case ResumedActivity::CommandPractice:
      qm_Role1->FEssence = 100;
      ASSERT_TRUE(skill->PracticeByCommand());
      break;
    case ResumedActivity::TrainingItem:
      qm_Role1->FWorkSkills2[5].Level = 1;
      qm_Role1->FEssence = 100;
      skill->PracticeAt = qm_NowTime;
      ASSERT_TRUE(skill->UseWorkPracticeItem(63182));
      break;
    case ResumedActivity::RepeatedToolWork:
      StartRepeatedPickWork();
      ASSERT_FALSE(HasFatalFailure());
      break;
    case ResumedActivity::SkillPractice:
      ASSERT_TRUE(StartPractice(true));
      break;
  }
  DropAndComeBack();
  if (c.activity == ResumedActivity::SkillPractice) {
    // The practice comes back with the first page of the art list.
    PreparePracticeRole();
    server.SendShort(0xB6, std::string(1, '\x03'));
    ASSERT_TRUE(RunUntil([] { return DrillWugon != nullptr; }));
  }
  ASSERT_FALSE(qm_StageCtrl->Reconnect.Resuming());
  qm_NoteForm->Notices.clear();
  qm_CommandForm->RunCommand(2021);
  Step(2);
  bool refused = false;
  for (const auto& n : qm_NoteForm->Notices) refused = refused || n.text == "目前状态无法使用";
  EXPECT_TRUE(refused);
  EXPECT_EQ(MiniGamesView().CasinoMenu(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Activities, WorkingAfterReconnectProgramTest,
    ::testing::Values(WorkingAfterReconnectCase{"CommandPractice", ResumedActivity::CommandPractice},
                      WorkingAfterReconnectCase{"TrainingItem", ResumedActivity::TrainingItem},
                      WorkingAfterReconnectCase{"RepeatedToolWork", ResumedActivity::RepeatedToolWork},
                      WorkingAfterReconnectCase{"SkillPractice", ResumedActivity::SkillPractice}),
    [](const ::testing::TestParamInfo<WorkingAfterReconnectCase>& info) { return std::string(info.param.name); });

// The work taken up again after the new login leaves the windows their
// presses: the system menu's 离开游戏 asks, and 确定 ends the game.
TEST_F(ReconnectProgramTest, AfterTheNewLoginTheSystemMenuLeavesTheGame) {
  server.CarryMiningPick = true;
  EnterWithReconnectOn();
  ASSERT_FALSE(HasFatalFailure());
  StartRepeatedPickWork();
  ASSERT_FALSE(HasFatalFailure());
  DropAndComeBack();
  ASSERT_EQ(qm_Cursor->CurrentCursor, 22);
  CtrlKey(SDLK_5);
  ASSERT_TRUE(RunUntil([] { return qm_SysForm && qm_SysForm->Visible; }, 20));
  // The first press away from the work puts the work down, as a press does
  // while the tool is in hand; the next one reaches the menu.
  Click(Centre(qm_SysForm->Entries[9]));
  Release();
  EXPECT_NE(qm_Cursor->CurrentCursor, 22);
  Click(Centre(qm_SysForm->Entries[9]));
  Release();
  ASSERT_TRUE(RunUntil([] { return qm_OKCancelForm && qm_OKCancelForm->Visible; }, 20));
  Click(Centre(qm_OKCancelForm->OkButton));
  ASSERT_TRUE(RunUntil([&] { return program->Ended(); }, 100));
}

// A new login where the role stood in the country gets the role's
// followers from the server, as a login in the town does: the Q-pet and the
// led horse walk with the own character again.
TEST_F(ReconnectProgramTest, ANewLoginInTheCountryBringsThePetAndTheHorseAgain) {
  server.CarryMiningPick = true;
  EnterWithReconnectOn();
  ASSERT_FALSE(HasFatalFailure());
  const uint16_t country = loopback::LoopbackServer::kCountryMap;
  server.MoveOwnTo(country, 400, 1464, 4);
  ASSERT_TRUE(RunUntil([&] { return qm_SceneCtrl->MapId == country && !qm_SceneCtrl->SceneWait; }, 200));
  ASSERT_TRUE(RunUntil([] { return OwnMan()->Pet != nullptr; }, 200));
  // Tool work in progress, so that the lost link logs in again.
  StartRepeatedPickWork();
  ASSERT_FALSE(HasFatalFailure());
  platform::TakeShownDialogs();
  server.DropClient();
  ASSERT_TRUE(RunUntil([&] { return server.Logins.size() == 2; }));
  ASSERT_TRUE(RunUntil([&] {
    return qm_StageCtrl->CurrentStage == Tqm_StageCtrl::kStageGame && qm_SceneCtrl &&
           qm_SceneCtrl->MapId == country && !qm_SceneCtrl->SceneWait;
  }));
  EXPECT_TRUE(RunUntil([] { return OwnMan() && OwnMan()->Pet != nullptr && OwnMan()->Horse != nullptr; }, 200));
}

}  // namespace
}  // namespace shelltest
