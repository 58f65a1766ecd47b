// The frame recorder: a recorded pass leaves on the back buffer what the
// same drawing would leave drawn as it comes, whatever draws on the back
// buffer besides the canvas, and another surface drawn on amid it gets only
// what was drawn on it; a pass that repeats the last one draws nothing; a
// text written down gives back where the same text drawn ends.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "datawriter/datawriter.h"
#include "graphics/cachepicdb.h"
#include "graphics/dxsurface.h"
#include "graphics/font_fixture.h"
#include "graphics/memsur.h"
#include "graphics/picdb_fixture.h"
#include "graphics/qm_tpu_chin.h"
#include "graphics/widgets/canvas_steps.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qm_framerecorder.h"
#include "platform/codepage.h"
#include "support/global_guard.h"

namespace framerecorder_test {
namespace {

using canvas_steps::Aim, canvas_steps::Direct, canvas_steps::Fill, canvas_steps::Shade, canvas_steps::Step;

// A memory picture (its pixels may change under the same address).
Step Memory(const Tqm_MemSur& picture, int32_t x, int32_t y) {
  return [&picture, x, y](Tqm_WidgetCanvas& c, TDirectDrawSurface&) {
    c.DrawMem(x, y, picture, TRect{0, 0, picture.Width, picture.Height}, false);
  };
}
// The same added to what lies under it.
Step AddedMemory(const Tqm_MemSur& picture, int32_t x, int32_t y) {
  return [&picture, x, y](Tqm_WidgetCanvas& c, TDirectDrawSurface&) {
    c.DrawMemAdditive(x, y, picture, TRect{0, 0, picture.Width, picture.Height});
  };
}
// A 24 x 16 picture of the picture database drawn whole, a part of it beside
// it and, under them, stretched to twice its size.
Step Pictures(int32_t index, int32_t x, int32_t y) {
  return [=](Tqm_WidgetCanvas& c, TDirectDrawSurface&) {
    c.DrawPicture(index, x, y, false);
    c.DrawPictureRect(index, x + 30, y, TRect{4, 2, 20, 12}, false);
    c.DrawPictureStretch(index, TRect{x, y + 20, x + 48, y + 52}, TRect{0, 0, 24, 16}, false);
  };
}

void Base(uint16_t colour) { DXDraw->Surface.Fill(colour); }

// The frame the steps give drawn as they come over the base.
std::vector<uint16_t> DrawnAsTheyCome(uint16_t base, const std::vector<Step>& steps) {
  TDXDraw reference;
  test_support::ScopedGlobal guard(DXDraw, &reference);
  Base(base);
  for (const Step& s : steps) s(WidgetCanvas(), reference.Surface);
  const uint16_t* p = reference.Surface.Bits();
  return {p, p + static_cast<size_t>(reference.Surface.Width()) * reference.Surface.Height()};
}

std::vector<uint16_t> Frame(const TDirectDrawSurface& s) {
  const uint16_t* p = s.Bits();
  return {p, p + static_cast<size_t>(s.Width()) * s.Height()};
}

TEST(FrameRecorder, APassLeavesWhatDrawingAsItComesLeaves) {
  // A picture of the picture database's, drawn on another surface amid the
  // windows.
  picture_test::DataFolder folder;
  datawriter::MrgWriter menu;
  menu.Add("face", datawriter::MenuPicture(24, 16, picture_test::Numbered(24, 16)));
  folder.Write("pic\\menu.mrg", menu);
  PicDB = std::make_unique<Tqm_CachePicDB>("pic\\menu.mrg");
  const int32_t face = WidgetCanvas().FindPicture("face");
  ASSERT_GE(face, 0);
  Tqm_MemSur picture;
  picture.SetSize(30, 20);
  for (int32_t y = 0; y < 20; ++y)
    for (int32_t x = 0; x < 30; ++x) picture.Row(y)[x] = static_cast<uint16_t>(0x1000 + x * 40 + y);
  const std::vector<Step> window = {Fill(50, 50, 400, 300, 0x07E0), Shade(80, 60, 200, 120),
                                    Fill(120, 200, 130, 220, 0xFFFF)};
  std::vector<Step> withDirect = window;
  withDirect.insert(withDirect.begin() + 1, Direct(70, 0xF81F));
  std::vector<Step> withMemory = window;
  withMemory.insert(withMemory.begin() + 1, Memory(picture, 90, 70));
  std::vector<Step> caretOff = window;
  caretOff.pop_back();
  // A surface of a window's own, drawn on amid the windows.
  TDirectDrawSurface other(200, 100);
  constexpr uint16_t kOtherBack = 0x5AEB;
  std::vector<Step> withOther = window;
  withOther.insert(withOther.begin() + 1, {Aim(&other), Fill(10, 10, 60, 40, 0x07FF), Aim(nullptr)});
  std::vector<Step> withDirectAimedAway = window;
  withDirectAimedAway.insert(withDirectAimedAway.begin() + 1, {Aim(&other), Direct(70, 0xF81F), Aim(nullptr)});
  std::vector<Step> withMemoryAway = window;
  withMemoryAway.insert(withMemoryAway.begin() + 1,
                        {Aim(&other), Memory(picture, 90, 20), AddedMemory(picture, 130, 50), Aim(nullptr)});
  std::vector<Step> withPicturesAway = window;
  withPicturesAway.insert(withPicturesAway.begin() + 1, {Aim(&other), Pictures(face, 20, 10), Aim(nullptr)});
  const struct Case {
    const char* name;
    std::vector<Step> first, second;
    uint16_t firstBase, secondBase;
    bool touchBetween;  // the back buffer drawn on between the passes
    bool unchanged;     // what End of the second pass says
  } cases[] = {
      {"the same windows again", window, window, 0x001F, 0x001F, false, true},
      {"a caret gone", window, caretOff, 0x001F, 0x001F, false, false},
      {"another background", window, window, 0x001F, 0x0010, false, false},
      {"drawn on between the passes", window, window, 0x001F, 0x001F, true, false},
      {"a lock amid the windows", withDirect, withDirect, 0x001F, 0x001F, false, false},
      {"a memory picture amid the windows", withMemory, withMemory, 0x001F, 0x001F, false, false},
      {"a box on another surface amid the windows", withOther, withOther, 0x001F, 0x001F, false, true},
      {"memory pictures on another surface amid the windows", withMemoryAway, withMemoryAway, 0x001F, 0x001F, false,
       true},
      {"the database's pictures on another surface amid the windows", withPicturesAway, withPicturesAway, 0x001F,
       0x001F, false, true},
      {"a lock while the canvas draws on another surface", withDirectAimedAway, withDirectAimedAway, 0x001F, 0x001F,
       false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TDXDraw draw;
    test_support::ScopedGlobal guard(DXDraw, &draw);
    Tqm_FrameRecorder recorder;
    for (int pass = 0; pass < 2; ++pass) {
      const std::vector<Step>& steps = pass == 0 ? c.first : c.second;
      const uint16_t base = pass == 0 ? c.firstBase : c.secondBase;
      if (pass == 1 && c.touchBetween) draw.Surface.FillRect(TRect{0, 0, 800, 10}, 0xFFE0);
      other.Fill(kOtherBack);
      ASSERT_TRUE(recorder.Begin(draw.Surface, [base] { Base(base); }, std::to_string(base)));
      EXPECT_EQ(&WidgetCanvas(), &recorder);
      for (const Step& s : steps) s(WidgetCanvas(), draw.Surface);
      const bool unchanged = recorder.End();
      EXPECT_NE(&WidgetCanvas(), &recorder);
      if (pass == 1) {
        EXPECT_EQ(unchanged, c.unchanged);
      }
      const std::vector<uint16_t> recordedOther = Frame(other);
      other.Fill(kOtherBack);
      EXPECT_TRUE(Frame(draw.Surface) == DrawnAsTheyCome(base, steps)) << "pass " << pass;
      EXPECT_TRUE(recordedOther == Frame(other)) << "pass " << pass;
    }
  }
}

// A text written down during a pass gives back the y that drawing it gives:
// the last line's y plus the line step, for each kind with its advance, on
// one line and wrapped, also for an empty text; a kind past the sizes, or
// no font, gives back y.
class RecordedText : public fonttest::FontTest {};

TEST_F(RecordedText, EndsWhereTheDrawnTextEnds) {
  const std::string ai = platform::Utf8ToGbk(reinterpret_cast<const char*>(u8"爱"));
  constexpr int32_t kY = 40, kLineStep = 17;
  const struct Case {
    const char* name;
    int kind;
    uint8_t mode;
    int32_t wrapWidth;
    std::string text;
    int lines;  // what the drawing takes (0: it gives back y)
    bool font = true;
  } cases[] = {
      {"small, one line", 0, 0, 500, "ABCDEFGH", 1},
      {"small, the width just held", 0, 0, 64, "ABCDEFGH", 1},
      {"small, wrapped", 0, 0, 60, "ABCDEFGH", 2},
      {"small with the wider advance", 0, 1, 64, "ABCDEFGH", 2},
      {"middle", 1, 0, 64, "ABCDEFGH", 2},
      {"middle, full-width cells", 1, 0, 45, ai + ai + ai + ai, 2},
      {"big, a full-width cell past each line's end", 2, 1, 30, "AB" + ai + "C" + ai + ai + "DE", 6},
      {"a width below one cell", 0, 0, 4, "A", 2},
      {"empty", 0, 0, 100, "", 1},
      {"empty, no width", 1, 0, -1, "", 1},
      {"a kind past the sizes", 3, 0, 500, "ABC", 0},
      {"a kind before them", -1, 0, 500, "ABC", 0},
      {"no font", 1, 0, 500, "ABC", 0, false},
  };
  TDXDraw dx;
  test_support::ScopedGlobal guard(DXDraw, &dx);
  Tqm_FrameRecorder recorder;
  for (const Case& c : cases)
    for (const bool transparent : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (transparent ? ", transparent" : ""));
      test_support::ScopedGlobal font(ChineseFont, c.font ? ChineseFont : nullptr);
      const int32_t drawn =
          WidgetCanvas().DrawText(c.kind, 30, kY, c.mode, 0xFFFF, 0x0001, c.wrapWidth, kLineStep, c.text, transparent);
      EXPECT_EQ(drawn, kY + c.lines * kLineStep);
      ASSERT_TRUE(recorder.Begin(dx.Surface, [] { Base(0); }, "0"));
      const int32_t recorded =
          WidgetCanvas().DrawText(c.kind, 30, kY, c.mode, 0xFFFF, 0x0001, c.wrapWidth, kLineStep, c.text, transparent);
      recorder.End();
      EXPECT_EQ(recorded, drawn);
    }
}

// A canvas of somebody else's stays in use: the pass is not recorded.
TEST(FrameRecorder, AnotherCanvasIsLeftInUse) {
  TDXDraw draw;
  test_support::ScopedGlobal guard(DXDraw, &draw);
  Tqm_WidgetCanvas other;
  Tqm_WidgetCanvas* before = SetWidgetCanvas(&other);
  Tqm_FrameRecorder recorder;
  EXPECT_FALSE(recorder.Begin(draw.Surface, [] { Base(1); }, "1"));
  EXPECT_EQ(&WidgetCanvas(), &other);
  SetWidgetCanvas(before);
}

}  // namespace
}  // namespace framerecorder_test
