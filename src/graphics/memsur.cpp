#include "graphics/memsur.h"

#include <climits>
#include <cstdlib>
#include <cstring>

#include "base/qm_bytes.h"
#include "graphics/kernels.h"
#include "graphics/kernels_span.h"
#include "graphics/mrgfile.h"

Tqm_PlainPic ScreenPic(kScreenWidth, kScreenHeight);
Tqm_LightMap LightPic;

Tqm_PlainPic& Tqm_LightMap::Pic() {
  if (held_) {
    held_ = false;
    FillRows(pic_.Pixels, level_, kScreenHeight);
  }
  return pic_;
}

bool Tqm_LightMap::Whole() const {
  return pic_.Pixels && pic_.Width == kScreenWidth && pic_.Height >= kScreenHeight;
}

void Tqm_LightMap::SetLevel(uint16_t level) {
  if (!Whole()) return;
  held_ = true;
  level_ = level;
}

bool Tqm_LightMap::HeldLevel(uint16_t& level) const {
  if (held_) level = level_;
  return held_;
}

namespace {

inline int64_t Max64(int64_t a, int64_t b) { return a > b ? a : b; }
inline int64_t Min64(int64_t a, int64_t b) { return a < b ? a : b; }


// The largest side a picture loaded from data may have.
constexpr int32_t kMaxSide = 16384;

}  // namespace

bool Tqm_MemSur::PixelIs(int32_t x, int32_t y, uint16_t colour) const {
  if (x < 0 || y < 0 || x >= Width || y >= Height || !Pixels) return true;
  return Pixel(x, y) == colour;
}

bool Tqm_MemSur::PixelIsChecker(int32_t x, int32_t y, uint16_t colour) const {
  if (x < 0 || y < 0 || x >= Width || y >= Height || !Pixels) return true;
  if (((x + y) & 1) == 0) return true;
  return Pixel(x, y) == colour;
}

void Tqm_MemSur::AllocPixels() {
  const size_t count = static_cast<size_t>(Width) * static_cast<size_t>(Height);
  owned_.reset(static_cast<uint16_t*>(platform::AllocateZeroed(count > 0 ? count : 1, sizeof(uint16_t))));
  Pixels = owned_.get();
  Pitch = Width * 2;
  Allocated = true;
}

void Tqm_MemSur::SetSize(int32_t width, int32_t height) {
  // The pitch is an int32 of bytes; a side past that is a caller's error.
  if (width > INT32_MAX / 2 || height > INT32_MAX / 2) throw EMemSurError("picture too large");
  FreePixels();
  Width = width > 0 ? width : 0;
  Height = height > 0 ? height : 0;
  AllocPixels();
}

void Tqm_MemSur::FreePixels() {
  owned_.reset();
  Pixels = nullptr;
  Width = Height = Pitch = 0;
  Allocated = false;
}

void Tqm_MemSur::FromBgr24(const uint8_t* buffer) {
  if (!Pixels) return;
  for (int32_t y = 0; y < Height; ++y) {
    uint16_t* row = Row(y);
    const uint8_t* in = buffer + static_cast<size_t>(y) * Width * 3;
    for (int32_t x = 0; x < Width; ++x, in += 3)
      row[x] = static_cast<uint16_t>(((in[2] >> 3) << 11) | ((in[1] >> 2) << 5) | (in[0] >> 3));
  }
}

bool Tqm_MemSur::LoadRawFromArchive(Tqm_MrgFile& archive, int32_t entry) {
  if (archive.EntrySize(entry) < 8) return false;
  archive.SeekEntry(entry, 0);
  const int64_t size = archive.EntryRemaining(entry);  // what the entry and the file hold
  if (size < 8) return false;
  uint8_t header[8];
  archive.ReadAt(entry, header, 0, 8);
  const int32_t w = LoadInt32LE(header);
  const int32_t h = LoadInt32LE(header + 4);
  if (w < 0 || h < 0 || w > kMaxSide || h > kMaxSide) return false;
  const int64_t bytes = static_cast<int64_t>(w) * h * 2;
  if (bytes > size - 8) return false;  // entry shorter than its picture
  if (w != Width || h != Height || !Allocated || !owned_ || Pitch != w * 2) SetSize(w, h);
  if (bytes > 0) archive.ReadNext(entry, Pixels, static_cast<int32_t>(bytes));
  return true;
}

// ---- clipping ------------------------------------------------------------------

Tqm_MemSur::Clip Tqm_MemSur::ClipWhole(int32_t x, int32_t y, const Tqm_MemSur& source) const {
  TRect r{0, 0, source.Width, source.Height};
  Clip c = ClipRect(x, y, source, r);
  return c;
}

Tqm_MemSur::Clip Tqm_MemSur::ClipRect(int32_t x, int32_t y, const Tqm_MemSur& source, const TRect& r) const {
  if (!source.Pixels || !Pixels) return Clip{};
  return ClipBounds(x, y, source.Width, source.Height, r);
}

Tqm_MemSur::Clip Tqm_MemSur::ClipBounds(int32_t x, int32_t y, int32_t sourceWidth, int32_t sourceHeight,
                                        const TRect& r) const {
  Clip c;
  // The destination's bounds in source coordinates, R's top-left on (x, y),
  // intersected with R and with the source's bounds.
  const int64_t dl = static_cast<int64_t>(r.Left) - x, dt = static_cast<int64_t>(r.Top) - y;
  const int64_t left = Max64(Max64(dl, r.Left), 0);
  const int64_t top = Max64(Max64(dt, r.Top), 0);
  const int64_t right = Min64(Min64(dl + Width, r.Right), sourceWidth);
  const int64_t bottom = Min64(Min64(dt + Height, r.Bottom), sourceHeight);
  if (right <= left || bottom <= top) return c;
  c.src = TRect{static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(right),
                static_cast<int32_t>(bottom)};
  c.dstX = static_cast<int32_t>(x + left - r.Left);
  c.dstY = static_cast<int32_t>(y + top - r.Top);
  return c;
}

void Tqm_MemSur::RequireAllocated() const {
  if (!Allocated || !Pixels) throw EMemSurError("memory not load");
}

void Tqm_MemSur::CopyOpaque(const Tqm_MemSur& source, const Clip& c) {
  CopyRows(Row(c.dstY) + c.dstX, Pitch, source.Row(c.src.Top) + c.src.Left, source.Pitch, c.src.Right - c.src.Left,
           c.src.Bottom - c.src.Top);
}

void Tqm_MemSur::DrawKeyedOrCopy(const Tqm_MemSur& source, const Clip& c, bool transparent) {
  if (c.Empty()) return;
  if (transparent && source.Transparent)
    BlitKeyed(source.Pixels, Pixels, &c.src, c.dstX, c.dstY, source.KeyColor, source.Pitch, Pitch);
  else
    CopyOpaque(source, c);
}

// ---- blits -----------------------------------------------------------------------

void Tqm_MemSur::Draw(int32_t x, int32_t y, const Tqm_MemSur& source, bool transparent) {
  // Asked inline: the figures of a frame come through here one by one.
  if (!Allocated || !Pixels) [[unlikely]]
    RequireAllocated();
  DrawKeyedOrCopy(source, ClipWhole(x, y, source), transparent);
}

void Tqm_MemSur::DrawRect(int32_t x, int32_t y, const Tqm_MemSur& source, const TRect& sourceRect,
                          bool transparent) {
  RequireAllocated();
  DrawKeyedOrCopy(source, ClipRect(x, y, source, sourceRect), transparent);
}

void Tqm_MemSur::DrawKeyedBlock(int32_t x, int32_t y, const uint16_t* bits, int32_t w, int32_t h, int32_t pitch,
                                uint16_t key) {
  RequireAllocated();
  if (!bits) return;
  const Clip c = ClipBounds(x, y, w, h, TRect{0, 0, w, h});
  if (!c.Empty()) BlitKeyed(bits, Pixels, &c.src, c.dstX, c.dstY, key, pitch, Pitch);
}

void Tqm_MemSur::DrawTinted(int32_t x, int32_t y, const Tqm_MemSur& source, uint16_t colour) {
  RequireAllocated();
  const Clip c = ClipWhole(x, y, source);
  if (!c.Empty()) BlitTintKeyed(source.Pixels, Pixels, &c.src, c.dstX, c.dstY, source.KeyColor, colour, source.Pitch, Pitch);
}

void Tqm_MemSur::DrawTintedRect(int32_t x, int32_t y, const Tqm_MemSur& source, const TRect& sourceRect,
                                uint16_t colour) {
  RequireAllocated();
  const Clip c = ClipRect(x, y, source, sourceRect);
  if (!c.Empty()) BlitTintKeyed(source.Pixels, Pixels, &c.src, c.dstX, c.dstY, source.KeyColor, colour, source.Pitch, Pitch);
}

void Tqm_MemSur::DrawAdditive(int32_t x, int32_t y, const Tqm_MemSur& source, bool transparent) {
  RequireAllocated();
  const Clip c = ClipWhole(x, y, source);
  if (!c.Empty())
    BlitAddKeyed(source.Pixels, Pixels, &c.src, c.dstX, c.dstY, BlendKey(source, transparent), source.Pitch, Pitch);
}

void Tqm_MemSur::DrawAdditiveRect(int32_t x, int32_t y, const Tqm_MemSur& source, const TRect& sourceRect,
                                  bool transparent) {
  RequireAllocated();
  const Clip c = ClipRect(x, y, source, sourceRect);
  if (!c.Empty())
    BlitAddKeyed(source.Pixels, Pixels, &c.src, c.dstX, c.dstY, BlendKey(source, transparent), source.Pitch, Pitch);
}

void Tqm_MemSur::DrawAlpha(int32_t x, int32_t y, const Tqm_MemSur& source, uint16_t alpha, bool transparent) {
  RequireAllocated();
  const Clip c = ClipWhole(x, y, source);
  if (!c.Empty())
    BlitAlphaKeyed(source.Pixels, Pixels, &c.src, c.dstX, c.dstY, alpha, BlendKey(source, transparent), source.Pitch,
                   Pitch);
}

void Tqm_MemSur::DrawAlphaRect(int32_t x, int32_t y, const Tqm_MemSur& source, uint16_t alpha,
                               const TRect& sourceRect, bool transparent) {
  RequireAllocated();
  const Clip c = ClipRect(x, y, source, sourceRect);
  if (!c.Empty())
    BlitAlphaKeyed(source.Pixels, Pixels, &c.src, c.dstX, c.dstY, alpha, BlendKey(source, transparent), source.Pitch,
                   Pitch);
}

void Tqm_MemSur::DrawBright(int32_t x, int32_t y, const Tqm_MemSur& source, uint16_t level, bool transparent) {
  RequireAllocated();
  const Clip c = ClipWhole(x, y, source);
  if (!c.Empty())
    BlitBrightKeyed(source.Pixels, Pixels, &c.src, c.dstX, c.dstY, level, BlendKey(source, transparent), source.Pitch,
                    Pitch);
}

void Tqm_MemSur::DrawBrightRect(int32_t x, int32_t y, const Tqm_MemSur& source, uint16_t level,
                                const TRect& sourceRect, bool transparent) {
  RequireAllocated();
  const Clip c = ClipRect(x, y, source, sourceRect);
  if (!c.Empty())
    BlitBrightKeyed(source.Pixels, Pixels, &c.src, c.dstX, c.dstY, level, BlendKey(source, transparent), source.Pitch,
                    Pitch);
}

void Tqm_MemSur::DrawChecker(int32_t x, int32_t y, const Tqm_MemSur& source) {
  RequireAllocated();
  const Clip c = ClipWhole(x, y, source);
  if (!c.Empty())
    BlitChecker(source.Pixels, Pixels, &c.src, c.dstX, c.dstY, 0, source.Pitch, Pitch, (c.dstX + c.dstY) & 1);
}

void Tqm_MemSur::DrawCheckerTinted(int32_t x, int32_t y, const Tqm_MemSur& source, uint16_t colour) {
  RequireAllocated();
  const Clip c = ClipWhole(x, y, source);
  if (!c.Empty())
    BlitCheckerTint(source.Pixels, Pixels, &c.src, c.dstX, c.dstY, 0, colour, source.Pitch, Pitch,
                    (c.dstX + c.dstY) & 1);
}

// ---- hit-test blits --------------------------------------------------------------

namespace {

HoverSetter g_hoverSetter = nullptr;

// The mouse point in source coordinates, when it lies inside the clip.
bool InsideClip(const Tqm_MemSur::Clip& c, int64_t sx, int64_t sy) {
  return sx >= c.src.Left && sx < c.src.Right && sy >= c.src.Top && sy < c.src.Bottom;
}

bool Hit(Tqm_GrBasic* widget, bool hit) {
  if (hit && g_hoverSetter) g_hoverSetter(widget);
  return hit;
}

}  // namespace

void SetHitTestHoverSetter(HoverSetter setter) { g_hoverSetter = setter; }

bool Tqm_MemSur::DrawAndHitTest(Tqm_GrBasic* widget, int32_t mouseX, int32_t mouseY, int32_t x, int32_t y,
                                const Tqm_MemSur& source, bool transparent) {
  RequireAllocated();
  const Clip c = ClipWhole(x, y, source);
  if (c.Empty()) return false;
  DrawKeyedOrCopy(source, c, transparent);
  const int64_t sx = static_cast<int64_t>(mouseX) - x, sy = static_cast<int64_t>(mouseY) - y;
  if (!InsideClip(c, sx, sy)) return false;
  const bool keyed = transparent && source.Transparent;
  return Hit(widget, !keyed || !source.PixelIs(static_cast<int32_t>(sx), static_cast<int32_t>(sy), source.KeyColor));
}

bool Tqm_MemSur::DrawRectAndHitTest(Tqm_GrBasic* widget, int32_t mouseX, int32_t mouseY, int32_t x, int32_t y,
                                    const Tqm_MemSur& source, const TRect& sourceRect, bool transparent) {
  RequireAllocated();
  const Clip c = ClipRect(x, y, source, sourceRect);
  if (c.Empty()) return false;
  DrawKeyedOrCopy(source, c, transparent);
  const int64_t sx = static_cast<int64_t>(mouseX) - x + sourceRect.Left;
  const int64_t sy = static_cast<int64_t>(mouseY) - y + sourceRect.Top;
  if (!InsideClip(c, sx, sy)) return false;
  const bool keyed = transparent && source.Transparent;
  return Hit(widget, !keyed || !source.PixelIs(static_cast<int32_t>(sx), static_cast<int32_t>(sy), source.KeyColor));
}

bool Tqm_MemSur::DrawCheckerAndHitTest(Tqm_GrBasic* widget, int32_t mouseX, int32_t mouseY, int32_t x, int32_t y,
                                       const Tqm_MemSur& source) {
  RequireAllocated();
  const Clip c = ClipWhole(x, y, source);
  if (c.Empty()) return false;
  BlitChecker(source.Pixels, Pixels, &c.src, c.dstX, c.dstY, 0, source.Pitch, Pitch, (c.dstX + c.dstY) & 1);
  const int64_t sx = static_cast<int64_t>(mouseX) - x, sy = static_cast<int64_t>(mouseY) - y;
  if (!InsideClip(c, sx, sy)) return false;
  return Hit(widget, !source.PixelIsChecker(static_cast<int32_t>(sx), static_cast<int32_t>(sy), 0));
}

bool Tqm_MemSur::MakeShadow(const Tqm_MemSur& source, Tqm_MemSur& target) {
  if (!source.Pixels || !target.Pixels) return false;
  if (target.Width != source.Width || target.Height != source.Height) return false;
  for (int32_t y = 0; y < source.Height; ++y) {
    const uint16_t* s = source.Row(y);
    uint16_t* t = target.Row(y);
    for (int32_t x = 0; x < source.Width; ++x)
      t[x] = (s[x] != source.KeyColor && ((x + y) & 1) == 0) ? kShadowColour : 0;
  }
  return true;
}

// ---- text mode ---------------------------------------------------------------------

namespace {

int DefaultChineseType() { return 0; }
int (*g_chineseType)() = DefaultChineseType;

bool SystemLocaleIsSimplified() {
  static const bool simplified = [] {
    for (const char* var : {"LC_ALL", "LC_CTYPE", "LANG"}) {
      const char* v = std::getenv(var);
      if (v && *v) return std::strncmp(v, "zh_CN", 5) == 0;
    }
    return false;
  }();
  return simplified;
}

}  // namespace

bool IsSimplifiedMode(bool bySystemLocale) {
  if (bySystemLocale) return SystemLocaleIsSimplified();
  return g_chineseType() == 0;
}

void SetChineseTypeReader(int (*reader)()) { g_chineseType = reader ? reader : DefaultChineseType; }
