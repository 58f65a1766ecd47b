// Blank-looking characters of names and the visible markers that stand in
// for them.
#pragma once
#include <cstdint>

// kind 1 (one byte): true for NUL and space; kind 2 (a two-byte pair): true
// for the 60 pairs that show as blanks; any other kind: false.
bool IsBlankGlyph(int kind, uint8_t first, uint8_t second);
// Two visible marker characters for a byte pair: the first by the first byte,
// the second by the second byte.
void PairMarkers(uint8_t first, uint8_t second, char& marker1, char& marker2);
