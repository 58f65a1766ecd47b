// The widget tests' recording canvas and window manager, with memory
// pictures recorded too, the frame clock and the kits' hooks kept.
#pragma once
#include "graphics/kits/kit_hooks.h"
#include "graphics/memsur.h"
#include "graphics/widgets/widget_fixture.h"

namespace kits_test {

class KitCanvas : public widget_test::RecordingCanvas {
 public:
  void DrawMem(int32_t x, int32_t y, const Tqm_MemSur& source, const TRect& r, bool transparent) override {
    calls.push_back({"mem", source.Width, x, y, r, {}, 0, 0, transparent, 0});
  }
};

class KitTest : public widget_test::WidgetTest {
 protected:
  void SetUp() override {
    kept.Keep(qm_NowTime, KitHooks);
    WidgetTest::SetUp();
    SetWidgetCanvas(&kitCanvas);
  }
  void TearDown() override {
    WidgetTest::TearDown();
    kept.Restore();
  }
  // The mouse at a screen point.
  void Mouse(int32_t x, int32_t y) { handler.SetMousePos(x, y); }

  KitCanvas kitCanvas;
  test_support::SavedGlobals kept;
};

}  // namespace kits_test
