#include "gamedata/common_data.h"

#include <gtest/gtest.h>

#include <set>

using namespace gamedata;

TEST(CommonData, Schools) {
  EXPECT_EQ(SchoolIndexOf(101), 17);
  EXPECT_EQ(SchoolIndexOf(25), 1);
  EXPECT_EQ(SchoolIndexOf(13), 16);
  EXPECT_EQ(SchoolIndexOf(0), 0);
  EXPECT_EQ(SchoolIndexOf(37), 0);
  EXPECT_EQ(SchoolNameOf(25), std::string(SchoolTable[0].name));
  EXPECT_FALSE(SchoolNameOf(25).empty());
  EXPECT_EQ(SchoolNameOf(37), "");
  std::set<std::string_view> names;
  for (const auto& s : SchoolTable) names.insert(s.name);
  EXPECT_EQ(names.size(), 17u);
}

TEST(CommonData, LevelBand) {
  const std::pair<int, int> cases[] = {{1, 1}, {100, 1}, {101, 2}, {200, 2}, {201, 3}, {300, 3},
                                       {301, 4}, {400, 4}, {401, 0}, {0, 0}, {-5, 0}};
  for (auto [n, band] : cases) EXPECT_EQ(LevelBand(n), band) << n;
}

TEST(CommonData, BookComposition) {
  EXPECT_EQ(BookComposeTarget(57861), 0);
  EXPECT_EQ(BookComposeTarget(57857), 0);
  EXPECT_EQ(BookComposeTarget(57900), 57236);
  EXPECT_EQ(BookComposeTarget(33810), 57277);
  EXPECT_EQ(BookComposeTarget(33553), 57237);
  EXPECT_EQ(BookComposeTarget(57701), 57001);
  EXPECT_EQ(BookComposeTarget(57804), 57002);
  int mapped = 0;
  std::set<int> targets;
  for (std::uint32_t id = 0; id < 65536; ++id)
    if (std::uint16_t t = BookComposeTarget(id)) {
      ++mapped;
      targets.insert(t);
    }
  EXPECT_EQ(mapped, 242);
  EXPECT_EQ(targets.size(), 242u);  // no two books compose into the same one
  int excluded = 0;
  for (std::uint32_t id = 0; id < 65536; ++id) excluded += IsExchangeExcludedBook(id);
  EXPECT_EQ(excluded, 27);
  EXPECT_TRUE(IsExchangeExcludedBook(57163));
  EXPECT_FALSE(IsExchangeExcludedBook(57001));
}

TEST(CommonData, SmallHelpers) {
  EXPECT_TRUE(InRange1To9(1));
  EXPECT_TRUE(InRange1To9(9));
  EXPECT_FALSE(InRange1To9(0));
  EXPECT_FALSE(InRange1To9(10));
  EXPECT_EQ(LowWord(0x12345678), 0x5678);
  std::uint8_t lo, hi;
  SplitWord(0xABCD, lo, hi);
  EXPECT_EQ(lo, 0xCD);
  EXPECT_EQ(hi, 0xAB);
}

TEST(CommonData, SchoolItems) {
  InitSchoolItems();
  EXPECT_EQ(SchoolItems[4], (std::vector<std::uint32_t>{24070, 24122, 24127}));
  EXPECT_EQ(SchoolItems[1], (std::vector<std::uint32_t>{24064, 24116}));
  EXPECT_TRUE(SchoolItems[17].empty());
  AddSchoolItem(19, 5);
  AddSchoolItem(20, 6);
  AddSchoolItem(0, 7);
  EXPECT_EQ(SchoolItems[19], (std::vector<std::uint32_t>{5}));
  InitSchoolItems();
  EXPECT_TRUE(SchoolItems[19].empty());
  EXPECT_EQ(SchoolItems[4].size(), 3u);
}
