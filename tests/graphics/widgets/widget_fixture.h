// A recording canvas and a window manager for the widget tests: every draw
// call is written down; pictures are described by size and opaque pixels.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/qm_frameclock.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qm_grbasic.h"
#include "support/global_guard.h"

namespace widget_test {

struct Call {
  std::string what;  // "pic", "rect", "stretch", "text", "fill", "item", "jpeg", "add"
  int32_t index = 0;
  int32_t x = 0, y = 0;
  TRect rect;
  std::string text;
  int32_t textColor = 0, backColor = 0;
  bool transparent = false;
  int kind = 0;
  const Tqm_MemSur* mem = nullptr;  // "add": the memory picture drawn
  TRect dest;                        // "stretch": the rectangle drawn over (rect: the source)
  uint8_t mode = 0;                  // "text": 0 plain, 1 outlined, 2 shadowed
  int32_t wrapWidth = 0;             // "text": the width the text wraps at
};

class RecordingCanvas : public Tqm_WidgetCanvas {
 public:
  int32_t FindPicture(std::string_view name) override {
    auto it = names.find(std::string(name));
    return it == names.end() ? -1 : it->second;
  }
  void DrawPicture(int32_t index, int32_t x, int32_t y, bool transparent) override {
    calls.push_back({"pic", index, x, y, {}, {}, 0, 0, transparent, 0});
  }
  void DrawPictureRect(int32_t index, int32_t x, int32_t y, const TRect& r, bool transparent) override {
    calls.push_back({"rect", index, x, y, r, {}, 0, 0, transparent, 0});
  }
  void DrawPictureStretch(int32_t index, const TRect& d, const TRect& r, bool transparent) override {
    calls.push_back({"stretch", index, d.Left, d.Top, r, {}, 0, 0, transparent, 0, nullptr, d});
  }
  bool IsOpaqueAt(int32_t index, int32_t x, int32_t y) override {
    if (index < 0) return false;
    if (opaque) return opaque(index, x, y);
    return true;
  }
  int32_t DrawText(int kind, int32_t x, int32_t y, uint8_t mode, int32_t textColor, int32_t backColor,
                   int32_t wrapWidth, int32_t lineStep, std::string_view text, bool transparent) override {
    calls.push_back({"text", 0, x, y, {}, std::string(text), textColor, backColor, transparent, kind});
    calls.back().mode = mode;
    calls.back().wrapWidth = wrapWidth;
    return y + lineStep;
  }
  int32_t TextWidth(int kind, std::string_view text, uint8_t mode) override {
    static const int adv[3] = {8, 10, 12};
    if (kind < 0 || kind > 2) return 0;
    return static_cast<int32_t>(text.size()) * (adv[kind] + (mode == 1 ? 1 : 0));
  }
  void FillRect(const TRect& r, uint16_t colour) override {
    calls.push_back({"fill", 0, r.Left, r.Top, r, {}, colour, 0, false, 0});
  }
  void DrawItem(int32_t x, int32_t y, uint16_t item, bool transparent) override {
    calls.push_back({"item", item, x, y, {}, {}, 0, 0, transparent, 0});
  }
  void DrawItemJpeg(int32_t x, int32_t y, uint16_t item) override {
    calls.push_back({"jpeg", item, x, y, {}, {}, 0, 0, false, 0});
  }
  void DrawMemAdditive(int32_t x, int32_t y, const Tqm_MemSur& source, const TRect& r) override {
    calls.push_back({"add", 0, x, y, r, {}, 0, 0, true, 0, &source});
  }

  std::vector<Call> Of(const std::string& what) const {
    std::vector<Call> out;
    for (const Call& c : calls)
      if (c.what == what) out.push_back(c);
    return out;
  }

  std::map<std::string, int32_t> names;
  std::function<bool(int32_t, int32_t, int32_t)> opaque;  // nullptr: every pixel opaque
  std::vector<Call> calls;
};

// Installs the recording canvas and a global window manager.
class WidgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetWidgetCanvas(&canvas);
    menuHandler_.Set(qm_MenuHandler, &handler);
    qm_NowTime = 100000;
  }
  void TearDown() override {
    globals.Restore();
    menuHandler_.Restore();
    SetWidgetCanvas(nullptr);
  }
  // One frame: hover transition, then the draw.
  void Frame() {
    handler.HoverTransition();
    handler.DrawAll();
  }

  RecordingCanvas canvas;
  Tqm_MenuHandler handler;
  // The globals a test sets beside the window manager; given back at the
  // latest when the fixture tears down.
  test_support::SavedGlobals globals;

 private:
  test_support::SavedGlobals menuHandler_;
};

// A window that paints nothing itself and counts its paints.
class TestForm : public Tqm_Form {
 public:
  TestForm() { Enabled = true; }
  void Paint() override { ++paints; }
  int paints = 0;
};

// A child widget hit over its rectangle.
class Box : public Tqm_GrBasic {
 public:
  using Tqm_GrBasic::Tqm_GrBasic;
  void Paint() override {}
  void Draw(Tqm_MenuHandler& handler) override {
    if (!Visible) return;
    Paint();
    HoverIfInside(handler, ScreenRect());
  }
};

}  // namespace widget_test
