// The real program, headless, in the game against the loopback server: a
// press acts on the control under the press's own point, also when the
// pointer's move to it came in the same batch of events; a box that asks
// for a text takes the keys while it is open and gives them back when it
// closes.
#include <SDL.h>

#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_tabbutton.h"
#include "program_loopback_fixture.h"
#include "shell/qm_stagectrl.h"
#include "ui/qm_commandform.h"
#include "ui/qm_controlform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_textinputform.h"
#include "world/qm_manmanager.h"

namespace shelltest {
namespace {

using PointerFocusProgramTest = ProgramLoopbackTest;

// Rests the pointer on the organisation tab of the command panel, then
// presses the service tab before any frame is drawn at the press's point:
// with the move in the same batch of events, or with no move reported at
// all (the press brings its own point).
TEST_F(PointerFocusProgramTest, APressActsOnTheControlUnderItsOwnPoint) {
  ASSERT_TRUE(EnterQuietGame());
  CtrlKey(SDLK_4);
  ASSERT_TRUE(RunUntil([] { return qm_CommandForm->Visible; }, 20));
  const TPoint org = Centre(qm_CommandForm->PageTabs[5]), service = Centre(qm_CommandForm->PageTabs[6]);
  for (const bool moveReported : {true, false}) {
    SCOPED_TRACE(moveReported ? "move and press in one batch" : "press without a move");
    Click(Centre(qm_CommandForm->PageTabs[4]));
    ASSERT_EQ(qm_CommandForm->Page(), 4);
    program->Input().InjectMouseMove(org.X, org.Y);
    Step(3);
    ASSERT_EQ(qm_MenuHandler->Hover, qm_CommandForm->PageTabs[5]);
    if (moveReported) program->Input().InjectMouseMove(service.X, service.Y);
    program->Input().InjectMouseButton(SDL_BUTTON_LEFT, true, service.X, service.Y);
    Step();
    program->Input().InjectMouseButton(SDL_BUTTON_LEFT, false, service.X, service.Y);
    Step();
    EXPECT_EQ(qm_CommandForm->Page(), 6);
  }
}

// The command panel's boxes that ask for a text (a new nickname on the
// services page, a team's name on the team page: the own horse led on foot
// lets the role form a team) take the keys while they are open: the typed
// text goes into the box, not into the chat line; Enter answers it with the
// text (the request goes out); Esc only empties it and its Cancel drops
// it; then the keys go to the game again.
TEST_F(PointerFocusProgramTest, ATextBoxTakesTheKeysAndEnterOrEscAnswersIt) {
  struct Box {
    int page, column, row;
    const char* prompt;
    uint8_t request;
  };
  const Box boxes[] = {{6, 1, 0, "请输入新的外号", 0x13},   // 8001, a new nickname
                       {2, 0, 1, "请输入队伍名称", 0x26}};  // 2008, form a team
  struct Case {
    SDL_Keycode answer;
    bool sent;
  };
  const Case cases[] = {{SDLK_RETURN, true}, {SDLK_ESCAPE, false}};
  ASSERT_TRUE(EnterTownQuietly());
  ASSERT_TRUE(RunUntil([] { return OwnMan() && OwnMan()->Horse; }, 50)) << "the server leads the own horse";
  ASSERT_EQ(OwnMan()->Riding, 0);
  for (const Box& box : boxes) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(box.prompt) + (c.sent ? " Enter" : " Esc"));
      CtrlKey(SDLK_4);
      ASSERT_TRUE(RunUntil([] { return qm_CommandForm->Visible; }, 20));
      Click(Centre(qm_CommandForm->PageTabs[box.page]));
      Click(Centre(qm_CommandForm->CommandButtons[box.column][box.row]));
      ASSERT_TRUE(RunUntil([] { return TextInputForm->Visible && TextInputForm->Asking(); }, 50));
      EXPECT_EQ(TextInputForm->Prompt, box.prompt);
      for (SDL_Keycode k : {SDLK_t, SDLK_i, SDLK_g, SDLK_e, SDLK_r}) {
        program->Input().InjectKey(k, true);
        program->Input().InjectText(std::string(1, static_cast<char>(k)));
        program->Input().InjectKey(k, false);
        Step();
      }
      EXPECT_EQ(TextInputForm->Editor->Text, "tiger");
      EXPECT_EQ(qm_ControlForm->ChatEdit->Text, "");
      const size_t from = server.Received.size();
      program->Input().InjectKey(c.answer, true);
      program->Input().InjectKey(c.answer, false);
      if (c.answer == SDLK_ESCAPE) {
        // Esc only empties the editor; the Cancel button drops the question.
        Step(2);
        EXPECT_EQ(TextInputForm->Editor->Text, "");
        ASSERT_TRUE(TextInputForm->Asking());
        Click(Centre(TextInputForm->CancelButton));
      }
      ASSERT_TRUE(RunUntil([] { return !TextInputForm->Visible; }, 50));
      EXPECT_FALSE(TextInputForm->Asking());
      EXPECT_FALSE(qm_MenuHandler->Modal);
      bool sent = false;
      for (size_t i = from; i < server.Received.size(); ++i)
        sent = sent || (server.Received[i].code == box.request &&
                        server.Received[i].payload.find("tiger") != std::string::npos);
      EXPECT_EQ(sent, c.sent);
      // The keys go back to the game: a plain key moves the focus to the chat line.
      program->Input().InjectKey(SDLK_a, true);
      program->Input().InjectText("a");
      program->Input().InjectKey(SDLK_a, false);
      Step();
      EXPECT_EQ(qm_ControlForm->ChatEdit->Text, "a");
      qm_ControlForm->ChatEdit->Clear();
    }
  }
}

// In its overlay mode the message log takes a press only on its small
// buttons and on an item link under the pointer: a press on the plain text
// of its lines, or on its empty area, reaches the ground and the own
// character walks there. In its panel mode the log takes every press in its
// rectangle.
TEST_F(PointerFocusProgramTest, TheOverlayLogTakesPressesOnlyOnItsButtonsAndLinks) {
  ASSERT_TRUE(EnterTownQuietly());
  Tqm_NoteForm* log = qm_NoteForm;
  ASSERT_EQ(log->DisplayMode, 1);
  for (int i = 0; i < 11; ++i) AddTalkLine("城外有山贼，小心。", 10, 0, false);
  // A rumour line from the server with an item link that its item block
  // vouches for.
  const uint16_t item = loopback::LoopbackServer::kDroppedItem;
  const std::string linkFields{static_cast<char>(item & 0xFF), static_cast<char>(item >> 8), 0, 0, 0};
  std::string chat{'\x02', 0, 0, 0, 0, '\x01'};
  chat += linkFields + "快看" + std::string(1, '\0') + linkFields;
  server.SendShort(0x04, chat);
  ASSERT_TRUE(RunUntil([&] { return log->LineCount == 12; }, 50));
  const int32_t row = 11 - log->TopLine;
  const Tqm_NoteForm::RowItem& link = log->LineItems[11][0];
  ASSERT_FALSE(link.text.empty()) << log->Lines[11];
  const int32_t x = log->Left + log->TextLeft, y = log->Top + log->LineTop(row) + 7;
  const TPoint onLink{x + link.x + 8, y}, onText{x + 4, y}, belowLines{x + 80, log->Top + log->LineTop(row + 3) + 7},
      onModeButton = Centre(log->ModeButton);
  Tqm_Man* own = OwnMan();
  // A press, then whether the own character set off.
  const auto walks = [&](TPoint p) {
    Click(p);
    const bool walking = RunUntil([&] { return own->Action == 1; }, 10);
    RunUntil([&] { return own->Action == 0; }, 600);
    program->Input().InjectMouseMove(700, 200);
    Step(3);
    return walking;
  };
  EXPECT_TRUE(walks(onText)) << "the plain text of a line";
  EXPECT_TRUE(walks(belowLines)) << "the log's empty area";
  EXPECT_FALSE(walks(onLink)) << "an item link";
  EXPECT_EQ(log->DisplayMode, 1);
  EXPECT_FALSE(walks(onModeButton)) << "the mode button";
  ASSERT_EQ(log->DisplayMode, 2);
  ASSERT_EQ(log->PanelShown, 1);
  EXPECT_FALSE(walks(onText)) << "the plain text in the panel mode";
  EXPECT_FALSE(walks(belowLines)) << "the empty area in the panel mode";
}

// Once the own character sits on its horse (the server's ride confirmation)
// the team command refuses with its line and asks nothing.
TEST_F(PointerFocusProgramTest, NoTeamIsFormedOnHorseback) {
  ASSERT_TRUE(EnterTownQuietly());
  ASSERT_TRUE(RunUntil([] { return OwnMan() && OwnMan()->Horse; }, 50));
  std::string ride(1, '\x03');
  for (int i = 0; i < 4; ++i) ride.push_back(static_cast<char>(OwnMan()->Id >> (8 * i)));
  ride.push_back('\x01');
  server.SendShort(0xAC, ride);
  ASSERT_TRUE(RunUntil([] { return OwnMan()->Riding != 0; }, 50));
  CtrlKey(SDLK_4);
  ASSERT_TRUE(RunUntil([] { return qm_CommandForm->Visible; }, 20));
  Click(Centre(qm_CommandForm->PageTabs[2]));
  Click(Centre(qm_CommandForm->CommandButtons[0][1]));
  Step(10);
  EXPECT_FALSE(TextInputForm->Visible);
  EXPECT_FALSE(qm_MenuHandler->Modal);
  bool refused = false;
  for (const Tqm_NoteForm::Notice& n : qm_NoteForm->Notices) refused = refused || n.text == "骑马不可组队";
  EXPECT_TRUE(refused);
}

}  // namespace
}  // namespace shelltest
