// The role's medicine chest: additions gather on one entry per item, a
// count stops at 65,535, a full chest takes nothing more, and taking off
// frees an entry at zero or below, whose place the next new item takes.
#include <gtest/gtest.h>

#include "world/qm_role.h"

namespace role_medicine_chest_test {

TEST(RoleMedicineChest, CountsGatherPerItemAndClearAtZero) {
  Tqm_Role role;
  EXPECT_TRUE(role.ChestIsEmpty());
  role.ChestAdd(500, 3);
  role.ChestAdd(600, 1);
  role.ChestAdd(500, 65532);
  EXPECT_EQ(role.FChest[0].Count, 65535);
  role.ChestAdd(500, 1);
  EXPECT_EQ(role.FChest[0].Count, 65535);
  EXPECT_EQ(role.ChestTake(600, 5), 1);  // more than held: the entry goes
  EXPECT_EQ(role.FChest[1].ItemId, 0);
  EXPECT_EQ(role.ChestTake(500, 35), 0);
  EXPECT_EQ(role.ChestCount(500), 65500);
  role.ChestAdd(700, 2);  // the freed place first
  EXPECT_EQ(role.FChest[1].ItemId, 700);
  EXPECT_EQ(role.ChestTake(800, 1), -1);  // not held: nothing
  EXPECT_EQ(role.ChestCount(800), -1);
  for (uint16_t id = 1; id <= 70; ++id) role.ChestAdd(static_cast<uint16_t>(1000 + id), 1);
  int32_t held = 0;
  for (const auto& e : role.FChest) held += e.ItemId != 0 ? 1 : 0;
  EXPECT_EQ(held, 65);
  role.ChestClear();
  EXPECT_TRUE(role.ChestIsEmpty());
}

}  // namespace role_medicine_chest_test
