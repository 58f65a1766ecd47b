// Windows wholly under windows that paint their whole rectangles are left
// out of the frame: the frame's pixels and the hover come out the same as
// when every window is drawn.
#include <memory>
#include <random>
#include <vector>

#include "graphics/dxsurface.h"
#include "widget_fixture.h"

namespace menuhandler_cover_test {
namespace {

using widget_test::Box;
using widget_test::WidgetTest;

// A window with a face over its whole rectangle, a bar and a child box. A
// leaking one also paints past its right edge (and so promises nothing).
class FaceWindow : public Tqm_Form, public Tqm_CoveringWindow {
 public:
  FaceWindow(uint16_t face, bool covers, bool leaks) : face_(face), covers_(covers), leaks_(leaks) {
    Enabled = true;
    auto* box = new Box(this);
    box->SetBounds(5, 15, 20, 20);
    box->SetVisible(true);
  }
  void Paint() override {
    ++paints;
    Tqm_WidgetCanvas& c = WidgetCanvas();
    const TRect r = ScreenRect();
    c.FillRect(r, face_);
    c.FillRect(TRect{r.Left + 2, r.Top + 2, r.Right - 2, r.Top + 12}, static_cast<uint16_t>(face_ ^ 0xFFFF));
    if (leaks_) c.FillRect(TRect{r.Right, r.Top, r.Right + 20, r.Top + 20}, face_);
  }
  bool CoversItsRect() const override { return covers_; }
  int paints = 0;

 private:
  uint16_t face_;
  bool covers_, leaks_;
};

class CoveredWindowsTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    surface.SetSize(800, 600);
    pixels.Target = &surface;
    SetWidgetCanvas(&pixels);
  }
  void TearDown() override {
    for (auto& w : windows) handler.RemoveForm(w.get());
    windows.clear();
    WidgetTest::TearDown();
  }
  FaceWindow* Add(int32_t x, int32_t y, int32_t w, int32_t h, bool covers = true, bool leaks = false,
                  bool visible = true) {
    auto* f = new FaceWindow(static_cast<uint16_t>(0x0841 * (windows.size() + 1)), covers, leaks);
    f->SetBounds(x, y, w, h);
    f->SetVisible(visible);
    handler.AddForm(f);
    windows.emplace_back(f);
    return f;
  }
  // One frame on a cleared surface; its pixels.
  std::vector<uint16_t> Draw(bool skip) {
    handler.SkipCoveredWindows = skip;
    surface.Fill(0x1234);
    Frame();
    return std::vector<uint16_t>(surface.Bits(), surface.Bits() + 800 * 600);
  }

  TDirectDrawSurface surface;
  Tqm_WidgetCanvas pixels;
  std::vector<std::unique_ptr<FaceWindow>> windows;
};

TEST_F(CoveredWindowsTest, AWindowUnderTwoWindowsSideBySideIsNotDrawn) {
  FaceWindow* under = Add(100, 100, 200, 100);
  Add(90, 90, 110, 120);
  Add(200, 95, 100, 110);
  handler.SetMousePos(150, 150);
  Frame();
  EXPECT_EQ(handler.CoveredLastFrame, 1);
  EXPECT_EQ(under->paints, 0);
  EXPECT_EQ(handler.Hover, windows[1].get());
}

TEST_F(CoveredWindowsTest, AWindowIsDrawnWhenACoverBreaksItsPromiseOrLeavesAGap) {
  struct Case {
    const char* what;
    bool middleCovers, middleVisible;
    int32_t gap;  // pixels between the two covers
  };
  const Case cases[] = {
      {"all promise, no gap", true, true, 0},
      {"a cover does not promise", false, true, 0},
      {"a cover is hidden", true, false, 0},
      {"a one-pixel gap", true, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (auto& w : windows) handler.RemoveForm(w.get());
    windows.clear();
    FaceWindow* under = Add(100, 100, 200, 100);
    Add(100, 100, 100, 100, c.middleCovers, false, c.middleVisible);
    Add(200 + c.gap, 100, 100, 100);
    Frame();
    const bool skipped = c.middleCovers && c.middleVisible && c.gap == 0;
    // A hidden window that keeps the promise draws nothing and is left out too.
    const bool hiddenLeftOut = c.middleCovers && !c.middleVisible;
    EXPECT_EQ(handler.CoveredLastFrame, (skipped ? 1 : 0) + (hiddenLeftOut ? 1 : 0));
    EXPECT_EQ(under->paints, skipped ? 0 : 1);
  }
}

// The list changes between two frames without changing its length: a window
// of either kind takes the place of one of the other kind. The second frame
// must leave out exactly what a fresh manager leaves out.
TEST_F(CoveredWindowsTest, AListChangedBetweenFramesIsJudgedAsItIsNow) {
  struct Case {
    const char* what;
    size_t slot;       // the entry replaced
    bool promiseNow;   // the new entry is a window of the promising kind
    int coveredAfter;  // windows left out of the second frame
  };
  const Case cases[] = {
      {"a plain window above gives way to a cover", 2, true, 1},
      {"a cover above gives way to a plain window", 2, false, 0},
      {"the window under gives way to a plain window", 0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (auto& w : windows) handler.RemoveForm(w.get());
    windows.clear();
    Tqm_Form plain;
    plain.SetBounds(600, 400, 50, 50);
    plain.SetVisible(true);
    FaceWindow* under = Add(100, 100, 200, 100);
    Add(100, 100, 200, 100);
    FaceWindow* third = Add(400, 300, 50, 50);
    if (c.promiseNow) handler.ZOrder.Entries[2] = &plain;  // plain first, replaced by the cover below
    Frame();
    EXPECT_EQ(handler.CoveredLastFrame, c.promiseNow ? 0 : 1);
    std::vector<Tqm_GrBasic*>& list = handler.ZOrder.Entries;
    if (c.promiseNow) {
      list[c.slot] = third;
    } else {
      list[c.slot] = &plain;
    }
    const int paintsBefore = under->paints;
    Frame();
    EXPECT_EQ(handler.CoveredLastFrame, c.coveredAfter);
    if (c.slot != 0) {
      EXPECT_EQ(under->paints - paintsBefore, c.coveredAfter == 1 ? 0 : 1);
    }
    handler.RemoveForm(&plain);
  }
}

TEST_F(CoveredWindowsTest, RandomStacksGiveTheSameFrameAndHoverWithAndWithoutTheShortcut) {
  std::mt19937 rng(41);
  int stacksWithCovered = 0;
  for (int stack = 0; stack < 300; ++stack) {
    for (auto& w : windows) handler.RemoveForm(w.get());
    windows.clear();
    const int n = 2 + static_cast<int>(rng() % 12);
    for (int i = 0; i < n; ++i) {
      // A coarse grid makes whole covers common.
      const int32_t x = 50 * static_cast<int32_t>(rng() % 12), y = 50 * static_cast<int32_t>(rng() % 9);
      const int32_t w = 50 * (1 + static_cast<int32_t>(rng() % 6)), h = 50 * (1 + static_cast<int32_t>(rng() % 5));
      const unsigned kind = rng() % 10;
      Add(x, y, w, h, kind != 0, kind == 0, kind != 1);
    }
    bool covered = false;
    for (int m = 0; m < 4; ++m) {
      handler.SetMousePos(static_cast<int32_t>(rng() % 800), static_cast<int32_t>(rng() % 600));
      const std::vector<uint16_t> all = Draw(false);
      TObject* const hoverAll = handler.Hover;
      ASSERT_EQ(handler.CoveredLastFrame, 0);
      const std::vector<uint16_t> some = Draw(true);
      covered = covered || handler.CoveredLastFrame > 0;
      ASSERT_EQ(handler.Hover, hoverAll) << "stack " << stack << ", mouse " << handler.MouseX << "," << handler.MouseY;
      ASSERT_TRUE(all == some) << "stack " << stack;
    }
    stacksWithCovered += covered;
  }
  // The shortcut was taken often enough for the comparison to mean something.
  EXPECT_GT(stacksWithCovered, 30);
}

}  // namespace
}  // namespace menuhandler_cover_test
