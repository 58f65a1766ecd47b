// The boxes drawn in the game window: the text on the screen is the font's
// own rendering of the message, the box stands centred, the buttons carry
// their captions; the box's loop answers keys and mouse presses given
// through the input layer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/font_fixture.h"
#include "platform/dialog.h"
#include "platform/display.h"
#include "platform/input.h"
#include "ui/qm_dialogpainter.h"

namespace {

using platform::DialogButtons;
using platform::DialogContent;

// Compares what the painter puts into a frame buffer with the positions its own LayOut reports and
// with text drawn straight from ChineseFont, then runs the dialog loop on scripted events and
// checks the index of the chosen button. The tests depend on the base fixture for ChineseFont, a
// global that the painter and the reference drawing share, so a test that changes it must put it
// back.
class DialogPainterTest : public fonttest::FontTest {};

// Every pixel of the rectangle: text colour on the screen exactly where the
// font, drawing the same line alone, puts text colour.
void ExpectFontRendering(const platform::FrameBuffer& frame, const std::vector<std::string>& lines, int32_t x,
                         int32_t y, const TRect& area) {
  // The reference has the size of the whole view, so the same px and py address both pictures
  // without an offset.
  auto reference = fonttest::Canvas(platform::kViewWidth, platform::kViewHeight, 0);
  for (size_t i = 0; i < lines.size(); ++i)
    ChineseFont->DrawSmallText(x, y + static_cast<int32_t>(i) * Tqm_DialogPainter::kLineStep, 0,
                               Tqm_DialogPainter::kTextColour, 0, 2000, Tqm_DialogPainter::kLineStep, lines[i],
                               *reference, true);
  int inked = 0, differing = 0;
  for (int32_t py = area.Top; py < area.Bottom; ++py)
    for (int32_t px = area.Left; px < area.Right; ++px) {
      // Only the exact text colour counts, so the box's background may differ from the
      // reference's, but nothing else inside the area may use that colour.
      const bool want = reference->Pixel(px, py) == Tqm_DialogPainter::kTextColour;
      const bool got = frame.At(px, py) == Tqm_DialogPainter::kTextColour;
      inked += want;
      // Counts missing and stray text pixels alike.
      differing += want != got;
    }
  // Without this lower bound, a blank frame would match a blank reference and pass.
  EXPECT_GT(inked, 20);
  EXPECT_EQ(differing, 0);
}

TEST_F(DialogPainterTest, TheBoxShowsTheFontsRenderingOfTheMessageCentredWithCaptionedButtons) {
  struct Case {
    std::string text;
    DialogButtons buttons;
    size_t lines;
  } cases[] = {
      {"账号未填写", DialogButtons::Ok, 1},
      {"账号或密码太简单,请重新输入", DialogButtons::Ok, 1},
      {"显示模式需为高彩(16BIT),要转换请按是，要离开请按否", DialogButtons::OkCancel, 1},
      {"data folder not found\nlooked for: /nowhere/pic/menu.mrg", DialogButtons::YesNo, 2},
      {std::string(60, 'x') + "网路传输中断，游戏即将结束网路传输中断，游戏即将结束", DialogButtons::Ok, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const DialogContent content{"", c.text, c.buttons};
    platform::FrameBuffer frame;
    // A marker colour, by which untouched pixels are recognised further down.
    frame.Fill(0x1234);
    std::vector<platform::DialogRect> rects;
    ASSERT_TRUE(GameDialogPainter().Paint(content, 0, -1, frame, rects));
    const Tqm_DialogPainter::Layout l = Tqm_DialogPainter::LayOut(content);
    // The expected count covers wrapping as well as explicit breaks: the fourth text gives 2 lines
    // through its newline, the fifth has none and must wrap into 3.
    ASSERT_EQ(l.lines.size(), c.lines);
    std::string joined;
    for (const std::string& line : l.lines) joined += line;
    // A line break consumes its newline, so the newlines are taken out before comparing;
    // "found\nlooked" has to come back as "foundlooked".
    std::string flat = c.text;
    std::erase(flat, '\n');
    EXPECT_EQ(joined, flat);  // nothing lost or split inside a character
    // Centred on the window.
    EXPECT_LE(std::abs((l.box.Left + l.box.Right) - platform::kViewWidth), 1);
    // Top + Bottom is twice the box's centre, which avoids halving. The tolerance of 1 allows for
    // an odd remainder: in a view 600 high, a box 101 high from 249 to 350 sums to 599.
    EXPECT_LE(std::abs((l.box.Top + l.box.Bottom) - platform::kViewHeight), 1);
    // Outside the box and its shadow the frame is untouched.
    EXPECT_EQ(frame.At(0, 0), 0x1234);
    EXPECT_EQ(frame.At(l.box.Left - 1, l.box.Top), 0x1234);
    // The text.
    ExpectFontRendering(frame, l.lines, l.textX, l.textY,
                        {l.box.Left + 2, l.textY, l.box.Right - 2,
                         l.textY + static_cast<int32_t>(l.lines.size()) * Tqm_DialogPainter::kLineStep});
    // The buttons and their captions.
    ASSERT_EQ(rects.size(), platform::DialogButtonCount(c.buttons) + 0u);
    for (size_t i = 0; i < rects.size(); ++i) {
      const platform::DialogRect& r = rects[i];
      // The caption's start is derived from its measured width: a 32 pixel caption in an 80 pixel
      // button begins 24 pixels in.
      const int32_t tw = ChineseFont->TextWidth(l.captions[i], 0);
      ExpectFontRendering(frame, {l.captions[i]}, r.x + (r.w - tw) / 2, r.y + 5, {r.x + 2, r.y + 2, r.x + r.w - 2, r.y + r.h - 2});
    }
  }
}

TEST_F(DialogPainterTest, WithoutTheFontTheBoxIsNotDrawn) {
  Tqm_Chinese* font = ChineseFont;
  ChineseFont = nullptr;
  platform::FrameBuffer frame;
  std::vector<platform::DialogRect> rects;
  // An EXPECT rather than an ASSERT, because an ASSERT would return on failure and leave the
  // global font null for later tests.
  EXPECT_FALSE(GameDialogPainter().Paint({"", "x", DialogButtons::Ok}, 0, -1, frame, rects));
  ChineseFont = font;
}

// The loop of the box on a headless display, events given through the input.
TEST_F(DialogPainterTest, TheBoxAnswersKeysAndMousePressesThroughTheInput) {
  platform::Display display;
  platform::DisplayOptions options;
  options.headless = true;
  ASSERT_TRUE(display.Open(options));
  platform::FrameBuffer under;
  under.Fill(0x2222);
  display.Present(under);
  platform::Input input(&display);
  const DialogContent ok{"", "账号未填写", DialogButtons::Ok};
  const DialogContent two{"", "显示模式需为高彩(16BIT),要转换请按是，要离开请按否", DialogButtons::OkCancel};
  // Laid out from the same content the loop will show, so the click points below follow the
  // buttons if the layout changes.
  const Tqm_DialogPainter::Layout l2 = Tqm_DialogPainter::LayOut(two);
  // cy comes from the first button but serves both, which requires the buttons to stand in one
  // row.
  const int cx0 = (l2.buttons[0].Left + l2.buttons[0].Right) / 2, cy = (l2.buttons[0].Top + l2.buttons[0].Bottom) / 2;
  const int cx1 = (l2.buttons[1].Left + l2.buttons[1].Right) / 2;
  struct Case {
    const char* what;
    const DialogContent* content;
    std::function<void()> script;
    // Index of the button the loop must return, 0 for the first. With no events at all the loop
    // still ends, and returns 1 for the two-button box.
    int chosen;
  } cases[] = {
      {"Enter", &two, [&] { input.InjectKey(SDLK_RETURN, true); }, 0},
      {"keypad Enter", &ok, [&] { input.InjectKey(SDLK_KP_ENTER, true); }, 0},
      {"Esc", &two, [&] { input.InjectKey(SDLK_ESCAPE, true); }, 1},
      {"Esc on one button", &ok, [&] { input.InjectKey(SDLK_ESCAPE, true); }, 0},
      {"Tab then Enter", &two, [&] { input.InjectKey(SDLK_TAB, true); input.InjectKey(SDLK_RETURN, true); }, 1},
      {"held Enter from before", &two,
       [&] { input.InjectKey(SDLK_RETURN, true, true); input.InjectKey(SDLK_ESCAPE, true); }, 1},
      {"click the second", &two,
       [&] { input.InjectMouseButton(SDL_BUTTON_LEFT, true, cx1, cy); input.InjectMouseButton(SDL_BUTTON_LEFT, false, cx1, cy); }, 1},
      {"click the first", &two,
       [&] { input.InjectMouseButton(SDL_BUTTON_LEFT, true, cx0, cy); input.InjectMouseButton(SDL_BUTTON_LEFT, false, cx0, cy); }, 0},
      {"press on one, release off it, then Enter", &two,
       [&] {
         // The press alone chooses nothing, yet it moves the selection: the Enter that follows
         // returns 1, where a plain Enter returns 0.
         input.InjectMouseButton(SDL_BUTTON_LEFT, true, cx1, cy);
         input.InjectMouseButton(SDL_BUTTON_LEFT, false, 5, 5);
         input.InjectKey(SDLK_RETURN, true);
       }, 1},
      {"letters do nothing", &two, [&] { input.InjectKey(SDLK_a, true); input.InjectText("a"); input.InjectKey(SDLK_RETURN, true); }, 0},
      {"nothing more comes", &two, [] {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The events are queued before the loop starts, since the call below returns only once a
    // button is chosen.
    c.script();
    EXPECT_EQ(platform::RunDrawnDialog(display, input, GameDialogPainter(), *c.content), c.chosen);
  }
  // The box was shown over the frame that was on the screen.
  EXPECT_EQ(display.LastPixel(1, 1), 0x2222);
  // The point uses l2, which fits because the last case shows the same two-button content; ending
  // the table with another content may move the box away from it.
  EXPECT_EQ(display.LastPixel(l2.textX + 1, l2.textY - 10) == 0x2222, false);
  display.Close();
}

}  // namespace
