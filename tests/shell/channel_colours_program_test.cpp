// The channel colours through the running program: the log's mode button,
// a right click on a log line, the line menu's 设定字型颜色, a channel, and
// the colour chooser answered by Esc, Enter, its OK and its Cancel; Esc
// then closes the channel colour window and the game takes clicks again.
#include "features/org/drel_channelsettings.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "program_loopback_fixture.h"
#include "protocol/qm_gameset.h"
#include "support/views/org_view.h"
#include "ui/drel_notepop.h"
#include "ui/qm_noteform.h"

namespace shelltest {
namespace {

class ChannelColoursProgramTest : public ProgramLoopbackTest {
 protected:
  void Key(SDL_Keycode key) {
    program->Input().InjectKey(key, true);
    Step();
    program->Input().InjectKey(key, false);
    Step();
  }
  // Presses channel 6 (好友交谈) in the channel colour window; the chooser.
  TDrel_SelectColor* OpenChooser(TDrel_SetNoteColor& window) {
    Click(TPoint{window.Left + 120, window.Top + 72 + 20 * 6 + 5});
    TDrel_SelectColor* chooser = OrgView().DrelSelectColor();
    return chooser && chooser->Visible ? chooser : nullptr;
  }
  // The centre of swatch (column, row) of the chooser on the screen.
  static TPoint Swatch(const TDrel_SelectColor& chooser, int32_t column, int32_t row) {
    return TPoint{chooser.Left + 310 + 40 * column + 16, chooser.Top + 70 + 40 * row + 16};
  }
};

TEST_F(ChannelColoursProgramTest, TheChooserOpensFromTheLogAndEveryAnswerClosesIt) {
  ASSERT_TRUE(EnterTownQuietly());
  Tqm_NoteForm& log = *qm_NoteForm;
  // The log takes clicks in its panel mode: its mode button first.
  Click(Centre(log.ModeButton));
  ASSERT_EQ(log.PanelShown, 1);
  RightClick(TPoint{log.Left + log.TextLeft + 20, log.Top + log.LineTop(0) + 5});
  TDrel_NotePop& menu = *log.LineMenu;
  ASSERT_TRUE(menu.Visible);
  Click(TPoint{menu.Left + 7 + 20, menu.Top + 12 + 18 * 2 + 8});  // 设定字型颜色
  TDrel_SetNoteColor* window = OrgView().DrelSetNoteColor();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(window->Visible);
  EXPECT_EQ(qm_MenuHandler->ModalRoot, window);
  const uint16_t first = qm_GameSet->ChannelColors[6];
  EXPECT_EQ(first, 0xF800);

  // Each answer after a press on a swatch takes the swatch's own pixel
  // (row 1 holds 0xF01F, 0xF800, 0xFFE0, 0xF816, 0xFFFF; row 3 starts 0x041F).
  const struct {
    const char* answer;
    int32_t column, row;
    uint16_t colour;
    std::function<void(TDrel_SelectColor&)> give;
    bool kept;
  } answers[] = {
      {"Esc", 4, 1, 0xFFFF, [&](TDrel_SelectColor&) { Key(SDLK_ESCAPE); }, false},
      {"Cancel", 0, 1, 0xF01F, [&](TDrel_SelectColor& c) { Click(Centre(c.CancelButton)); }, false},
      {"Enter", 4, 1, 0xFFFF, [&](TDrel_SelectColor&) { Key(SDLK_RETURN); }, true},
      {"OK", 0, 3, 0x041F, [&](TDrel_SelectColor& c) { Click(Centre(c.OkButton)); }, true},
  };
  uint16_t stored = first;
  for (const auto& a : answers) {
    SCOPED_TRACE(a.answer);
    TDrel_SelectColor* chooser = OpenChooser(*window);
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(qm_MenuHandler->ModalRoot, chooser);
    EXPECT_GE(chooser->Picture, 0);  // its face is in the data
    EXPECT_EQ(chooser->Color, stored);
    Click(Swatch(*chooser, a.column, a.row));
    EXPECT_EQ(chooser->Color, a.colour);
    EXPECT_EQ(chooser->RedEditor->Text, std::to_string(a.colour >> 11));
    a.give(*chooser);
    Step(2);
    EXPECT_EQ(OrgView().DrelSelectColor(), nullptr);
    if (a.kept) stored = a.colour;
    EXPECT_EQ(qm_GameSet->ChannelColors[6], stored);
    // The channel colour window has the game again.
    EXPECT_EQ(qm_MenuHandler->ModalRoot, window);
  }
  // 重设 gives 好友交谈 its reset colour, yellow, not the red it started with.
  Click(TPoint{window->Left + 245, window->Top + 60});
  EXPECT_EQ(qm_GameSet->ChannelColors[6], 0xFFE0);
  // Esc closes the channel colour window too, and the game is free.
  Key(SDLK_ESCAPE);
  Step(2);
  EXPECT_EQ(OrgView().DrelSetNoteColor(), nullptr);
  EXPECT_FALSE(qm_MenuHandler->Modal);
}

}  // namespace
}  // namespace shelltest
