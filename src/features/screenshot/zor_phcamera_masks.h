// The masks of the screenshot companion file: each masked value is
// (quantity + addend) XOR mask, with wrap-around, one pair per kind of
// value. This only hides the numbers from a casual look; it protects
// nothing. A reader of the file undoes it with the same pairs.
#pragma once
#include <cstdint>

struct TPhCameraMask {
  uint32_t Addend;
  uint32_t Mask;
  constexpr uint32_t Apply(uint32_t quantity) const { return (quantity + Addend) ^ Mask; }
  constexpr uint32_t Undo(uint32_t stored) const { return (stored ^ Mask) - Addend; }
};

inline constexpr TPhCameraMask kPhRandomMask{0x1F3A5C07u, 0x6D2B9E41u};
inline constexpr TPhCameraMask kPhModeMask{0x0B71D2E3u, 0x52C8A6F9u};
inline constexpr TPhCameraMask kPhMapMask{0x3C905A17u, 0x7E14B2D5u};
inline constexpr TPhCameraMask kPhWorldXMask{0x24D6E8B1u, 0x19A3C75Fu};
inline constexpr TPhCameraMask kPhWorldYMask{0x4A2F1C93u, 0x63E5B807u};
inline constexpr TPhCameraMask kPhIdMask{0x5B8E3D21u, 0x0F6A94C3u};
inline constexpr TPhCameraMask kPhXMask{0x17C4A9E5u, 0x48B3D61Bu};
inline constexpr TPhCameraMask kPhYMask{0x6E1B7F39u, 0x2D97E04Du};
// The random number of a file is below this bound.
inline constexpr uint32_t kPhRandomBound = 200;
