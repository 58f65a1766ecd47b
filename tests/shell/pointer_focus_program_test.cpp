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
#include "ui/qm_textinputform.h"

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

// The command panel's box that asks for a new nickname takes the keys while
// it is open: the typed text goes into the box, not into the chat line;
// Enter answers it with the text (the request goes out), Esc with the
// cancel; then the keys go to the game again.
TEST_F(PointerFocusProgramTest, ATextBoxTakesTheKeysAndEnterOrEscAnswersIt) {
  struct Case {
    SDL_Keycode answer;
    bool sent;
  };
  const Case cases[] = {{SDLK_RETURN, true}, {SDLK_ESCAPE, false}};
  ASSERT_TRUE(EnterQuietGame());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sent ? "Enter" : "Esc");
    CtrlKey(SDLK_4);
    ASSERT_TRUE(RunUntil([] { return qm_CommandForm->Visible; }, 20));
    Click(Centre(qm_CommandForm->PageTabs[6]));
    Click(Centre(qm_CommandForm->CommandButtons[1][0]));  // 8001, a new nickname
    ASSERT_TRUE(RunUntil([] { return TextInputForm->Visible && TextInputForm->Asking(); }, 50));
    EXPECT_EQ(TextInputForm->Prompt, "请输入新的外号");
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
    ASSERT_TRUE(RunUntil([] { return !TextInputForm->Visible; }, 50));
    EXPECT_FALSE(TextInputForm->Asking());
    EXPECT_FALSE(qm_MenuHandler->Modal);
    bool sent = false;
    for (size_t i = from; i < server.Received.size(); ++i)
      sent = sent || server.Received[i].payload.find("tiger") != std::string::npos;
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

}  // namespace
}  // namespace shelltest
