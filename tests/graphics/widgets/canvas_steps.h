// Steps of a drawing pass for the tests of what a pass leaves on the back
// buffer: a call on the canvas, or a draw straight on the back buffer (the
// canvas's calls do not see it).
#pragma once
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>

#include "graphics/dxsurface.h"
#include "graphics/kernels.h"
#include "graphics/widgets/qm_canvas.h"

namespace canvas_steps {

using Step = std::function<void(Tqm_WidgetCanvas& canvas, TDirectDrawSurface& back)>;

inline Step Fill(int32_t l, int32_t t, int32_t r, int32_t b, uint16_t colour) {
  return [=](Tqm_WidgetCanvas& c, TDirectDrawSurface&) { c.FillRect(TRect{l, t, r, b}, colour); };
}
inline Step Shade(int32_t l, int32_t t, int32_t r, int32_t b) {
  return [=](Tqm_WidgetCanvas& c, TDirectDrawSurface&) { c.ShadeRect(TRect{l, t, r, b}); };
}
// The canvas drawing on another surface from here on (null: the back buffer).
inline Step Aim(TDirectDrawSurface* surface) {
  return [=](Tqm_WidgetCanvas& c, TDirectDrawSurface&) { c.Target = surface; };
}
// A stripe of x 100 .. 300 on row y written through a lock of the back buffer.
inline Step Direct(int32_t y, uint16_t colour) {
  return [=](Tqm_WidgetCanvas&, TDirectDrawSurface& back) {
    TDDSurfaceDesc d;
    ASSERT_TRUE(back.Lock(d));
    for (int32_t x = 100; x < 300; ++x) d.Bits[static_cast<size_t>(y) * static_cast<size_t>(d.Pitch / 2) + x] = colour;
    back.Unlock();
  };
}

}  // namespace canvas_steps
