// Per-pixel forms of the RGB565 kernels: the reference that every vector form
// must match bit for bit, and the tails of the vector rows.
#pragma once
#include <cstdint>

namespace pixel {

inline uint32_t R(uint32_t p) { return p >> 11; }
inline uint32_t G(uint32_t p) { return (p >> 5) & 63; }
inline uint32_t B(uint32_t p) { return p & 31; }
inline uint32_t Min(uint32_t a, uint32_t m) { return a < m ? a : m; }
inline uint16_t Pack(uint32_t r, uint32_t g, uint32_t b) { return static_cast<uint16_t>((r << 11) | (g << 5) | b); }

inline uint16_t Add(uint16_t d, uint16_t s) {
  return Pack(Min(R(d) + R(s), 31), Min(G(d) + G(s), 63), Min(B(d) + B(s), 31));
}

inline uint32_t AlphaChannel(uint32_t s, uint32_t d, uint32_t a) {
  return d + (((s - d + 64) * a) >> 8) - (a >> 2);
}

inline uint16_t Alpha(uint16_t d, uint16_t s, uint32_t a) {
  return Pack(AlphaChannel(R(s), R(d), a), AlphaChannel(G(s), G(d), a), AlphaChannel(B(s), B(d), a));
}

inline uint16_t Bright(uint16_t s, uint32_t l) {
  return Pack(Min((R(s) * l) >> 6, 31), Min((G(s) * l) >> 6, 63), Min((B(s) * l) >> 6, 31));
}

inline uint16_t Lit(uint16_t s, uint32_t l, uint16_t a) {
  return Pack(Min(((R(s) * l) >> 6) + R(a), 31), Min(((G(s) * l) >> 6) + G(a), 63),
              Min(((B(s) * l) >> 6) + B(a), 31));
}

inline uint16_t Lit555(uint16_t s, uint32_t l, uint16_t a) {
  const uint32_t r = Min(((R(s) * l) >> 6) + R(a), 31);
  const uint32_t g = Min(((G(s) * l) >> 7) + (G(a) >> 1), 31);
  const uint32_t b = Min(((B(s) * l) >> 6) + B(a), 31);
  return static_cast<uint16_t>((r << 10) | (g << 5) | b);
}

inline uint16_t MaxSigned(uint16_t s, uint16_t d) {
  return static_cast<int16_t>(s) > static_cast<int16_t>(d) ? s : d;
}

inline uint16_t Dither(int32_t v, int row, int col) {
  const uint16_t full = static_cast<uint16_t>(v);
  const uint16_t half = static_cast<uint16_t>(v / 2);
  const int k = (col - row) & 3;  // 0: diagonal, 3: just left of it
  return k == 0 ? full : (k == 3 ? 0 : half);
}

// One pixel of the palette conversion at (row, col) of its output.
inline uint16_t Indexed(const uint16_t* colours, uint8_t index, int32_t holes, int32_t row, int32_t col) {
  return (holes >= 0 && ((col + row + holes) & 1) == 0) ? 0 : colours[index];
}

}  // namespace pixel
