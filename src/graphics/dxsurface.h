// Display surfaces: the off-screen surfaces that pictures are kept in for the
// display, the back buffer that a frame is drawn into, and the visible
// surface on which a picture can be laid after the flip.
//
// A display surface stores its pixels as the display does, in RGB565. It has a source colour key (black unless set): a draw
// with transparent true leaves out the source pixels equal to it. Draws clip
// the source rectangle to the source and the drawn rectangle to the target.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "graphics/kernels.h"
#include "graphics/memsur.h"
#include "graphics/surface_touch.h"
#include "platform/zeroblock.h"

namespace platform {
class Display;
}

// Pixels somebody else owns: Pitch bytes between rows.
struct TPixelView {
  uint16_t* Bits = nullptr;
  int32_t Pitch = 0;
  int32_t Width = 0;
  int32_t Height = 0;
};

// Copies sourceRect of source with its top-left pixel onto (x, y) of target,
// clipped to both. transparent: source pixels equal to key are left out.
// to555: each written pixel is converted from RGB565 to RGB555 (keyed copies
// then compare the converted pixel with the converted key).
void CopyPixels(const TPixelView& target, int32_t x, int32_t y, const TPixelView& source, const TRect& sourceRect,
                bool transparent, uint16_t key, bool to555);
// Stretches sourceRect of source onto destRect of target, nearest pixel:
// target pixel (destRect.Left + dx, destRect.Top + dy) takes source pixel
// (sourceRect.Left + dx * srcW / destW, sourceRect.Top + dy * srcH / destH)
// (whole-number division). Target pixels outside the target and source
// pixels outside the source are not drawn; keying and to555 as CopyPixels.
void StretchPixels(const TPixelView& target, const TRect& destRect, const TPixelView& source, const TRect& sourceRect,
                   bool transparent, uint16_t key, bool to555);

// What a lock hands out: the pixels, the pitch in bytes and the size.
struct TDDSurfaceDesc {
  uint16_t* Bits = nullptr;
  int32_t Pitch = 0;
  int32_t Width = 0;
  int32_t Height = 0;
};

// The pixels of a memory surface, or of a locked surface, as a view.
TPixelView ViewOfMem(const Tqm_MemSur& s);
TPixelView ViewOfDesc(const TDDSurfaceDesc& d);

class TDirectDrawSurface {
 public:
  TDirectDrawSurface() = default;
  TDirectDrawSurface(int32_t width, int32_t height) { SetSize(width, height); }
  TDirectDrawSurface(const TDirectDrawSurface&) = delete;
  TDirectDrawSurface& operator=(const TDirectDrawSurface&) = delete;

  // Makes the surface width x height (black); sizes below 1 free it. The
  // pixels are fresh zeroed memory: a large surface costs no clearing pass,
  // and its pages are mapped when first drawn.
  void SetSize(int32_t width, int32_t height);
  // Maps in all pages of the pixels at once, for a surface about to be drawn
  // over in full (the pixels stay as they are).
  void Prefault() { platform::PrefaultBlock(pixels_.get(), count_ * sizeof(uint16_t)); }
  void Free();
  bool Empty() const { return count_ == 0; }
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  int64_t Bytes() const { return static_cast<int64_t>(width_) * height_ * 2; }

  void SetTransparentColor(uint16_t key) { key_ = key; }
  uint16_t TransparentColor() const { return key_; }

  // Direct access to the pixels; false for a surface without pixels or one
  // that is locked already. Inline: a text line or a picture drawn through
  // a locked view takes the description in registers.
  bool Lock(TDDSurfaceDesc& desc) {
    if (count_ == 0 || locked_) return false;
    if (SurfaceTouched) SurfaceTouched(this);
    locked_ = true;
    desc.Bits = pixels_.get();
    desc.Pitch = Pitch();
    desc.Width = width_;
    desc.Height = height_;
    return true;
  }
  void Unlock() { locked_ = false; }
  bool Locked() const { return locked_; }

  // Draws the whole source, or sourceRect of it, with its top-left at (x, y).
  void Draw(int32_t x, int32_t y, const TDirectDrawSurface& source, bool transparent);
  void Draw(int32_t x, int32_t y, const TRect& sourceRect, const TDirectDrawSurface& source, bool transparent);
  // Draws sourceRect of source stretched over destRect (StretchPixels).
  void StretchDraw(const TRect& destRect, const TRect& sourceRect, const TDirectDrawSurface& source, bool transparent);
  void Fill(uint16_t colour);
  // Fills the rectangle, clipped to the surface.
  void FillRect(const TRect& rect, uint16_t colour);

  uint16_t Pixel(int32_t x, int32_t y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
  const uint16_t* Bits() const { return count_ ? pixels_.get() : nullptr; }
  int32_t Pitch() const { return width_ * 2; }
  TPixelView View() const;

 private:
  platform::ZeroedArray<uint16_t> pixels_;
  size_t count_ = 0;  // width_ x height_; 0 without pixels
  int32_t width_ = 0;
  int32_t height_ = 0;
  uint16_t key_ = 0;
  bool locked_ = false;
};

// A memory-surface view over a locked surface for as long as it lives; the
// surface is unlocked when it goes. Ok() is false when the lock failed.
class TLockedView {
 public:
  explicit TLockedView(TDirectDrawSurface* s) : surface_(s) {
    TDDSurfaceDesc d;
    if (s && s->Lock(d)) {
      locked_ = true;
      view_.Width = d.Width;
      view_.Height = d.Height;
      view_.Pitch = d.Pitch;
      view_.Pixels = d.Bits;
      view_.Allocated = true;
    }
  }
  ~TLockedView() {
    if (locked_) surface_->Unlock();
  }
  TLockedView(const TLockedView&) = delete;
  TLockedView& operator=(const TLockedView&) = delete;
  bool Ok() const { return locked_; }
  Tqm_MemSur& View() { return view_; }

 private:
  TDirectDrawSurface* surface_;
  Tqm_MemSur view_;
  bool locked_ = false;
};

// The visible surface. What is drawn on it after a flip lies over the next
// presented frame (the display's top layer) and goes with the flip after
// that. Only pixels that are not black are shown.
class TPrimarySurface {
 public:
  explicit TPrimarySurface(platform::Display* display = nullptr) : display_(display) {}
  void SetDisplay(platform::Display* display) { display_ = display; }
  platform::Display* Display() const { return display_; }

  // Lays sourceRect of source (clipped to it) at (x, y) of the view.
  void Draw(int32_t x, int32_t y, const TRect& sourceRect, const TDirectDrawSurface& source, bool transparent);
  // Presents the back buffer; what was drawn on this surface is dropped.
  void Flip(const TDirectDrawSurface& backBuffer);

  bool Drawn() const { return drawn_; }
  int32_t DrawnX() const { return x_; }
  int32_t DrawnY() const { return y_; }

 private:
  platform::Display* display_;
  std::vector<uint16_t> layer_;
  bool drawn_ = false;
  int32_t x_ = 0, y_ = 0;
};

// The main window's drawing control: the back buffer (800 x 600) that every
// frame is drawn into and the visible surface.
class TDXDraw {
 public:
  explicit TDXDraw(platform::Display* display = nullptr);
  TDirectDrawSurface Surface;
  TPrimarySurface Primary;
  void Flip() { Primary.Flip(Surface); }
};

// The main window's drawing control; set by the main window while its
// surfaces exist (tests make their own).
extern TDXDraw* DXDraw;
