// Tint tables of the character pictures: every RGB565 colour reduced to a
// brightness and rebuilt in one colour, so that tinting a pixel during a
// conversion is one table read.
#pragma once
#include <cstdint>

inline constexpr int32_t kTintTableCount = 40;
inline constexpr int32_t kTintColours = 65536;

// Tables 1..40 (index 0 is never read). Tints 1..9 and 21..28 are filled by
// BuildTintTables; the others stay black.
extern uint16_t TintTables[kTintTableCount + 1][kTintColours];

// Fills the tables (idempotent; done once by the compositor's construction).
void BuildTintTables();
// The entry of one tint for one colour as BuildTintTables computes it.
uint16_t TintColour(int32_t tint, uint16_t colour);
