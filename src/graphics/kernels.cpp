/*
 * Sends drawing calls on 16-bit pixels to the implementation that suits the processor, through one
 * active table of function pointers. The first call that needs the table picks the best level,
 * unless SetKernelLevel chose one before, and later calls use that table until the level is set
 * again. The span fill sits outside the tables and is cached beside them, following the active
 * level. CopySpan and CopyRows do not depend on the level: they choose their way by overlap, pitch
 * and row length.
 */
#include "graphics/kernels.h"

#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "graphics/kernels_forms.h"
#include "graphics/kernels_span.h"
#include "platform/cpu_features.h"

// The vector tables also need a 64-bit x86 build; elsewhere, or with 0 here, KernelTableFor knows
// the scalar table only.
#define FALRENNE_VECTOR_KERNELS 1

namespace {

[[maybe_unused]] bool CpuHasAvx2() {
#if defined(__x86_64__) || defined(__i386__)
  // Fills in the compiler runtime's CPU data, which may not be ready yet when a static initialiser
  // draws; repeating the call is harmless.
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2");
#else
  return false;
#endif
}

// Also false when the AVX-512 forms are switched off (FALRENNE_NO_AVX512=1):
// the AVX2 kernels are then the best.
[[maybe_unused]] bool CpuHasAvx512Kernels() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_cpu_init();
  // AVX2 is asked for as well because Avx512Table keeps the AVX2 form of each kernel it does not
  // replace.
  return platform::Avx512Allowed() && __builtin_cpu_supports("avx2") && __builtin_cpu_supports("avx512vbmi") &&
         __builtin_cpu_supports("avx512vl");
#else
  return false;
#endif
}

#if defined(__x86_64__) && FALRENNE_VECTOR_KERNELS
const KernelTable& Avx512Table() {
  // Built on first use and kept for the life of the program, so g_active may hold its address. A
  // kernel added to KernelTable runs in its AVX2 form at this level until it is replaced here too.
  static const KernelTable t = [] {
    KernelTable k = kernels_avx2::kTable;
    k.convertIndexed = kernels_avx512::ConvertIndexed;
    k.convertIndexedSmall = kernels_avx512::ConvertIndexedSmall;
    k.blitKeyed = kernels_avx512::BlitKeyed;
    k.blitAddKeyed = kernels_avx512::BlitAddKeyed;
    k.composeLit = kernels_avx512::ComposeLit;
    k.composeLitLevel = kernels_avx512::ComposeLitLevel;
    k.fillDither = kernels_avx512::FillDither;
    return k;
  }();
  return t;
}
#endif

// Null until a level is chosen; g_level means nothing before that. SetKernelLevel changes the two
// together.
const KernelTable* g_active = nullptr;
KernelLevel g_level = KernelLevel::Scalar;
FillSpanFn g_span = nullptr;  // the span fill of g_spanLevel
KernelLevel g_spanLevel = KernelLevel::Scalar;

const KernelTable& Active() {
  // Cannot leave g_active null: BestKernelLevel answers only levels whose table exists, with
  // Scalar as the last resort.
  if (!g_active) SetKernelLevel(BestKernelLevel());
  return *g_active;
}

}  // namespace

// Null means that the level cannot run here, because it is not built in or the processor lacks it.
// Callers use this as the test for a level, so a table must not be returned without its CPU check.
const KernelTable* KernelTableFor(KernelLevel level) {
  switch (level) {
    case KernelLevel::Scalar:
      return &kernels_scalar::kTable;
    case KernelLevel::Sse2:
#if defined(__x86_64__) && FALRENNE_VECTOR_KERNELS
      // No CPU check is needed, as SSE2 belongs to every x86-64 processor.
      return &kernels_sse2::kTable;
#else
      return nullptr;
#endif
    case KernelLevel::Avx2:
#if defined(__x86_64__) && FALRENNE_VECTOR_KERNELS
      return CpuHasAvx2() ? &kernels_avx2::kTable : nullptr;
#else
      return nullptr;
#endif
    case KernelLevel::Avx512:
#if defined(__x86_64__) && FALRENNE_VECTOR_KERNELS
      return CpuHasAvx512Kernels() ? &Avx512Table() : nullptr;
#else
      return nullptr;
#endif
  }
  return nullptr;
}

// Tries the levels from the widest down; a processor with AVX2 but without AVX-512 VBMI, for
// example, gets Avx2.
KernelLevel BestKernelLevel() {
  if (KernelTableFor(KernelLevel::Avx512)) return KernelLevel::Avx512;
  if (KernelTableFor(KernelLevel::Avx2)) return KernelLevel::Avx2;
  if (KernelTableFor(KernelLevel::Sse2)) return KernelLevel::Sse2;
  return KernelLevel::Scalar;
}

KernelLevel ActiveKernelLevel() {
  // Forces the first choice; otherwise g_level would still read Scalar before any kernel has run.
  Active();
  return g_level;
}

// A level that cannot run is refused and the current choice stays. The cached span fill is not
// touched here; ActiveFillSpan notices the new level on its next call.
bool SetKernelLevel(KernelLevel level) {
  const KernelTable* t = KernelTableFor(level);
  if (!t) return false;
  g_active = t;
  g_level = level;
  return true;
}

void BlitKeyed(const uint16_t* s, uint16_t* d, const TRect* r, int32_t x, int32_t y, uint16_t key, int32_t sp,
               int32_t dp) {
  Active().blitKeyed(s, d, r, x, y, key, sp, dp);
}
void BlitKeyed555(const uint16_t* s, uint16_t* d, const TRect* r, int32_t x, int32_t y, uint16_t key, int32_t sp,
                  int32_t dp) {
  Active().blitKeyed555(s, d, r, x, y, key, sp, dp);
}
void BlitAddKeyed(const uint16_t* s, uint16_t* d, const TRect* r, int32_t x, int32_t y, uint16_t key, int32_t sp,
                  int32_t dp) {
  Active().blitAddKeyed(s, d, r, x, y, key, sp, dp);
}
void BlitTintKeyed(const uint16_t* s, uint16_t* d, const TRect* r, int32_t x, int32_t y, uint16_t key,
                   uint16_t tint, int32_t sp, int32_t dp) {
  Active().blitTintKeyed(s, d, r, x, y, key, tint, sp, dp);
}
// The alpha comes before the key here, while the tint of BlitTintKeyed comes after it. Both are
// uint16_t, so swapped arguments compile without a word.
void BlitAlphaKeyed(const uint16_t* s, uint16_t* d, const TRect* r, int32_t x, int32_t y, uint16_t alpha,
                    uint16_t key, int32_t sp, int32_t dp) {
  Active().blitAlphaKeyed(s, d, r, x, y, alpha, key, sp, dp);
}
void BlitBrightKeyed(const uint16_t* s, uint16_t* d, const TRect* r, int32_t x, int32_t y, uint16_t level,
                     uint16_t key, int32_t sp, int32_t dp) {
  Active().blitBrightKeyed(s, d, r, x, y, level, key, sp, dp);
}
void BlitChecker(const uint16_t* s, uint16_t* d, const TRect* r, int32_t x, int32_t y, uint16_t key, int32_t sp,
                 int32_t dp, int32_t parity) {
  Active().blitChecker(s, d, r, x, y, key, sp, dp, parity);
}
void BlitCheckerTint(const uint16_t* s, uint16_t* d, const TRect* r, int32_t x, int32_t y, uint16_t key,
                     uint16_t tint, int32_t sp, int32_t dp, int32_t parity) {
  Active().blitCheckerTint(s, d, r, x, y, key, tint, sp, dp, parity);
}
void BlitMax(const uint16_t* s, uint16_t* d, const TRect* r, int32_t x, int32_t y, int32_t sp, int32_t dp) {
  Active().blitMax(s, d, r, x, y, sp, dp);
}
void BlitMaxDoubled(const uint16_t* s, uint16_t* d, const TRect* r, int32_t x, int32_t y, int32_t sp, int32_t dp) {
  Active().blitMaxDoubled(s, d, r, x, y, sp, dp);
}
void ComposeLit(const uint16_t* screen, uint16_t* dst, const uint16_t* light, uint16_t ambient, int32_t rows,
                int32_t dstPitch) {
  Active().composeLit(screen, dst, light, ambient, rows, dstPitch);
}
void ComposeLit555(const uint16_t* screen, uint16_t* dst, const uint16_t* light, uint16_t ambient, int32_t rows,
                   int32_t dstPitch) {
  Active().composeLit555(screen, dst, light, ambient, rows, dstPitch);
}
// One level for the whole area takes the place of ComposeLit's light picture. At the Avx512 level
// this form and ComposeLit have their own code, while the two 555 forms run the AVX2 code.
void ComposeLitLevel(const uint16_t* screen, uint16_t* dst, uint16_t level, uint16_t ambient, int32_t rows,
                     int32_t dstPitch) {
  Active().composeLitLevel(screen, dst, level, ambient, rows, dstPitch);
}
void ComposeLitLevel555(const uint16_t* screen, uint16_t* dst, uint16_t level, uint16_t ambient, int32_t rows,
                        int32_t dstPitch) {
  Active().composeLitLevel555(screen, dst, level, ambient, rows, dstPitch);
}
void FillRows(uint16_t* bits, uint16_t colour, int32_t rows) { Active().fillRows(bits, colour, rows); }
// pixel::Dither gives the pattern, which moves one pixel right with each row: v = 8 makes 8, 4, 4,
// 0 repeating in row 0 and 0, 8, 4, 4 in row 1.
void FillDither(uint16_t* bits, int32_t v, int32_t rows) { Active().fillDither(bits, v, rows); }

FillSpanFn FillSpanFor(KernelLevel level) {
  // The span fills are not in the tables, so this borrows the table's test; without it a caller
  // could get code that the processor cannot run.
  if (!KernelTableFor(level)) return nullptr;
  switch (level) {
    case KernelLevel::Scalar:
      return kernels_scalar::FillSpan;
#if defined(__x86_64__) && FALRENNE_VECTOR_KERNELS
    case KernelLevel::Sse2:
      return kernels_sse2::FillSpan;
    case KernelLevel::Avx2:
      return kernels_avx2::FillSpan;
    case KernelLevel::Avx512:
      return kernels_avx512::FillSpan;
#else
    default:
      return nullptr;
#endif
  }
  return nullptr;
}

FillSpanFn ActiveFillSpan() {
  const KernelLevel level = ActiveKernelLevel();
  // The null test matters on the first call: g_spanLevel starts as Scalar, so with Scalar active
  // the levels would already agree while g_span is still empty.
  if (level != g_spanLevel || !g_span) {
    g_span = FillSpanFor(level);
    g_spanLevel = level;
  }
  return g_span;
}

void FillSpan(uint16_t* bits, int32_t n, uint16_t colour) { ActiveFillSpan()(bits, n, colour); }

void CopySpan(uint16_t* dst, const uint16_t* src, int32_t n) {
  // Must come before the cast, which would turn a negative count into a huge size.
  if (n <= 0) return;
  const size_t bytes = static_cast<size_t>(n) * 2;
  const auto d = reinterpret_cast<std::uintptr_t>(dst), s = reinterpret_cast<std::uintptr_t>(src);
  // Rows apart take the plain copy: the address sanitizer moves overlapping
  // memory a byte at a time, which made a sanitized frame's blits slow.
  if (d + bytes <= s || s + bytes <= d)
    std::memcpy(dst, src, bytes);
  else
    std::memmove(dst, src, bytes);
}

// The width is in pixels but both pitches are in bytes, since the row pointers step as bytes.
void CopyRows(uint16_t* dst, int32_t dstPitch, const uint16_t* src, int32_t srcPitch, int32_t w, int32_t h) {
  if (w <= 0 || h <= 0) return;
  const size_t bytes = static_cast<size_t>(w) * 2;
  auto* d = reinterpret_cast<uint8_t*>(dst);
  const auto* s = reinterpret_cast<const uint8_t*>(src);
  const auto dLow = reinterpret_cast<std::uintptr_t>(d), sLow = reinterpret_cast<std::uintptr_t>(s);
  // One past the last byte touched, without the padding after the last row: 48 x 48 pixels at a
  // pitch of 1280 span 47 * 1280 + 96 = 60256 bytes. A negative pitch makes this value useless, so
  // the test below looks at the signs first.
  const std::uintptr_t dHigh = dLow + static_cast<std::uintptr_t>(static_cast<intptr_t>(h - 1) * dstPitch) + bytes;
  const std::uintptr_t sHigh = sLow + static_cast<std::uintptr_t>(static_cast<intptr_t>(h - 1) * srcPitch) + bytes;
  // Pictures that share memory, or pitches that run backwards, go row by row.
  if (dstPitch < 0 || srcPitch < 0 || !(dHigh <= sLow || sHigh <= dLow)) {
    // CopySpan compares each pair of rows afresh, so two rectangles side by side in one picture,
    // whose whole ranges interleave, still get the plain copy.
    for (int32_t y = 0; y < h; ++y, d += dstPitch, s += srcPitch)
      CopySpan(reinterpret_cast<uint16_t*>(d), reinterpret_cast<const uint16_t*>(s), w);
    return;
  }
#if defined(__SSE2__)
  if (bytes >= 16 && bytes <= 256) {
    // Short rows (a ground tile's is 96 bytes) move sixteen bytes a step,
    // the last step ending at the row's end: a call of the library's copy
    // per row cost more than the row (in the sanitized build each call
    // also checks both ranges).
    for (int32_t y = 0; y < h; ++y, d += dstPitch, s += srcPitch) {
      size_t i = 0;
      // The strict comparison leaves 1 to 16 bytes for the last step. A row of 96 bytes takes
      // steps at 0 to 64 and the last at 80; one of 100 takes steps at 0 to 80 and the last at 84,
      // writing 12 bytes twice with the same values. Rows under 16 bytes must stay out, as the
      // last step would begin before the row.
      for (; i + 16 < bytes; i += 16)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i)));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + bytes - 16),
                       _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + bytes - 16)));
    }
    return;
  }
#else
  if (bytes >= 64 && bytes <= 128) {
    // The two moves overlap in the middle of a row shorter than 128 bytes.
    for (int32_t y = 0; y < h; ++y, d += dstPitch, s += srcPitch) {
      // A row of 96 bytes is copied as 0 to 63 and 32 to 95. Above 128 bytes the two moves would
      // leave a gap.
      std::memcpy(d, s, 64);
      std::memcpy(d + bytes - 64, s + bytes - 64, 64);
    }
    return;
  }
#endif
  // Rows that follow one another in both pictures (a whole frame onto a
  // frame) are one copy.
  if (static_cast<size_t>(dstPitch) == bytes && static_cast<size_t>(srcPitch) == bytes) {
    // Allowed only when neither picture has bytes between its rows; otherwise the copy would
    // overwrite what lies beside the rectangle.
    std::memcpy(d, s, bytes * static_cast<size_t>(h));
    return;
  }
  for (int32_t y = 0; y < h; ++y, d += dstPitch, s += srcPitch) std::memcpy(d, s, bytes);
}

// As in pixel::Indexed, a negative holes draws every pixel; otherwise pixels where column + row +
// holes is even become 0 rather than keeping what was there. With holes 0, pixel (0, 0) is 0 and
// (0, 1) takes its colour; holes 1 swaps them. The colours must cover every index in src.
void ConvertIndexed(const uint8_t* src, int32_t srcStride, uint16_t* dst, int32_t dstPitch, int32_t w, int32_t h,
                    const uint16_t* colours, int32_t holes) {
  Active().convertIndexed(src, srcStride, dst, dstPitch, w, h, colours, holes);
}
void ConvertIndexedSmall(const uint8_t* src, int32_t srcStride, uint16_t* dst, int32_t dstPitch, int32_t w,
                         int32_t h, const uint16_t* colours, int32_t holes) {
  Active().convertIndexedSmall(src, srcStride, dst, dstPitch, w, h, colours, holes);
}

// Asks the processor itself, so the answer does not change with SetKernelLevel.
bool HasMMX() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_cpu_init();
  return __builtin_cpu_supports("mmx");
#else
  return false;
#endif
}
