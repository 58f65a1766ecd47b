// The AVX2 form of the kernels, chosen at run time when the processor has it.
#if defined(__x86_64__)
#include <immintrin.h>

#include "graphics/kernel_pixel.h"
#include "graphics/kernels_forms.h"

// Everything below is compiled for AVX2; nothing of it runs unless the
// processor reports AVX2. (Headers are included above, so no inline function
// of a library is compiled with this target.)
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
// Captureless lambdas get a conversion to a plain function pointer whose
// thunk GCC warns about; it is never used.
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

namespace kernels_avx2 {
namespace {

struct V {
  using T = __m256i;
  static constexpr int N = 16;
  static T Load(const uint16_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
  static void Store(uint16_t* p, T v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }
  static T Set1(uint16_t v) { return _mm256_set1_epi16(static_cast<short>(v)); }
  static T Add(T a, T b) { return _mm256_add_epi16(a, b); }
  static T Sub(T a, T b) { return _mm256_sub_epi16(a, b); }
  static T AddsU(T a, T b) { return _mm256_adds_epu16(a, b); }
  static T SubsU(T a, T b) { return _mm256_subs_epu16(a, b); }
  static T And(T a, T b) { return _mm256_and_si256(a, b); }
  static T Or(T a, T b) { return _mm256_or_si256(a, b); }
  static T AndNot(T a, T b) { return _mm256_andnot_si256(a, b); }  // ~a & b
  static T CmpEq(T a, T b) { return _mm256_cmpeq_epi16(a, b); }
  template <int k>
  static T Srl(T a) { return _mm256_srli_epi16(a, k); }
  template <int k>
  static T Sll(T a) { return _mm256_slli_epi16(a, k); }
  static T MulLo(T a, T b) { return _mm256_mullo_epi16(a, b); }
  static T MulHiU(T a, T b) { return _mm256_mulhi_epu16(a, b); }
  static T MaxS(T a, T b) { return _mm256_max_epi16(a, b); }
  static bool AllSet(T m) { return _mm256_movemask_epi8(m) == -1; }
  static T EvenLanes() {
    return _mm256_setr_epi16(-1, 0, -1, 0, -1, 0, -1, 0, -1, 0, -1, 0, -1, 0, -1, 0);
  }
};

}  // namespace

#include "graphics/kernels_vector.inc"

}  // namespace kernels_avx2

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif
#endif
