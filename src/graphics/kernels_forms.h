// The tables of the kernel forms (scalar reference, SSE2, AVX2) and the
// AVX-512 kernels.
#pragma once
#include "graphics/kernels.h"

namespace kernels_scalar {
extern const KernelTable kTable;
// FillSpan is declared beside the table because kTable holds no entry for it, so a caller has to
// pick its form separately.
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
// This namespace declares no kTable, just single kernels. Their parameter lists match the scalar
// ones of the same name, so either form fits the same KernelTable slot; change a signature in all
// forms together.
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
// Takes one level for the whole picture where ComposeLit reads a light value per pixel, so there
// is no light pointer to advance.
void ComposeLitLevel(const uint16_t* screen, uint16_t* dst, uint16_t level, uint16_t ambient, int32_t rows,
                     int32_t dstPitch);
void FillSpan(uint16_t* bits, int32_t n, uint16_t colour);
void FillDither(uint16_t* bits, int32_t v, int32_t rows);
}
