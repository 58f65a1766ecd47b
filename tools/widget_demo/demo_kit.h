// Windows of the widget toolkit for the demo and the benchmark: a data folder
// with the interface pictures the demo windows use and the bitmap fonts, and
// windows built from buttons, labels and scroll bars.
#pragma once
#include "graphics/dxsurface.h"
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/drel_scrollbar.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_label.h"
#include "graphics/widgets/qm_pictbutton.h"
#include "graphics/widgets/qm_scroll.h"

namespace widgetdemo {

// Writes pic\menu.mrg (button strips, arrows, thumbs, tracks) and the font
// files under root. Throws std::runtime_error when the system fonts the font
// writer needs are missing.
void WriteData(const std::string& root);
// Makes root the data folder: loads the fonts, creates ChineseFont and PicDB.
void OpenData(const std::string& root);
// Frees PicDB and ChineseFont.
void CloseData();

// A window with a face: a filled client area, a title bar with its caption
// and a one-pixel frame.
class DemoWindow : public Tqm_Form, public Tqm_CoveringWindow {
 public:
  DemoWindow(int32_t x, int32_t y, int32_t w, int32_t h, std::string_view title, uint16_t face);
  void Paint() override;
  // The children sit below the window's title bar.
  void GetOrigin(TPoint& p) const override;
  void GetClientRect(TRect& r) const override;
  // The face fills the whole window; true while every child and well lies
  // inside it (its buttons' pressed look is timed and catches up when drawn).
  bool CoversItsRect() const override;
  uint16_t Face;
  static constexpr int32_t kTitleHeight = 20;
  // Extra areas painted under the children (tracks of scroll bars).
  std::vector<std::pair<TRect, uint16_t>> Wells;
};

// A window with two labels, a fixed label and three buttons (the benchmark's window).
DemoWindow* MakeButtonWindow(int32_t x, int32_t y, int index);
// A list window with a scroll bar whose position chooses the first line.
DemoWindow* MakeListWindow(int32_t x, int32_t y);
// A window with the paged scroll bar and picture buttons.
DemoWindow* MakePagedWindow(int32_t x, int32_t y);

// Writes a surface as a 24-bit BMP (the demos' screenshots).
bool WriteSurfaceBmp(const std::string& path, const TDirectDrawSurface& surface);

}  // namespace widgetdemo
