// The tables of the kernel forms (scalar reference, SSE2, AVX2) and the
// AVX-512 palette conversion.
#pragma once
#include "graphics/kernels.h"

namespace kernels_scalar {
extern const KernelTable kTable;
}
namespace kernels_sse2 {
extern const KernelTable kTable;
}
namespace kernels_avx2 {
extern const KernelTable kTable;
}
namespace kernels_avx512 {
void ConvertIndexed(const uint8_t* src, int32_t srcStride, uint16_t* dst, int32_t dstPitch, int32_t w, int32_t h,
                    const uint16_t* colours, int32_t holes);
void ConvertIndexedSmall(const uint8_t* src, int32_t srcStride, uint16_t* dst, int32_t dstPitch, int32_t w,
                         int32_t h, const uint16_t* colours, int32_t holes);
}
