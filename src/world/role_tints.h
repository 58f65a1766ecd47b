// Tint tables of the character pictures: every RGB565 colour reduced to a
// brightness and rebuilt in one colour, so that tinting a pixel during a
// conversion is one table read.
#pragma once
#include <array>
#include <cstdint>

#include "platform/zeroblock.h"

inline constexpr int32_t kTintTableCount = 40;
inline constexpr int32_t kTintColours = 65536;

// Tables 1..40 (index 0 is never read). Tints 1..9 and 21..28 are filled by
// BuildTintTables, or one at a time by TintTable; the others stay black.
// In pages of their own, taken on first use.
extern platform::ZeroPageArray<std::array<uint16_t, kTintColours>, kTintTableCount + 1> TintTables;

// Fills every table (idempotent).
void BuildTintTables();
// Table 1..40, filled on its first use: the conversions read their tint
// through this, so start-up computes no table no character wears.
const uint16_t* TintTable(int32_t tint);
// The entry of one tint for one colour as BuildTintTables computes it.
uint16_t TintColour(int32_t tint, uint16_t colour);
