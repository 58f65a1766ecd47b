// The layout of the bitmap font files "font\tatpc1.*" (small, 15 pixels) and
// "font\tatpc2.*" (large, 24 pixels), in a traditional (.twn) and a
// simplified (.jpc) set. Every byte of a font file is stored XORed with
// kFontFileKey. Glyphs are stored row by row from the top, each row whole
// bytes, bit 7 of a row's first byte the leftmost pixel, a set bit ink.
#pragma once
#include <cstddef>
#include <cstdint>

inline constexpr uint8_t kFontFileKey = 0xC3;

inline constexpr size_t kSmallFontSize = 421140;   // 0x66D14
inline constexpr size_t kLargeFontSize = 1010712;  // 0xF6C18

inline constexpr int kSmallHalfBytes = 15;   // 8 x 15
inline constexpr int kSmallFullBytes = 30;   // 16 x 15
inline constexpr int kLargeHalfBytes = 48;   // 16 x 24 stored, 12 drawn
inline constexpr int kLargeFullBytes = 72;   // 24 x 24
inline constexpr int kSmallFullOffset = 256 * kSmallHalfBytes;  // 3,840
inline constexpr int kLargeFullOffset = 256 * kLargeHalfBytes;  // 12,288
inline constexpr int kSmallFullGlyphs = 13910;
inline constexpr int kLargeFullGlyphs = 13867;

// Glyph index results that are no glyph.
inline constexpr uint16_t kGlyphMissingPair = 0xFFFE;
inline constexpr uint16_t kGlyphNotDouble = 0xFFDC;
// First glyph index of the BIG5 symbol rows (range 2 of the glyph routines).
inline constexpr uint16_t kGlyphSymbolBase = 13094;
inline constexpr uint16_t kGlyphLast = 13909;

// The file of a font (1 small, 2 large) in a set (1 traditional .twn, 0
// simplified .jpc), as a Windows-style name inside the data folder.
const char* FontFileName(int font, int set);

// The glyph index of a BIG5 pair: 0..13909, kGlyphMissingPair or
// kGlyphNotDouble.
uint16_t GlyphIndexOf(uint8_t lead, uint8_t trail);
// The BIG5 code whose glyph index is g (the lowest such code), or 0 when no
// code gives g.
uint16_t Big5CodeOfGlyph(uint16_t g);
