// The field, calendar and facing routines of the list and service windows.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "gamedata/drel_menu.h"

namespace drel_menu_test {

std::string B(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

TEST(DrelMenuFields, PackAndUnpackLowByteFirst) {
  EXPECT_EQ(Drel_Menu::PackWord(0x1234), B({0x34, 0x12}));
  EXPECT_EQ(Drel_Menu::PackWord(static_cast<uint16_t>(0x12345)), B({0x45, 0x23}));  // higher bits dropped
  EXPECT_EQ(Drel_Menu::PackLong(0x01020304u), B({4, 3, 2, 1}));
  EXPECT_EQ(Drel_Menu::UnpackWord(B({0x34, 0x12, 0x99})), 0x1234);
  EXPECT_EQ(Drel_Menu::UnpackLong(B({0x01, 0x00, 0x00, 0x80})), -2147483647);
  EXPECT_EQ(Drel_Menu::UnpackLong(B({0xFF, 0xFF, 0xFF, 0xFF})), -1);
  EXPECT_EQ(Drel_Menu::UnpackLongAt(B({0xAA, 1, 2, 3, 4}), 2), 67305985);
}

TEST(DrelMenuFields, ShortTextsAreRangeErrors) {
  EXPECT_THROW(Drel_Menu::UnpackWord(B({0x34})), std::out_of_range);
  EXPECT_THROW(Drel_Menu::UnpackLong(B({1, 2, 3})), std::out_of_range);
  EXPECT_THROW(Drel_Menu::UnpackLongAt(B({0xAA, 1, 2, 3, 4}), 3), std::out_of_range);
  EXPECT_THROW(Drel_Menu::UnpackLongAt(B({1, 2, 3, 4}), 0), std::out_of_range);
}

TEST(DrelMenuFields, GameDateText) {
  struct Case {
    uint32_t quarters;
    const char* text;
  };
  const Case cases[] = {
      {0, "玄穹1年1月1日子时0刻"},
      {95, "玄穹1年1月1日亥时7刻"},
      {37547, "玄穹2年2月2日丑时3刻"},
      {Drel_Menu::kLastGameTime, "玄穹256年12月30日亥时7刻"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.quarters);
    EXPECT_EQ(Drel_Menu::GameDateText(c.quarters), c.text);
  }
  EXPECT_THROW(Drel_Menu::GameDateText(Drel_Menu::kLastGameTime + 1), std::out_of_range);
}

TEST(DrelMenuFields, GameCalendarParts) {
  constexpr uint32_t kLast = 34560 + 2880 * 11 + 96 * 29 + 95;
  struct Case {
    uint32_t quarters;
    uint8_t part;
    const char* text;
  };
  const Case cases[] = {
      {0, 0, " 1月 1日子时0刻"},
      {kLast, 0, "12月30日亥时7刻"},
      {kLast, 9, "12月30日亥时7刻"},
      {96 * 9 + 2880 * 6, 1, " 7月10日"},
      {2880 * 12 * 3, 2, "3"},
      {2880 * 11, 3, "12"},
      {96 * 6, 4, " 7"},
      {8 * 11 + 3, 5, "11"},
      {8 * 11 + 3, 6, " 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.quarters << " part " << int(c.part));
    EXPECT_EQ(GameCalendar::GameDateText(c.quarters, c.part), c.text);
  }
  const GameCalendar::GameDate d = GameCalendar::SplitGameDate(kLast);
  EXPECT_EQ(d.Year, 1u);
  EXPECT_EQ(d.Month, 12);
  EXPECT_EQ(d.Day, 30);
  EXPECT_EQ(GameCalendar::PadGameNumber(7), " 7");
  EXPECT_EQ(GameCalendar::PadGameNumber(12), "12");
}

TEST(DrelMenuFields, FacingTowardsAPoint) {
  struct Case {
    int32_t x2, y2, facing;
  };
  const Case cases[] = {
      {0, -10, 0},   // up
      {-10, -10, 1}, // up-left
      {-10, 0, 2},   // left
      {-10, 10, 3},  // down-left
      {0, 10, 4},    // down
      {10, 10, 5},   // down-right
      {10, 0, 6},    // right
      {10, -10, 7},  // up-right
      {0, 0, 4},     // the point itself
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x2) + "," + std::to_string(c.y2));
    EXPECT_EQ(Drel_Menu::FacingTo(0, 0, c.x2, c.y2), c.facing);
  }
  // Just beside the 22.5-degree line: below it right, above it up-right.
  EXPECT_EQ(Drel_Menu::FacingTo(0, 0, 1000, -413), 6);
  EXPECT_EQ(Drel_Menu::FacingTo(0, 0, 1000, -415), 7);
}

TEST(DrelMenuFields, ItemKindGroups) {
  EXPECT_TRUE(Drel_Menu::IsKindBelow10(9));
  EXPECT_FALSE(Drel_Menu::IsKindBelow10(10));
  EXPECT_TRUE(Drel_Menu::IsKind10To17(17));
  EXPECT_FALSE(Drel_Menu::IsKind18To39(34));
  EXPECT_TRUE(Drel_Menu::IsKind18To39(39));
  EXPECT_TRUE(Drel_Menu::IsKind34(34));
}

}  // namespace drel_menu_test
