// The fixed XOR keys of the five scrambled fields of a kind shape record
// (pic\Zor_Kcbs.pkb and pic\Mib_Kcbs.pkb). The reader undoes them; the sample
// data generator writes the packs with the same keys.
#pragma once
#include <cstdint>

namespace KBuildingPackKeys {

inline constexpr uint8_t kPlaceClass = 0x5A;
inline constexpr uint32_t kFirstWord = 0x3C6EF372u;
inline constexpr uint32_t kSecondWord = 0xA54FF53Au;
inline constexpr uint8_t kWidth = 0x9B;
inline constexpr uint8_t kHeight = 0xD4;

}  // namespace KBuildingPackKeys
