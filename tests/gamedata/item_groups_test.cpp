/*
 * Looks up item ids around the edges of three groupings; an id outside them gives -1 in group A
 * but 0 in groups B and C.
 */
#include "gamedata/item_groups.h"

#include <gtest/gtest.h>

using namespace gamedata;

TEST(ItemGroups, GroupA) {
  const std::pair<std::uint16_t, int> cases[] = {
      {11178, 1}, {26099, 1}, {24086, 1}, {11186, 2}, {18126, 2}, {11180, 3}, {18124, 3}, {61811, 4},
      {61855, 4}, {44119, 5}, {44121, 5}, {22097, 6}, {27176, 6}, {11179, -1}, {11185, -1}, {26100, -1},
      {61833, -1}, {0, -1}, {65535, -1}};
  for (auto [id, group] : cases) EXPECT_EQ(ItemIdGroupA(id), group) << id;
}

TEST(ItemGroups, GroupB) {
  struct Case {
    std::uint16_t id;
    int group, cls;
  };
  const Case cases[] = {{34489, 0, 0}, {34908, 1, 1}, {34949, 7, 3}, {34950, 0, 0}, {34481, 1, 1},
                        {34568, 2, 1}, {34925, 3, 1}, {34661, 4, 2}, {34937, 5, 2}, {34828, 6, 2},
                        {34361, 8, 3}, {34463, 8, 3}, {34364, 0, 0}};
  for (const Case& c : cases) {
    // Starting from -1 shows that the call writes the class even when the id has no group, as for
    // 34950.
    int cls = -1;
    EXPECT_EQ(ItemIdGroupB(c.id, cls), c.group) << c.id;
    EXPECT_EQ(cls, c.cls) << c.id;
  }
}

TEST(ItemGroups, GroupCAndZeroQuery) {
  EXPECT_EQ(ItemIdGroupC(25086), 1);
  EXPECT_EQ(ItemIdGroupC(26103), 2);
  EXPECT_EQ(ItemIdGroupC(22097), 3);
  EXPECT_EQ(ItemIdGroupC(27176), 4);
  EXPECT_EQ(ItemIdGroupC(27177), 0);
  // The 9 must be overwritten, so the 0 checked below comes from the query and not from the
  // initial value.
  int v = 9;
  EXPECT_EQ(ItemZeroQuery(61811, v), 0);
  EXPECT_EQ(v, 0);
  EXPECT_EQ(ItemZeroQueryDefault(), 0);
}
