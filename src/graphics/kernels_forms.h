// The tables of the kernel forms (scalar reference, SSE2, AVX2).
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
