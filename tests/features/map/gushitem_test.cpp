// Items gushing out of a spot: the burst's records, the arcs to their
// targets, landing as ground items, the slot limit and the manager's end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "base/qm_bytes.h"
#include "base/qm_frameclock.h"
#include "battle/qo_fight.h"
#include "datawriter/datawriter.h"
#include "features/map/map_module.h"
#include "features/map/pya_gushitem.h"
#include "gamedata/item_table.h"
#include "graphics/dxsuritemdb.h"
#include "graphics/memsur.h"
#include "graphics/mrgfile.h"
#include "graphics/widgets/qm_grbasic.h"
#include "platform/paths.h"
#include "support/global_guard.h"
#include "support/scratch_folder.h"
#include "support/views/map_view.h"
#include "world/mapview_hooks.h"
#include "world/qm_gditemmanager.h"
#include "world/qm_mapctrl.h"
#include "world/qm_npcmanager.h"

namespace gushitem_test {
namespace {

// A burst: kind, start, then records (item id, count, kind, target x, y).
struct GushRecord {
  uint16_t id, count;
  uint8_t kind;
  uint16_t x, y;
};
// Packs a five-byte head (kind, x, y) followed by nine bytes for each record: id, count, kind,
// target x and target y. The tests of short payloads depend on these sizes.
std::string Burst(uint8_t kind, uint16_t x, uint16_t y, std::initializer_list<GushRecord> records) {
  std::string p(1, static_cast<char>(kind));
  p += PackWord(x) + PackWord(y);
  for (const GushRecord& r : records)
    p += PackWord(r.id) + PackWord(r.count) + std::string(1, static_cast<char>(r.kind)) + PackWord(r.x) + PackWord(r.y);
  return p;
}

// The fixture swaps in an empty ground manager and a frozen clock, so time moves only when a test
// advances qm_NowTime. It starts with a fresh gush manager in the map view. That manager can
// vanish after a step, so tests look it up again through MapView() instead of holding a reference
// to it.
class GushItemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    globals.Keep(qm_NowTime);
    globals.Set(GdItemManager, &ground);
    // No battle and no NPC manager by default; tests that need one put it in themselves.
    globals.Set(QoFight, nullptr);
    globals.Set(NPCManager, nullptr);
    qm_NowTime = 100000;
    MapView().PlaceGushItems(std::make_unique<TPya_GushItemMrg>());
  }
  void TearDown() override { globals.Restore(); }
  // Steps frames of 50 ms until the manager is gone (at most n frames).
  void RunFlights(int n = 400) {
    // The condition asks for the manager again on each pass, because the Step before may have
    // ended it. The default 400 frames cover 20 seconds of game time.
    for (int i = 0; i < n && MapView().GushItems(); ++i) {
      qm_NowTime += 50;
      MapView().GushItems()->Step();
    }
  }

  Tqm_GdItemManager ground;
  test_support::SavedGlobals globals;
};

TEST_F(GushItemTest, ANearTargetLandsAtTheNextStepAlsoInAReusedSlot) {
  MapView().GushItems()->LoadFromText(Burst(0, 500, 500, {{1001, 1, 0, 503, 500}}));
  ASSERT_EQ(MapView().GushItems()->Count, 1);
  // The target is 3 away from the start, so the item counts as landed while still loading. It
  // reaches the ground list only at the next Step.
  EXPECT_TRUE(MapView().GushItems()->Items[0]->Landed);
  qm_NowTime += 50;
  MapView().GushItems()->Step();
  ASSERT_EQ(ground.GetCount(), 1);
  EXPECT_EQ(ground.Items(0)->ItemId, 1001);
  // A second burst reuses the dead slot before the manager ends.
  MapView().GushItems()->LoadFromText(Burst(0, 500, 500, {{1002, 1, 0, 500, 497}}));
  // Count stays 1 because the second item takes over slot 0 instead of being appended.
  EXPECT_EQ(MapView().GushItems()->Count, 1);
  qm_NowTime += 50;
  MapView().GushItems()->Step();
  EXPECT_EQ(ground.GetCount(), 2);
  RunFlights(3);
  EXPECT_EQ(MapView().GushItems(), nullptr);
}

TEST_F(GushItemTest, FlightsArcToTheirTargetsAndLandExactlyThere) {
  struct Case {
    uint16_t tx, ty;
    int xSign, ySign;  // the direction X and Y move in
  } cases[] = {
      {200, 500, -1, 0},  // to the left
      {800, 300, 1, -1},
      {500, 800, 0, 1},   // straight below: the steep-line rule
      {500, 200, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tx * 1000 + c.ty);
    // RunFlights at the end of the previous case ended the manager, so each later case needs a new
    // one.
    if (!MapView().GushItems()) MapView().PlaceGushItems(std::make_unique<TPya_GushItemMrg>());
    MapView().GushItems()->LoadFromText(Burst(0, 500, 500, {{1001, 1, 0, c.tx, c.ty}}));
    // The reference stays valid through the flight loop because that loop steps the item directly,
    // never the manager, which could free it.
    TPya_GushItem& item = *MapView().GushItems()->Items[0];
    if (c.xSign == 0) {
      EXPECT_EQ(item.LineAngle, std::numbers::pi_v<long double> / 2);
      // Y grows downwards on the screen, so a target below gives three quarters of a turn and one
      // above a quarter.
      EXPECT_EQ(item.AngleY, c.ySign > 0 ? 3 * std::numbers::pi_v<long double> / 2 : std::numbers::pi_v<long double> / 2);
    }
    int32_t lastX = item.X, lastY = item.Y;
    bool rose = false;
    for (int i = 0; i < 400 && !item.Landed; ++i) {
      qm_NowTime += 50;
      item.Step(qm_NowTime);
      // Multiplying by the sign makes a step in the wrong direction negative. For a step from 500
      // to 490 with sign -1 the product is 10, which passes. A sign of 0 always gives 0, hence the
      // separate check that X stays at 500 on vertical flights.
      EXPECT_GE((item.X - lastX) * c.xSign, 0);
      if (c.xSign == 0) {
        EXPECT_EQ(item.X, 500);
      }
      EXPECT_GE((item.Y - lastY) * c.ySign, 0);
      // Z is negative while the item is above the ground.
      rose = rose || item.Z < 0;
      lastX = item.X, lastY = item.Y;
    }
    ASSERT_TRUE(item.Landed);
    EXPECT_TRUE(rose);  // the arc rises above the ground on its way
    EXPECT_EQ(item.X, c.tx);
    EXPECT_EQ(item.Y, c.ty);
    RunFlights();
    EXPECT_EQ(MapView().GushItems(), nullptr);
  }
  // The ground manager outlives the four gush managers, so it holds one item from each case.
  EXPECT_EQ(ground.GetCount(), 4);
}

TEST_F(GushItemTest, TwoLargeBurstsFillTheSlotsAndTheRestIsDropped) {
  // A burst without records is just the head; the loop then appends the same 1500 records to both
  // payloads.
  std::string second = Burst(0, 100, 100, {});
  std::string first = second;
  for (int i = 0; i < 1500; ++i) {
    const std::string r = PackWord(1001) + PackWord(1) + std::string(1, '\0') + PackWord(900) + PackWord(900);
    first += r;
    second += r;
  }
  MapView().GushItems()->LoadFromText(first);
  EXPECT_EQ(MapView().GushItems()->Count, 1500);
  MapView().GushItems()->LoadFromText(second);
  // Only 499 of the second 1500 records find a slot: 1500 + 499 = 1999. The slot at index 1999
  // exists but is never filled.
  EXPECT_EQ(MapView().GushItems()->Count, 1999);
  EXPECT_EQ(MapView().GushItems()->Items[1999], nullptr);
}

TEST_F(GushItemTest, BurstsThatStartNoFlight) {
  struct Case {
    const char* what;
    std::string payload;
    int32_t count;
  } cases[] = {
      {"no records", Burst(0, 1, 1, {}), 0},
      {"a partial record at the end", Burst(0, 1, 1, {{1001, 1, 0, 90, 90}}) + std::string(8, '\x01'), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!MapView().GushItems()) MapView().PlaceGushItems(std::make_unique<TPya_GushItemMrg>());
    MapView().GushItems()->LoadFromText(c.payload);
    // The eight trailing bytes are one short of a record, so they are ignored and only the
    // complete record before them counts.
    EXPECT_EQ(MapView().GushItems()->Count, c.count);
    RunFlights();
    EXPECT_EQ(MapView().GushItems(), nullptr);  // the manager ends once nothing flies
  }
  // A short head is a clear error.
  TPya_GushItemMrg m;
  // Three bytes cannot hold the five-byte head.
  EXPECT_THROW(m.LoadFromText(std::string(3, '\0')), std::exception);
}

TEST_F(GushItemTest, WithoutTheSpecialNpcOnTheMapTheItemsFlyFromTheMessagesStart) {
  Tqm_NPCManager npcs;
  globals.Set(NPCManager, &npcs);
  MapView().GushItems()->LoadFromText(Burst(1, 300, 400, {{1001, 2, 0, 600, 400}, {1002, 1, 0, 302, 401}}));
  // There is one flight per record, not per piece: the record with count 2 still makes a single
  // item.
  ASSERT_EQ(MapView().GushItems()->Count, 2);
  EXPECT_EQ(MapView().GushItems()->Items[0]->StartX, 300);
  EXPECT_EQ(MapView().GushItems()->Items[0]->StartY, 400);
  RunFlights();
  EXPECT_EQ(MapView().GushItems(), nullptr);
  ASSERT_EQ(ground.GetCount(), 2);
  // The order in the ground list is left open, since the second target lies next to the start and
  // the first 300 away.
  for (int32_t i = 0; i < 2; ++i) EXPECT_TRUE(ground.Items(i)->ItemId == 1001 || ground.Items(i)->ItemId == 1002);
}

TEST_F(GushItemTest, AnItemTakenAwayBeforeItLandsNeverLands) {
  MapView().GushItems()->LoadFromText(Burst(0, 500, 500, {{1001, 1, 0, 900, 900}, {1002, 3, 2, 100, 100}}));
  // The last argument is the record's kind, 2 here, so passing 1 must leave the item flying.
  MapView().GushItems()->Remove(1002, 3, 100, 100, 1);  // not all five match
  EXPECT_TRUE(MapView().GushItems()->Items[1]->Alive);
  MapView().GushItems()->Remove(1002, 3, 100, 100, 2);
  EXPECT_FALSE(MapView().GushItems()->Items[1]->Alive);
  RunFlights();
  ASSERT_EQ(ground.GetCount(), 1);
  EXPECT_EQ(ground.Items(0)->ItemId, 1001);
}

// The flying items inside the view and its margin (14 on the map view, 18
// in a scene) enter the map view's draw list in painter's order.
TEST_F(GushItemTest, FlyingItemsInsideTheViewEnterTheDrawList) {
  Tqm_MapCtrl view;
  test_support::ScopedGlobal viewGuard(qm_MapCtrl, &view);
  test_support::ScopedGlobal hooksGuard(MapViewHooks, Tqm_MapViewHooks{});
  MapView().GushItems()->LoadFromText(Burst(0, 0, 0, {{1001, 1, 0, 900, 900}}));
  TPya_GushItem& item = *MapView().GushItems()->Items[0];
  // With the view at (100, 200), the near edges are inclusive and the far ones exclusive. On the
  // map view X may run from 100 - 14 = 86 up to 913, as 100 + 800 + 14 = 914 is already out. In
  // scene kind 8, Y stops before 200 + 540 + 18 = 758.
  const struct {
    uint8_t sceneKind;
    int32_t x, y;
    bool entered;
  } cases[] = {{0, 100 - 14, 300, true},  {0, 100 - 15, 300, false}, {1, 100 - 18, 300, true},
               {1, 100 - 19, 300, false}, {0, 913, 300, true},      {0, 914, 300, false},
               {8, 500, 200 + 540 + 17, true}, {8, 500, 200 + 540 + 18, false}};
  for (const auto& c : cases) {
    MapViewHooks.SceneKind = [k = c.sceneKind] { return k; };
    // The place is set by hand and nothing steps the item, so it stays exactly there for the
    // check.
    item.X = c.x;
    item.Y = c.y;
    view.ClearDrawList();
    MapView().GushItems()->AddToDrawList(100, 200);
    ASSERT_EQ(view.GetDrawCount(), c.entered ? 1 : 0) << c.x << "," << c.y;
    if (c.entered) {
      EXPECT_EQ(view.GetDrawItem(0).Object, &item);
    }
  }
  item.Alive = 0;
  view.ClearDrawList();
  MapView().GushItems()->AddToDrawList(100, 200);
  EXPECT_EQ(view.GetDrawCount(), 0) << "a killed item is not drawn";
}

// The map view draws a flying item's picture centred on its place less the
// view's origin; while a battle is on (a spectator watching from the map) at
// its place plus the origin.
TEST_F(GushItemTest, TheMapViewDrawsAFlyingItemElsewhereWhileABattleIsOn) {
  constexpr uint16_t kItem = 77;
  const std::string folder = test_support::MakeScratchFolder("gush_pictures");
  datawriter::MrgWriter pictures;
  pictures.Add("g1", datawriter::RawPicture(36, 36, std::vector<uint16_t>(36 * 36, 0x07E0)));
  pictures.WriteFile(platform::ResolvePath(folder, "pic\\items.mrg"));
  globals.Keep(gamedata::ItemCount, gamedata::ItemRecords[1], gamedata::ItemIdIndex, ShareFolder, MapViewHooks,
               GdItemHooks);
  gamedata::ItemCount = 1;
  gamedata::ItemRecords[1] = gamedata::ItemDataRec{};
  gamedata::ItemRecords[1].SetItemId(kItem);
  gamedata::ItemRecords[1].SetPictureName("g1");
  // The index is built from the records, so this must follow the setting of the id.
  gamedata::FillItemIdIndex();
  ShareFolder = folder + "/";
  ScreenPic.SetSize(800, 600);
  ItemPicDB = std::make_unique<Tqm_DXSurItemDB>(false);
  ItemPicDB->OpenArchives(ShareFolder + "pic\\items.mrg");
  Tqm_MapCtrl view;
  test_support::ScopedGlobal viewGuard(qm_MapCtrl, &view);
  MapViewHooks = Tqm_MapViewHooks{};
  // Wiring comes after the hooks are reset, which would otherwise wipe it out.
  MapModule::Get().WireGushItemsView();
  view.OriginX = 40;
  view.OriginY = 30;

  // Half a second into its flight the item is in the air (Z < 0).
  MapView().GushItems()->LoadFromText(Burst(0, 300, 200, {{kItem, 1, 0, 900, 900}}));
  qm_NowTime += 500;
  MapView().GushItems()->Step();
  const TPya_GushItem& item = *MapView().GushItems()->Items[0];
  ASSERT_FALSE(item.Landed);
  ASSERT_LT(item.Z, 0);
  // 18 is half of the 36-pixel picture, and 40 and 30 are the view's origin. The two expected
  // squares lie 98 apart in X and 78 in Y, so they cannot overlap and a picture in one adds
  // nothing to the other's count.
  const TPoint onMap{item.X - 18 - 40, item.Y + item.Z - 18 - 30};
  const TPoint inBattle{item.X + 40, item.Y + item.Z + 30};
  const auto greenAt = [](TPoint at) {
    int n = 0;
    for (int32_t y = at.Y; y < at.Y + 36; ++y)
      for (int32_t x = at.X; x < at.X + 36; ++x)
        if (x >= 0 && x < 800 && y >= 0 && y < 600) n += ScreenPic.Pixel(x, y) == 0x07E0;
    return n;
  };
  TQo_Fight fight;
  Tqm_PlainPic dest;
  for (const bool battle : {false, true}) {
    SCOPED_TRACE(battle ? "in a battle" : "no battle");
    QoFight = battle ? &fight : nullptr;
    // Blanking the screen keeps the picture of the first pass out of the second count.
    for (int32_t y = 0; y < 600; ++y) std::fill_n(ScreenPic.Row(y), 800, uint16_t{0});
    view.Draw(dest);
    EXPECT_EQ(greenAt(onMap), battle ? 0 : 36 * 36);
    EXPECT_EQ(greenAt(inBattle), battle ? 36 * 36 : 0);
  }
  // The fight is a local object, so the global pointer must let go of it before the test body
  // ends.
  QoFight = nullptr;
  // The picture database goes first, so that its archive is no longer in use when the folder is
  // deleted.
  ItemPicDB.reset();
  ScreenPic.FreePixels();
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace gushitem_test
