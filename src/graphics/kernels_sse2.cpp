// The SSE2 form of the kernels (SSE2 is part of every x86-64 processor).
#if defined(__x86_64__)
#include <emmintrin.h>

#include "graphics/kernel_pixel.h"
#include "graphics/kernels_forms.h"

namespace kernels_sse2 {
namespace {

struct V {
  using T = __m128i;
  static constexpr int N = 8;
  static T Load(const uint16_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
  static void Store(uint16_t* p, T v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
  static T Set1(uint16_t v) { return _mm_set1_epi16(static_cast<short>(v)); }
  static T Add(T a, T b) { return _mm_add_epi16(a, b); }
  static T Sub(T a, T b) { return _mm_sub_epi16(a, b); }
  static T AddsU(T a, T b) { return _mm_adds_epu16(a, b); }
  static T SubsU(T a, T b) { return _mm_subs_epu16(a, b); }
  static T And(T a, T b) { return _mm_and_si128(a, b); }
  static T Or(T a, T b) { return _mm_or_si128(a, b); }
  static T AndNot(T a, T b) { return _mm_andnot_si128(a, b); }  // ~a & b
  static T CmpEq(T a, T b) { return _mm_cmpeq_epi16(a, b); }
  template <int k>
  static T Srl(T a) { return _mm_srli_epi16(a, k); }
  template <int k>
  static T Sll(T a) { return _mm_slli_epi16(a, k); }
  static T MulLo(T a, T b) { return _mm_mullo_epi16(a, b); }
  static T MulHiU(T a, T b) { return _mm_mulhi_epu16(a, b); }
  static T MaxS(T a, T b) { return _mm_max_epi16(a, b); }
  static bool AllSet(T m) { return _mm_movemask_epi8(m) == 0xFFFF; }
  static T EvenLanes() { return _mm_setr_epi16(-1, 0, -1, 0, -1, 0, -1, 0); }
};

}  // namespace

#include "graphics/kernels_vector.inc"

}  // namespace kernels_sse2
#endif
