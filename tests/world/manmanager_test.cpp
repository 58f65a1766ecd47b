#include <gtest/gtest.h>

#include "base/qm_frameclock.h"
#include "support/global_guard.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"

namespace {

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

TEST(ManManagerSlots, AFullTableAddsNothing) {
  Tqm_ManManager mm;
  for (int32_t i = 0; i < Tqm_ManManager::kCapacity; ++i) ASSERT_EQ(mm.AddMan(static_cast<uint32_t>(i + 1)), i);
  EXPECT_EQ(mm.AddMan(999999), -1);
  EXPECT_EQ(mm.GetCount(), Tqm_ManManager::kCapacity);
  EXPECT_EQ(mm.AddMan(2800), 2799);
  EXPECT_EQ(mm.Items(Tqm_ManManager::kCapacity), nullptr);
  mm.RemoveMan(1);
  EXPECT_EQ(mm.AddMan(999999), 0);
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
  EXPECT_EQ(mm.OwnWalkDirection(), 4);
  qm_NowTime += 1000;
  mm.Tick();
  EXPECT_EQ(own->Y, 230);
  EXPECT_EQ(other->X, 130);
  mm.RemoveMan(1);
  EXPECT_EQ(mm.OwnMan, nullptr);
}

}  // namespace

namespace {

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
