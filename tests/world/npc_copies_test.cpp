// Copies of event NPCs placed and removed by kind and place, and the
// lookups by kind with an id, a place or a count.
#include <gtest/gtest.h>

#include "npc_fixture.h"

namespace npcs_test {
namespace npc_copies_test {

using NpcCopies = NpcWorld;

TEST_F(NpcCopies, LookupsByKindIdPlaceAndCount) {
  const MapNpcEntry list[] = {Entry(11, 10201, 2, 2), Entry(12, 10202, 3, 2), Entry(13, 10201, 4, 2)};
  npcs.LoadMapNpcs(list);
  const int32_t x = npcs.Items(2)->X, y = npcs.Items(2)->Y;
  struct Case {
    const char* what;
    int32_t got, slot;
  } cases[] = {
      {"id 13", npcs.FindNpcByKindAndId(10201, 13), 2},
      {"id of another kind", npcs.FindNpcByKindAndId(10201, 12), -1},
      {"any id", npcs.FindNpcByKindAndId(10201, 0xFFFF), 0},
      {"any id of a missing kind", npcs.FindNpcByKindAndId(10999, 0xFFFF), -1},
      {"second of the kind", npcs.FindNthNpcOfKind(10201, 2), 2},
      {"third of the kind", npcs.FindNthNpcOfKind(10201, 3), -1},
      {"at the place", npcs.FindNpcByKindAndPlace(10201, x, y), 2},
      {"another kind at the place", npcs.FindNpcByKindAndPlace(10202, x, y), -1},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.slot) << c.what;
}

TEST_F(NpcCopies, ACopyTakesTheFirstOnesLookAtItsPlaceAndIsRemovedByPlace) {
  MapNpcEntry model = Entry(11, 10201, 2, 2);
  model.ShowFrom = {1, 2, 3, 4, 5};
  const MapNpcEntry list[] = {model};
  npcs.LoadMapNpcs(list);
  npcs.Items(0)->Figure = 2222;

  // A kind without an NPC copies nothing.
  npcs.CopyOrRemoveNpc(10999, 500, 1, 600);
  EXPECT_EQ(npcs.Count, 1);
  EXPECT_EQ(npcs.CopyCount, 0);

  npcs.CopyOrRemoveNpc(10201, 500, 1, 600);
  ASSERT_EQ(npcs.Count, 2);
  EXPECT_EQ(npcs.CopyCount, 1);
  const Tqm_NPC& copy = *npcs.Items(1);
  EXPECT_EQ(copy.MapId, 11);
  EXPECT_EQ(copy.Name, "npc");
  EXPECT_EQ(copy.Figure, 2222);
  EXPECT_EQ(copy.ShowFrom, (std::array<uint8_t, 5>{1, 2, 3, 4, 5}));
  EXPECT_EQ(copy.X, 500);
  EXPECT_EQ(copy.Y, 600);
  EXPECT_EQ(copy.SecondX, 500);
  EXPECT_EQ(copy.HomeY, 600);
  EXPECT_EQ(copy.Visible, 1);

  // Removal by a place where none stands does nothing; at the copy's place
  // it goes.
  npcs.CopyOrRemoveNpc(10201, 501, 2, 600);
  EXPECT_EQ(npcs.Count, 2);
  npcs.CopyOrRemoveNpc(10201, 500, 2, 600);
  EXPECT_EQ(npcs.Count, 1);
  EXPECT_EQ(npcs.CopyCount, 0);
  EXPECT_EQ(npcs.FindNpcByKindAndPlace(10201, 500, 600), -1);
  // Other operations do nothing.
  npcs.CopyOrRemoveNpc(10201, 500, 3, 600);
  EXPECT_EQ(npcs.Count, 1);
  EXPECT_EQ(npcs.CopyCount, 0);
}

}  // namespace npc_copies_test
}  // namespace npcs_test
