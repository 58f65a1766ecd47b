/*
 * Checks the lookup tables that turn a 16-bit colour (5 bits red, 6 green, 5 blue) into its tinted
 * colour, with one table for each tint from 1 to kTintTableCount. Two tests call BuildTintTables
 * and then index TintTables directly, so each of them can run alone. The third goes through
 * TintTable and compares what it hands out with TintColour, which works out a single entry.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "world/role_tints.h"

namespace {

struct TintCase {
  uint16_t colour;
  int32_t tint;
  uint16_t expected;
};

TEST(RoleTints, TableValues) {
  BuildTintTables();
  const TintCase cases[] = {
      {0xFFFF, 1, 0xF800}, {0xFFFF, 7, 0xFFFF}, {0xFFFF, 21, 0xFB7A}, {0xFFFF, 26, 0xA800},
      {0xF800, 7, 0x52AA}, {0x07E0, 7, 0x52AA}, {0x001F, 7, 0x52AA},  {0xF800, 21, 0x6128},
      {0x07E0, 21, 0x6128}, {0x001F, 21, 0x6128}, {0x8410, 4, 0x8420},
      // Rounding against truncation of two thirds: G6 = 21, G5 = 10.
      {0xF800, 8, (10 << 11) + (14 << 5) + 7}, {0xF800, 9, (10 << 11) + (14 << 5)},
      {0xF800, 22, (10 << 11) + (21 << 5) + 6}, {0xF800, 23, (14 << 5) + 6},
      {0xF800, 28, (21 << 5) + 10}, {0xF800, 6, (21 << 5) + 10},
  };
  for (const TintCase& c : cases)
    EXPECT_EQ(TintTables[c.tint][c.colour], c.expected) << "colour " << c.colour << " tint " << c.tint;
}

TEST(RoleTints, BlackStaysBlackAndEmptyTablesAreBlack) {
  BuildTintTables();
  for (int32_t t = 1; t <= kTintTableCount; ++t) EXPECT_EQ(TintTables[t][0], 0) << t;
  for (int32_t t : {10, 15, 20, 29, 35, 40})
    for (uint16_t c : {uint16_t{0xFFFF}, uint16_t{0x1234}, uint16_t{0x8410}}) EXPECT_EQ(TintTables[t][c], 0);
}

// A table read through TintTable is filled on its first use, with the same
// entries as BuildTintTables writes; the tints without colours read black.
TEST(RoleTints, TableOnFirstUseHoldsEveryEntry) {
  for (int32_t t : {1, 7, 9, 10, 21, 28, 29, 40}) {
    const uint16_t* table = TintTable(t);
    // TintTable must hand out the shared storage itself, not a copy with equal entries.
    ASSERT_EQ(table, TintTables[t].data());
    for (int32_t c = 0; c < kTintColours; ++c)
      ASSERT_EQ(table[c], TintColour(t, static_cast<uint16_t>(c))) << "colour " << c << " tint " << t;
  }
  // Tints count from 1, so 0 is refused like any number past the last.
  for (int32_t t : {0, -1, kTintTableCount + 1}) EXPECT_THROW(TintTable(t), std::out_of_range) << t;
}

}  // namespace
