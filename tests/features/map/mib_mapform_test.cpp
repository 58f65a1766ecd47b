// The world map: the view that follows the own map, the arrows, the marker
// points of the three lookups and the blinking markers.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "features/map/mib_mapform.h"
#include "features/map/pya_mapform.h"
#include "features/sea/drel_cartmanager.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/widget_fixture.h"
#include "scene/qm_scenectrl.h"
#include "support/global_guard.h"
#include "support/views/map_view.h"
#include "support/views/sea_view.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace mib_mapform_test {

using worldmap::LocatedPoint;
using worldmap::MarkPoint;
using worldmap::OwnPoint;

constexpr int32_t kStart = 7;  // a row no rule gives

TEST(WorldMapTables, ViewFollowsTheMap) {
  struct Case {
    uint8_t kind;
    uint16_t map;
    int32_t column, row;  // row kStart: left as it was
  };
  const Case cases[] = {
      {0, 1000, 1, kStart}, {0, 9000, 0, -1},  {0, 8000, 2, 1},       {0, 9353, 2, -2},
      {0, 30000, 5, kStart},  // no rule: nothing changes
      {1, 1504, 0, kStart},   // the number rule replaces the hundred's column 1
      {1, 8185, 1, 0},        // the number beats hundred 81's (2, 1)
      {1, 8150, 2, 1},        {1, 1550, 1, kStart}, {1, 16090, -1, kStart}, {1, 30000, 5, kStart},
  };
  for (const Case& c : cases) {
    int32_t column = 5, row = kStart;
    worldmap::ChooseView(c.kind, c.map, column, row);
    EXPECT_EQ(column, c.column == 5 ? 5 : c.column) << c.map;
    EXPECT_EQ(row, c.row) << c.map;
  }
}

TEST(WorldMapTables, SheetsAndOriginOfAView) {
  std::array<worldmap::Sheet, 3> s{};
  ASSERT_EQ(worldmap::ViewSheets(0, -1, s), 2);
  EXPECT_STREQ(s[0].Name, "Map025");
  EXPECT_STREQ(s[1].Name, "Map031");
  EXPECT_EQ(s[1].Y, 300);
  EXPECT_EQ(worldmap::ViewSheets(3, 1, s), 3);
  EXPECT_EQ(worldmap::ViewSheets(3, -1, s), 0);
  EXPECT_EQ(worldmap::ViewOrigin(0, -1), (TWorldPoint{0, -300}));
  EXPECT_EQ(worldmap::ViewOrigin(0, -2), (TWorldPoint{0, 0}));
  EXPECT_EQ(worldmap::ViewOrigin(2, -2), (TWorldPoint{800, -600}));
  EXPECT_EQ(worldmap::ViewOrigin(1, 1), (TWorldPoint{400, 0}));
  // Label 55 lies at the top edge of view (0, -1) only.
  const worldmap::Label& l = worldmap::Labels[54];
  EXPECT_EQ(l.X - worldmap::ViewOrigin(0, -1).X, 424);
  EXPECT_EQ(l.Y - worldmap::ViewOrigin(0, -1).Y, 0);
}

TEST(WorldMapTables, MarkerPointsOfTheThreeLookups) {
  using P = std::optional<TWorldPoint>;
  const P none;
  EXPECT_EQ(OwnPoint(0, 1000, 10000, 20000), (P{{708, 620}}));
  EXPECT_EQ(OwnPoint(0, 9001, 5000, 5000), (P{{345, 444}}));
  EXPECT_EQ(OwnPoint(0, 9353, 0, 0), (P{{1426, -521}}));
  EXPECT_EQ(OwnPoint(0, 9135, 0, 0), (P{{464, -286}}));
  EXPECT_EQ(OwnPoint(1, 1504, 0, 0), (P{{338, 122}}));
  EXPECT_EQ(OwnPoint(1, 1550, 0, 0), (P{{747, 138}}));
  EXPECT_EQ(OwnPoint(1, 30000, 0, 0), none);
  EXPECT_EQ(OwnPoint(1, 10101, 0, 0), (P{{-2000, -2000}}));
  EXPECT_EQ(OwnPoint(1, 21001, 0, 0), (P{{977, 76}}));
  // A sum of exactly 30000 scales to 938 (the scale lies just below 0.0313).
  EXPECT_EQ(OwnPoint(0, 6000, 30000, 0), (P{{932, -6}}));
  EXPECT_EQ(MarkPoint(21001, 0, 0), none);
  EXPECT_EQ(MarkPoint(9135, 0, 0), (P{{468, -286}}));
  EXPECT_EQ(MarkPoint(10101, 0, 0), none);
  EXPECT_EQ(MarkPoint(8000, 0, 0), (P{{1197, 594}}));
  EXPECT_EQ(MarkPoint(1640, 0, 0), (P{{215, 86}}));
  EXPECT_EQ(LocatedPoint(21001, 0, 0), (P{{977, 76}}));
  EXPECT_EQ(LocatedPoint(9135, 0, 0), (P{{464, -286}}));
  EXPECT_EQ(LocatedPoint(1000, 0, 0), (P{{395, -6}}));
  EXPECT_EQ(LocatedPoint(9000, 0, 0), (P{{-6, -6}}));
  EXPECT_EQ(LocatedPoint(14000, 0, 0), (P{{1378, 451}}));
  EXPECT_EQ(LocatedPoint(10101, 0, 0), (P{{-2000, -2000}}));
}

class MapFormTest : public widget_test::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    globals.Set(qm_SceneCtrl, &scene);
    globals.Set(ManManager, &men);
    men.OwnMan = &own;
    own.MapNo = 8000;
    own.X = 100;
    own.Y = 100;
    canvas.names = {{"inf005", 5}, {"inf006", 6}, {"fpoint", 7}};
  }
  int Markers(int32_t picture) {
    int n = 0;
    for (const widget_test::Call& c : canvas.Of("rect")) n += c.index == picture;
    return n;
  }

  Tqm_SceneCtrl scene;
  Tqm_ManManager men;
  Tqm_Man own;
};

TEST_F(MapFormTest, ArrowsMoveTheViewAndFreezeIt) {
  TMib_MapForm map;
  map.SetVisible(true);
  map.Draw(handler);
  EXPECT_EQ(map.ViewColumn, 2);
  EXPECT_EQ(map.ViewRow, 1);
  map.ScrollUp();
  map.ScrollUp();
  map.ScrollUp();
  map.ScrollUp();
  EXPECT_EQ(map.ViewRow, -2);
  map.ScrollLeft();  // nothing from (2, -2)
  map.ScrollRight();
  EXPECT_EQ(map.ViewColumn, 2);
  map.ScrollDown();
  map.ScrollDown();
  map.ScrollRight();
  EXPECT_EQ(map.ViewColumn, 3);
  EXPECT_EQ(map.ViewRow, 0);
  map.ScrollUp();  // column 3 stops at row 0
  EXPECT_EQ(map.ViewRow, 0);
  map.ScrollLeft();
  map.ScrollLeft();
  EXPECT_EQ(map.ViewColumn, 1);
  map.Draw(handler);  // the view stays where the arrows left it
  EXPECT_EQ(map.ViewColumn, 1);
  EXPECT_FALSE(map.UpButton->Enabled);
  EXPECT_FALSE(map.DownButton->Enabled);
  // Hidden: the next opening follows the own map again.
  map.SetVisible(false);
  map.Draw(handler);
  map.SetVisible(true);
  map.Draw(handler);
  EXPECT_EQ(map.ViewColumn, 2);
}

TEST_F(MapFormTest, MarkersBlinkAndTheServerMarksAreDrawn) {
  TMib_MapForm map;
  map.SetVisible(true);
  map.MarkCount = 2;
  map.Marks[0] = {1000, 0, 0};
  map.Marks[1] = {21001, 0, 0};  // no point for a mark there
  map.Draw(handler);
  EXPECT_EQ(Markers(5), 1);
  EXPECT_EQ(Markers(6), 1);
  canvas.calls.clear();
  map.Draw(handler);
  EXPECT_EQ(Markers(5), 0);
  EXPECT_EQ(Markers(6), 0);
  // Sheets and all 76 labels are drawn on every frame.
  EXPECT_EQ(static_cast<int>(canvas.Of("text").size()), worldmap::kLabelCount);
}

TEST_F(MapFormTest, LocatedMarkerShowsOnEvenMillisecondsForAMinute) {
  TMib_MapForm map;
  map.SetVisible(true);
  scene.LocatedMap = 1000;
  scene.LocatedTime = qm_NowTime;
  map.Draw(handler);  // qm_NowTime is even
  EXPECT_EQ(Markers(7), 1);
  map.Draw(handler);
  qm_NowTime += 1;
  map.Draw(handler);
  EXPECT_EQ(Markers(7), 1);
  qm_NowTime += TMib_MapForm::kLocatedShowTime;
  map.Draw(handler);
  map.Draw(handler);
  EXPECT_EQ(scene.LocatedTime, 0u);
}

TEST_F(MapFormTest, BattleDrawsNothing) {
  TMib_MapForm map;
  map.SetVisible(true);
  scene.SceneKind = 2;
  map.Draw(handler);
  EXPECT_TRUE(canvas.calls.empty());
}

TEST_F(MapFormTest, TheOwnMarkerFollowsTheCartTheRoleRides) {
  Tqm_Role role;
  globals.Set(qm_Role1, &role);
  TDrel_CartManager& carts = SeaView().PlaceCartManager(std::make_unique<TDrel_CartManager>());
  own.MapNo = 5000;
  own.X = 0;
  own.Y = 0;
  const int32_t slot = carts.MakeCart(301);
  ASSERT_EQ(slot, 0);
  carts.Items(slot)->X = 1000;
  carts.Items(slot)->Y = 2000;
  struct Case {
    uint16_t ridden;
    TWorldPoint point;  // trunc((x + 38448) * 0.0313) - 6, trunc(y * 0.0313) - 6
  };
  const Case cases[] = {{301, {1228, 56}}, {0, {1197, -6}}, {302, {1197, -6}}};  // 302: not held
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ridden);
    role.FCarriageId = c.ridden;
    TMib_MapForm map;
    map.SetVisible(true);
    canvas.calls.clear();
    map.Draw(handler);
    const TWorldPoint o = worldmap::ViewOrigin(map.ViewColumn, map.ViewRow);
    int drawn = 0;
    for (const widget_test::Call& call : canvas.Of("rect")) {
      if (call.index != 5) continue;
      ++drawn;
      EXPECT_EQ(call.x, c.point.X - o.X);
      EXPECT_EQ(call.y, c.point.Y - o.Y);
    }
    EXPECT_EQ(drawn, 1);
  }
}

TEST(WorldMapTables, SpecialMapOffsets) {
  const struct {
    uint16_t map;
    int32_t x, y;
    bool placed;
    TWorldPoint offset;
  } cases[] = {
      {1368, 10, 20, true, {205, 66}},   {1640, 0, 0, true, {215, 86}},    {15935, 5, 6, true, {210, 80}},
      {15950, 15, 6, true, {200, 80}},   {15951, 15, 6, false, {0, 0}},    {15934, 1, 1, false, {0, 0}},
      {16081, 0, 0, true, {-250, 110}},  {16100, 10, 20, true, {-260, 90}}, {16101, 10, 20, false, {0, 0}},
      {16080, 10, 20, false, {0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.map);
    TWorldPoint offset{99, 99};
    EXPECT_EQ(SpecialMapOffset(c.map, c.x, c.y, offset), c.placed);
    EXPECT_EQ(offset, c.offset);
  }
  // The three marker lookups place these maps by the same offsets: at the
  // picture's origin, wherever the position on the map.
  using P = std::optional<TWorldPoint>;
  EXPECT_EQ(OwnPoint(1, 1640, 77, 88), (P{{215, 86}}));
  EXPECT_EQ(MarkPoint(1368, 500, 600), (P{{215, 86}}));
  EXPECT_EQ(LocatedPoint(16090, INT32_MIN, INT32_MAX), (P{{-250, 110}}));
  // A position from outside at the end of the range wraps, never overflows.
  TWorldPoint offset;
  EXPECT_TRUE(SpecialMapOffset(16090, INT32_MIN, INT32_MAX, offset));
  EXPECT_EQ(offset, (TWorldPoint{INT32_MAX - 249, 110 - INT32_MAX}));
}

// The second map window is asked once per opening, on the six map groups of
// scene kind 1 only, and takes over only for a map it has.
TEST_F(MapFormTest, SpecialMapsAreHandedToTheSecondMapWindow) {
  const struct {
    const char* name;
    uint8_t kind;
    uint16_t map;
    bool accepted;
    bool made;
    uint8_t handOver;
  } cases[] = {
      {"group 13, not on the region map", 1, 1331, false, true, 1},
      {"group 13, on the region map", 1, 1310, true, true, 2},
      {"group 0", 1, 8, true, true, 2},
      {"group 82", 1, 8204, true, true, 2},
      {"group 82, not on the region map", 1, 8299, false, true, 1},
      {"group 14", 1, 1400, false, false, 1},
      {"scene kind 0", 0, 1310, false, false, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MapView().FreeRegionMap();
    scene.SceneKind = c.kind;
    own.MapNo = c.map;
    TMib_MapForm map;
    map.SetVisible(true);
    map.CheckSpecialMap();
    ASSERT_EQ(MapView().RegionMap() != nullptr, c.made);
    if (MapView().RegionMap()) {
      map.HandOver = 0;
      map.Draw(handler);
      EXPECT_EQ(MapView().RegionMap()->Visible, c.accepted);
    } else {
      map.HandOver = 0;
      map.Draw(handler);
    }
    EXPECT_EQ(map.HandOver, c.handOver);
    // Checked once: the next frame asks nothing (a window made now is not made again).
    TPya_MapForm* before = MapView().RegionMap();
    map.Draw(handler);
    EXPECT_EQ(MapView().RegionMap(), before);
    EXPECT_EQ(map.HandOver, c.handOver);
    // Hidden, the next opening asks again.
    map.SetVisible(false);
    map.Draw(handler);
    EXPECT_EQ(map.HandOver, 0);
  }
  MapView().FreeRegionMap();
}

TEST(CartManagerSlots, SlotsFillGapsAndRefuseWhenFull) {
  TDrel_CartManager m;
  EXPECT_EQ(m.MakeCart(101), 0);
  EXPECT_EQ(m.MakeCart(102), 1);
  EXPECT_EQ(m.MakeCart(101), 0);  // held already
  EXPECT_EQ(m.Items(1)->Line, 1);
  EXPECT_EQ(m.Items(1)->Number, 2);
  m.RemoveCart(101);
  EXPECT_EQ(m.Items(0), nullptr);
  EXPECT_EQ(m.FindCart(101), -1);
  EXPECT_EQ(m.MakeCart(501), 0);  // the gap first
  EXPECT_EQ(m.Items(2), nullptr);
  for (int32_t id = 1; m.HighWater < TDrel_CartManager::kSlotCount; ++id) ASSERT_GE(m.MakeCart(600 + id), 0);
  EXPECT_EQ(m.FreeSlot(), -1);
  EXPECT_EQ(m.MakeCart(999), -1);  // every slot taken: nothing is written past them
  EXPECT_EQ(m.FindCart(102), 1);
  m.ClearAll();
  EXPECT_EQ(m.HighWater, 0);
  EXPECT_EQ(m.Count, 0);
}

}  // namespace mib_mapform_test
