/*
 * Generates a small data folder of drawn pictures and fonts, loads it into the toolkit's globals,
 * and builds sample windows from it. WriteData has to run before OpenData, and OpenData before the
 * window makers, because they look their pictures up by the names WriteData gave them. Each maker
 * returns a window allocated with new that the caller must delete, and CloseData then releases the
 * shared font and picture store. WriteSurfaceBmp stands apart and saves a drawn surface to disk.
 */
#include "widget_demo/demo_kit.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <typeinfo>

#include "datawriter/datawriter.h"
#include "genfont/genfont.h"
#include "graphics/cachepicdb.h"
#include "graphics/mrgfile.h"
#include "graphics/qm_tpu_chin.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qm_screenshot.h"
#include "platform/dialog.h"
#include "platform/display.h"
#include "platform/paths.h"

namespace widgetdemo {

namespace {

using platform::Rgb565;

// Scales each RGB565 channel by num / den and clamps it to its field, so brightening saturates
// instead of spilling into the neighbouring channel: a red of 25 at 14 / 10 gives 35 and is stored
// as 31.
uint16_t Shade(uint16_t c, int num, int den) {
  const int r = (c >> 11) * num / den, g = ((c >> 5) & 0x3F) * num / den, b = (c & 0x1F) * num / den;
  return static_cast<uint16_t>((std::min(r, 31) << 11) | (std::min(g, 63) << 5) | std::min(b, 31));
}

// A rounded, vertically shaded box of w x h at frame offset ox of a strip.
void RoundBox(std::vector<uint16_t>& px, int32_t stripW, int32_t ox, int32_t w, int32_t h, uint16_t colour,
              uint16_t frame) {
  // Nothing is range checked here: px must hold stripW * h pixels, and ox + w must not exceed
  // stripW.
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      if ((x == 0 || x == w - 1) && (y == 0 || y == h - 1)) continue;  // transparent corners
      // The factor falls from 14 / 10 in the top row towards 7 / 10 at the bottom. With h = 24,
      // row 12 gets 10 / 10, the plain colour, and row 23 gets 7 / 10.
      uint16_t v = Shade(colour, 14 - (8 * y) / h, 10);
      if (x == 0 || y == 0 || x == w - 1 || y == h - 1) v = frame;
      // Zero is the transparent value, so a pixel that comes out black is stored as 1, the darkest
      // blue.
      px[static_cast<size_t>(y) * stripW + ox + x] = v ? v : 1;
    }
}

// A button strip of two frames (normal, pressed).
datawriter::Bytes ButtonStrip(int32_t w, int32_t h, uint16_t colour) {
  std::vector<uint16_t> px(static_cast<size_t>(2 * w * h), 0);
  RoundBox(px, 2 * w, 0, w, h, colour, Rgb565(250, 230, 170));
  // The pressed frame starts at x = w in the same strip, with its face at 6 / 10 of the normal
  // colour.
  RoundBox(px, 2 * w, w, w, h, Shade(colour, 6, 10), Rgb565(120, 90, 40));
  return datawriter::MenuPicture(2 * w, h, px);
}

// An arrow strip (frames w x h): a triangle pointing up or down.
datawriter::Bytes ArrowStrip(int32_t w, int32_t h, bool up, uint16_t colour) {
  std::vector<uint16_t> px(static_cast<size_t>(2 * w * h), 0);
  for (int f = 0; f < 2; ++f) {
    RoundBox(px, 2 * w, f * w, w, h, f ? Shade(colour, 6, 10) : colour, Rgb565(240, 220, 160));
    for (int32_t y = 3; y < h - 3; ++y) {
      // Counts rows from the tip, which is at the top for an up arrow and at the bottom for a down
      // arrow.
      const int32_t row = up ? y - 3 : h - 4 - y;
      // The half width grows evenly from 0 at the tip to w / 2 - 3 at the base. For 18 x 20 the
      // rows are 3 to 16 and the base has half = 6, covering x = 3 to 15. The max matters when h
      // is 7, where one row is drawn and the divisor would be 0.
      const int32_t half = row * (w / 2 - 3) / std::max(1, h - 7);
      for (int32_t x = w / 2 - half; x <= w / 2 + half; ++x)
        px[static_cast<size_t>(y) * 2 * w + f * w + x] = Rgb565(255, 250, 230);
    }
  }
  return datawriter::MenuPicture(2 * w, h, px);
}

datawriter::Bytes Solid(int32_t w, int32_t h, uint16_t fill, uint16_t frame) {
  return datawriter::MenuPicture(w, h, datawriter::BoxPixels(w, h, fill, frame));
}

}  // namespace

void WriteData(const std::string& root) {
  datawriter::MrgWriter menu;
  // The makers below pass several of these names to FindPicture, so a rename has to be made in
  // both places. The frame sizes match the bounds set there too, such as 80 x 24 for btn001.
  menu.Add("btn001", ButtonStrip(80, 24, Rgb565(200, 140, 60)));
  menu.Add("btn002", ButtonStrip(60, 24, Rgb565(70, 130, 190)));
  menu.Add("arrup", ArrowStrip(18, 20, true, Rgb565(150, 110, 70)));
  menu.Add("arrdn", ArrowStrip(18, 20, false, Rgb565(150, 110, 70)));
  menu.Add("thumb", Solid(26, 24, Rgb565(220, 180, 110), Rgb565(120, 80, 30)));
  menu.Add("cwugon21", Solid(15, 200, Rgb565(60, 45, 35), Rgb565(110, 90, 60)));
  menu.Add("cwugon22", ArrowStrip(15, 15, true, Rgb565(150, 110, 70)));
  menu.Add("cwugon23", ArrowStrip(15, 15, false, Rgb565(150, 110, 70)));
  menu.Add("cwugon24", Solid(15, 13, Rgb565(230, 190, 120), Rgb565(120, 80, 30)));
  menu.Add("vscrBG", Solid(15, 300, Rgb565(120, 60, 40), Rgb565(160, 90, 60)));
  menu.Add("icon001", Solid(32, 32, Rgb565(90, 160, 90), Rgb565(220, 240, 200)));
  menu.WriteFile(platform::ResolvePath(root, "pic\\menu.mrg"));
  genfont::WriteFontFiles(root);
}

void OpenData(const std::string& root) {
  platform::SetDialogsHeadless(true);
  // Set before the loads, which name no folder of their own.
  ShareFolder = root + "/";
  FontSet = 0;  // the simplified set
  LoadFontData();
  SetupGlyphCaches(2);
  // Lets OpenData be called again without leaking the earlier font; on the first call, deleting a
  // null pointer does nothing.
  delete ChineseFont;
  ChineseFont = new Tqm_Chinese();
  PictureBudget = PictureBudgetForMemClass(2);
  PicDB = std::make_unique<Tqm_CachePicDB>("pic\\menu.mrg");
}

void CloseData() {
  PicDB.reset();
  delete ChineseFont;
  ChineseFont = nullptr;
}

// ---- windows ---------------------------------------------------------------------

DemoWindow::DemoWindow(int32_t x, int32_t y, int32_t w, int32_t h, std::string_view title, uint16_t face)
    : Face(face) {
  SetBounds(x, y, w, h);
  SetBorder(2);
  Caption = title;
  // Visible is left alone here: the makers turn it on once all children are in place.
  Enabled = true;
}

void DemoWindow::GetOrigin(TPoint& p) const {
  Tqm_Form::GetOrigin(p);
  p.Y += kTitleHeight;
}

void DemoWindow::GetClientRect(TRect& r) const {
  Tqm_Form::GetClientRect(r);
  // Only the top edge moves, so the client area loses the title's 20 pixels in height. GetOrigin
  // shifts by the same amount, which keeps children and face aligned.
  r.Top += kTitleHeight;
}

void DemoWindow::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  const TRect outer = Rect();
  // Painting runs back to front. The title bar fill is inset by one pixel, which leaves this
  // colour showing as the frame.
  c.FillRect(outer, Rgb565(235, 210, 150));
  c.FillRect(TRect{outer.Left + 1, outer.Top + 1, outer.Right - 1, outer.Top + 2 + kTitleHeight},
             Rgb565(110, 50, 30));
  TRect client;
  GetClientRect(client);
  c.FillRect(client, Face);
  c.DrawText(0, Left + 8, Top + 4, 2, 0xFFFF, 0, Width - 16, 15, Caption, true);
  const TPoint o = Origin();
  // Wells are stored relative to the origin, so they follow the window when it moves. They go over
  // the face and before any child is drawn.
  for (const auto& [r, colour] : Wells)
    c.FillRect(TRect{o.X + r.Left, o.Y + r.Top, o.X + r.Right, o.Y + r.Bottom}, colour);
}

bool DemoWindow::CoversItsRect() const {
  const TRect outer = Rect();
  auto inside = [&outer](const TRect& r) {
    return r.Left >= outer.Left && r.Top >= outer.Top && r.Right <= outer.Right && r.Bottom <= outer.Bottom;
  };
  const TPoint o = Origin();
  for (const auto& [r, colour] : Wells)
    if (!inside(TRect{o.X + r.Left, o.Y + r.Top, o.X + r.Right, o.Y + r.Bottom})) return false;
  // Labels and plain buttons draw inside their rectangles and keep no state
  // but timed looks; a scroll bar scrolls while drawn, so a window with one
  // is always drawn.
  for (int32_t i = 0; i < Children.Count(); ++i) {
    const Tqm_GrBasic* child = Children.Items(i);
    // An empty slot must be skipped before typeid, which throws when given a dereferenced null
    // pointer.
    if (!child) continue;
    const std::type_info& kind = typeid(*child);
    // The exact type is compared, so a class derived from one of these three is refused as well. A
    // new kind of child therefore makes the window count as not covering until it is added here.
    if (kind != typeid(Tqm_Label) && kind != typeid(Tqm_FixedLabel) && kind != typeid(Tqm_Button)) return false;
    if (!inside(child->ScreenRect())) return false;
  }
  return true;
}

// The order of construction matters: two labels, the fixed label, then the buttons. The widget
// demo presses Child(3) and expects the first button there.
DemoWindow* MakeButtonWindow(int32_t x, int32_t y, int index) {
  auto* w = new DemoWindow(x, y, 260, 150, "", Rgb565(60, 40, 30));
  w->Caption = "门派任务 " + std::to_string(index);
  auto* title = new Tqm_Label(w);
  title->SetTextColor(Rgb565(255, 220, 120));
  title->SetFontSize(1);
  title->SetCaption("少林寺 · 扫地僧");
  title->MoveTo(10, 6);
  auto* line = new Tqm_Label(w);
  line->SetTextColor(0xFFFF);
  line->SetCaption("今日修炼 3/5 次，奖励：经验 1200");
  line->MoveTo(10, 32);
  auto* fixed = new Tqm_FixedLabel(w);
  fixed->SetBounds(10, 52, 236, 15);
  fixed->SetTextColor(Rgb565(160, 230, 160));
  fixed->Alignment = 2;
  fixed->SetCaption("Lv 42");
  const char* const captions[3] = {"接受", "放弃", "关闭"};
  for (int i = 0; i < 3; ++i) {
    auto* b = new Tqm_Button(w);
    b->Picture = WidgetCanvas().FindPicture("btn001");
    // The buttons start at 6, 90 and 174 with gaps of 4 pixels, and the last ends at 254 in a
    // window 260 wide.
    b->SetBounds(6 + i * 84, 84, 80, 24);
    b->TextColor = Rgb565(40, 20, 0);
    b->SetCaption(captions[i]);
  }
  w->SetVisible(true);
  return w;
}

DemoWindow* MakeListWindow(int32_t x, int32_t y) {
  auto* w = new DemoWindow(x, y, 300, 250, "江湖榜 (Tqm_ScrollBar)", Rgb565(40, 45, 60));
  static const char* const rows[] = {"1. 令狐冲   华山派   9999", "2. 任盈盈   日月神教 9820", "3. 岳不群   华山派   9500",
                                     "4. 东方不败 日月神教 9400", "5. 林平之   福威镖局 9100", "6. 仪琳     恒山派   8800",
                                     "7. 田伯光   独行     8700", "8. 向问天   日月神教 8650", "9. 风清扬   华山派   8600",
                                     "10. 方证   少林寺   8500"};
  std::vector<Tqm_Label*> labels;
  for (int i = 0; i < 6; ++i) {
    auto* l = new Tqm_Label(w);
    l->SetTextColor(i == 0 ? Rgb565(255, 230, 120) : 0xFFFF);
    l->MoveTo(10, 8 + i * 20);
    labels.push_back(l);
  }
  auto* bar = new Tqm_ScrollBar(w);
  bar->SetBounds(262, 4, 26, 190);
  bar->ArrowWidth = 18;
  bar->ArrowHeight = 20;
  bar->TrackWidth = 18;
  bar->TrackLength = 190 - 56;
  bar->ThumbLength = 24;
  bar->ThumbWidth = 26;
  bar->UpPicture = WidgetCanvas().FindPicture("arrup");
  bar->DownPicture = WidgetCanvas().FindPicture("arrdn");
  bar->ThumbPicture = WidgetCanvas().FindPicture("thumb");
  // The bar keeps this function after the maker returns, so the label pointers are captured by
  // copy, and rows can be used because it is static. Position 4 shows rows 4 to 9, which is why
  // the range below ends at 4, ten rows less six labels.
  auto fill = [labels, bar] {
    for (int i = 0; i < 6; ++i) labels[i]->SetCaption(rows[(bar->Position + i) % 10]);
  };
  bar->OnChange = fill;
  bar->SetRange(0, 4, 2);
  bar->DownPressed = 1;  // shows the pressed arrow in the first frame
  // Fills the labels once directly, so their first text does not depend on SetRange calling
  // OnChange.
  fill();
  w->Wells.push_back({TRect{266, 8, 266 + 18, 28}, Rgb565(150, 110, 70)});
  // The track well is 134 pixels high, equal to TrackLength, and the wells around it have the 18 x
  // 20 size of the arrow frames.
  w->Wells.push_back({TRect{266, 32, 266 + 18, 190 - 24}, Rgb565(25, 25, 35)});
  w->Wells.push_back({TRect{266, 190 - 24, 266 + 18, 190 - 4}, Rgb565(150, 110, 70)});
  auto* hint = new TDrel_Label(w);
  // The widget demo rests the mouse at (20, 145) from the window's origin, which must stay inside
  // these bounds for the hint to show.
  hint->SetBounds(10, 140, 200, 15);
  hint->SetTextColor(Rgb565(255, 160, 120));
  hint->SetCaption("把鼠标停在这里看提示");
  hint->Hint = "TDrel_Label hint";
  hint->ShowHint = true;
  auto* ok = new Tqm_Button(w);
  ok->Picture = WidgetCanvas().FindPicture("btn002");
  ok->SetBounds(10, 172, 60, 24);
  ok->TextColor = 0xFFFF;
  ok->SetCaption("确定");
  auto* image = new TB_Image(w);
  image->Picture = WidgetCanvas().FindPicture("icon001");
  image->SetBounds(90, 168, 32, 32);
  w->SetVisible(true);
  return w;
}

DemoWindow* MakePagedWindow(int32_t x, int32_t y) {
  auto* w = new DemoWindow(x, y, 220, 200, "背包 (TDrel_ScrollBar)", Rgb565(50, 35, 25));
  auto* bar = new TDrel_ScrollBar(w);
  bar->SetUpButtonBounds(190, 4, 15, 15);
  bar->SetDownButtonBounds(190, 150, 15, 15);
  bar->SetCount(23);
  // The captions below read Position once while they are built, so the count and the scrolling
  // have to come first.
  bar->ScrollToEnd();
  for (int i = 0; i < bar->Page; ++i) {
    auto* l = new Tqm_FixedLabel(w);
    l->SetBounds(8, 6 + i * 20, 170, 15);
    l->SetTextColor(i % 2 ? Rgb565(200, 200, 255) : 0xFFFF);
    l->SetCaption("第 " + std::to_string(bar->Position + i + 1) + " 件  金创药");
  }
  auto* markup = new Tqm_FixedLabel(w);
  markup->SetBounds(8, 150, 170, 15);
  markup->SetTextColor(Rgb565(255, 200, 0));
  markup->SetCaption("共 23 件");
  w->SetVisible(true);
  return w;
}

bool WriteSurfaceBmp(const std::string& path, const TDirectDrawSurface& surface) {
  const int w = surface.Width(), h = surface.Height();
  const TPixelView v = surface.View();
  // The pitch is passed apart from the width because a surface row can be longer than its visible
  // pixels.
  const std::vector<uint8_t> bmp = EncodeBmp24(ScreenToBgr(v.Bits, w, h, v.Pitch, false), w, h);
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bmp.data()), static_cast<std::streamsize>(bmp.size()));
  // If the file could not be opened, the stream is already in a failed state, the write does
  // nothing and the result is false.
  return static_cast<bool>(out);
}

}  // namespace widgetdemo
