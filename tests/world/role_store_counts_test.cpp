// The role's count table: additions gather on one entry per item, a count
// may not pass 65,535, a full table takes nothing more, and taking off
// clears an entry at zero.
#include <gtest/gtest.h>

#include <stdexcept>

#include "world/qm_role.h"

namespace role_store_counts_test {

TEST(RoleStoreCounts, CountsGatherPerItemAndClearAtZero) {
  Tqm_Role role;
  role.AddStoreCount(500, 3);
  role.AddStoreCount(600, 1);
  role.AddStoreCount(500, 65532);
  EXPECT_EQ(role.StoreCounts[0].Count, 65535);
  EXPECT_THROW(role.AddStoreCount(500, 1), std::overflow_error);
  EXPECT_EQ(role.StoreCounts[0].Count, 65535);
  role.SubStoreCount(600, 5);  // more than held: the entry goes
  EXPECT_EQ(role.StoreCounts[1].ItemId, 0);
  role.SubStoreCount(500, 35);
  EXPECT_EQ(role.StoreCounts[0].Count, 65500);
  role.AddStoreCount(700, 2);  // the freed place first
  EXPECT_EQ(role.StoreCounts[1].ItemId, 700);
  role.SubStoreCount(800, 1);  // not held: nothing
  for (uint16_t id = 1; id <= 70; ++id) role.AddStoreCount(static_cast<uint16_t>(1000 + id), 1);
  int32_t held = 0;
  for (const auto& e : role.StoreCounts) held += e.ItemId != 0 ? 1 : 0;
  EXPECT_EQ(held, 65);
}

}  // namespace role_store_counts_test
