// The tables of the kernel forms (scalar reference, SSE2, AVX2) and the
// AVX-512 kernels, and the rows of a rectangle kernel's source and
// destination that every form walks.
#pragma once
#include <cstdint>

#include "graphics/kernels.h"

namespace kernels_forms {

// The rectangle srcRect drawn onto (dstX, dstY): its size in pixels (w, h)
// and the first row it reads (s) and the first it writes (d), as bytes that
// the pitches step; false when it is empty (nothing to draw, s and d not
// set). Always inlined: it is the head of every rectangle kernel, in
// whatever target the kernel is compiled for.
[[gnu::always_inline]] inline bool RowsOf(const uint16_t* srcBits, uint16_t* dstBits, const TRect* r, int32_t dstX,
                                          int32_t dstY, int32_t srcPitch, int32_t dstPitch, int32_t& w, int32_t& h,
                                          const uint8_t*& s, uint8_t*& d) {
  w = r->Right - r->Left;
  h = r->Bottom - r->Top;
  if (w <= 0 || h <= 0) return false;
  s = reinterpret_cast<const uint8_t*>(srcBits) + static_cast<intptr_t>(r->Top) * srcPitch +
      static_cast<intptr_t>(r->Left) * 2;
  d = reinterpret_cast<uint8_t*>(dstBits) + static_cast<intptr_t>(dstY) * dstPitch + static_cast<intptr_t>(dstX) * 2;
  return true;
}

}  // namespace kernels_forms

namespace kernels_scalar {
extern const KernelTable kTable;
void FillSpan(uint16_t* bits, int32_t n, uint16_t colour);
}
namespace kernels_sse2 {
extern const KernelTable kTable;
void FillSpan(uint16_t* bits, int32_t n, uint16_t colour);
}
namespace kernels_avx2 {
extern const KernelTable kTable;
void FillSpan(uint16_t* bits, int32_t n, uint16_t colour);
}
namespace kernels_avx512 {
void ConvertIndexed(const uint8_t* src, int32_t srcStride, uint16_t* dst, int32_t dstPitch, int32_t w, int32_t h,
                    const uint16_t* colours, int32_t holes);
void ConvertIndexedSmall(const uint8_t* src, int32_t srcStride, uint16_t* dst, int32_t dstPitch, int32_t w,
                         int32_t h, const uint16_t* colours, int32_t holes);
void BlitKeyed(const uint16_t* srcBits, uint16_t* dstBits, const TRect* r, int32_t dstX, int32_t dstY, uint16_t key,
               int32_t srcPitch, int32_t dstPitch);
void BlitAddKeyed(const uint16_t* srcBits, uint16_t* dstBits, const TRect* r, int32_t dstX, int32_t dstY,
                  uint16_t key, int32_t srcPitch, int32_t dstPitch);
void ComposeLit(const uint16_t* screen, uint16_t* dst, const uint16_t* light, uint16_t ambient, int32_t rows,
                int32_t dstPitch);
void ComposeLitLevel(const uint16_t* screen, uint16_t* dst, uint16_t level, uint16_t ambient, int32_t rows,
                     int32_t dstPitch);
void FillSpan(uint16_t* bits, int32_t n, uint16_t colour);
void FillRows(uint16_t* bits, uint16_t colour, int32_t rows);
void FillDither(uint16_t* bits, int32_t v, int32_t rows);
}
