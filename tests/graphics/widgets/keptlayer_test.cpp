// The kept layer: each pass leaves on the back buffer what the same drawing
// leaves drawn as it comes over what lies there, also when the part draws
// other than texts and shades, draws on the back buffer past the canvas or
// draws on another surface; that surface gets only what was drawn on it.
#include <gtest/gtest.h>

#include <vector>

#include "graphics/dxsurface.h"
#include "graphics/widgets/canvas_steps.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qm_framerecorder.h"
#include "graphics/widgets/qm_keptlayer.h"
#include "support/global_guard.h"

namespace keptlayer_test {
namespace {

using canvas_steps::Aim, canvas_steps::Direct, canvas_steps::Fill, canvas_steps::Shade, canvas_steps::Step;

// A scene of its own for each frame.
void Scene(TDirectDrawSurface& s, int frame) {
  TLockedView view(&s);
  ASSERT_TRUE(view.Ok());
  for (int32_t y = 0; y < view.View().Height; ++y)
    for (int32_t x = 0; x < view.View().Width; ++x)
      view.View().Row(y)[x] = static_cast<uint16_t>((x * 7 + y * 13 + frame * 101) * 0x0841u);
}

std::vector<uint16_t> Frame(const TDirectDrawSurface& s) {
  const uint16_t* p = s.Bits();
  return {p, p + static_cast<size_t>(s.Width()) * s.Height()};
}

TEST(KeptLayer, EachPassLeavesWhatDrawingAsItComesLeaves) {
  // A surface of a window's own, drawn on amid the part.
  TDirectDrawSurface other(200, 100);
  constexpr uint16_t kOtherBack = 0x5AEB;
  const struct Case {
    const char* name;
    std::vector<Step> steps;
  } cases[] = {
      {"shades", {Shade(50, 50, 400, 300), Shade(80, 60, 200, 120)}},
      {"a filled box between shades", {Shade(50, 50, 400, 300), Fill(120, 200, 130, 220, 0xFFFF), Shade(80, 60, 200, 120)}},
      {"a draw past the canvas between shades", {Shade(50, 50, 400, 300), Direct(70, 0xF81F), Shade(80, 60, 200, 120)}},
      {"a box filled on another surface between shades",
       {Shade(50, 50, 400, 300), Aim(&other), Fill(10, 10, 60, 40, 0x07FF), Aim(nullptr), Shade(80, 60, 200, 120)}},
      {"a draw past the canvas while it draws on another surface",
       {Shade(50, 50, 400, 300), Aim(&other), Direct(70, 0xF81F), Aim(nullptr), Shade(80, 60, 200, 120)}},
      {"shades, then the canvas left on another surface",
       {Shade(50, 50, 400, 300), Shade(80, 60, 200, 120), Aim(&other)}},
  };
  for (const Case& c : cases) {
    TDXDraw dx;
    test_support::ScopedGlobal guard(DXDraw, &dx);
    Tqm_KeptLayer layer;
    for (int frame = 0; frame < 3; ++frame) {
      Scene(dx.Surface, frame);
      other.Fill(kOtherBack);
      for (const Step& s : c.steps) s(WidgetCanvas(), dx.Surface);
      WidgetCanvas().Target = nullptr;  // the default canvas on the back buffer again
      const std::vector<uint16_t> plain = Frame(dx.Surface), plainOther = Frame(other);
      Scene(dx.Surface, frame);
      other.Fill(kOtherBack);
      layer.Draw([&] {
        for (const Step& s : c.steps) s(WidgetCanvas(), dx.Surface);
      });
      EXPECT_EQ(Frame(dx.Surface), plain) << c.name << ", frame " << frame;
      EXPECT_EQ(Frame(other), plainOther) << c.name << ", frame " << frame;
    }
  }
}

// A kept pass tells the frame recorder (the one told of the touches before
// it) of its drawing on the back buffer, and gives the touches back to it
// when it ends: the recorder's next passes draw their frame again, also
// after the next kept pass (which finds the recorder told, not itself).
TEST(KeptLayer, APassLeavesTheFrameRecorderTold) {
  TDXDraw dx;
  test_support::ScopedGlobal guard(DXDraw, &dx);
  Tqm_FrameRecorder recorder;
  Tqm_KeptLayer layer;
  const std::vector<Step> windows = {Fill(50, 50, 400, 300, 0x07E0), Shade(80, 60, 200, 120)};
  const auto base = [&dx] { dx.Surface.Fill(0x001F); };
  base();
  for (const Step& s : windows) s(WidgetCanvas(), dx.Surface);
  const std::vector<uint16_t> frame = Frame(dx.Surface);
  // True when the recorder found the back buffer holding the frame.
  const auto recorded = [&] {
    EXPECT_TRUE(recorder.Begin(dx.Surface, base, "base"));
    for (const Step& s : windows) s(WidgetCanvas(), dx.Surface);
    return recorder.End();
  };
  const auto kept = [&] {
    layer.Draw([&] {
      for (const Step& s : {Shade(60, 60, 300, 200), Direct(70, 0xF81F)}) s(WidgetCanvas(), dx.Surface);
    });
  };
  EXPECT_FALSE(recorded());
  EXPECT_TRUE(recorded()) << "the same frame again";
  kept();
  EXPECT_FALSE(recorded()) << "after a kept pass";
  EXPECT_EQ(Frame(dx.Surface), frame) << "after a kept pass";
  dx.Surface.FillRect(TRect{0, 0, 800, 10}, 0xFFE0);
  EXPECT_FALSE(recorded()) << "drawn on after a kept pass";
  EXPECT_EQ(Frame(dx.Surface), frame) << "drawn on after a kept pass";
  EXPECT_TRUE(recorded()) << "the same frame again after a kept pass";
  kept();
  EXPECT_FALSE(recorded()) << "after a second kept pass";
  EXPECT_EQ(Frame(dx.Surface), frame) << "after a second kept pass";
}

}  // namespace
}  // namespace keptlayer_test
