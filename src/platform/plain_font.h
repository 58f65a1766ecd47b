// A small built-in font for what the platform must show before the game's
// font exists (a box saying the data folder is missing): printable ASCII,
// 8 x 16 pixels a character.
#pragma once
#include <cstdint>

namespace platform {

constexpr int kPlainGlyphWidth = 8;
constexpr int kPlainGlyphHeight = 16;

// Sixteen rows of one byte (bit 7 leftmost); any character outside
// printable ASCII is drawn as '?'.
const uint8_t* PlainGlyph(char c);

}  // namespace platform
