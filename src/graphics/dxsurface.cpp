/*
 * Copies, stretches and fills 16-bit pixels between surfaces in memory, and hands the finished
 * frame and one top layer to the display. Surfaces and memory pictures are first turned into
 * TPixelView, a plain pointer with pitch and size, so that CopyPixels and StretchPixels serve them
 * alike and do all the clipping. A view owns nothing and goes stale once its surface is resized or
 * freed. In TPrimarySurface, Draw builds and shows the top layer, while Flip presents the back
 * buffer and hides that layer again, so the layer has to be drawn anew after each Flip.
 */
#include "graphics/dxsurface.h"
#include "graphics/surface_touch.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "graphics/kernels_span.h"
#include "platform/display.h"

TDXDraw* DXDraw = nullptr;

namespace {

struct ClippedCopy {
  TRect src;
  int32_t dstX = 0, dstY = 0;
  bool empty = true;
};

// Clips to the source first, then to the target; each cut at the left or top moves the other side
// by the same amount, so pixels keep their places. With x = -10 and columns 0 to 50 of a source 40
// wide, the right edge becomes 40, then the left edge 10 and the target column 0: 30 columns are
// copied. The sums are done in 64 bits so that extreme coordinates cannot overflow.
ClippedCopy ClipCopy(const TPixelView& target, int32_t x, int32_t y, const TPixelView& source, const TRect& r) {
  ClippedCopy c;
  if (!target.Bits || !source.Bits) return c;
  int64_t l = r.Left, t = r.Top, rr = r.Right, b = r.Bottom;
  int64_t dx = x, dy = y;
  if (l < 0) {
    dx -= l;
    l = 0;
  }
  if (t < 0) {
    dy -= t;
    t = 0;
  }
  rr = std::min<int64_t>(rr, source.Width);
  b = std::min<int64_t>(b, source.Height);
  if (dx < 0) {
    l -= dx;
    dx = 0;
  }
  if (dy < 0) {
    t -= dy;
    dy = 0;
  }
  rr = std::min<int64_t>(rr, l + (target.Width - dx));
  b = std::min<int64_t>(b, t + (target.Height - dy));
  // Also catches rectangles that lie wholly outside or are inverted, since the cuts above may push
  // the left edge past the right one.
  if (rr <= l || b <= t) return c;
  c.src = TRect{static_cast<int32_t>(l), static_cast<int32_t>(t), static_cast<int32_t>(rr), static_cast<int32_t>(b)};
  c.dstX = static_cast<int32_t>(dx);
  c.dstY = static_cast<int32_t>(dy);
  c.empty = false;
  return c;
}

// Pitch counts bytes, not pixels, hence the step through a byte pointer; the 64-bit y keeps the
// product from overflowing.
inline const uint16_t* RowOf(const TPixelView& v, int64_t y) {
  return reinterpret_cast<const uint16_t*>(reinterpret_cast<const uint8_t*>(v.Bits) + y * v.Pitch);
}
inline uint16_t* RowOfMut(const TPixelView& v, int64_t y) {
  return reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(v.Bits) + y * v.Pitch);
}

}  // namespace

void CopyPixels(const TPixelView& target, int32_t x, int32_t y, const TPixelView& source, const TRect& sourceRect,
                bool transparent, uint16_t key, bool to555) {
  const ClippedCopy c = ClipCopy(target, x, y, source, sourceRect);
  if (c.empty) return;
  if (transparent) {
    // The keyed blitters get the rectangle already clipped, and both pitches in bytes.
    if (to555)
      BlitKeyed555(source.Bits, target.Bits, &c.src, c.dstX, c.dstY, key, source.Pitch, target.Pitch);
    else
      BlitKeyed(source.Bits, target.Bits, &c.src, c.dstX, c.dstY, key, source.Pitch, target.Pitch);
    return;
  }
  const int32_t w = c.src.Right - c.src.Left;
  for (int32_t row = 0; row < c.src.Bottom - c.src.Top; ++row) {
    const uint16_t* s = RowOf(source, c.src.Top + row) + c.src.Left;
    uint16_t* d = RowOfMut(target, c.dstY + row) + c.dstX;
    if (to555) {
      for (int32_t i = 0; i < w; ++i) d[i] = To555(s[i]);
    } else {
      CopySpan(d, s, w);
    }
  }
}

// Picks the nearest source pixel by whole-number division, without blending. Source positions are
// worked out from the full destination rectangle, not the clipped one, so a picture partly off the
// target keeps its scale and place.
void StretchPixels(const TPixelView& target, const TRect& destRect, const TPixelView& source, const TRect& sourceRect,
                   bool transparent, uint16_t key, bool to555) {
  if (!target.Bits || !source.Bits) return;
  const int64_t destW = static_cast<int64_t>(destRect.Right) - destRect.Left;
  const int64_t destH = static_cast<int64_t>(destRect.Bottom) - destRect.Top;
  const int64_t srcW = static_cast<int64_t>(sourceRect.Right) - sourceRect.Left;
  const int64_t srcH = static_cast<int64_t>(sourceRect.Bottom) - sourceRect.Top;
  if (destW <= 0 || destH <= 0 || srcW <= 0 || srcH <= 0) return;
  // The target columns inside the target, with their source columns.
  const int64_t dx0 = std::max<int64_t>(0, -static_cast<int64_t>(destRect.Left));
  // The range dx0 to dx1 counts from the left edge of destRect: a rectangle from 750 to 850 on a
  // target 800 wide gives 0 to 50.
  const int64_t dx1 = std::min<int64_t>(destW, static_cast<int64_t>(target.Width) - destRect.Left);
  const int64_t dy0 = std::max<int64_t>(0, -static_cast<int64_t>(destRect.Top));
  const int64_t dy1 = std::min<int64_t>(destH, static_cast<int64_t>(target.Height) - destRect.Top);
  if (dx0 >= dx1 || dy0 >= dy1) return;
  // The column mapping is the same for every row, so it is worked out once. -1 marks a column
  // outside the source, which leaves the target pixel as it was.
  std::vector<int32_t> columns;
  columns.reserve(static_cast<size_t>(dx1 - dx0));
  for (int64_t dx = dx0; dx < dx1; ++dx) {
    // Three source pixels stretched over five give columns 0, 0, 1, 1, 2.
    const int64_t sx = sourceRect.Left + dx * srcW / destW;
    columns.push_back(sx >= 0 && sx < source.Width ? static_cast<int32_t>(sx) : -1);
  }
  // Pixels are compared after conversion, so the key must be converted too; colours that become
  // equal to it in 555 are left out as well.
  const uint16_t cmpKey = to555 ? To555(key) : key;
  for (int64_t dy = dy0; dy < dy1; ++dy) {
    const int64_t sy = sourceRect.Top + dy * srcH / destH;
    if (sy < 0 || sy >= source.Height) continue;
    const uint16_t* s = RowOf(source, sy);
    // With a negative Left this start lies before the row, but dx begins at dx0, so the first
    // pixel written is column 0.
    uint16_t* d = RowOfMut(target, destRect.Top + dy) + destRect.Left;
    for (int64_t dx = dx0; dx < dx1; ++dx) {
      const int32_t sx = columns[static_cast<size_t>(dx - dx0)];
      if (sx < 0) continue;
      const uint16_t p = to555 ? To555(s[sx]) : s[sx];
      if (transparent && p == cmpKey) continue;
      d[dx] = p;
    }
  }
}

// ---- TDirectDrawSurface -------------------------------------------------------

void TDirectDrawSurface::SetSize(int32_t width, int32_t height) {
  if (width < 1 || height < 1) {
    Free();
    return;
  }
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  // The new buffer starts zeroed; the old contents are not carried over, even when the size stays
  // the same.
  pixels_ = platform::MakeZeroedFrame<uint16_t>(count);
  count_ = count;
  width_ = width;
  height_ = height;
  locked_ = false;
}

void TDirectDrawSurface::Free() {
  pixels_.reset();
  // With a count of 0, View hands out a null pointer, which the copy and stretch functions take as
  // nothing to do.
  count_ = 0;
  width_ = height_ = 0;
  locked_ = false;
}

TPixelView ViewOfMem(const Tqm_MemSur& s) {
  TPixelView v;
  v.Bits = s.Pixels;
  v.Pitch = s.Pitch;
  v.Width = s.Width;
  v.Height = s.Height;
  return v;
}

TPixelView ViewOfDesc(const TDDSurfaceDesc& d) {
  TPixelView v;
  v.Bits = d.Bits;
  v.Pitch = d.Pitch;
  v.Width = d.Width;
  v.Height = d.Height;
  return v;
}

TPixelView TDirectDrawSurface::View() const {
  // The hook, when set, runs before the pixels are handed out, for reading as well as writing: a
  // Draw calls it for the target and for the source.
  if (SurfaceTouched) SurfaceTouched(this);
  TPixelView v;
  v.Bits = count_ ? pixels_.get() : nullptr;
  v.Pitch = Pitch();
  v.Width = width_;
  v.Height = height_;
  return v;
}

void TDirectDrawSurface::Draw(int32_t x, int32_t y, const TDirectDrawSurface& source, bool transparent) {
  Draw(x, y, TRect{0, 0, source.width_, source.height_}, source, transparent);
}

void TDirectDrawSurface::Draw(int32_t x, int32_t y, const TRect& sourceRect, const TDirectDrawSurface& source,
                              bool transparent) {
  // The transparent colour is that of the source surface, not of the target.
  CopyPixels(View(), x, y, source.View(), sourceRect, transparent, source.key_, false);
}

void TDirectDrawSurface::StretchDraw(const TRect& destRect, const TRect& sourceRect, const TDirectDrawSurface& source,
                                     bool transparent) {
  StretchPixels(View(), destRect, source.View(), sourceRect, transparent, source.key_, false);
}

void TDirectDrawSurface::Fill(uint16_t colour) {
  if (SurfaceTouched) SurfaceTouched(this);
  if (count_) FillSpan(pixels_.get(), static_cast<int32_t>(count_), colour);
}

void TDirectDrawSurface::FillRect(const TRect& rect, uint16_t colour) {
  if (SurfaceTouched) SurfaceTouched(this);
  const int32_t l = std::max(rect.Left, 0), t = std::max(rect.Top, 0);
  const int32_t r = std::min(rect.Right, width_), b = std::min(rect.Bottom, height_);
  // An empty surface has width 0 and so leaves here, before its null pixel pointer is used.
  if (r <= l || b <= t) return;
  uint16_t* row = pixels_.get() + static_cast<std::ptrdiff_t>(t) * width_ + l;
  // Rows follow each other without padding, so full-width rows form one run: rows 10 to 20 of a
  // surface 800 wide are a single span of 8,000 pixels.
  if (l == 0 && r == width_) {  // whole rows: one span
    FillSpan(row, (b - t) * width_, colour);
    return;
  }
  // The fill routine is fetched once and used for all rows.
  const FillSpanFn fill = ActiveFillSpan();
  for (int32_t y = t; y < b; ++y, row += width_) fill(row, r - l, colour);
}

// ---- TPrimarySurface ----------------------------------------------------------

void TPrimarySurface::Draw(int32_t x, int32_t y, const TRect& sourceRect, const TDirectDrawSurface& source,
                           bool transparent) {
  // Clip the rectangle to the source; the display clips the layer to the view.
  const int32_t l = std::max(sourceRect.Left, 0), t = std::max(sourceRect.Top, 0);
  const int32_t r = std::min(sourceRect.Right, source.Width()), b = std::min(sourceRect.Bottom, source.Height());
  if (r <= l || b <= t) return;
  const int32_t w = r - l, h = b - t;
  // The layer is cleared on each draw, so pixels skipped for the key stay 0 and nothing of an
  // earlier layer remains.
  layer_.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
  const uint16_t key = source.TransparentColor();
  for (int32_t row = 0; row < h; ++row)
    for (int32_t col = 0; col < w; ++col) {
      const uint16_t p = source.Pixel(l + col, t + row);
      if (transparent && p == key) continue;
      layer_[static_cast<size_t>(row) * w + col] = p;
    }
  // Moves the layer by what was cut off at the left and top: x = 100 with a source left of -5 puts
  // it at 105.
  x_ = x + (l - sourceRect.Left);
  y_ = y + (t - sourceRect.Top);
  drawn_ = true;
  // Without a display the layer, its position and the drawn flag are still kept.
  if (display_) {
    display_->SetTopLayer(layer_.data(), w, h, w * 2);
    display_->MoveTopLayer(x_, y_);
    display_->ShowTopLayer(true);
  }
}

void TPrimarySurface::Flip(const TDirectDrawSurface& backBuffer) {
  // A back buffer smaller than the view is not presented, as the display would otherwise be given
  // fewer pixels than a full view.
  if (display_ && backBuffer.Width() >= platform::kViewWidth && backBuffer.Height() >= platform::kViewHeight)
    display_->Present(backBuffer.Bits(), backBuffer.Pitch());
  drawn_ = false;
  if (display_) display_->ShowTopLayer(false);
}

TDXDraw::TDXDraw(platform::Display* display) : Primary(display) {
  Surface.SetSize(platform::kViewWidth, platform::kViewHeight);
  // Must follow SetSize, which allocates the buffer.
  Surface.Prefault();  // every frame draws all of it
}
