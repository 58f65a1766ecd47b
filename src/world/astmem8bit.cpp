#include "world/astmem8bit.h"

#include <algorithm>
#include <cstring>

#include "graphics/kernels.h"
#include "world/mainrole.h"
#include "world/role_tints.h"

void Tastmem8bit::SetSize(int32_t w, int32_t h) {
  w = std::max(w, 0);
  h = std::max(h, 0);
  const int64_t bytes = static_cast<int64_t>(w) * h * 2 + 8;
  if (bytes > INT32_MAX) throw EMemSurError("invalid buffer size");
  AllocWidth = w;
  AllocHeight = h;
  if (buffer_ && bytes == BufferSize) return;
  buffer_.reset();
  buffer_ = platform::MakeZeroed<uint16_t>(static_cast<size_t>(bytes / 2));
  BufferSize = static_cast<int32_t>(bytes);
  ++allocations_;
  HoldNothing();
}

const uint16_t* Tastmem8bit::Folded(const uint16_t* palette, const uint16_t* tint) {
  for (int i = 0; i < 256; ++i) folded_[i] = tint[palette[i]];
  return folded_.data();
}

bool Tastmem8bit::Fits(int32_t w, int32_t h) const {
  if (!buffer_ || w < 0 || h < 0) return false;
  return static_cast<int64_t>(w) * h * 2 + 8 <= BufferSize;
}

void Tastmem8bit::Convert(int32_t x, int32_t y, int32_t mode, int32_t w, int32_t h, const uint8_t* pixels,
                          size_t length, const uint16_t* palette, int32_t tint) {
  if (tint < 0 || !Fits(w, h) || !palette || (w > 0 && h > 0 && (!pixels || length < size_t(w) * size_t(h)))) {
    HoldNothing();
    return;
  }
  if (tint > 30) {
    mode = 1;
    tint = tint % 10 + 20;
  } else if (tint >= 10 && tint <= 20) {
    mode = 1;
    tint = tint % 10;
  }
  DrawWidth = w;
  DrawHeight = h;
  if (mode != 0 && mode != 1) {
    // Nothing is converted; the buffer's old pixels would be shown as this
    // picture, so it holds an empty one instead.
    std::memset(buffer_.get(), 0, static_cast<size_t>(w) * h * 2);
    return;
  }
  const uint16_t* colours = tint != 0 ? Folded(palette, TintTable(tint)) : palette;
  ConvertIndexed(pixels, w, buffer_.get(), w * 2, w, h, colours, mode == 1 ? (x + y) & 1 : -1);
}

void Tastmem8bit::ConvertSmall(int32_t x, int32_t y, int32_t mode, int32_t w, int32_t h, const uint8_t* pixels,
                               size_t length, const uint16_t* palette, int32_t tint) {
  const int32_t ow = SmallSide(w), oh = SmallSide(h);
  if (tint < 0 || tint > kTintTableCount || w < 0 || h < 0 || !Fits(ow, oh) || !palette ||
      (w > 0 && h > 0 && (!pixels || length < size_t(w) * size_t(h)))) {
    HoldNothing();
    return;
  }
  if (tint == 10) mode = 1;
  const uint16_t* colours = (mode == 0 && tint != 0) ? Folded(palette, TintTable(tint)) : palette;
  if (ow > 0 && oh > 0)
    ConvertIndexedSmall(pixels, w, buffer_.get(), ow * 2, w, h, colours, mode == 0 ? -1 : (x + y) & 1);
  DrawWidth = ow;
  DrawHeight = oh;
}

void Tastmem8bit::Draw(int32_t x, int32_t y, Tqm_GrBasic* owner, bool transparent, Tqm_MemSur& dest) {
  if (!buffer_ || DrawWidth <= 0 || DrawHeight <= 0 || !dest.Pixels || !dest.Allocated) return;
  presenter_.Width = DrawWidth;
  presenter_.Height = DrawHeight;
  presenter_.Pitch = DrawWidth * 2;
  presenter_.Pixels = buffer_.get();
  presenter_.Allocated = true;
  presenter_.SetTransparent(transparent);
  if (transparent) presenter_.SetKeyColor(0);
  if (dest.DrawAndHitTest(owner, RoleHitX, RoleHitY, x, y, presenter_, transparent)) ++hits_;
}

void Tastmem8bit::CopyToBitmap(Tqm_MemSur& bitmap, bool transparent) const {
  if (!buffer_ || !bitmap.Pixels) return;
  const int32_t rows = std::min(DrawHeight, bitmap.Height), cols = std::min(DrawWidth, bitmap.Width);
  for (int32_t r = 0; r < rows; ++r) {
    const uint16_t* src = buffer_.get() + static_cast<size_t>(r) * DrawWidth;
    uint16_t* dst = bitmap.Row(r);
    if (transparent) {
      for (int32_t c = 0; c < cols; ++c)
        if (src[c] != 0) dst[c] = src[c];
    } else {
      std::memcpy(dst, src, static_cast<size_t>(cols) * 2);
    }
  }
}
