/*
 * Reduces an RGB565 colour to a brightness and mixes the tint from it, with one table of 65536
 * results per tint. TintTable fills a table on first request and hands out its entries, while
 * BuildTintTables fills all forty. Both go through FillTintTable, whose flag spares later
 * TintTable calls the computation.
 */
#include "world/role_tints.h"

#include <stdexcept>

platform::ZeroPageArray<std::array<uint16_t, kTintColours>, kTintTableCount + 1> TintTables;

namespace {

// Tables already filled (by TintTable or BuildTintTables).
bool TintTableFilled[kTintTableCount + 1];

// Must name the same tints as the switch in TintColour; a tint missing here gets a black table
// even if it has a case there.
bool TintHasColours(int32_t t) { return (t >= 1 && t <= 9) || (t >= 21 && t <= 28); }

void FillTintTable(int32_t t) {
  const bool filled = TintHasColours(t);
  for (int32_t c = 0; c < kTintColours; ++c) TintTables[t][c] = filled ? TintColour(t, static_cast<uint16_t>(c)) : 0;
  TintTableFilled[t] = true;
}

// x rounded to the nearest integer for x = 2 v / 3 (never a half).
int32_t TwoThirdsRounded(int32_t v) { return (4 * v + 3) / 6; }

}  // namespace

uint16_t TintColour(int32_t tint, uint16_t colour) {
  const int32_t r = colour >> 11, g = (colour >> 5) & 0x3F, b = colour & 0x1F;
  const int32_t s = r + g / 2 + b;                 // 0..93
  // Adding half the divisor rounds the result. White has s 93 and gives 63 here and 31 below.
  const int32_t g6 = (s * 63 * 2 + 93) / (2 * 93);  // s x 63 / 93 rounded
  const int32_t g5 = (s * 31 * 2 + 93) / (2 * 93);  // s x 31 / 93 rounded
  int32_t v = 0;
  switch (tint) {
    case 1: v = g5 << 11; break;
    case 2: v = g6 << 5; break;
    case 3: v = (TwoThirdsRounded(g6) << 5) + g5; break;
    case 4: v = (g5 << 11) + (g6 << 5); break;
    case 5: v = (g5 << 11) + g5; break;
    case 6: v = (g6 << 5) + g5; break;
    case 7: v = (g5 << 11) + (g6 << 5) + g5; break;
    case 8: v = (g5 << 11) + (TwoThirdsRounded(g6) << 5) + TwoThirdsRounded(g5); break;
    // Truncates where tint 8 rounds: a g6 of 4 gives 2 here and 3 there.
    case 9: v = (g5 << 11) + ((2 * g6 / 3) << 5); break;
    case 21:
      // From 25 on, red would overflow its five bits, as 9 * 25 / 7 is 32, so it is held at 31.
      if (g5 <= 24)
        v = ((9 * g5 / 7) << 11) + ((3 * g6 / 7) << 5) + (6 * g5 / 7);
      else
        v = 0xF800 + ((3 * g6 / 7) << 5) + (6 * g5 / 7);
      break;
    case 22: v = (g5 << 11) + (g6 << 5) + (2 * g5 / 3); break;
    case 23: v = (TwoThirdsRounded(g6) << 5) + (2 * g5 / 3); break;
    case 24: v = (g5 << 11) + ((3 * g6 / 7) << 5); break;
    case 25: v = (TwoThirdsRounded(g6) << 5) + (3 * g5 / 7); break;
    case 26: v = TwoThirdsRounded(g5) << 11; break;
    case 27: v = TwoThirdsRounded(g6) << 5; break;
    case 28: v = (g6 << 5) + g5; break;
    default: v = 0; break;
  }
  return static_cast<uint16_t>(v);
}

void BuildTintTables() {
  for (int32_t t = 1; t <= kTintTableCount; ++t) FillTintTable(t);
}

const uint16_t* TintTable(int32_t tint) {
  if (tint < 1 || tint > kTintTableCount) throw std::out_of_range("invalid tint");
  if (!TintTableFilled[tint]) FillTintTable(tint);
  return TintTables[tint].data();
}
