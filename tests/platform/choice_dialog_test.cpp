/*
 * The choice window is a scrolling text above a panel with two buttons. Its geometry comes from
 * functions that need no window, so layout and scroll thumb are checked as plain numbers. Drawing
 * goes through a pen passed in by the caller, which lets a test record each text and its position.
 * The dialog itself is run headless, with answers scripted beforehand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/choice_dialog.h"
#include "platform/dialog.h"

namespace {

using platform::ChoiceScrollThumb;
using platform::LayoutChoiceWindow;

TEST(ChoiceDialog, ButtonsSitInTheBottomPanelAtTheirShareOfItsWidth) {
  struct Case {
    int w, h, firstX, secondX;
  };
  // The buttons keep their share of the width, cut to whole pixels: 270 of 800 is 0.3375, and 1024
  // times that is 345.6, so 345.
  for (const Case c : {Case{800, 600, 270, 464}, Case{547, 427, 184, 317}, Case{1024, 768, 345, 593}}) {
    const platform::ChoiceLayout l = LayoutChoiceWindow(c.w, c.h, 10, 100);
    EXPECT_EQ(l.panel.y, c.h - 89) << c.w;
    EXPECT_EQ(l.panel.h, 89) << c.w;
    EXPECT_EQ(l.first.x, c.firstX) << c.w;
    EXPECT_EQ(l.second.x, c.secondX) << c.w;
    EXPECT_EQ(l.first.w, 61);
    EXPECT_EQ(l.second.w, 60);
    EXPECT_EQ(l.first.h, 20);
    EXPECT_EQ(l.second.h, 20);
    EXPECT_GE(l.first.y, l.panel.y);
    EXPECT_LE(l.first.y + l.first.h, l.panel.y + l.panel.h);
    EXPECT_EQ(l.first.y, l.second.y);
  }
}

TEST(ChoiceDialog, TheTextHasBothScrollBarsAndScrollsByWhatDoesNotFit) {
  // 800 x 600: the text above the panel, the vertical bar at its right and
  // the horizontal one under it, also when every line fits.
  const platform::ChoiceLayout narrow = LayoutChoiceWindow(800, 600, 80, 300);
  EXPECT_EQ(narrow.text.w, 800 - 16);
  EXPECT_EQ(narrow.text.h, 600 - 89 - 16);
  EXPECT_EQ(narrow.vbar.x, 784);
  EXPECT_EQ(narrow.hbar.y, narrow.text.h);
  EXPECT_EQ(narrow.hbar.w, 784);
  // 80 lines of 18 pixels are 1440 high and 495 of that is visible, which leaves 945 to scroll.
  EXPECT_EQ(narrow.maxScrollY, 80 * 18 - 495);
  EXPECT_EQ(narrow.maxScrollX, 0);
  const platform::ChoiceLayout wide = LayoutChoiceWindow(800, 600, 80, 1000);
  EXPECT_EQ(wide.text.h, 600 - 89 - 16);
  EXPECT_EQ(wide.hbar.y, wide.text.h);
  EXPECT_EQ(wide.hbar.w, 784);
  EXPECT_EQ(wide.maxScrollX, 1000 - 784);
  EXPECT_EQ(wide.maxScrollY, 80 * 18 - 495);
  // A short text does not scroll.
  EXPECT_EQ(LayoutChoiceWindow(800, 600, 5, 300).maxScrollY, 0);
}

TEST(ChoiceDialog, TheThumbShowsTheVisibleShareAndMovesWithTheText) {
  EXPECT_EQ(ChoiceScrollThumb(500, 500, 400, 0).length, 500);  // all visible
  const platform::ChoiceThumb top = ChoiceScrollThumb(500, 500, 1000, 0);
  EXPECT_EQ(top.start, 0);
  // Half of the text is visible, so the thumb takes half of the bar.
  EXPECT_EQ(top.length, 250);
  const platform::ChoiceThumb end = ChoiceScrollThumb(500, 500, 1000, 500);
  EXPECT_EQ(end.start, 250);
  EXPECT_EQ(ChoiceScrollThumb(500, 500, 1000, 250).start, 125);
  // A very long text keeps a thumb that can be taken hold of.
  EXPECT_EQ(ChoiceScrollThumb(500, 500, 1000000, 0).length, 16);
  // At the end of the text the thumb must touch the end of the bar. With its least length of 16
  // that is 500 - 16 = 484.
  EXPECT_EQ(ChoiceScrollThumb(500, 500, 1000000, 999500).start, 484);
}

TEST(ChoiceDialog, AGivenPenWritesEveryLineAndBothCaptionsAsTheyAre) {
  struct Written {
    int x, y;
    std::string text;
  };
  std::vector<Written> written;
  // 10 pixels a byte, one pixel of ink at the text's corner.
  const platform::ChoiceTextPen pen = [&](platform::FrameBuffer* frame, int x, int y, const std::string& gbk,
                                          uint16_t colour, const platform::DialogRect& clip) {
    // Without a frame the pen only measures: it returns the width and records nothing, so
    // measuring never adds to the list.
    if (frame) {
      written.push_back({x, y, gbk});
      if (clip.Contains(x, y)) frame->At(x, y) = colour;
    }
    return static_cast<int>(gbk.size()) * 10;
  };
  const std::string first = "\xcd\xac\xd2\xe2", second = "\xb2\xbb\xcd\xac\xd2\xe2";
  platform::FrameBuffer frame;
  platform::DrawChoiceWindow(frame, "\xb5\xda\xd2\xbb\r\n\tB\n", first, second, pen);
  // Two lines and two captions. The line break at the end of the text starts no third line, and
  // the tab in the second has become four spaces.
  ASSERT_EQ(written.size(), 4u);
  EXPECT_EQ(written[0].text, "\xb5\xda\xd2\xbb");
  EXPECT_EQ(written[0].x, 4);
  EXPECT_EQ(written[0].y, 1);
  EXPECT_EQ(written[1].text, "    B");
  EXPECT_EQ(written[1].y, 1 + 18);
  // Each caption centred on its button by the pen's width.
  const platform::ChoiceLayout l = LayoutChoiceWindow(800, 600, 2, 60);
  EXPECT_EQ(written[2].text, first);
  // The caption has 4 bytes, 40 pixels with this pen, so 21 are left over on the button and 10 go
  // to its left.
  EXPECT_EQ(written[2].x, l.first.x + (61 - 40) / 2);
  EXPECT_EQ(written[2].y, l.first.y + 2);
  EXPECT_EQ(written[3].text, second);
  EXPECT_EQ(written[3].x, l.second.x + (60 - 60) / 2);
  EXPECT_EQ(frame.At(4, 1), frame.At(written[2].x, written[2].y));
  // The pen inks a single pixel, so its neighbour still shows the background.
  EXPECT_NE(frame.At(4, 1), frame.At(5, 1));
  // The horizontal bar stands under a text whose lines all fit.
  EXPECT_NE(frame.At(400, l.hbar.y + 8), frame.At(400, l.text.h - 8));
}

TEST(ChoiceDialog, HeadlessTheScriptedAnswerChoosesAndTheTextIsRecorded) {
  const bool saved = platform::DialogsHeadless();
  platform::SetDialogsHeadless(true);
  // Drops dialogs recorded by earlier tests, which would otherwise be counted below.
  platform::TakeShownDialogs();
  // The answer has to be set before the call that uses it. No stands for the second button, result
  // 2, and Yes for the first, result 1.
  platform::ScriptDialogAnswer(platform::DialogResult::No);
  EXPECT_EQ(platform::ShowChoiceDialog("t", "line one\nline two", "a", "b"), 2);
  platform::ScriptDialogAnswer(platform::DialogResult::Yes);
  EXPECT_EQ(platform::ShowChoiceDialog("t", "again", "a", "b"), 1);
  const auto shown = platform::TakeShownDialogs();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0], "line one\nline two");
  platform::SetDialogsHeadless(saved);
}

}  // namespace
