// The scalar reference form of the kernels.
#include <cstring>

#include "graphics/kernel_pixel.h"
#include "graphics/kernels_forms.h"

namespace kernels_scalar {
namespace {

// Calls op(source pixel, present destination pixel, x, y) for the whole rectangle, row by row from
// the top, and stores what it returns. A kernel skips a pixel by returning d, so the destination
// is read and written back even there. x and y count from the rectangle's own corner, not from the
// destination's.
template <typename Op>
inline void ForRect(const uint16_t* srcBits, uint16_t* dstBits, const TRect* r, int32_t dstX, int32_t dstY,
                    int32_t srcPitch, int32_t dstPitch, Op op) {
  const int32_t w = r->Right - r->Left;
  const int32_t h = r->Bottom - r->Top;
  // An empty or inverted rectangle draws nothing. This is the sole check: nothing is clipped here,
  // so the rectangle and its target must already lie inside both pictures.
  if (w <= 0 || h <= 0) return;
  // Pitches are in bytes while Left counts pixels of two bytes, hence the byte pointers. With Top
  // 2, Left 3 and a pitch of 640 the start is 2 * 640 + 3 * 2 = 1286 bytes in. Widening before the
  // multiplication keeps large offsets from overflowing 32 bits.
  const uint8_t* s = reinterpret_cast<const uint8_t*>(srcBits) + static_cast<intptr_t>(r->Top) * srcPitch +
                     static_cast<intptr_t>(r->Left) * 2;
  uint8_t* d = reinterpret_cast<uint8_t*>(dstBits) + static_cast<intptr_t>(dstY) * dstPitch +
               static_cast<intptr_t>(dstX) * 2;
  for (int32_t y = 0; y < h; ++y, s += srcPitch, d += dstPitch) {
    const uint16_t* sp = reinterpret_cast<const uint16_t*>(s);
    uint16_t* dp = reinterpret_cast<uint16_t*>(d);
    for (int32_t x = 0; x < w; ++x) dp[x] = op(sp[x], dp[x], x, y);
  }
}

// Limits a weight to 0..256, with 256 itself allowed: 300 becomes 256 and 255 stays.
inline uint32_t Clamp256(uint16_t v) { return v > 256 ? 256u : v; }

}  // namespace

void BlitKeyed(const uint16_t* srcBits, uint16_t* dstBits, const TRect* r, int32_t dstX, int32_t dstY,
               uint16_t key, int32_t srcPitch, int32_t dstPitch) {
  ForRect(srcBits, dstBits, r, dstX, dstY, srcPitch, dstPitch,
          [key](uint16_t s, uint16_t d, int, int) { return s == key ? d : s; });
}

void BlitKeyed555(const uint16_t* srcBits, uint16_t* dstBits, const TRect* r, int32_t dstX, int32_t dstY,
                  uint16_t key, int32_t srcPitch, int32_t dstPitch) {
  // The key is converted too, because the comparison below is made on converted pixels. A source
  // pixel that converts to the key's value is therefore skipped even if its original bits differ.
  // A kept destination pixel is returned as it stands, unconverted.
  const uint16_t k = To555(key);
  ForRect(srcBits, dstBits, r, dstX, dstY, srcPitch, dstPitch, [k](uint16_t s, uint16_t d, int, int) {
    const uint16_t c = To555(s);
    return c == k ? d : c;
  });
}

void BlitAddKeyed(const uint16_t* srcBits, uint16_t* dstBits, const TRect* r, int32_t dstX, int32_t dstY,
                  uint16_t key, int32_t srcPitch, int32_t dstPitch) {
  ForRect(srcBits, dstBits, r, dstX, dstY, srcPitch, dstPitch,
          [key](uint16_t s, uint16_t d, int, int) { return s == key ? d : pixel::Add(d, s); });
}

// The tint is added to the source pixel and the sum replaces the destination; the old destination
// colour survives only under the key.
void BlitTintKeyed(const uint16_t* srcBits, uint16_t* dstBits, const TRect* r, int32_t dstX, int32_t dstY,
                   uint16_t key, uint16_t tint, int32_t srcPitch, int32_t dstPitch) {
  ForRect(srcBits, dstBits, r, dstX, dstY, srcPitch, dstPitch,
          [key, tint](uint16_t s, uint16_t d, int, int) { return s == key ? d : pixel::Add(s, tint); });
}

// Here alpha comes before key, whereas BlitTintKeyed takes key first. Both are uint16_t, so
// swapped arguments compile without a word.
void BlitAlphaKeyed(const uint16_t* srcBits, uint16_t* dstBits, const TRect* r, int32_t dstX, int32_t dstY,
                    uint16_t alpha, uint16_t key, int32_t srcPitch, int32_t dstPitch) {
  const uint32_t a = Clamp256(alpha);
  ForRect(srcBits, dstBits, r, dstX, dstY, srcPitch, dstPitch,
          [key, a](uint16_t s, uint16_t d, int, int) { return s == key ? d : pixel::Alpha(d, s, a); });
}

void BlitBrightKeyed(const uint16_t* srcBits, uint16_t* dstBits, const TRect* r, int32_t dstX, int32_t dstY,
                     uint16_t level, uint16_t key, int32_t srcPitch, int32_t dstPitch) {
  const uint32_t l = Clamp256(level);
  ForRect(srcBits, dstBits, r, dstX, dstY, srcPitch, dstPitch,
          [key, l](uint16_t s, uint16_t d, int, int) { return s == key ? d : pixel::Bright(s, l); });
}

// Draws the pixels where x + y + parity is even. With parity 0, row 0 takes columns 0, 2, 4 and
// row 1 takes 1, 3, 5; parity 1 takes the other half. As x and y start at the rectangle's corner,
// the pattern moves with the picture.
void BlitChecker(const uint16_t* srcBits, uint16_t* dstBits, const TRect* r, int32_t dstX, int32_t dstY,
                 uint16_t key, int32_t srcPitch, int32_t dstPitch, int32_t parity) {
  ForRect(srcBits, dstBits, r, dstX, dstY, srcPitch, dstPitch, [key, parity](uint16_t s, uint16_t d, int x, int y) {
    return (((x + y + parity) & 1) == 0 && s != key) ? s : d;
  });
}

void BlitCheckerTint(const uint16_t* srcBits, uint16_t* dstBits, const TRect* r, int32_t dstX, int32_t dstY,
                     uint16_t key, uint16_t tint, int32_t srcPitch, int32_t dstPitch, int32_t parity) {
  ForRect(srcBits, dstBits, r, dstX, dstY, srcPitch, dstPitch,
          [key, tint, parity](uint16_t s, uint16_t d, int x, int y) {
            return (((x + y + parity) & 1) == 0 && s != key) ? pixel::Add(s, tint) : d;
          });
}

void BlitMax(const uint16_t* srcBits, uint16_t* dstBits, const TRect* r, int32_t dstX, int32_t dstY,
             int32_t srcPitch, int32_t dstPitch) {
  ForRect(srcBits, dstBits, r, dstX, dstY, srcPitch, dstPitch,
          [](uint16_t s, uint16_t d, int, int) { return pixel::MaxSigned(s, d); });
}

void BlitMaxDoubled(const uint16_t* srcBits, uint16_t* dstBits, const TRect* r, int32_t dstX, int32_t dstY,
                    int32_t srcPitch, int32_t dstPitch) {
  ForRect(srcBits, dstBits, r, dstX, dstY, srcPitch, dstPitch, [](uint16_t s, uint16_t d, int, int) {
    // The shift is done in int and the cast drops the bit pushed out at the top: 0x8001 becomes
    // 0x0002.
    return pixel::MaxSigned(static_cast<uint16_t>(s << 1), d);
  });
}

// The screen and light rows lie kComposeRowPixels pixels apart with no padding, while dst advances
// by dstPitch bytes. That is why only dst is walked through a byte pointer.
void ComposeLit(const uint16_t* screen, uint16_t* dst, const uint16_t* light, uint16_t ambient, int32_t rows,
                int32_t dstPitch) {
  uint8_t* d = reinterpret_cast<uint8_t*>(dst);
  for (int32_t y = 0; y < rows; ++y, screen += kComposeRowPixels, light += kComposeRowPixels, d += dstPitch) {
    uint16_t* dp = reinterpret_cast<uint16_t*>(d);
    for (int x = 0; x < kComposeRowPixels; ++x) dp[x] = pixel::Lit(screen[x], light[x], ambient);
  }
}

void ComposeLit555(const uint16_t* screen, uint16_t* dst, const uint16_t* light, uint16_t ambient, int32_t rows,
                   int32_t dstPitch) {
  uint8_t* d = reinterpret_cast<uint8_t*>(dst);
  for (int32_t y = 0; y < rows; ++y, screen += kComposeRowPixels, light += kComposeRowPixels, d += dstPitch) {
    uint16_t* dp = reinterpret_cast<uint16_t*>(d);
    for (int x = 0; x < kComposeRowPixels; ++x) dp[x] = pixel::Lit555(screen[x], light[x], ambient);
  }
}

// Gives the same pixels as ComposeLit with a light plane filled with level, without needing that
// plane.
void ComposeLitLevel(const uint16_t* screen, uint16_t* dst, uint16_t level, uint16_t ambient, int32_t rows,
                     int32_t dstPitch) {
  uint8_t* d = reinterpret_cast<uint8_t*>(dst);
  for (int32_t y = 0; y < rows; ++y, screen += kComposeRowPixels, d += dstPitch) {
    uint16_t* dp = reinterpret_cast<uint16_t*>(d);
    for (int x = 0; x < kComposeRowPixels; ++x) dp[x] = pixel::Lit(screen[x], level, ambient);
  }
}

void ComposeLitLevel555(const uint16_t* screen, uint16_t* dst, uint16_t level, uint16_t ambient, int32_t rows,
                        int32_t dstPitch) {
  uint8_t* d = reinterpret_cast<uint8_t*>(dst);
  for (int32_t y = 0; y < rows; ++y, screen += kComposeRowPixels, d += dstPitch) {
    uint16_t* dp = reinterpret_cast<uint16_t*>(d);
    for (int x = 0; x < kComposeRowPixels; ++x) dp[x] = pixel::Lit555(screen[x], level, ambient);
  }
}

void FillRows(uint16_t* bits, uint16_t colour, int32_t rows) {
  // Treats the rows as one unbroken run, so bits must have no gap between rows. The count is
  // formed in 64 bits so that the product cannot overflow int32_t.
  for (int64_t i = 0, n = static_cast<int64_t>(rows) * kComposeRowPixels; i < n; ++i) bits[i] = colour;
}

// Dither takes the row before the column. Rows are numbered from 0 in each call, so a fill split
// over two calls starts the pattern's row count again.
void FillDither(uint16_t* bits, int32_t v, int32_t rows) {
  for (int32_t y = 0; y < rows; ++y, bits += kComposeRowPixels)
    for (int x = 0; x < kComposeRowPixels; ++x) bits[x] = pixel::Dither(v, y, x);
}

void FillSpan(uint16_t* bits, int32_t n, uint16_t colour) {
  for (int32_t i = 0; i < n; ++i) bits[i] = colour;
}

// The source holds one index byte per pixel. The row and column go to Indexed along with holes, so
// a pixel's result may depend on its place as well as on its index.
void ConvertIndexed(const uint8_t* src, int32_t srcStride, uint16_t* dst, int32_t dstPitch, int32_t w, int32_t h,
                    const uint16_t* colours, int32_t holes) {
  for (int32_t r = 0; r < h; ++r) {
    const uint8_t* s = src + static_cast<intptr_t>(r) * srcStride;
    uint16_t* d = reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(dst) + static_cast<intptr_t>(r) * dstPitch);
    for (int32_t c = 0; c < w; ++c) d[c] = pixel::Indexed(colours, s[c], holes, r, c);
  }
}

// Shrinks to three quarters by leaving out the first row and the first column of each group of
// four. A width of 8 keeps columns 1, 2, 3, 5, 6, 7 and writes 6 pixels; a width of 5 writes 3.
void ConvertIndexedSmall(const uint8_t* src, int32_t srcStride, uint16_t* dst, int32_t dstPitch, int32_t w,
                         int32_t h, const uint16_t* colours, int32_t holes) {
  int32_t k = 0;
  for (int32_t r = 0; r < h; ++r) {
    // Skipping before k is raised keeps the output rows closed up: source rows 1, 2, 3, 5 land in
    // rows 0, 1, 2, 3.
    if (r % 4 == 0) continue;
    const uint8_t* s = src + static_cast<intptr_t>(r) * srcStride;
    uint16_t* d = reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(dst) + static_cast<intptr_t>(k) * dstPitch);
    int32_t j = 0;
    for (int32_t c = 0; c < w; ++c) {
      if (c % 4 == 0) continue;
      // Indexed gets the output position k, j, not the source position r, c, so whatever it
      // derives from the place follows the shrunken picture.
      d[j] = pixel::Indexed(colours, s[c], holes, k, j);
      ++j;
    }
    ++k;
  }
}

// The entries are matched by position, so their order must follow the fields of KernelTable.
// Several share one signature, such as BlitTintKeyed, BlitAlphaKeyed and BlitBrightKeyed, and the
// compiler would not notice two of them swapped.
const KernelTable kTable = {BlitKeyed,      BlitKeyed555,   BlitAddKeyed, BlitTintKeyed, BlitAlphaKeyed,
                            BlitBrightKeyed, BlitChecker,   BlitCheckerTint, BlitMax,     BlitMaxDoubled,
                            ComposeLit,     ComposeLit555,  ComposeLitLevel, ComposeLitLevel555, FillRows,
                            FillDither,     ConvertIndexed, ConvertIndexedSmall};

}  // namespace kernels_scalar
