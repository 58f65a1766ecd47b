/*
 * Checks text wrapping, small text and geometry routines, a flashing button, a countdown timer, a
 * blinking label and a message box built from these parts. Apart from the plain routines, the
 * widgets measure time with qm_NowTime and act on it when painted, drawn or ticked, so a test
 * moves the clock and then makes that call. The message box depends on both: its buttons answer
 * through the box's Draw once their flash is over.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "graphics/kits/b_sgame.h"
#include "kits_fixture.h"

namespace sgame_test {

using kits_test::KitTest;

std::vector<size_t> LineLengths(const std::string& text) {
  std::vector<size_t> out;
  size_t start = 0;
  // Running one step past the end closes the last line, which has no return after it; an empty
  // text therefore counts as one line of length 0.
  for (size_t i = 0; i <= text.size(); ++i)
    if (i == text.size() || text[i] == '\r') {
      out.push_back(i - start);
      start = i + 1;
    }
  return out;
}

TEST(WrapText, BreaksAtTheColumnAndNeverInsideADoubleByteCharacter) {
  struct Case {
    std::string text;
    uint8_t width;
    std::vector<size_t> lines;
  };
  const std::string dbcs = "你好你好你好你好你好";  // ten double-byte characters
  // A line breaks once 19 columns are filled, one less than the width. A double-byte character
  // that starts in column 19 still goes on the line and makes it 20. In the last case the existing
  // return takes column 1 of the new line, leaving room for 18 letters.
  const Case cases[] = {
      {std::string(45, 'a'), 20, {19, 19, 7}},
      {std::string(60, 'a'), 20, {19, 19, 22}},  // the tail lies past the scan
      {dbcs, 20, {20}},
      {std::string(18, 'a') + "你好", 20, {20, 2}},  // a character starting in column 19 stays whole
      {std::string(19, 'a') + "你好", 20, {19, 4}},
      {"", 20, {0}},
      {std::string(10, 'a') + "\r" + std::string(30, 'b'), 20, {10, 18, 12}},  // the return is a column
  };
  for (const Case& c : cases) {
    std::string t = c.text;
    WrapText(t, c.width);
    EXPECT_EQ(LineLengths(t), c.lines) << c.text.size() << " bytes";
  }
}

TEST(WrapText, HasNoLengthLimit) {
  std::string t(70000, 'x');
  WrapText(t, 20);
  const std::vector<size_t> lines = LineLengths(t);
  ASSERT_GT(lines.size(), 3000u);
  EXPECT_EQ(lines[0], 19u);
  EXPECT_EQ(lines[3000], 19u);  // breaks go on past 65,536 bytes
}

TEST(TextRoutines, DigitsSortAndQuadrants) {
  EXPECT_FALSE(IsDigits(""));
  EXPECT_FALSE(IsDigits("12a4"));
  EXPECT_TRUE(IsDigits("0123456789"));
  EXPECT_TRUE(IsDigits(std::string(300, '7')));  // no 256-byte limit

  std::vector<uint8_t> v = {9, 3, 250, 3, 0, 7};
  SortBytes(v);
  EXPECT_EQ(v, (std::vector<uint8_t>{0, 3, 3, 7, 9, 250}));
  std::vector<uint8_t> many(1000);
  // The cast wraps, so the bytes start at 231 and fall through all values several times: a long
  // input full of duplicates.
  for (size_t i = 0; i < many.size(); ++i) many[i] = static_cast<uint8_t>(999 - i);
  SortBytes(many);
  EXPECT_TRUE(std::is_sorted(many.begin(), many.end()));

  struct Q {
    TPoint to;
    uint8_t want;
  };
  const TPoint from{10, 10};
  // Y grows downwards, so (20, 0) is up and to the right. Points on an axis belong to a
  // neighbouring quadrant: right and up to 1, down to 2, left to 3. The same point gives 0.
  for (const Q& q : {Q{{10, 10}, 0}, Q{{20, 10}, 1}, Q{{10, 0}, 1}, Q{{20, 0}, 1}, Q{{20, 20}, 2}, Q{{10, 20}, 2},
                     Q{{0, 20}, 3}, Q{{0, 10}, 3}, Q{{0, 0}, 4}})
    EXPECT_EQ(QuadrantOf(from, q.to), q.want) << q.to.X << "," << q.to.Y;
  const TRect r = MakeRect(1, 2, 3, 4);
  EXPECT_EQ(r.Left + r.Top + r.Right + r.Bottom, 10);
}

class SGameBtnTest : public KitTest {};

TEST_F(SGameBtnTest, AStyleOnePressFiresOnceAfterMoreThan250MsCountedFromTheLastPress) {
  TB_SGameBtn b(nullptr, "btn");
  b.SetBounds(10, 10, 40, 20);
  int fired = 0;
  b.OnMouseDown = [&] { ++fired; };
  b.MouseDown(1, 0, 0);
  EXPECT_EQ(b.Frame, 1);
  qm_NowTime += 200;
  b.MouseDown(1, 0, 0);  // restarts the press
  // 450 ms after the first press but 250 after the second. The wait must be longer than 250, so
  // nothing fires yet.
  qm_NowTime += 250;
  b.Paint();
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(b.Frame, 1);
  qm_NowTime += 1;  // 251 ms after the second press
  b.Paint();
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(b.Frame, 0);
  b.Paint();
  EXPECT_EQ(fired, 1);
}

TEST_F(SGameBtnTest, StylesZeroAndTwoAndADisabledButton) {
  TB_SGameBtn b(nullptr, "btn");
  b.SetBounds(10, 10, 40, 20);
  int fired = 0;
  b.OnMouseDown = [&] { ++fired; };
  b.Style = 0;
  // Style 0 calls the owner inside MouseDown, with no flash and no need to paint.
  b.MouseDown(1, 0, 0);
  EXPECT_EQ(fired, 1);  // at once

  // Style 2 uses three frames: 1 at rest, 0 under the mouse and 2 while pressed. When the flash
  // ends the frame goes back to what the mouse position asks for.
  b.Style = 2;
  Mouse(0, 0);
  b.Draw(handler);  // not hovered: the normal frame is the second
  EXPECT_EQ(b.Frame, 1);
  Mouse(15, 15);
  b.Draw(handler);
  EXPECT_EQ(b.Frame, 0);
  EXPECT_EQ(handler.Hover, &b);
  b.MouseDown(1, 0, 0);
  EXPECT_EQ(b.Frame, 2);
  qm_NowTime += 251;
  b.Draw(handler);
  EXPECT_EQ(fired, 2);
  EXPECT_EQ(b.Frame, 0);  // hovered

  b.Enabled = false;
  // A disabled button does not start a press, so there is no flash left to finish.
  b.MouseDown(1, 0, 0);
  Mouse(0, 0);
  b.Draw(handler);
  EXPECT_EQ(b.Frame, 0);  // a disabled style-2 button always shows frame 0
  EXPECT_FALSE(b.Pressing);
  const auto rects = kitCanvas.Of("rect");
  ASSERT_FALSE(rects.empty());
  EXPECT_EQ(rects.back().rect.Left, 0);
  EXPECT_EQ(rects.back().x, 10);
}

class TimerTest : public KitTest {};

TEST_F(TimerTest, CountsDownInHundredthsAndReloadsOnceAfterAMissedPeriod) {
  TB_Timer t;
  std::vector<int32_t> fired;
  t.Tag = 7;
  t.OnTimeOut = [&](int32_t tag) { fired.push_back(tag); };
  // Periods are in hundredths of a second, the clock in milliseconds.
  t.SetPeriod(150);
  t.SetRunning(true);
  qm_NowTime += 1009;  // 100 hundredths, the 9 ms are dropped
  t.Tick();
  EXPECT_EQ(t.Value, 50u);
  EXPECT_EQ(t.Seconds, 0);
  EXPECT_EQ(t.Hundredths, 50);
  // 200 hundredths pass with 50 left. The owner is called once and the count restarts at the full
  // 150; the time beyond zero is not taken off the new period.
  qm_NowTime += 2000;  // no tick for two seconds
  t.Tick();
  EXPECT_EQ(fired, std::vector<int32_t>{7});
  EXPECT_EQ(t.Value, 150u);
  EXPECT_TRUE(t.Running);

  t.SetTime(1, 2, 3, 4);
  // 1 * 360000 + 2 * 6000 + 3 * 100 + 4.
  EXPECT_EQ(t.Value, 372304u);
  EXPECT_EQ(t.ReloadValue, 372304u);
  t.Minutes = 0;  // the owner edits the fields; the next tick composes them
  qm_NowTime += 10;
  t.Tick();
  // With the minutes gone the fields compose to 360304, and the 10 ms take off one hundredth.
  EXPECT_EQ(t.Value, 360303u);
  EXPECT_EQ(t.Hours, 1);
  EXPECT_EQ(t.Seconds, 3);
  EXPECT_EQ(t.Hundredths, 3);
}

TEST_F(TimerTest, ATimerAtZeroFiresOnceAHundredthHasPassed) {
  TB_Timer t;
  int fired = 0;
  t.OnTimeOut = [&](int32_t) { ++fired; };
  t.SetPeriod(0);
  t.SetRunning(true);
  // Nine milliseconds are no whole hundredth, so even a count of zero has to wait.
  qm_NowTime += 9;
  t.Tick();
  EXPECT_EQ(fired, 0);
  qm_NowTime += 10;
  t.Tick();
  EXPECT_EQ(fired, 1);
}

class LabelTest : public KitTest {};

TEST_F(LabelTest, BlinksOnAndOffAndKeepsItsStateWhenStopped) {
  TB_SGameLabel l;
  l.Text = "Go";
  l.SetBounds(5, 6, 100, 20);
  l.OnTime = 300;
  l.OffTime = 100;
  l.SetBlink(true);
  // The on time must be exceeded, not just reached: the label is still shown at 300 and goes at
  // 301.
  qm_NowTime += 300;
  l.Paint();
  EXPECT_TRUE(l.Shown);
  qm_NowTime += 1;
  l.Paint();
  EXPECT_FALSE(l.Shown);
  qm_NowTime += 101;
  l.Paint();
  EXPECT_TRUE(l.Shown);
  const auto texts = kitCanvas.Of("text");
  // The state switches before the drawing, so the first and third paints draw and the second does
  // not.
  ASSERT_EQ(texts.size(), 2u);  // not drawn while hidden
  EXPECT_EQ(texts[0].textColor, 0xFFFF);
  qm_NowTime += 301;
  l.Paint();
  // Stopping the blink while the label is hidden leaves it hidden, however much time passes.
  l.SetBlink(false);
  qm_NowTime += 1000;
  l.Paint();
  EXPECT_FALSE(l.Shown);
}

class MsgFormTest : public KitTest {};

TEST_F(MsgFormTest, LinesAreCentredAndWrappedAtTwentyColumns) {
  TB_SGameMsgForm box;
  box.ShowText(std::string(45, 'a'), 1, 3, nullptr);
  ASSERT_EQ(box.Lines.size(), 3u);
  EXPECT_EQ(box.Lines[0].Text.size(), 19u);
  // 19 letters at 8 pixels are 152, which leaves (196 - 152) / 2 = 22 on the left; the last line
  // of 7 starts at 70.
  EXPECT_EQ(box.Lines[0].X, (196 - 152) / 2);
  EXPECT_EQ(box.Lines[2].Text.size(), 7u);
  EXPECT_EQ(box.Lines[2].X, (196 - 56) / 2);
  EXPECT_EQ(box.Lines[2].Y, 60);
  EXPECT_TRUE(box.YesButton->Visible && box.NoButton->Visible);
  // The second argument picks the buttons: 1 shows both, 2 shows yes alone at a place of its own,
  // 0 shows none.
  box.ShowText("", 2, 0, nullptr);
  EXPECT_TRUE(box.Lines.empty());
  EXPECT_EQ(box.YesButton->X, 302 + 74);
  EXPECT_FALSE(box.NoButton->Visible);
  box.ShowText("ab\r", 0, 0, nullptr);
  EXPECT_EQ(box.Lines.size(), 1u);  // no empty last line
}

TEST_F(MsgFormTest, WithoutButtonsAnyPressHidesReportsYesAndRunsOnCloseOnce) {
  TB_SGameMsgForm box;
  std::vector<std::pair<bool, int32_t>> results;
  int closes = 0;
  box.ShowText("hello", 0, 5, [&](bool yes, int32_t tag) { results.push_back({yes, tag}); });
  box.OnClose = [&] { ++closes; };
  EXPECT_FALSE(box.YesButton->Visible || box.NoButton->Visible);
  box.MouseDown(1, 0, 0);
  // The second press reaches a box that is already hidden: the result is reported again, but
  // OnClose does not run twice.
  box.MouseDown(1, 0, 0);
  EXPECT_FALSE(box.Visible);
  EXPECT_EQ(results.size(), 2u);
  EXPECT_EQ(results[0], std::make_pair(true, 5));
  EXPECT_EQ(closes, 1);
}

TEST_F(MsgFormTest, TheNoButtonAnswersAfterItsFlash) {
  TB_SGameMsgForm box;
  std::vector<bool> answers;
  box.ShowText("sure?", 1, 0, [&](bool yes, int32_t) { answers.push_back(yes); });
  box.OnClose = [] {};
  box.MouseDown(1, 0, 0);  // a press on the box itself does nothing in mode 1
  EXPECT_TRUE(box.Visible);
  // The box stands at (302, 228) and its no button at (113, 100) inside it; the 5s put the mouse
  // within the button.
  Mouse(302 + 113 + 5, 228 + 100 + 5);
  box.Draw(handler);
  EXPECT_EQ(handler.Hover, box.NoButton.get());
  box.NoButton->MouseDown(1, 0, 0);
  qm_NowTime += 251;
  // The box's Draw also draws its buttons, and there the finished flash fires, reports false and
  // hides the box.
  box.Draw(handler);
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_FALSE(box.Visible);
}

}  // namespace sgame_test

namespace sgame_test {

TEST(TimerDigits, TheHoursStopAt255) {
  TB_Timer t;
  // 300 hours do not fit the one-byte field; it stops at 255 where wrapping would show 44. The
  // smaller fields are still split correctly.
  t.SetValue(300u * 360000u + 5);
  EXPECT_EQ(t.Hours, 255);
  EXPECT_EQ(t.Hundredths, 5);
}

}  // namespace sgame_test
