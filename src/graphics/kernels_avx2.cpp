// The AVX2 form of the kernels, chosen at run time when the processor has it.
#if defined(__x86_64__)
#include <immintrin.h>

#include <algorithm>
#include <cstring>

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
  // Half a group (8 pixels) in the low lanes, the others zero.
  static T LoadHalf(const uint16_t* p) {
    return _mm256_zextsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
  }
  static void StoreHalf(uint16_t* p, T v) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm256_castsi256_si128(v));
  }
  static bool AllSetHalf(T m) { return (_mm256_movemask_epi8(m) & 0xFFFF) == 0xFFFF; }
  static T Set1(uint16_t v) { return _mm256_set1_epi16(static_cast<short>(v)); }
  static T Set64(uint64_t v) { return _mm256_set1_epi64x(static_cast<long long>(v)); }
  static constexpr bool kDitherByStores = true;  // lays the dither rows by vector stores (not the string store)
  static T Add(T a, T b) { return _mm256_add_epi16(a, b); }
  static T Sub(T a, T b) { return _mm256_sub_epi16(a, b); }
  static T AddsU(T a, T b) { return _mm256_adds_epu16(a, b); }
  static T AddsU8(T a, T b) { return _mm256_adds_epu8(a, b); }  // bytes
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
  static T MinU(T a, T b) { return _mm256_min_epu16(a, b); }
  static bool AllSet(T m) { return _mm256_movemask_epi8(m) == -1; }
  // One bit a byte of the mask; kAllBits when every lane is set.
  static uint32_t Bits(T m) { return static_cast<uint32_t>(_mm256_movemask_epi8(m)); }
  static constexpr uint32_t kAllBits = 0xFFFFFFFFu;
  // mask ? a : b, the mask's lanes all set or all clear.
  static T Blend(T mask, T a, T b) { return _mm256_blendv_epi8(b, a, mask); }
  static __m128i Blend128(__m128i mask, __m128i a, __m128i b) { return _mm_blendv_epi8(b, a, mask); }
  static T EvenLanes() {
    return _mm256_setr_epi16(-1, 0, -1, 0, -1, 0, -1, 0, -1, 0, -1, 0, -1, 0, -1, 0);
  }
  // The colours of 16 index bytes. Table loads composed into four 64-bit
  // words: the gather instruction is slower than that here.
  static uint64_t Four(const uint8_t* i, const uint32_t* t) {
    return t[i[0]] | (t[i[1]] << 16) | (uint64_t{t[i[2]]} << 32) | (uint64_t{t[i[3]]} << 48);
  }
  static T Lookup(const uint8_t* i, const uint32_t* t) {
    return _mm256_set_epi64x(static_cast<long long>(Four(i + 12, t)), static_cast<long long>(Four(i + 8, t)),
                             static_cast<long long>(Four(i + 4, t)), static_cast<long long>(Four(i, t)));
  }
  // Bytes 1, 2, 3, 5, 6, 7, ... of 16 into 12 (out has room for 16).
  static void Pick12(const uint8_t* s, uint8_t* out) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
    const __m128i order = _mm_setr_epi8(1, 2, 3, 5, 6, 7, 9, 10, 11, 13, 14, 15, -1, -1, -1, -1);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_shuffle_epi8(v, order));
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
