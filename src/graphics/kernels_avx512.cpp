// The AVX-512 form of the palette conversion (byte permutes of AVX512-VBMI:
// the 256-colour table lives in eight registers, 64 pixels per step), the
// keyed copy and the additive keyed blit (masked stores), the light blend,
// and the span, dither and whole-frame fills (512-bit stores aligned to the
// cache line). The other kernels of this form are the AVX2 ones: 512-bit
// forms of them were not faster.
// Chosen at run time when the processor has AVX512-VBMI and AVX512-VL.
#if defined(__x86_64__)
#include <immintrin.h>

#include <algorithm>
#include <cstring>

#include "graphics/kernel_pixel.h"
#include "graphics/kernels_forms.h"

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx512f,avx512bw,avx512vl,avx512vbmi"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx512f,avx512bw,avx512vl,avx512vbmi")
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

namespace kernels_avx512 {
namespace {

// Two halves as one register, through the masked inserts (the plain ones
// take an undefined register as their unused source).
inline __m512i Join(__m256i low, __m256i high) {
  const __m512i zero = _mm512_setzero_si512();
  const __m512i l = _mm512_mask_inserti64x4(zero, 0xFF, zero, low, 0);
  return _mm512_mask_inserti64x4(l, 0xFF, l, high, 1);
}

// The low and the high bytes of the 256 colours, 64 per register: each
// 32 colours narrowed to their low and their high bytes in one step.
struct ByteTables {
  __m512i lo[4], hi[4];
  explicit ByteTables(const uint16_t* colours) {
    for (int k = 0; k < 4; ++k) {
      const __m512i a = _mm512_loadu_si512(colours + 64 * k);
      const __m512i b = _mm512_loadu_si512(colours + 64 * k + 32);
      // The zero-masked narrowing and the zero extension: the same
      // instructions without an undefined source register.
      const auto narrow = [](__m512i v) { return _mm512_maskz_cvtepi16_epi8(~__mmask32{0}, v); };
      lo[k] = Join(narrow(a), narrow(b));
      hi[k] = Join(narrow(_mm512_srli_epi16(a, 8)), narrow(_mm512_srli_epi16(b, 8)));
    }
  }
};

// The colours of the first n (1..64) of 64 index bytes into out[0..n), with
// the holes' mask. Bytes and pixels past n are neither read nor written.
inline void Convert64(const uint8_t* s, uint16_t* out, const ByteTables& t, __m512i keep, int32_t n) {
  const __mmask64 bytes = n >= 64 ? ~__mmask64{0} : (__mmask64{1} << n) - 1;
  const __m512i idx = _mm512_maskz_loadu_epi8(bytes, s);
  const __mmask64 upper = _mm512_movepi8_mask(idx);  // index >= 128
  const __m512i l = _mm512_mask_blend_epi8(upper, _mm512_permutex2var_epi8(t.lo[0], idx, t.lo[1]),
                                           _mm512_permutex2var_epi8(t.lo[2], idx, t.lo[3]));
  const __m512i h = _mm512_mask_blend_epi8(upper, _mm512_permutex2var_epi8(t.hi[0], idx, t.hi[1]),
                                           _mm512_permutex2var_epi8(t.hi[2], idx, t.hi[3]));
  // The unpacks interleave within 128-bit lanes: put the quarters in order.
  const __m512i a = _mm512_unpacklo_epi8(l, h);  // pixels 0-7, 16-23, 32-39, 48-55
  const __m512i b = _mm512_unpackhi_epi8(l, h);  // pixels 8-15, 24-31, 40-47, 56-63
  const __m512i first = _mm512_permutex2var_epi64(a, _mm512_setr_epi64(0, 1, 8, 9, 2, 3, 10, 11), b);
  const __m512i second = _mm512_permutex2var_epi64(a, _mm512_setr_epi64(4, 5, 12, 13, 6, 7, 14, 15), b);
  if (n >= 64) {
    _mm512_storeu_si512(out, _mm512_and_si512(first, keep));
    _mm512_storeu_si512(out + 32, _mm512_and_si512(second, keep));
    return;
  }
  const __mmask32 m0 = n >= 32 ? ~__mmask32{0} : (__mmask32{1} << n) - 1;
  const __mmask32 m1 = n > 32 ? (__mmask32{1} << (n - 32)) - 1 : 0;
  _mm512_mask_storeu_epi16(out, m0, _mm512_and_si512(first, keep));
  if (m1) _mm512_mask_storeu_epi16(out + 32, m1, _mm512_and_si512(second, keep));
}

// Row `row` of the output, columns col0 .. col0 + w (col0 even).
inline void ConvertRow(const uint8_t* s, uint16_t* d, int32_t w, const ByteTables& t, const uint16_t* colours,
                       int32_t holes, int32_t row, int32_t col0) {
  __m512i keep = _mm512_set1_epi16(-1);
  if (holes >= 0) {
    const __m512i odd = _mm512_set1_epi32(static_cast<int>(0xFFFF0000u));
    keep = ((row + holes) & 1) ? _mm512_set1_epi32(0xFFFF) : odd;
  }
  (void)colours;
  (void)col0;  // even: the lanes' parity is the columns'
  for (int32_t x = 0; x < w; x += 64) Convert64(s + x, d + x, t, keep, std::min(w - x, 64));
}

}  // namespace

void ConvertIndexed(const uint8_t* src, int32_t srcStride, uint16_t* dst, int32_t dstPitch, int32_t w, int32_t h,
                    const uint16_t* colours, int32_t holes) {
  if (w <= 0 || h <= 0) return;
  const ByteTables t(colours);
  for (int32_t r = 0; r < h; ++r)
    ConvertRow(src + static_cast<intptr_t>(r) * srcStride,
               reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(dst) + static_cast<intptr_t>(r) * dstPitch), w,
               t, colours, holes, r, 0);
}

void ConvertIndexedSmall(const uint8_t* src, int32_t srcStride, uint16_t* dst, int32_t dstPitch, int32_t w,
                         int32_t h, const uint16_t* colours, int32_t holes) {
  if (w <= 0 || h <= 0) return;
  const ByteTables t(colours);
  // Source columns 1, 2, 3 of every 4 are gathered into a chunk of index
  // bytes (48 of each 64 by one byte permute), then converted as a row.
  constexpr int32_t kChunk = 960;  // output pixels; a multiple of 48
  alignas(64) uint8_t picked[kChunk + 64];
  alignas(64) uint8_t order[64];
  for (int i = 0; i < 64; ++i) order[i] = static_cast<uint8_t>(i < 48 ? i + i / 3 + 1 : 0);
  const __m512i pick = _mm512_load_si512(order);
  int32_t k = 0;
  for (int32_t r = 0; r < h; ++r) {
    if (r % 4 == 0) continue;
    const uint8_t* s = src + static_cast<intptr_t>(r) * srcStride;
    uint16_t* d = reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(dst) + static_cast<intptr_t>(k) * dstPitch);
    for (int32_t c0 = 0, j0 = 0; c0 < w; c0 += kChunk / 3 * 4, j0 += kChunk) {
      const int32_t n = std::min(w, c0 + kChunk / 3 * 4) - c0;
      const uint8_t* sc = s + c0;
      int32_t c = 0, m = 0;
      for (; c + 64 <= n; c += 64, m += 48)
        // The zero-masked form of the permute with every lane kept: the same
        // instruction, without the plain form's undefined source register
        // (which the compiler reports as read uninitialised).
        _mm512_storeu_si512(picked + m, _mm512_maskz_permutexvar_epi8(~__mmask64{0}, pick, _mm512_loadu_si512(sc + c)));
      for (; c < n; ++c)
        if (c % 4 != 0) picked[m++] = sc[c];
      ConvertRow(picked, d + j0, m, t, colours, holes, k, j0);
    }
    ++k;
  }
}

// The keyed copy with masked stores: the pixels equal to the key are not
// written, so the destination is never read; the last group of a row loads
// and stores under a mask (nothing outside the rectangle is touched).
void BlitKeyed(const uint16_t* srcBits, uint16_t* dstBits, const TRect* r, int32_t dstX, int32_t dstY,
               uint16_t key, int32_t srcPitch, int32_t dstPitch) {
  const int32_t w = r->Right - r->Left;
  const int32_t h = r->Bottom - r->Top;
  if (w <= 0 || h <= 0) return;
  const uint8_t* s = reinterpret_cast<const uint8_t*>(srcBits) + static_cast<intptr_t>(r->Top) * srcPitch +
                     static_cast<intptr_t>(r->Left) * 2;
  uint8_t* d = reinterpret_cast<uint8_t*>(dstBits) + static_cast<intptr_t>(dstY) * dstPitch +
               static_cast<intptr_t>(dstX) * 2;
  const __m512i keyv = _mm512_set1_epi16(static_cast<short>(key));
  const int32_t whole = w & ~31;
  const __mmask32 tail = static_cast<__mmask32>((uint64_t{1} << (w & 31)) - 1);
  if (whole && tail) {
    // A row of at least one group ends with the group that ends the row,
    // over pixels the group before stored already (they get the same
    // values again): a plain load there rather than a masked load of the
    // part left.
    for (int32_t y = 0; y < h; ++y, s += srcPitch, d += dstPitch) {
      const uint16_t* sp = reinterpret_cast<const uint16_t*>(s);
      uint16_t* dp = reinterpret_cast<uint16_t*>(d);
      for (int32_t x = 0; x < whole; x += 32) {
        const __m512i v = _mm512_loadu_si512(sp + x);
        _mm512_mask_storeu_epi16(dp + x, _mm512_cmpneq_epi16_mask(v, keyv), v);
      }
      const __m512i v = _mm512_loadu_si512(sp + w - 32);
      _mm512_mask_storeu_epi16(dp + w - 32, _mm512_cmpneq_epi16_mask(v, keyv), v);
    }
    return;
  }
  if (w < 32 && w >= 8) {
    // Narrower rows (a walking figure's 30 pixels, a glyph's cell) the same
    // way in two groups of 16 or 8 pixels, the second ending at the row's
    // end.
    const bool sixteen = w >= 16;
    const int32_t last = sixteen ? w - 16 : w - 8;
    const __m256i key16 = _mm256_set1_epi16(static_cast<short>(key));
    const __m128i key8 = _mm_set1_epi16(static_cast<short>(key));
    for (int32_t y = 0; y < h; ++y, s += srcPitch, d += dstPitch) {
      const uint16_t* sp = reinterpret_cast<const uint16_t*>(s);
      uint16_t* dp = reinterpret_cast<uint16_t*>(d);
      if (sixteen) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(sp));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(sp + last));
        _mm256_mask_storeu_epi16(dp, _mm256_cmpneq_epi16_mask(a, key16), a);
        _mm256_mask_storeu_epi16(dp + last, _mm256_cmpneq_epi16_mask(b, key16), b);
      } else {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sp));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sp + last));
        _mm_mask_storeu_epi16(dp, _mm_cmpneq_epi16_mask(a, key8), a);
        _mm_mask_storeu_epi16(dp + last, _mm_cmpneq_epi16_mask(b, key8), b);
      }
    }
    return;
  }
  for (int32_t y = 0; y < h; ++y, s += srcPitch, d += dstPitch) {
    const uint16_t* sp = reinterpret_cast<const uint16_t*>(s);
    uint16_t* dp = reinterpret_cast<uint16_t*>(d);
    for (int32_t x = 0; x < whole; x += 32) {
      const __m512i v = _mm512_loadu_si512(sp + x);
      _mm512_mask_storeu_epi16(dp + x, _mm512_cmpneq_epi16_mask(v, keyv), v);
    }
    if (tail) {
      const __m512i v = _mm512_maskz_loadu_epi16(tail, sp + whole);
      _mm512_mask_storeu_epi16(dp + whole, _mm512_mask_cmpneq_epi16_mask(tail, v, keyv), v);
    }
  }
}

// The additive keyed blit: each channel moved to the top of its lane and
// added with unsigned saturation (the sum clamps at the channel's maximum),
// stored under the mask of the pixels that are not the key; a row's last
// group loads and stores under a mask, so nothing outside the rectangle is
// read or written. A glow's row of 150 pixels is five groups, where the
// AVX2 form takes ten (the last ending at the row's end).
void BlitAddKeyed(const uint16_t* srcBits, uint16_t* dstBits, const TRect* r, int32_t dstX, int32_t dstY,
                  uint16_t key, int32_t srcPitch, int32_t dstPitch) {
  const int32_t w = r->Right - r->Left;
  const int32_t h = r->Bottom - r->Top;
  if (w <= 0 || h <= 0) return;
  const uint8_t* s = reinterpret_cast<const uint8_t*>(srcBits) + static_cast<intptr_t>(r->Top) * srcPitch +
                     static_cast<intptr_t>(r->Left) * 2;
  uint8_t* d = reinterpret_cast<uint8_t*>(dstBits) + static_cast<intptr_t>(dstY) * dstPitch +
               static_cast<intptr_t>(dstX) * 2;
  const __m512i keyv = _mm512_set1_epi16(static_cast<short>(key));
  const __m512i red = _mm512_set1_epi16(static_cast<short>(0xF800));
  const __m512i green = _mm512_set1_epi16(static_cast<short>(0xFC00));
  const __m512i greenLow = _mm512_set1_epi16(0x07E0);
  const auto add = [&](__m512i a, __m512i b) {
    const __m512i rs = _mm512_and_si512(_mm512_adds_epu16(_mm512_and_si512(a, red), _mm512_and_si512(b, red)), red);
    const __m512i gs = _mm512_and_si512(
        _mm512_srli_epi16(_mm512_adds_epu16(_mm512_and_si512(_mm512_slli_epi16(a, 5), green),
                                            _mm512_and_si512(_mm512_slli_epi16(b, 5), green)),
                          5),
        greenLow);
    const __m512i bs = _mm512_srli_epi16(_mm512_adds_epu16(_mm512_slli_epi16(a, 11), _mm512_slli_epi16(b, 11)), 11);
    return _mm512_ternarylogic_epi32(rs, gs, bs, 0xFE);
  };
  const int32_t whole = w & ~31;
  const __mmask32 tail = static_cast<__mmask32>((uint64_t{1} << (w & 31)) - 1);
  for (int32_t y = 0; y < h; ++y, s += srcPitch, d += dstPitch) {
    const uint16_t* sp = reinterpret_cast<const uint16_t*>(s);
    uint16_t* dp = reinterpret_cast<uint16_t*>(d);
    for (int32_t x = 0; x < whole; x += 32) {
      const __m512i v = _mm512_loadu_si512(sp + x);
      const __mmask32 drawn = _mm512_cmpneq_epi16_mask(v, keyv);
      if (drawn) _mm512_mask_storeu_epi16(dp + x, drawn, add(_mm512_loadu_si512(dp + x), v));
    }
    if (tail) {
      const __m512i v = _mm512_maskz_loadu_epi16(tail, sp + whole);
      const __mmask32 drawn = _mm512_mask_cmpneq_epi16_mask(tail, v, keyv);
      if (drawn) _mm512_mask_storeu_epi16(dp + whole, drawn, add(_mm512_maskz_loadu_epi16(drawn, dp + whole), v));
    }
  }
}

namespace {

// The light blend, 32 pixels a step (a row is 25 steps): each channel,
// moved to the top of its lane, times the light (the high half: channel x
// light / 64), plus the ambient colour's channel, at most the channel's top.
struct LitStep {
  __m512i ar, ag, ab;
  const __m512i five = _mm512_set1_epi16(31), six = _mm512_set1_epi16(63);
  const __m512i redTop = _mm512_set1_epi16(0x7C00), greenTop = _mm512_set1_epi16(static_cast<int16_t>(0xFC00));
  explicit LitStep(uint16_t ambient)
      : ar(_mm512_set1_epi16(static_cast<int16_t>(ambient >> 11))),
        ag(_mm512_set1_epi16(static_cast<int16_t>((ambient >> 5) & 63))),
        ab(_mm512_set1_epi16(static_cast<int16_t>(ambient & 31))) {}
  __m512i operator()(__m512i p, __m512i l) const {
    const __m512i r10 = _mm512_and_si512(_mm512_srli_epi16(p, 1), redTop);
    const __m512i g10 = _mm512_and_si512(_mm512_slli_epi16(p, 5), greenTop);
    const __m512i b10 = _mm512_srli_epi16(_mm512_slli_epi16(p, 11), 1);
    const __m512i r = _mm512_min_epu16(_mm512_adds_epu16(_mm512_mulhi_epu16(r10, l), ar), five);
    const __m512i g = _mm512_min_epu16(_mm512_adds_epu16(_mm512_mulhi_epu16(g10, l), ag), six);
    const __m512i b = _mm512_min_epu16(_mm512_adds_epu16(_mm512_mulhi_epu16(b10, l), ab), five);
    return _mm512_ternarylogic_epi32(_mm512_slli_epi16(r, 11), _mm512_slli_epi16(g, 5), b, 0xFE);
  }
};

}  // namespace

void ComposeLit(const uint16_t* screen, uint16_t* dst, const uint16_t* light, uint16_t ambient, int32_t rows,
                int32_t dstPitch) {
  static_assert(kComposeRowPixels % 32 == 0, "a row is whole steps");
  const LitStep lit(ambient);
  uint8_t* d = reinterpret_cast<uint8_t*>(dst);
  for (int32_t y = 0; y < rows; ++y, screen += kComposeRowPixels, light += kComposeRowPixels, d += dstPitch) {
    uint16_t* dp = reinterpret_cast<uint16_t*>(d);
    for (int x = 0; x < kComposeRowPixels; x += 32)
      _mm512_storeu_si512(dp + x, lit(_mm512_loadu_si512(screen + x), _mm512_loadu_si512(light + x)));
  }
}

// Under one level every channel of the result depends on that channel alone,
// so the blend is three table lookups a pixel: the 32 reds, 64 greens and 32
// blues lit, each already in its place in the pixel, looked up by word
// permutes that take the channel's bits as the index (the red above bit 11,
// the green's six bits above bit 5, the blue's five low bits; the permutes
// read only as many low bits of an index as their table has entries).
void ComposeLitLevel(const uint16_t* screen, uint16_t* dst, uint16_t level, uint16_t ambient, int32_t rows,
                     int32_t dstPitch) {
  alignas(64) uint16_t reds[32], greens[64], blues[32];
  for (uint16_t c = 0; c < 64; ++c) {
    if (c < 32) {
      reds[c] = pixel::Lit(static_cast<uint16_t>(c << 11), level, ambient) & 0xF800;
      blues[c] = pixel::Lit(c, level, ambient) & 0x1F;
    }
    greens[c] = pixel::Lit(static_cast<uint16_t>(c << 5), level, ambient) & 0x07E0;
  }
  const __m512i red = _mm512_load_si512(reds), blue = _mm512_load_si512(blues);
  const __m512i greenLow = _mm512_load_si512(greens), greenHigh = _mm512_load_si512(greens + 32);
  uint8_t* d = reinterpret_cast<uint8_t*>(dst);
  for (int32_t y = 0; y < rows; ++y, screen += kComposeRowPixels, d += dstPitch) {
    uint16_t* dp = reinterpret_cast<uint16_t*>(d);
    for (int x = 0; x < kComposeRowPixels; x += 32) {
      const __m512i p = _mm512_loadu_si512(screen + x);
      const __m512i r = _mm512_permutexvar_epi16(_mm512_srli_epi16(p, 11), red);
      const __m512i g = _mm512_permutex2var_epi16(greenLow, _mm512_srli_epi16(p, 5), greenHigh);
      const __m512i b = _mm512_permutexvar_epi16(p, blue);
      _mm512_storeu_si512(dp + x, _mm512_ternarylogic_epi32(r, g, b, 0xFE));
    }
  }
}

namespace {

// n >= 1 pixels of one colour in stores aligned to the cache line, none
// crossing one (such a store costs two): the first and the last line masked
// to the span, whole lines between them four at a time and one at a time.
void StoreColour(uint16_t* bits, size_t n, __m512i v) {
  const uintptr_t at = reinterpret_cast<uintptr_t>(bits);
  uint16_t* p = reinterpret_cast<uint16_t*>(at & ~uintptr_t{63});
  const uint32_t head = static_cast<uint32_t>(at & 63) / 2;  // the first line's pixels before the span
  if (head + n <= 32) {
    _mm512_mask_storeu_epi16(p, static_cast<__mmask32>(((uint64_t{1} << n) - 1) << head), v);
    return;
  }
  _mm512_mask_storeu_epi16(p, static_cast<__mmask32>(~uint32_t{0} << head), v);
  p += 32;
  uint16_t* const end = bits + n;
  for (; p + 128 <= end; p += 128) {
    _mm512_store_si512(p, v);
    _mm512_store_si512(p + 32, v);
    _mm512_store_si512(p + 64, v);
    _mm512_store_si512(p + 96, v);
  }
  for (; p + 32 <= end; p += 32) _mm512_store_si512(p, v);
  if (p < end) _mm512_mask_storeu_epi16(p, static_cast<__mmask32>((uint32_t{1} << (end - p)) - 1), v);
}

}  // namespace

void FillSpan(uint16_t* bits, int32_t n, uint16_t colour) {
  if (n > 0) StoreColour(bits, static_cast<size_t>(n), _mm512_set1_epi16(static_cast<short>(colour)));
}

namespace {

// Whole aligned cache lines as the span fill does: a row of 800 pixels is 25
// lines, so every row starts at the same offset within its line. A line that
// holds the end of one row and the start of the next takes each row's
// pattern by a blend; only the first and the last line are partial stores.
void StoreDitherRows(uint16_t* bits, int32_t v, int32_t rows) {
  static_assert(kComposeRowPixels % 32 == 0, "rows are whole 512-bit groups");
  constexpr int32_t kLines = kComposeRowPixels / 32;
  uint64_t four[4];
  for (int k = 0; k < 4; ++k) {
    four[k] = 0;
    for (int i = 0; i < 4; ++i) four[k] |= uint64_t{pixel::Dither(v, k, i)} << (16 * i);
  }
  // Pixels before the first line boundary; the lines after it start at
  // column head (mod 4) of the pattern.
  const int32_t head = static_cast<int32_t>(((64 - (reinterpret_cast<uintptr_t>(bits) & 63)) & 63) / 2);
  const int shift = 16 * (head & 3);
  __m512i line[4];
  for (int k = 0; k < 4; ++k) {
    const uint64_t turned = shift ? (four[k] >> shift) | (four[k] << (64 - shift)) : four[k];
    line[k] = _mm512_set1_epi64(static_cast<long long>(turned));
  }
  if (head == 0) {
    for (int32_t y = 0; y < rows; ++y, bits += kComposeRowPixels) {
      const __m512i p = line[y & 3];
      for (int32_t x = 0; x < kLines; ++x) _mm512_store_si512(bits + 32 * x, p);
    }
    return;
  }
  _mm512_mask_storeu_epi16(bits, static_cast<__mmask32>((uint64_t{1} << head) - 1),
                           _mm512_set1_epi64(static_cast<long long>(four[0])));
  const __mmask32 rowEnd = static_cast<__mmask32>((uint64_t{1} << (32 - head)) - 1);
  uint16_t* p = bits + head;
  for (int32_t y = 0; y < rows; ++y) {
    const __m512i cur = line[y & 3];
    for (int32_t x = 0; x < kLines - 1; ++x, p += 32) _mm512_store_si512(p, cur);
    if (y + 1 < rows)
      _mm512_store_si512(p, _mm512_mask_blend_epi16(rowEnd, line[(y + 1) & 3], cur));
    else
      _mm512_mask_storeu_epi16(p, rowEnd, cur);
    p += 32;
  }
}

}  // namespace

// Every row as 512-bit stores of whole aligned cache lines (StoreDitherRows),
// not a copy of the pattern's rows down the frame, which reads its source as
// it writes; the benchmark measures it beside such a copy (the four pattern
// rows, kept apart, copied down the frame with memcpy).
void FillDither(uint16_t* bits, int32_t v, int32_t rows) {
  if (rows <= 0) return;
  StoreDitherRows(bits, v, rows);
}

}  // namespace kernels_avx512

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif
#endif
