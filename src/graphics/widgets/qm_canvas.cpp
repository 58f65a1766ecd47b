/*
 * Forwards widget drawing to the picture database, the font, the item pictures and the target
 * surface. Each of these may be absent, in which case the call draws nothing and a query returns a
 * neutral value, so widgets need no checks of their own. The surface is looked up anew in every
 * drawing call, so a changed Target takes effect at once. Text, shading and memory pictures write
 * through a locked view of that surface.
 */
#include "graphics/widgets/qm_canvas.h"

#include <algorithm>

#include "graphics/cachepicdb.h"
#include "graphics/dxsurface.h"
#include "graphics/dxsuritemdb.h"
#include "graphics/memsur.h"
#include "graphics/qm_tpu_chin.h"

namespace {

Tqm_WidgetCanvas g_defaultCanvas;
// Null stands for the default canvas. The pointer is not owned, so an installed canvas must
// outlive its use here.
Tqm_WidgetCanvas* g_canvas = nullptr;

}  // namespace

Tqm_WidgetCanvas& WidgetCanvas() { return g_canvas ? *g_canvas : g_defaultCanvas; }

// The default canvas is reported as nullptr, so the result can be handed back to this function
// later to restore the earlier state.
Tqm_WidgetCanvas* SetWidgetCanvas(Tqm_WidgetCanvas* canvas) {
  Tqm_WidgetCanvas* old = g_canvas ? g_canvas : &g_defaultCanvas;
  g_canvas = canvas;
  return old == &g_defaultCanvas ? nullptr : old;
}

TDirectDrawSurface* Tqm_WidgetCanvas::Surface() {
  // An explicit Target wins over the main window's surface; the result is null when neither
  // exists.
  if (Target) return Target;
  return DXDraw ? &DXDraw->Surface : nullptr;
}

int32_t Tqm_WidgetCanvas::FindPicture(std::string_view name) { return PicDB ? PicDB->FindPicture(name) : -1; }

void Tqm_WidgetCanvas::DrawPicture(int32_t index, int32_t x, int32_t y, bool transparent) {
  TDirectDrawSurface* s = Surface();
  // The index test lets a widget pass on the -1 of a failed FindPicture, which then draws nothing.
  if (PicDB && s && index >= 0) PicDB->DrawPicture(index, *s, x, y, transparent);
}

void Tqm_WidgetCanvas::DrawPictureRect(int32_t index, int32_t x, int32_t y, const TRect& sourceRect,
                                       bool transparent) {
  TDirectDrawSurface* s = Surface();
  if (PicDB && s && index >= 0) PicDB->DrawPictureRect(index, *s, x, y, sourceRect, transparent);
}

void Tqm_WidgetCanvas::DrawPictureStretch(int32_t index, const TRect& destRect, const TRect& sourceRect,
                                          bool transparent) {
  TDirectDrawSurface* s = Surface();
  if (PicDB && s && index >= 0) PicDB->DrawPictureStretch(index, *s, destRect, sourceRect, transparent);
}

bool Tqm_WidgetCanvas::IsOpaqueAt(int32_t index, int32_t x, int32_t y) {
  return PicDB && index >= 0 && PicDB->IsOpaqueAt(index, x, y);
}

uint16_t Tqm_WidgetCanvas::PixelAt(int32_t index, int32_t x, int32_t y) {
  // Indices outside the picture slots are turned away before the database is asked.
  if (!PicDB || index < 0 || index >= kPictureSlots) return 0;
  return PicDB->PixelAt(index, x, y);
}

int32_t Tqm_WidgetCanvas::DrawText(int kind, int32_t x, int32_t y, uint8_t mode, int32_t textColor,
                                   int32_t backColor, int32_t wrapWidth, int32_t lineStep, std::string_view text,
                                   bool transparent) {
  // Tested before the surface is locked. The unchanged y tells a caller stacking blocks of text
  // that no room was used.
  if (!ChineseFont || kind < 0 || kind > 2) return y;
  TLockedView view(Surface());
  // The lock can fail, also for want of a surface, so View must not be used before this test.
  if (!view.Ok()) return y;
  switch (kind) {
    case 0:
      return ChineseFont->DrawSmallText(x, y, mode, textColor, backColor, wrapWidth, lineStep, text, view.View(),
                                        transparent);
    case 1:
      return ChineseFont->DrawMidText(x, y, mode, textColor, backColor, wrapWidth, lineStep, text, view.View(),
                                      transparent);
    // Kind 2 alone gets here, because other values were refused above.
    default:
      return ChineseFont->DrawBigText(x, y, mode, textColor, backColor, wrapWidth, lineStep, text, view.View(),
                                      transparent);
  }
}

// Needs the font but no surface, so text can be measured before there is anything to draw on.
int32_t Tqm_WidgetCanvas::TextWidth(int kind, std::string_view text, uint8_t mode) {
  if (!ChineseFont) return 0;
  switch (kind) {
    case 0: return ChineseFont->TextWidth(text, mode);
    case 1: return ChineseFont->MidTextWidth(text, mode);
    case 2: return ChineseFont->BigTextWidth(text, mode);
    default: return 0;
  }
}

void Tqm_WidgetCanvas::FillRect(const TRect& rect, uint16_t colour) {
  if (TDirectDrawSurface* s = Surface()) s->FillRect(rect, colour);
}

void Tqm_WidgetCanvas::ShadeRect(const TRect& rect) {
  TLockedView view(Surface());
  if (!view.Ok()) return;
  Tqm_MemSur& v = view.View();
  // Half of each channel: each channel shifted down one place, the bit that
  // crosses into the next channel masked off.
  const uint16_t mask = 0x7BEF;
  // Right and Bottom are exclusive. A Left of -5 starts at column 0, and a rectangle wholly
  // outside the surface leaves an empty range, so the loops do not run.
  const int32_t x0 = std::max(rect.Left, 0), x1 = std::min(rect.Right, v.Width);
  const int32_t y0 = std::max(rect.Top, 0), y1 = std::min(rect.Bottom, v.Height);
  for (int32_t y = y0; y < y1; ++y) {
    uint16_t* row = v.Row(y);
    // The pixel 0x0020 shifts to 0x0010, which belongs to the channel below; the mask clears it,
    // giving 0. White, 0xFFFF, becomes 0x7BEF. The result replaces the pixel, so shading the same
    // area twice leaves a quarter of the brightness.
    for (int32_t x = x0; x < x1; ++x) row[x] = static_cast<uint16_t>((row[x] >> 1) & mask);
  }
}

void Tqm_WidgetCanvas::DrawItem(int32_t x, int32_t y, uint16_t item, bool transparent) {
  if (ItemPicDB) ItemPicDB->DrawItem(x, y, item, 0, transparent);
}

void Tqm_WidgetCanvas::DrawItemJpeg(int32_t x, int32_t y, uint16_t item) {
  if (ItemPicDB) ItemPicDB->DrawItemJpeg(x, y, item, 0);
}

void Tqm_WidgetCanvas::DrawMem(int32_t x, int32_t y, const Tqm_MemSur& source, const TRect& sourceRect,
                               bool transparent) {
  // A source without pixels is refused before the surface is locked.
  if (!source.Pixels) return;
  TLockedView view(Surface());
  if (view.Ok()) view.View().DrawRect(x, y, source, sourceRect, transparent);
}

// Same guards as DrawMem, but the source is added to what is already drawn, so the order relative
// to the background matters: draw the scene first.
void Tqm_WidgetCanvas::DrawMemAdditive(int32_t x, int32_t y, const Tqm_MemSur& source, const TRect& sourceRect) {
  if (!source.Pixels) return;
  TLockedView view(Surface());
  if (view.Ok()) view.View().DrawAdditiveRect(x, y, source, sourceRect, true);
}
