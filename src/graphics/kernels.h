// RGB565 pixel kernels: rectangle blits between two pictures, the frame's
// composition of the screen picture with the light map, and 800-pixel row
// fills. Each kernel has a plain scalar reference and vector forms (SSE2,
// AVX2); the fastest form the processor supports is chosen at start and gives
// the same pixels bit for bit. Rows are processed exactly: no kernel reads or
// writes a pixel outside its rectangle.
//
// Pitches are in bytes. A rectangle kernel draws the source rectangle
// srcRect (source coordinates) with its top-left pixel onto the destination
// pixel (dstX, dstY); callers clip beforehand. Source and destination
// rectangles must not overlap in memory (the opaque copy of the blits, a
// memmove, is the one path that allows it).
#pragma once
#include <cstdint>

struct TRect {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
};

inline constexpr int kComposeRowPixels = 800;

// s = key keeps d, else s.
void BlitKeyed(const uint16_t* srcBits, uint16_t* dstBits, const TRect* srcRect, int32_t dstX, int32_t dstY,
               uint16_t key, int32_t srcPitch, int32_t dstPitch);
// As BlitKeyed, writing RGB555; the source and the key are compared after conversion.
void BlitKeyed555(const uint16_t* srcBits, uint16_t* dstBits, const TRect* srcRect, int32_t dstX, int32_t dstY,
                  uint16_t key, int32_t srcPitch, int32_t dstPitch);
// min(d + s, max) per channel.
void BlitAddKeyed(const uint16_t* srcBits, uint16_t* dstBits, const TRect* srcRect, int32_t dstX, int32_t dstY,
                  uint16_t key, int32_t srcPitch, int32_t dstPitch);
// min(s + tint, max) per channel.
void BlitTintKeyed(const uint16_t* srcBits, uint16_t* dstBits, const TRect* srcRect, int32_t dstX, int32_t dstY,
                   uint16_t key, uint16_t tint, int32_t srcPitch, int32_t dstPitch);
// d + (((s - d + 64) * a) >> 8) - (a >> 2) per channel, a = min(alpha, 256).
void BlitAlphaKeyed(const uint16_t* srcBits, uint16_t* dstBits, const TRect* srcRect, int32_t dstX, int32_t dstY,
                    uint16_t alpha, uint16_t key, int32_t srcPitch, int32_t dstPitch);
// min((s * l) >> 6, max) per channel, l = min(level, 256).
void BlitBrightKeyed(const uint16_t* srcBits, uint16_t* dstBits, const TRect* srcRect, int32_t dstX, int32_t dstY,
                     uint16_t level, uint16_t key, int32_t srcPitch, int32_t dstPitch);
// s onto the pixels whose (column offset + row offset + parity) is even.
void BlitChecker(const uint16_t* srcBits, uint16_t* dstBits, const TRect* srcRect, int32_t dstX, int32_t dstY,
                 uint16_t key, int32_t srcPitch, int32_t dstPitch, int32_t parity);
void BlitCheckerTint(const uint16_t* srcBits, uint16_t* dstBits, const TRect* srcRect, int32_t dstX, int32_t dstY,
                     uint16_t key, uint16_t tint, int32_t srcPitch, int32_t dstPitch, int32_t parity);
// The greater of s and d as signed 16-bit numbers (light masks).
void BlitMax(const uint16_t* srcBits, uint16_t* dstBits, const TRect* srcRect, int32_t dstX, int32_t dstY,
             int32_t srcPitch, int32_t dstPitch);
// The greater of (s << 1, cut to 16 bits) and d, signed.
void BlitMaxDoubled(const uint16_t* srcBits, uint16_t* dstBits, const TRect* srcRect, int32_t dstX, int32_t dstY,
                    int32_t srcPitch, int32_t dstPitch);

// min(((s * L) >> 6) + A, max) per channel over rows of 800 pixels; screen and
// light rows are 1,600 bytes apart, destination rows dstPitch bytes apart.
// The destination may be the screen itself (dstPitch 1,600): each pixel is
// read before it is written.
void ComposeLit(const uint16_t* screen, uint16_t* dst, const uint16_t* light, uint16_t ambient, int32_t rows,
                int32_t dstPitch);
void ComposeLit555(const uint16_t* screen, uint16_t* dst, const uint16_t* light, uint16_t ambient, int32_t rows,
                   int32_t dstPitch);
// The same pixels as ComposeLit (ComposeLit555) over a light buffer whose
// every value is level, without a light buffer to read.
void ComposeLitLevel(const uint16_t* screen, uint16_t* dst, uint16_t level, uint16_t ambient, int32_t rows,
                     int32_t dstPitch);
void ComposeLitLevel555(const uint16_t* screen, uint16_t* dst, uint16_t level, uint16_t ambient, int32_t rows,
                        int32_t dstPitch);
// Whether ComposeLitLevel with this level and ambient gives every pixel back
// as it was: (c * L) >> 6 is c for every channel value c up to 63 only when L
// is 64 or 65, and any ambient lifts black.
constexpr bool LitLevelKeepsPixels(uint16_t level, uint16_t ambient) {
  return ambient == 0 && (level == 64 || level == 65);
}
// colour into rows x 800 consecutive pixels.
void FillRows(uint16_t* bits, uint16_t colour, int32_t rows);
// The 4 x 4 dither pattern of v, v / 2 and 0 over rows x 800 values.
void FillDither(uint16_t* bits, int32_t v, int32_t rows);
// Index bytes to RGB565 through a table of 256 colours: w x h bytes (rows
// srcStride bytes apart) into w x h pixels (rows dstPitch bytes apart). With
// holes 0 or 1 the pixels whose (column + row + holes) is even become 0 (the
// checkerboard); with holes -1 every pixel is converted.
void ConvertIndexed(const uint8_t* src, int32_t srcStride, uint16_t* dst, int32_t dstPitch, int32_t w, int32_t h,
                    const uint16_t* colours, int32_t holes);
// The same reduced to three quarters: source rows and columns whose index is
// a multiple of 4 are dropped (w x h is the source size); holes apply to the
// output's rows and columns.
void ConvertIndexedSmall(const uint8_t* src, int32_t srcStride, uint16_t* dst, int32_t dstPitch, int32_t w,
                         int32_t h, const uint16_t* colours, int32_t holes);
// The processor's MMX feature flag.
bool HasMMX();

// RGB565 to RGB555 (the lowest green bit dropped).
inline uint16_t To555(uint16_t p) { return static_cast<uint16_t>((p & 0x1F) | ((p >> 6) << 5)); }

// ---- kernel forms --------------------------------------------------------
// Avx512: the AVX2 kernels with the palette conversion, the keyed copy and
// add, the light blends and the fills in AVX-512 (F, BW, VL and VBMI).
enum class KernelLevel { Scalar = 0, Sse2 = 1, Avx2 = 2, Avx512 = 3 };

struct KernelTable {
  decltype(&BlitKeyed) blitKeyed;
  decltype(&BlitKeyed555) blitKeyed555;
  decltype(&BlitAddKeyed) blitAddKeyed;
  decltype(&BlitTintKeyed) blitTintKeyed;
  decltype(&BlitAlphaKeyed) blitAlphaKeyed;
  decltype(&BlitBrightKeyed) blitBrightKeyed;
  decltype(&BlitChecker) blitChecker;
  decltype(&BlitCheckerTint) blitCheckerTint;
  decltype(&BlitMax) blitMax;
  decltype(&BlitMaxDoubled) blitMaxDoubled;
  decltype(&ComposeLit) composeLit;
  decltype(&ComposeLit555) composeLit555;
  decltype(&ComposeLitLevel) composeLitLevel;
  decltype(&ComposeLitLevel555) composeLitLevel555;
  decltype(&FillRows) fillRows;
  decltype(&FillDither) fillDither;
  decltype(&ConvertIndexed) convertIndexed;
  decltype(&ConvertIndexedSmall) convertIndexedSmall;
};

// The table of one form; nullptr when the processor lacks it (the AVX-512
// form also when FALRENNE_NO_AVX512=1 switches it off).
const KernelTable* KernelTableFor(KernelLevel level);
// The best form the processor supports.
KernelLevel BestKernelLevel();
// The form the kernels above use (the best one unless changed).
KernelLevel ActiveKernelLevel();
// Chooses the form (tests, benchmarks); false when the processor lacks it.
bool SetKernelLevel(KernelLevel level);
