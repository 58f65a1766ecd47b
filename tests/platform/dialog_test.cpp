#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/display.h"
#include "platform/input.h"

namespace {

using platform::DialogButtons;
using platform::DialogResult;

TEST(Dialog, HeadlessAnswersFromTheScriptThenTheFirstButton) {
  const bool saved = platform::DialogsHeadless();
  platform::SetDialogsHeadless(true);
  platform::TakeShownDialogs();
  platform::ScriptDialogAnswer(DialogResult::No);
  platform::ScriptDialogAnswer(DialogResult::Cancel);
  EXPECT_EQ(platform::ShowMessageDialog("\xC4\xE3\xBA\xC3", DialogButtons::YesNo), DialogResult::No);
  EXPECT_EQ(platform::ShowMessageDialog("second", DialogButtons::OkCancel, "title"), DialogResult::Cancel);
  EXPECT_EQ(platform::ShowMessageDialog("third", DialogButtons::YesNo), DialogResult::Yes);
  EXPECT_EQ(platform::ShowMessageDialog("fourth", DialogButtons::OkCancel), DialogResult::Ok);
  EXPECT_EQ(platform::ShowMessageDialog("fifth"), DialogResult::Ok);
  const auto shown = platform::TakeShownDialogs();
  ASSERT_EQ(shown.size(), 5u);
  EXPECT_EQ(shown[0], "\xC4\xE3\xBA\xC3");  // recorded as given (GBK)
  EXPECT_EQ(shown[4], "fifth");
  EXPECT_TRUE(platform::TakeShownDialogs().empty());
  platform::SetDialogsHeadless(saved);
}

TEST(Dialog, ThePlatformsOwnBoxShowsTheWholeReasonInsideTheScreenAndAnswers) {
  platform::Display display;
  platform::DisplayOptions options;
  options.headless = true;
  ASSERT_TRUE(display.Open(options));
  platform::FrameBuffer under;
  under.Fill(0x1111);
  display.Present(under);
  platform::Input input(&display);
  // A reason with a long folder name, as a missing data folder gives.
  const std::string reason = "The data folder /home/player/games/" + std::string(150, 'x') +
                             "/falrenne does not exist. Set FALRENNE_HOME to the game's data folder.";
  const platform::DialogContent one{"", reason, platform::DialogButtons::Ok};
  input.InjectKey(SDLK_RETURN, true);
  EXPECT_EQ(platform::RunDrawnDialog(display, input, platform::PlainDialogPainter(), one), 0);
  // The box stands on the frame, away from the screen's edges: the text was
  // broken into lines that fit.
  int changedRows = 0;
  for (int y = 0; y < platform::kViewHeight; ++y) {
    bool changed = false;
    for (int x = 0; x < platform::kViewWidth; ++x) changed |= display.LastPixel(x, y) != 0x1111;
    changedRows += changed;
    for (int x : {0, 1, 2, platform::kViewWidth - 1}) EXPECT_EQ(display.LastPixel(x, y), 0x1111) << x << "," << y;
  }
  EXPECT_GT(changedRows, 5 * 16);  // a title, four lines of text, a button
  const platform::DialogContent two{"", "Quit?", platform::DialogButtons::OkCancel};
  input.InjectKey(SDLK_ESCAPE, true);
  EXPECT_EQ(platform::RunDrawnDialog(display, input, platform::PlainDialogPainter(), two), 1);
  input.InjectKey(SDLK_TAB, true);
  input.InjectKey(SDLK_RETURN, true);
  EXPECT_EQ(platform::RunDrawnDialog(display, input, platform::PlainDialogPainter(), two), 1);
  display.Close();
}

// The built-in font has no Chinese: a line it could show only as '?' is
// left out when another line can be read, and the box is drawn as for the
// readable lines alone; a line with readable words keeps its '?'.
TEST(Dialog, ThePlainBoxLeavesOutTheLinesItCannotShow) {
  const auto paint = [](const std::string& gbk) {
    platform::FrameBuffer frame;
    frame.Fill(0x1111);
    std::vector<platform::DialogRect> buttons;
    platform::PlainDialogPainter().Paint({"", gbk, platform::DialogButtons::Ok}, 0, -1, frame, buttons);
    return std::vector<uint16_t>(frame.Pixels(), frame.Pixels() + frame.Width() * frame.Height());
  };
  const std::string chinese = "\xCE\xDE\xB7\xA8\xB5\xA5\xB6\xC0\xA3\xA1";  // 无法单独！
  const std::string english = "Start it with -gwsip ADDRESS -gwsport PORT";
  EXPECT_EQ(paint(chinese + "\n" + english), paint(english));
  EXPECT_NE(paint("/data/" + chinese + " missing"), paint("/data/ missing"));
  EXPECT_NE(paint(chinese), paint(""));  // nothing else to read: the '?' stay
}

}  // namespace
