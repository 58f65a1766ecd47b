/*
 * Checks the table that holds the characters on a map, and how the map view centres on a point. A
 * character keeps its slot until it is removed, which leaves a hole for a later id, and lookup by
 * id has to stay right through removals, clearing and ids rewritten in place. Clearing also
 * forgets the own character, though its speed carries over to the next one. Tests that walk
 * characters set the global frame clock by hand and restore it through a guard.
 */
#include <gtest/gtest.h>

#include <functional>

#include "base/qm_frameclock.h"
#include "support/global_guard.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"
#include "world/qm_role.h"

namespace {

// Ids 1 to 5 take slots 0 to 4. Removing 4 and 3 leaves slot 4 in use, so the mark stays at 5;
// removing 5 then lets it fall past all the empty slots down to 1, and the next id goes into slot
// 1. An unknown id is ignored on removal.
TEST(ManManagerSlots, HighWaterFallsOnlyFromTheTop) {
  Tqm_ManManager mm;
  for (uint32_t id = 1; id <= 5; ++id) EXPECT_EQ(mm.AddMan(id), static_cast<int32_t>(id - 1));
  mm.RemoveMan(2);
  EXPECT_EQ(mm.GetHighWater(), 5);
  EXPECT_EQ(mm.Items(1), nullptr);
  mm.RemoveMan(4);
  mm.RemoveMan(3);
  EXPECT_EQ(mm.GetHighWater(), 5);
  mm.RemoveMan(5);
  EXPECT_EQ(mm.GetHighWater(), 1);
  EXPECT_EQ(mm.GetCount(), 1);
  EXPECT_EQ(mm.AddMan(9), 1);
  EXPECT_EQ(mm.GetHighWater(), 2);
  EXPECT_EQ(mm.Items(2), nullptr);
  EXPECT_EQ(mm.Items(-1), nullptr);
  mm.RemoveMan(777);
  EXPECT_EQ(mm.GetCount(), 2);
}

// A free slot below a character with the id must not take the id a second time.
TEST(ManManagerSlots, AddOfAPresentIdReturnsItsSlotEvenBehindAHole) {
  Tqm_ManManager mm;
  mm.AddMan(10);
  mm.AddMan(20);
  mm.AddMan(30);
  mm.RemoveMan(10);
  EXPECT_EQ(mm.AddMan(30), 2);
  EXPECT_EQ(mm.GetCount(), 2);
  EXPECT_EQ(mm.IndexOfId(30), 2);
  EXPECT_EQ(mm.AddMan(40), 0);
}

// The first used slot whose character has the id, looked for slot by slot.
int32_t SlotByScan(const Tqm_ManManager& mm, uint32_t id) {
  // The mark bounds the scan but holes below it return null, so each slot is tested before its Id
  // is read. Not found is -1, the same answer IndexOfId gives.
  for (int32_t i = 0; i < mm.GetHighWater(); ++i)
    if (mm.Items(i) && static_cast<uint32_t>(mm.Items(i)->Id) == id) return i;
  return -1;
}

// Whatever came and went, an id is found in the slot that a look at every
// slot finds, and an id nobody has in none.
TEST(ManManagerSlots, IdsAreFoundInTheSlotsAScanFinds) {
  struct Case {
    const char* name;
    std::function<void(Tqm_ManManager&)> steps;
  };
  const Case cases[] = {
      {"a full table of ids far apart",
       [](Tqm_ManManager& mm) {
         for (int32_t i = 0; i < Tqm_ManManager::kCapacity; ++i) mm.AddMan(static_cast<uint32_t>(100000 + i * 7));
       }},
      {"ids that differ only in their high bits",
       [](Tqm_ManManager& mm) {
         // The low 20 bits are 5 in all of these, so a lookup that used only low bits would see
         // 600 equal keys.
         for (uint32_t i = 0; i < 600; ++i) mm.AddMan((i << 20) | 5);
       }},
      {"holes filled by new ids, removed ones coming back",
       [](Tqm_ManManager& mm) {
         for (uint32_t id = 1; id <= 900; ++id) mm.AddMan(id);
         // This opens 300 holes, and the 200 ids from 5000 plus the 100 returning ones match them
         // in number. The last loop also removes ids that are already gone, such as 304, which
         // must do no harm.
         for (uint32_t id = 1; id <= 900; id += 3) mm.RemoveMan(id);
         for (uint32_t id = 5000; id < 5200; ++id) mm.AddMan(id);
         for (uint32_t id = 1; id <= 300; id += 3) mm.AddMan(id);
         for (uint32_t id = 2; id <= 900; id += 2) mm.RemoveMan(id);
       }},
      {"a map change, then another crowd",
       [](Tqm_ManManager& mm) {
         for (uint32_t id = 1; id <= 500; ++id) mm.AddMan(id);
         mm.Clear();
         // Ids 400 to 500 were present before the clearing and now sit in other slots; an entry
         // left over from the first crowd would point to the wrong place.
         for (uint32_t id = 400; id <= 700; ++id) mm.AddMan(id);
       }},
      {"a character whose id changed after it came in",
       [](Tqm_ManManager& mm) {
         for (uint32_t id = 1; id <= 50; ++id) mm.AddMan(id);
         // The id is changed through the character, not the manager, yet lookup must follow: 20 is
         // then free to be added as a newcomer, and removing 9999 must hit the renamed character.
         mm.Items(mm.IndexOfId(20))->Id = 9999;
         mm.AddMan(20);
         mm.RemoveMan(9999);
       }},
      {"an id changed twice, and a copy of an id given another",
       [](Tqm_ManManager& mm) {
         for (uint32_t id = 1; id <= 50; ++id) mm.AddMan(id);
         Tqm_Man* m = mm.Items(mm.IndexOfId(30));
         m->Id = 400;
         m->Id = 700;
         // A copied id belongs to no character, so giving it 5100 must neither make 5100 findable
         // nor disturb 700.
         Tqm_ManId copy = m->Id;
         copy = 5100;
         mm.AddMan(400);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tqm_ManManager mm;
    c.steps(mm);
    int32_t found = 0;
    // The list mixes present and absent ids. For example, 119593 is 100000 + 2799 * 7 from the
    // first case, and the last value is entry 7 of the second.
    for (uint32_t id : {0u, 1u, 2u, 3u, 20u, 400u, 700u, 701u, 5100u, 9999u, 100007u, 119593u, (7u << 20) | 5})
      EXPECT_EQ(mm.IndexOfId(id), SlotByScan(mm, id)) << id;
    for (int32_t i = 0; i < mm.GetHighWater(); ++i)
      if (const Tqm_Man* m = mm.Items(i)) {
        found += mm.IndexOfId(static_cast<uint32_t>(m->Id)) == i;
      }
    // Equality means each character's id leads back to its own slot, so none is lost and no two
    // share an id.
    EXPECT_EQ(found, mm.GetCount());
  }
}

TEST(ManManagerSlots, AFullTableAddsNothing) {
  Tqm_ManManager mm;
  for (int32_t i = 0; i < Tqm_ManManager::kCapacity; ++i) ASSERT_EQ(mm.AddMan(static_cast<uint32_t>(i + 1)), i);
  EXPECT_EQ(mm.AddMan(999999), -1);
  EXPECT_EQ(mm.GetCount(), Tqm_ManManager::kCapacity);
  // A full table still answers for an id it holds; only a new one gets -1.
  EXPECT_EQ(mm.AddMan(2800), 2799);
  EXPECT_EQ(mm.Items(Tqm_ManManager::kCapacity), nullptr);
  mm.RemoveMan(1);
  EXPECT_EQ(mm.AddMan(999999), 0);
}

// In test mode the listed test characters are made to walk at 1000; other
// ids, and every id outside test mode, keep the default speed.
TEST(ManManagerSlots, TheTestCharactersWalkFastInTestMode) {
  const struct {
    uint8_t testMode;
    uint32_t id;
    int32_t speed;
  } cases[] = {{1, 341, 1000}, {1, 1069, 1000}, {1, 1066, 1000}, {1, 343, 260}, {0, 341, 260}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int{c.testMode} << " " << c.id);
    // The flag has to be set before AddMan, since the speed is read straight after adding.
    test_support::ScopedGlobal mode(TestIdFlag, c.testMode);
    Tqm_ManManager mm;
    EXPECT_EQ(mm.Items(mm.AddMan(c.id))->Speed, c.speed);
    EXPECT_EQ(mm.CreateOwnMan(c.id + 10000, 0, 0)->Speed, 260);
  }
}

TEST(ManManagerSlots, ClearKeepsTheOwnSpeedForTheNewOwnMan) {
  test_support::ScopedGlobal clock(qm_NowTime, 1000u);
  Tqm_ManManager mm;
  Tqm_Man* own = mm.CreateOwnMan(7, 300, 400);
  ASSERT_NE(own, nullptr);
  own->SetSpeed(60);
  mm.AddMan(8);
  mm.Clear();
  EXPECT_EQ(mm.OwnMan, nullptr);
  EXPECT_EQ(mm.GetCount(), 0);
  EXPECT_EQ(mm.GetHighWater(), 0);
  // The old pointer must not be used after Clear, so it is replaced here. Level 60 gave 260 + 14 *
  // 40 = 820, and the new character starts with that instead of 260.
  own = mm.CreateOwnMan(7, 10, 20);
  EXPECT_EQ(mm.IndexOfId(7), 0);
  EXPECT_EQ(own->Speed, 820);
  EXPECT_EQ(own->X, 10);
  EXPECT_EQ(mm.WalkState, -1);
}

TEST(ManManagerTick, StepsEveryCharacterAndReportsTheOwnWalk) {
  test_support::ScopedGlobal clock(qm_NowTime, 1000u);
  Tqm_ManManager mm;
  Tqm_Man* own = mm.CreateOwnMan(1, 100, 100);
  Tqm_Man* other = mm.Items(mm.AddMan(2));
  other->PlaceAt(0, 0, 4);
  EXPECT_EQ(mm.OwnWalkDirection(), -1);
  own->WalkTo(100, 360);
  other->WalkTo(260, 0);
  // Direction 4 is down, the way from y 100 to 360; -1 above meant no walk.
  EXPECT_EQ(mm.OwnWalkDirection(), 4);
  qm_NowTime += 1000;
  mm.Tick();
  // At speed 260 a second covers 130 pixels, half the speed figure, for both characters.
  EXPECT_EQ(own->Y, 230);
  EXPECT_EQ(other->X, 130);
  mm.RemoveMan(1);
  EXPECT_EQ(mm.OwnMan, nullptr);
}

}  // namespace

namespace {

// The view is 800 by 600, so the origin is the point less 400 and 300, held between 0 and map size
// less view size: 1990 would give 1590 but stops at 2000 - 800 = 1200. A smaller map is centred
// instead, giving a negative origin: (600 - 800) / 2 = -100.
TEST(MapViewCenter, ClampsToTheMapAndCentresSmallMaps) {
  struct Case {
    int32_t w, h, x, y, ox, oy;
  };
  const Case cases[] = {
      {2000, 1500, 100, 100, 0, 0},      {2000, 1500, 1990, 1490, 1200, 900},
      {2000, 1500, 1000, 700, 600, 400}, {600, 400, 300, 200, -100, -100},
      {800, 600, 10, 10, 0, 0},
  };
  for (const Case& c : cases) {
    Tqm_MapCtrl view;
    view.SetMapSize(c.w, c.h);
    view.CenterOn(c.x, c.y);
    EXPECT_EQ(view.OriginX, c.ox) << c.w << " " << c.x;
    EXPECT_EQ(view.OriginY, c.oy) << c.h << " " << c.y;
  }
}

}  // namespace
