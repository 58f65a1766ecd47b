// The players table's lists that mark characters in the drawing: which
// list holds an id, the place in the four-id list, and the empty entries.
#include <gtest/gtest.h>

#include "support/global_guard.h"
#include "world/qm_man.h"
#include "world/qm_playermanager.h"

namespace player_lists_test {

TEST(PlayerLists, MembershipAndPlacesOfEachList) {
  Tqm_PlayerManager players;
  test_support::ScopedGlobal guard(qm_PlayerManager, &players);
  players.TitleHolders1 = {11, 0, 13};
  players.TitleHolders2 = {21, 22, 0};
  players.TitleHolders3 = {31, 0, 33, 34};
  players.ListA = {41, 42, 43, 44, 45};
  struct Case {
    uint32_t id;
    bool a, b, array;
    int32_t c;
  } cases[] = {
      {11, true, false, false, 0}, {13, true, false, false, 0}, {22, false, true, false, 0},
      {31, false, false, false, 1}, {33, false, false, false, 3}, {34, false, false, false, 4},
      {45, false, false, true, 0}, {99, false, false, false, 0},
      // The empty entries of the fixed lists never match.
      {0, false, false, false, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsInPlayerListA(c.id), c.a) << c.id;
    EXPECT_EQ(IsInPlayerListB(c.id), c.b) << c.id;
    EXPECT_EQ(IndexInPlayerListC(c.id), c.c) << c.id;
    EXPECT_EQ(IsInPlayerIdArray(c.id), c.array) << c.id;
    Tqm_Man man;
    man.Id = static_cast<int32_t>(c.id);
    EXPECT_EQ(IsManInPlayerListB(man), c.b) << c.id;
  }
}

TEST(PlayerLists, NothingIsListedWithoutAPlayersTable) {
  test_support::ScopedGlobal guard(qm_PlayerManager, static_cast<Tqm_PlayerManager*>(nullptr));
  EXPECT_FALSE(IsInPlayerListA(11));
  EXPECT_FALSE(IsInPlayerListB(11));
  EXPECT_EQ(IndexInPlayerListC(11), 0);
  EXPECT_FALSE(IsInPlayerIdArray(11));
}

}  // namespace player_lists_test
