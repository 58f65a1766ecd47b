/*
 * Holds fixed tables of horse kinds, click order, two-byte codes, belt item limits and two lists
 * of book ids. The first four are written out literally, while the book ids come from constexpr
 * builders that expand id ranges into arrays. Everything is const, and nothing here searches the
 * tables.
 */
#include "gamedata/const_records.h"

namespace gamedata {

const std::array<HorseKindRec, 6> HorseKinds = {{
    {"汗血宝马", 34560, 1400, 55, 20581, 1000, 0},
    {"流云马", 51840, 800, 50, 20582, 1000, 0},
    {"乌孙马", 69120, 1000, 45, 20583, 1000, 0},
    {"黄鬃马", 86400, 1200, 35, 20584, 1000, 0},
    {"飞影马", 20000000, 1400, 40, 20585, 1000, 0},
    {"大宛马", 103680, 1600, 30, 20586, 1000, 0},
}};

const std::array<std::int32_t, 12> NpcClickOrder = {5, 4, 6, 3, 2, 7, 1, 9, 10, 11, 8, 12};

// The first 56 pairs ascend but the last four do not, so a binary search over the whole table
// would miss entries.
const std::array<std::array<std::uint8_t, 2>, 60> BlankCodes = {{
    {0xA0, 0xFF}, {0xA1, 0x40}, {0xA1, 0x44}, {0xA1, 0x4E}, {0xA1, 0x4F}, {0xA1, 0x52}, {0xA1, 0xA3}, {0xA1, 0xAB},
    {0xA1, 0xC6}, {0xA1, 0xC8}, {0xA1, 0xC9}, {0xA1, 0xDF}, {0xA2, 0x07}, {0xA2, 0x09}, {0xA2, 0x0A}, {0xA2, 0x20},
    {0xA2, 0x58}, {0xA3, 0xBB}, {0xA3, 0xBC}, {0xA3, 0xDE}, {0xA3, 0xF8}, {0xC6, 0xBF}, {0xC6, 0xD9}, {0xC7, 0x3E},
    {0xC7, 0x3F}, {0xC7, 0x61}, {0xC7, 0x7B}, {0xC8, 0x03}, {0xC8, 0x1D}, {0xF9, 0xFF}, {0xFA, 0x40}, {0xFA, 0x44},
    {0xFA, 0x4E}, {0xFA, 0x4F}, {0xFA, 0x52}, {0xFA, 0xA3}, {0xFA, 0xAB}, {0xFA, 0xC6}, {0xFA, 0xC8}, {0xFA, 0xC9},
    {0xFA, 0xDF}, {0xFB, 0x07}, {0xFB, 0x09}, {0xFB, 0x0A}, {0xFB, 0x20}, {0xFB, 0x58}, {0xFC, 0xBB}, {0xFC, 0xBC},
    {0xFC, 0xDE}, {0xFC, 0xF8}, {0xFD, 0x1F}, {0xFD, 0x39}, {0xFF, 0xC4}, {0xFF, 0xF9}, {0xFF, 0xFA}, {0xFF, 0xFF},
    {0xC8, 0x58}, {0xFD, 0x74}, {0xFC, 0xAB}, {0xFC, 0x61},
}};

const std::array<BeltItemLimitRec, 8> BeltItemLimits = {{
    {28055, 50}, {28056, 50}, {28168, 150}, {28173, 150}, {28170, 200}, {28202, 300}, {28171, 150}, {28172, 100},
}};

namespace {
constexpr std::array<std::uint16_t, 244> MakeTreasureBookIds() {
  std::array<std::uint16_t, 244> ids{};
  // Filling starts at 1, which leaves entry 0 as id 0. The six runs add 160 + 39 + 5 + 12 + 1 + 26
  // = 243 ids and exactly fill indexes 1 to 243, so a changed run needs a matching array size.
  std::size_t n = 1;
  auto run = [&](int from, int to) {
    for (int id = from; id <= to; ++id) ids[n++] = static_cast<std::uint16_t>(id);
  };
  run(57701, 57860);
  run(57862, 57900);
  run(33553, 33557);
  run(33624, 33635);
  run(33742, 33742);
  run(33788, 33813);
  return ids;
}
}  // namespace

const std::array<std::uint16_t, 244> TreasureBookIds = MakeTreasureBookIds();

constexpr std::array<std::uint16_t, 245> MakeSecretBookIds() {
  std::array<std::uint16_t, 245> ids{};
  // The last entry, k = 244, is 57245.
  for (std::size_t k = 0; k < ids.size(); ++k) ids[k] = static_cast<std::uint16_t>(57001 + k);
  return ids;
}

const std::array<std::uint16_t, 245> SecretBookIds = MakeSecretBookIds();

}  // namespace gamedata
