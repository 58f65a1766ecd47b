// The SSE2 form of the kernels (SSE2 is part of every x86-64 processor).
#if defined(__x86_64__)
#include <emmintrin.h>

#include <algorithm>
#include <cstring>

#include "graphics/kernel_pixel.h"
#include "graphics/kernels_forms.h"

namespace kernels_sse2 {
namespace {

struct V {
  using T = __m128i;
  static constexpr int N = 8;
  static T Load(const uint16_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
  static void Store(uint16_t* p, T v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
  // Half a group (4 pixels) in the low lanes, the others zero.
  static T LoadHalf(const uint16_t* p) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)); }
  static void StoreHalf(uint16_t* p, T v) { _mm_storel_epi64(reinterpret_cast<__m128i*>(p), v); }
  static bool AllSetHalf(T m) { return (_mm_movemask_epi8(m) & 0xFF) == 0xFF; }
  static T Set1(uint16_t v) { return _mm_set1_epi16(static_cast<short>(v)); }
  static T Set64(uint64_t v) { return _mm_set1_epi64x(static_cast<long long>(v)); }
  static constexpr bool kDitherByStores = false;  // lays the dither rows by the string store (not vector stores)
  static T Add(T a, T b) { return _mm_add_epi16(a, b); }
  static T Sub(T a, T b) { return _mm_sub_epi16(a, b); }
  static T AddsU(T a, T b) { return _mm_adds_epu16(a, b); }
  static T AddsU8(T a, T b) { return _mm_adds_epu8(a, b); }  // bytes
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
  // Unsigned 16-bit minimum (SSE2 has only the signed one).
  static T MinU(T a, T b) { return _mm_sub_epi16(a, _mm_subs_epu16(a, b)); }
  static bool AllSet(T m) { return _mm_movemask_epi8(m) == 0xFFFF; }
  // One bit a byte of the mask; kAllBits when every lane is set.
  static uint32_t Bits(T m) { return static_cast<uint32_t>(_mm_movemask_epi8(m)); }
  static constexpr uint32_t kAllBits = 0xFFFFu;
  // mask ? a : b, the mask's lanes all set or all clear.
  static T Blend(T mask, T a, T b) { return _mm_or_si128(_mm_and_si128(mask, a), _mm_andnot_si128(mask, b)); }
  static __m128i Blend128(__m128i mask, __m128i a, __m128i b) { return Blend(mask, a, b); }
  static T EvenLanes() { return _mm_setr_epi16(-1, 0, -1, 0, -1, 0, -1, 0); }
  // The colours of 8 index bytes.
  static T Lookup(const uint8_t* i, const uint32_t* t) {
    const uint64_t lo = t[i[0]] | (t[i[1]] << 16) | (uint64_t{t[i[2]]} << 32) | (uint64_t{t[i[3]]} << 48);
    const uint64_t hi = t[i[4]] | (t[i[5]] << 16) | (uint64_t{t[i[6]]} << 32) | (uint64_t{t[i[7]]} << 48);
    return _mm_set_epi64x(static_cast<long long>(hi), static_cast<long long>(lo));
  }
  // Bytes 1, 2, 3, 5, 6, 7, ... of 16 into 12 (out has room for 16).
  static void Pick12(const uint8_t* s, uint8_t* out) {
    uint64_t a, b;
    std::memcpy(&a, s, 8);
    std::memcpy(&b, s + 8, 8);
    const uint64_t x = ((a >> 8) & 0xFFFFFF) | (((a >> 40) & 0xFFFFFF) << 24) | (((b >> 8) & 0xFFFF) << 48);
    const uint32_t y = static_cast<uint32_t>(((b >> 24) & 0xFF) | (((b >> 40) & 0xFFFFFF) << 8));
    std::memcpy(out, &x, 8);
    std::memcpy(out + 8, &y, 4);
  }
};

}  // namespace

#include "graphics/kernels_vector.inc"

}  // namespace kernels_sse2
#endif
