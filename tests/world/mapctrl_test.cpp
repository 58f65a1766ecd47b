// The map view: the draw list's order and capacity, following a point, and
// the frame's drawing onto a surface (the ground and its elements through the
// scene's hooks, the characters through the compositor).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/qm_frameclock.h"
#include "datawriter/datawriter.h"
#include "gamedata/item_table.h"
#include "graphics/dxsuritemdb.h"
#include "graphics/qm_menuhandler.h"
#include "mainrole_fixture.h"
#include "protocol/qm_gameset.h"
#include "protocol/qm_msgsender.h"
#include "shell/qm_stagectrl.h"
#include "support/global_guard.h"
#include "world/drel_childman.h"
#include "world/home_figures.h"
#include "world/mapview_hooks.h"
#include "world/npc_hooks.h"
#include "world/qm_body.h"
#include "world/qm_bodymanager.h"
#include "world/qm_car.h"
#include "world/qm_gditemmanager.h"
#include "world/qm_horse.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"
#include "world/qm_npc.h"
#include "world/qm_npcmanager.h"
#include "world/rf_airlight.h"

namespace {

std::vector<std::pair<int32_t, int32_t>> Keys(const Tqm_MapCtrl& v) {
  std::vector<std::pair<int32_t, int32_t>> keys;
  for (int32_t i = 0; i < v.GetDrawCount(); ++i) keys.emplace_back(v.GetDrawItem(i).X, v.GetDrawItem(i).Y);
  return keys;
}

TEST(MapViewDrawList, SortedByYThenXAndEqualKeysGoFirstExceptBeforeEntryZero) {
  Tqm_MapCtrl view;
  view.AddDrawItem(nullptr, 1, 50, 100);
  view.AddDrawItem(nullptr, 2, 10, 100);
  view.AddDrawItem(nullptr, 3, 65535, 80);
  view.AddDrawItem(nullptr, 4, 0, 300);
  view.AddDrawItem(nullptr, 5, 30, 100);
  EXPECT_EQ(Keys(view), (std::vector<std::pair<int32_t, int32_t>>{{65535, 80}, {10, 100}, {30, 100}, {50, 100}, {0, 300}}));
  // An item equal to entries already there goes before them ...
  view.AddDrawItem(nullptr, 6, 30, 100);
  EXPECT_EQ(view.GetDrawItem(2).Index, 6);
  EXPECT_EQ(view.GetDrawItem(3).Index, 5);
  // ... but never before entry 0.
  view.AddDrawItem(nullptr, 7, 65535, 80);
  EXPECT_EQ(view.GetDrawItem(0).Index, 3);
  EXPECT_EQ(view.GetDrawItem(1).Index, 7);
}

// The list's order for items entered as the managers enter them (in rows,
// one manager's rows among another's), out of order and with equal keys: an
// item goes before the first entry that does not sort before it, but never
// before an equal entry 0.
TEST(MapViewDrawList, EveryWayOfEnteringGivesTheSortedOrder) {
  struct Key {
    int32_t x, y;
  };
  const auto rows = [](int32_t y0, int32_t step, int32_t count, int32_t x0) {
    std::vector<Key> keys;
    for (int32_t y = y0; y < y0 + step * count; y += step)
      for (int32_t x = x0; x < x0 + 200; x += 40) keys.push_back({x, y});
    return keys;
  };
  const auto join = [](std::vector<Key> a, const std::vector<Key>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  std::vector<Key> scattered;
  uint32_t seed = 12345;
  for (int i = 0; i < 150; ++i) {
    seed = seed * 1103515245u + 12345u;
    scattered.push_back({static_cast<int32_t>((seed >> 8) % 7), static_cast<int32_t>((seed >> 16) % 9)});
  }
  std::vector<Key> twice;  // every item entered right after one equal to it
  for (const Key& k : rows(0, 48, 6, 0)) twice.insert(twice.end(), {k, k});
  const struct Case {
    const char* what;
    std::vector<Key> keys;
  } cases[] = {
      {"one manager's rows", rows(0, 48, 8, 0)},
      {"a second manager's rows among the first's", join(rows(0, 48, 8, 0), rows(24, 48, 8, 20))},
      {"the same rows again", join(rows(0, 48, 8, 0), rows(0, 48, 8, 0))},
      {"rows from the front back", join(rows(200, -48, 4, 0), rows(0, 24, 8, 10))},
      {"out of order, many equal", scattered},
      {"each item twice in a row", twice},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Tqm_MapCtrl view;
    std::vector<std::pair<Key, int32_t>> expected;
    for (size_t i = 0; i < c.keys.size(); ++i) {
      const Key k = c.keys[i];
      size_t at = 0;
      while (at < expected.size() &&
             (expected[at].first.y < k.y || (expected[at].first.y == k.y && expected[at].first.x < k.x)))
        ++at;
      if (at == 0 && !expected.empty() && expected[0].first.y == k.y && expected[0].first.x == k.x) at = 1;
      expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(at), {k, static_cast<int32_t>(i)});
      ASSERT_TRUE(view.AddDrawItem(nullptr, static_cast<int32_t>(i), k.x, k.y));
    }
    std::vector<int32_t> want, got;
    for (const auto& e : expected) want.push_back(e.second);
    for (int32_t i = 0; i < view.GetDrawCount(); ++i) got.push_back(view.GetDrawItem(i).Index);
    EXPECT_EQ(got, want);
  }
}

TEST(MapViewDrawList, AFullListTakesNoMore) {
  Tqm_MapCtrl view;
  for (int32_t i = 0; i < Tqm_MapCtrl::kDrawCapacity; ++i) ASSERT_TRUE(view.AddDrawItem(nullptr, i, i % 7, i % 13));
  EXPECT_FALSE(view.AddDrawItem(nullptr, -1, 0, 0));
  EXPECT_EQ(view.GetDrawCount(), Tqm_MapCtrl::kDrawCapacity);
  for (int32_t i = 0; i < view.GetDrawCount(); ++i) EXPECT_NE(view.GetDrawItem(i).Index, -1);
}

class MapViewFollow : public ::testing::Test {
 protected:
  void SetUp() override {
    globals.Set(qm_NowTime, 1000u);
    globals.Set(qm_GameSet, &gameSet);
    gameSet.Options[29] = 1;  // "人物置中" off: margin scrolling
    globals.Set(ManManager, &men);
    view.SetMapSize(2000, 1500);
    own = men.CreateOwnMan(1, 0, 0);
  }
  void TearDown() override { globals.Restore(); }
  test_support::SavedGlobals globals;
  Tqm_GameSet gameSet;
  Tqm_ManManager men;
  Tqm_MapCtrl view;
  Tqm_Man* own = nullptr;
};

TEST_F(MapViewFollow, TheViewJumpsWhenTheWalkerLeavesTheBand) {
  view.CenterOn(1000, 700);
  const int32_t ox = view.OriginX;
  own->PlaceAt(ox + 761, 700, 6);
  own->WalkTo(ox + 900, 700);  // walking right
  view.Follow(own->X, own->Y);
  EXPECT_EQ(own->X - view.OriginX, 700);
  own->PlaceAt(view.OriginX + 39, 700, 2);
  own->WalkTo(view.OriginX - 100, 700);  // walking left
  view.Follow(own->X, own->Y);
  EXPECT_EQ(own->X - view.OriginX, 100);
  // Standing, the point stays just inside the band.
  own->PlaceAt(view.OriginX + 20, 700, 2);
  view.Follow(own->X, own->Y);
  EXPECT_EQ(own->X - view.OriginX, 40);
  // Without margin scrolling the point is centred.
  gameSet.Options[29] = 0;  // "人物置中" on: no margin scrolling
  view.Follow(1000, 700);
  EXPECT_EQ(view.OriginX, 600);
  EXPECT_EQ(view.OriginY, 400);
}

TEST_F(MapViewFollow, TheArrowKeyScrollsUntilTheLimitOrTheEdge) {
  view.CenterOn(1000, 700);
  view.ScrollDir = 4;  // left
  int32_t d = 0;
  for (int frame = 0; frame < 100; ++frame) {
    view.Follow(1000, 700);
    d = 1000 - view.OriginX;
    if (view.OriginX == 0) break;
    ASSERT_LT(d, 720 + 32);
  }
  EXPECT_GE(d, 720);
  // A small map stays centred.
  Tqm_MapCtrl small;
  small.SetMapSize(640, 480);
  small.CenterOn(320, 240);
  small.ScrollDir = 4;
  small.Follow(10, 10);
  EXPECT_EQ(small.OriginX, -80);
  EXPECT_EQ(small.OriginY, -60);
}

class MapViewDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    role = role_test::SampleRole();
    std::swap(MainRole, role);
    globals.Set(qm_NowTime, 1000u);
    globals.Set(ManManager, &men);
    globals.Set(qm_MapCtrl, &view);
    globals.Keep(MapViewHooks);
    dest.SetSize(800, 600);
    role_test::Clear(dest);
    view.SetMapSize(2000, 1500);
    view.CenterOn(400, 300);  // origin (0, 0)
    men.CreateOwnMan(1, 400, 300)->MapNo = 1001;
    const struct {
      uint32_t id;
      int32_t x, y;
      uint16_t map;
      uint8_t shown;
    } people[] = {
        {2, 120, 250, 1001, 1}, {3, 600, 240, 1001, 1}, {4, 300, 300, 1002, 1},
        {5, 2000, 300, 1001, 1}, {6, 200, 400, 1001, 0},
    };
    for (const auto& p : people) {
      Tqm_Man* m = men.Items(men.AddMan(p.id));
      m->PlaceAt(p.x, p.y, 4);
      m->MapNo = p.map;
      m->Shown = p.shown;
      m->Figure = 1;
    }
    men.OwnMan->Figure = 1;
    MapViewHooks.SceneKind = [this] { return kind; };
    MapViewHooks.DrawKindGround = [this](uint8_t k, int32_t, int32_t, Tqm_MemSur&) {
      calls.push_back("ground " + std::to_string(k));
      qm_MapCtrl->AddDrawItem(nullptr, 7, 50, 260);
    };
    MapViewHooks.DrawGroundElement = [this](uint8_t, int32_t index, int32_t, uint8_t, int32_t, int32_t, Tqm_MemSur&) {
      calls.push_back("element " + std::to_string(index));
    };
    MapViewHooks.DrawKindTopLayers = [this](uint8_t, int32_t, int32_t, Tqm_MemSur&) { calls.push_back("top"); };
  }
  void TearDown() override {
    globals.Restore();
    std::swap(MainRole, role);
  }
  std::vector<int32_t> Order() const {
    std::vector<int32_t> ids;
    for (int32_t i = 0; i < view.GetDrawCount(); ++i) {
      const auto* m = dynamic_cast<const Tqm_Man*>(view.GetDrawItem(i).Object);
      ids.push_back(m ? m->Id : -view.GetDrawItem(i).Index);
    }
    return ids;
  }
  // The item table holds one item of this id whose picture is a green
  // 36 x 36 square in a picture archive of folder; the game view's picture
  // and the item pictures are ready to draw it. ForgetItemPicture undoes it.
  void UseOneItemPicture(const std::string& folder, uint16_t itemId) {
    datawriter::MrgWriter items;
    items.Add("g1", datawriter::RawPicture(36, 36, std::vector<uint16_t>(36 * 36, 0x07E0)));
    items.WriteFile(platform::ResolvePath(folder, "pic\\items.mrg"));
    ASSERT_TRUE(std::filesystem::exists(folder + "/pic/items.mrg"));
    globals.Keep(gamedata::ItemCount, gamedata::ItemRecords[1], gamedata::ItemIdIndex);
    gamedata::ItemCount = 1;
    gamedata::ItemRecords[1] = gamedata::ItemDataRec{};
    gamedata::ItemRecords[1].SetItemId(itemId);
    gamedata::ItemRecords[1].SetPictureName("g1");
    gamedata::FillItemIdIndex();
    ScreenPic.SetSize(800, 600);
    ItemPicDB = std::make_unique<Tqm_DXSurItemDB>(false);
    ItemPicDB->OpenArchives(ShareFolder + "pic\\items.mrg");
  }
  static void ForgetItemPicture(const std::string& folder) {
    ItemPicDB.reset();
    ScreenPic.FreePixels();
    std::filesystem::remove_all(folder);
  }
  std::unique_ptr<Tmainrole> role;
  test_support::SavedGlobals globals;
  Tqm_ManManager men;
  Tqm_MapCtrl view;
  Tqm_PlainPic dest;
  uint8_t kind = 0;
  std::vector<std::string> calls;
};

TEST_F(MapViewDraw, TheMapViewDrawsTheGroundThenEveryoneInViewFromTheBackToTheFront) {
  view.Draw(dest);
  EXPECT_EQ(calls, (std::vector<std::string>{"ground 0", "element 7", "top"}));
  // Another map, outside the box and not shown are left out.
  EXPECT_EQ(Order(), (std::vector<int32_t>{3, 2, -7, 1}));
  // Each figure is drawn at its place less the origin.
  for (auto [x, y] : {std::pair{120, 250}, std::pair{600, 240}, std::pair{400, 300}}) {
    Tqm_PlainPic cut(60, 90);
    for (int32_t r = 0; r < 90; ++r)
      for (int32_t c = 0; c < 60; ++c) cut.Row(r)[c] = dest.Pixel(x - 30 + c, y - 85 + r);
    EXPECT_FALSE(role_test::Drawn(cut).Empty()) << x;
  }
  EXPECT_EQ(dest.Pixel(300, 290), 0);  // the man of the other map
  // The next frame starts a new list.
  view.Draw(dest);
  EXPECT_EQ(view.GetDrawCount(), 4);
}

TEST_F(MapViewDraw, TheMapViewDrawsFiguresAtThreeQuartersAndTheScenesAtFullSize) {
  // The own character alone, standing at (400, 300): the height of what is
  // drawn of it, the foot (its shadow) on the same row but for the rounding
  // of the reduced offsets.
  for (uint32_t id : {2u, 3u, 4u, 5u, 6u}) men.Items(men.IndexOfId(id))->Shown = 0;
  const auto drawn = [&](uint8_t k) {
    kind = k;
    role_test::Clear(dest);
    view.Draw(dest);
    return role_test::Drawn(dest);
  };
  const role_test::Box full = drawn(1), small = drawn(0);
  ASSERT_FALSE(full.Empty());
  ASSERT_FALSE(small.Empty());
  const int32_t fullHeight = full.bottom - full.top + 1, smallHeight = small.bottom - small.top + 1;
  EXPECT_EQ(smallHeight, Tastmem8bit::SmallSide(fullHeight));
  EXPECT_NEAR(small.bottom, full.bottom, 1);
  for (uint8_t k : {6, 8}) {
    const role_test::Box b = drawn(k);
    EXPECT_EQ(b.bottom - b.top + 1, fullHeight) << int(k);
  }
}

// A horse stands beside its owner, except while the owner rides a cart or
// a ferry.
TEST_F(MapViewDraw, AHorseIsNotDrawnWhileItsOwnerRidesACart) {
  globals.Keep(CarHooks);
  Tqm_Man* rider = men.Items(men.IndexOfId(2));
  rider->Mount(0);
  ASSERT_NE(rider->Horse, nullptr);
  rider->Horse->BodyCode = 2001;  // a standing look of the sample data
  rider->Horse->Dir = 4;
  uint16_t cart = 0;
  CarHooks.RidingCart = [&](const Tqm_Man& m) -> uint16_t { return m.Id == 2 ? cart : 0; };
  for (const uint16_t c : {uint16_t{0}, uint16_t{7}, uint16_t{600}, uint16_t{0}}) {
    cart = c;
    role_test::Clear(dest);
    rider->Horse->Draw(0, 0, dest);
    EXPECT_EQ(role_test::Drawn(dest).Empty(), c != 0) << "cart " << c;
  }
}

// A follower is held out of sight with its owner for the 2000 ms after the
// owner (another character) appeared; the own character is never held.
TEST_F(MapViewDraw, AFollowerIsHeldOutOfSightWithItsOwnerAfterItAppeared) {
  Tqm_Man* other = men.Items(men.IndexOfId(2));
  Tqm_Man* own = men.OwnMan;
  struct Case {
    const char* what;
    Tqm_Man* owner;
    uint8_t hold;
    uint32_t heldFor;
    bool shown;
  };
  const Case cases[] = {
      {"another character, not held", other, 0, 0, true},
      {"another character just appeared", other, 1, 1999, false},
      {"another character's hold over", other, 1, 2000, true},
      {"the own character", own, 1, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Tqm_Car* car = c.owner->SetFollowerCar(Tqm_Man::kMercenaryCar, 51020);
    ASSERT_NE(car, nullptr);
    car->Figure = 2001;  // a standing look of the sample data
    car->Dir = 4;
    c.owner->AppearHold = c.hold;
    c.owner->AppearTime = qm_NowTime - c.heldFor;
    role_test::Clear(dest);
    car->Draw(0, 0, dest);
    EXPECT_EQ(!role_test::Drawn(dest).Empty(), c.shown);
    c.owner->SetFollowerCar(Tqm_Man::kMercenaryCar, 0);
    c.owner->AppearHold = 0;
  }
}

// The object drawn by draw is under the mouse at some point of its drawn
// figure and not at an empty point in the box of the given height and half
// width above its foot (fx, fy).
void ExpectHoveredOnItsDrawnPixels(Tqm_MenuHandler& menus, Tqm_PlainPic& dest, const void* object,
                                   const std::function<void()>& draw, int32_t fx, int32_t fy, int32_t height,
                                   int32_t half) {
  const auto hoveredAt = [&](int32_t x, int32_t y) {
    menus.MouseX = x;
    menus.MouseY = y;
    menus.Hover = nullptr;
    role_test::Clear(dest);
    draw();
    return menus.Hover == object;
  };
  hoveredAt(-1000, -1000);
  const role_test::Box b = role_test::Drawn(dest);
  ASSERT_FALSE(b.Empty());
  // Some point of the figure takes the mouse ...
  bool onFigure = false;
  for (int32_t y = b.top; y <= b.bottom && !onFigure; ++y)
    for (int32_t x = b.left; x <= b.right && !onFigure; ++x)
      if (dest.Pixel(x, y) != 0) onFigure = hoveredAt(x, y);
  EXPECT_TRUE(onFigure);
  // ... and an empty point close above its foot does not.
  hoveredAt(-1000, -1000);
  int32_t emptyX = -1, emptyY = -1;
  for (int32_t y = fy - height; y <= fy && emptyX < 0; ++y)
    for (int32_t x = fx - half; x < fx + half && emptyX < 0; ++x)
      if (x >= 0 && y >= 0 && dest.Pixel(x, y) == 0) emptyX = x, emptyY = y;
  ASSERT_GE(emptyX, 0);
  EXPECT_FALSE(hoveredAt(emptyX, emptyY));
}

// A horse is the object under the mouse on its drawn pixels, not over the
// empty corners around its figure.
TEST_F(MapViewDraw, AHorseIsUnderTheMouseOnItsDrawnPixels) {
  Tqm_MenuHandler menus;
  globals.Set(qm_MenuHandler, &menus);
  Tqm_Man* rider = men.Items(men.IndexOfId(2));
  rider->Mount(0);
  Tqm_Horse* horse = rider->Horse;
  ASSERT_NE(horse, nullptr);
  horse->BodyCode = 2001;  // a standing look of the sample data
  horse->Dir = 4;
  ExpectHoveredOnItsDrawnPixels(menus, dest, horse, [&] { horse->Draw(0, 0, dest); }, horse->X, horse->Y, 60, 20);
}

// So is a child: on its drawn pixels, not over the empty corners of the box
// around its foot.
TEST_F(MapViewDraw, AChildIsUnderTheMouseOnItsDrawnPixels) {
  Tqm_MenuHandler menus;
  globals.Set(qm_MenuHandler, &menus);
  TDrel_ChildMan child;
  child.Figure = 1;
  child.X = 200;
  child.Y = 400;
  child.Dir = 4;
  ExpectHoveredOnItsDrawnPixels(menus, dest, &child, [&] { child.Draw(0, 0, dest); }, child.X, child.Y, 55, 12);
}

// A character is the object under the mouse on his drawn pixels, in a
// scene and on the map view: on his head, above any box around his feet,
// and not on the empty ground beside his thin figure.
TEST_F(MapViewDraw, ACharacterIsUnderTheMouseOnHisDrawnPixels) {
  Tqm_MenuHandler menus;
  globals.Set(qm_MenuHandler, &menus);
  for (uint32_t id : {3u, 4u, 5u, 6u}) men.Items(men.IndexOfId(id))->Shown = 0;
  men.OwnMan->Shown = 0;
  Tqm_Man* man = men.Items(men.IndexOfId(2));
  for (const uint8_t k : {uint8_t{1}, uint8_t{0}}) {
    SCOPED_TRACE(int{k});
    kind = k;
    const auto hoveredAt = [&](int32_t x, int32_t y) {
      menus.MouseX = x;
      menus.MouseY = y;
      menus.Hover = nullptr;
      role_test::Clear(dest);
      view.Draw(dest);
      return menus.Hover == man;
    };
    EXPECT_FALSE(hoveredAt(-1000, -1000));
    const role_test::Box b = role_test::Drawn(dest);
    ASSERT_FALSE(b.Empty());
    int32_t headX = -1;
    for (int32_t x = b.left; x <= b.right && headX < 0; ++x)
      if (dest.Pixel(x, b.top) != 0) headX = x;
    ASSERT_GE(headX, 0);
    if (k == 1) {
      EXPECT_LT(b.top, man->Y - 70);  // the full figure stands higher than 70
    }
    // An empty point of the ground within 15 of his foot and 70 above it.
    int32_t emptyX = -1, emptyY = -1;
    for (int32_t y = man->Y - 70; y <= man->Y && emptyX < 0; ++y)
      for (int32_t x = man->X - 15; x < man->X + 15 && emptyX < 0; ++x)
        if (dest.Pixel(x, y) == 0) emptyX = x, emptyY = y;
    ASSERT_GE(emptyX, 0);
    EXPECT_TRUE(hoveredAt(headX, b.top));
    EXPECT_FALSE(hoveredAt(emptyX, emptyY));
  }
}

// A passenger of a scheduled cart or ferry is not drawn on the map (the
// vehicle stands in its place) unless its ride is seen from inside.
TEST_F(MapViewDraw, ACartsPassengerIsDrawnOnlyWhileItsRideIsSeenFromInside) {
  globals.Keep(CarHooks);
  for (uint32_t id : {3u, 4u, 5u, 6u}) men.Items(men.IndexOfId(id))->Shown = 0;
  men.OwnMan->Shown = 0;
  uint16_t cart = 0;
  bool inside = false;
  CarHooks.RidingCart = [&](const Tqm_Man& m) -> uint16_t { return m.Id == 2 ? cart : 0; };
  MapViewHooks.RideSeenFromInside = [&](bool& scene) {
    scene = false;
    return inside;
  };
  const struct {
    uint16_t cart;
    bool inside, drawn;
  } cases[] = {{0, false, true}, {7, false, false}, {7, true, true}, {600, false, false}, {0, false, true}};
  for (const auto& c : cases) {
    cart = c.cart;
    inside = c.inside;
    role_test::Clear(dest);
    view.Draw(dest);
    EXPECT_EQ(role_test::Drawn(dest).Empty(), !c.drawn) << "cart " << c.cart << " inside " << c.inside;
  }
}

// Seen from inside the ride, its passengers stand at full size on the map
// view, as the scenes draw their figures, not at three quarters.
TEST_F(MapViewDraw, ACartsPassengerSeenFromInsideStandsAtFullSize) {
  globals.Keep(CarHooks);
  for (uint32_t id : {3u, 4u, 5u, 6u}) men.Items(men.IndexOfId(id))->Shown = 0;
  men.OwnMan->Shown = 0;
  uint16_t cart = 0;
  CarHooks.RidingCart = [&](const Tqm_Man& m) -> uint16_t { return m.Id == 2 ? cart : 0; };
  MapViewHooks.RideSeenFromInside = [](bool& scene) {
    scene = false;
    return true;
  };
  const auto height = [&](uint8_t k, uint16_t c) {
    kind = k;
    cart = c;
    role_test::Clear(dest);
    view.Draw(dest);
    const role_test::Box b = role_test::Drawn(dest);
    return b.Empty() ? 0 : b.bottom - b.top + 1;
  };
  const int32_t full = height(1, 0), small = height(0, 0);
  ASSERT_GT(full, 0);
  ASSERT_EQ(small, Tastmem8bit::SmallSide(full));
  EXPECT_EQ(height(0, 7), full);
  EXPECT_EQ(height(0, 600), full);
}

// The characters around the own man are those the view drew, back to front,
// on a map and in the scenes; in a battle, a mini-game and the ship yard
// those within the view's box around him; never a cart's passenger.
TEST_F(MapViewDraw, TheCharactersAroundAreThoseInViewAndNoneRidingACart) {
  globals.Keep(CarHooks);
  uint16_t cart = 0;
  CarHooks.RidingCart = [&](const Tqm_Man& m) -> uint16_t { return m.Id == 2 ? cart : 0; };
  const struct {
    uint8_t kind;
    uint16_t cart;
    std::vector<uint32_t> ids;
  } cases[] = {
      {0, 0, {3, 2}}, {0, 7, {3}}, {1, 0, {3, 2}}, {2, 0, {2, 3, 6}}, {3, 7, {3, 6}}, {5, 0, {2, 3, 6}},
  };
  for (const auto& c : cases) {
    kind = c.kind;
    cart = c.cart;
    role_test::Clear(dest);
    view.Draw(dest);
    EXPECT_EQ(men.GetNearbyManIds(255), c.ids) << int{c.kind} << " cart " << c.cart;
  }
  kind = 0;
  view.Draw(dest);
  EXPECT_EQ(men.GetNearbyManIds(1), std::vector<uint32_t>{3});
}

// A guest aboard another's ship is drawn with the ship, not in the list of
// the characters around; the ship's captain stays in it, and whoever is at
// sea without a known ship is left out too.
TEST_F(MapViewDraw, AGuestAboardAnothersShipIsLeftOutOfTheCharactersAround) {
  Tqm_Man* guest = men.Items(men.IndexOfId(2));
  const struct {
    uint8_t aboard;
    int32_t owner;
    std::vector<uint32_t> ids;
  } cases[] = {{0, 0, {3, 2}}, {1, 7, {3}}, {1, 2, {3, 2}}, {1, 0, {3}}, {0, 7, {3, 2}}};
  for (const auto& c : cases) {
    guest->AboardShip = c.aboard;
    guest->RideOwnerId = c.owner;
    view.Draw(dest);
    EXPECT_EQ(men.GetNearbyManIds(255), c.ids) << int{c.aboard} << " ship " << c.owner;
  }
}

// A follower of category 9 goes with its owner into a cart or onto another's
// ship; a mercenary only into a cart.
TEST_F(MapViewDraw, AFollowerOfTheNinthCategoryIsNotDrawnWhileItsOwnerRidesAVehicle) {
  globals.Keep(CarHooks);
  for (uint32_t id : {3u, 4u, 5u, 6u}) men.Items(men.IndexOfId(id))->Shown = 0;
  men.OwnMan->Shown = 0;
  Tqm_Man* owner = men.Items(men.IndexOfId(2));
  uint16_t cart = 0;
  CarHooks.RidingCart = [&](const Tqm_Man& m) -> uint16_t { return m.Id == 2 ? cart : 0; };
  const struct {
    int32_t kind;
    uint16_t cart;
    uint8_t aboard;
    bool drawn;
  } cases[] = {{59000, 0, 0, true},  {59000, 7, 0, false}, {59000, 0, 1, false},
               {43001, 0, 1, true},  {43001, 7, 0, false}};
  for (const auto& c : cases) {
    Tqm_Car* car = owner->SetFollowerCar(0, c.kind);
    ASSERT_NE(car, nullptr);
    car->Figure = 1;
    cart = c.cart;
    owner->AboardShip = c.aboard;
    role_test::Clear(dest);
    car->Draw(0, 0, dest);
    EXPECT_EQ(role_test::Drawn(dest).Empty(), !c.drawn) << c.kind << " cart " << c.cart << " aboard " << int{c.aboard};
  }
}

// In a scene an NPC stands at full size, but in a player home, whose
// figures are shown at three quarters, at three quarters too.
TEST_F(MapViewDraw, InAPlayerHomeTheNpcsStandAtThreeQuartersLikeItsCharacters) {
  globals.Keep(InHomeMapHook);
  bool home = false;
  InHomeMapHook = [&] { return home; };
  Tqm_NPCManager npcs;
  Tqm_NPC* npc = npcs.Items(npcs.AddNpc(1, 10201, "npc"));
  npc->X = 400;
  npc->Y = 300;
  npc->Figure = 2001;  // a standing look of the sample data
  npc->Dir = 4;
  const auto drawn = [&](uint8_t k, bool inHome) {
    kind = k;
    home = inHome;
    role_test::Clear(dest);
    npc->Draw(0, 0, dest);
    return role_test::Drawn(dest);
  };
  const role_test::Box map = drawn(0, false), scene = drawn(1, false), house = drawn(1, true);
  ASSERT_FALSE(scene.Empty());
  const int32_t fullHeight = scene.bottom - scene.top + 1;
  EXPECT_EQ(map.bottom - map.top + 1, Tastmem8bit::SmallSide(fullHeight));
  EXPECT_EQ(house.bottom - house.top + 1, Tastmem8bit::SmallSide(fullHeight));
}

// A character casting a teleport rises over its circle at the size of the
// figures around it: three quarters in the map view and in a player home,
// full size in another scene.
TEST_F(MapViewDraw, ACastingCharacterIsDrawnAtTheSizeOfTheFiguresAround) {
  globals.Keep(InHomeMapHook);
  bool home = false;
  InHomeMapHook = [&] { return home; };
  for (uint32_t id : {2u, 3u, 4u, 5u, 6u}) men.Items(men.IndexOfId(id))->Shown = 0;
  Tqm_Man* own = men.OwnMan;
  const auto drawn = [&](uint8_t k, bool inHome) {
    kind = k;
    home = inHome;
    role_test::Clear(dest);
    view.Draw(dest);
    return role_test::Drawn(dest);
  };
  const role_test::Box standing = drawn(1, false);
  ASSERT_FALSE(standing.Empty());
  const int32_t fullHeight = standing.bottom - standing.top + 1;
  own->Casting = 1;
  own->Action = 5;
  own->CastBaseY = own->Y;
  own->CastRaisedY = own->Y;
  const struct {
    uint8_t kind;
    bool home;
    bool small;
  } cases[] = {{1, false, false}, {1, true, true}, {0, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + (c.home ? " in a home" : ""));
    const role_test::Box cast = drawn(c.kind, c.home);
    ASSERT_FALSE(cast.Empty());
    EXPECT_EQ(cast.bottom - cast.top + 1, c.small ? Tastmem8bit::SmallSide(fullHeight) : fullHeight);
  }
}

// While the hunt's display byte is 2, the NPCs of the maps of the hunt's
// region are not drawn in a scene, and the mouse does not find them; on
// other maps, with another display and after the hunt they are.
TEST_F(MapViewDraw, TheHuntsDisplayTwoHidesTheNpcsOfItsRegion) {
  globals.Keep(NpcSwitches);
  Tqm_MenuHandler menu;
  globals.Set(qm_MenuHandler, &menu);
  Tqm_NPCManager npcs;
  globals.Set(NPCManager, &npcs);
  Tqm_MsgSender sender{[](const std::string& m) { return static_cast<int32_t>(m.size()); }};
  Tqm_StageCtrl stage{&sender};
  Tqm_NPC* npc = npcs.Items(npcs.AddNpc(1, 10201, "npc"));
  npc->X = 400;
  npc->Y = 300;
  npc->Figure = 2001;  // a standing look of the sample data
  npc->Dir = 4;
  kind = 1;
  menu.MouseX = 400;
  menu.MouseY = 280;
  const struct {
    std::string hunt;  // area, display, kind (area 0 alone ends the hunt)
    uint16_t map;
    bool drawn;
  } cases[] = {
      {{1, 2, 1}, 3301, false}, {{1, 2, 1}, 3300, false}, {{2, 2, 4}, 1305, false}, {{4, 2, 1}, 8106, false},
      {{1, 1, 1}, 3301, true},  {{1, 2, 1}, 1301, true},  {{3, 2, 2}, 3301, true},  {std::string(1, 0), 3301, true},
  };
  for (const auto& c : cases) {
    men.OwnMan->MapNo = c.map;
    stage.Dispatch(0xA9, std::string(1, '\x64') + c.hunt);
    role_test::Clear(dest);
    menu.Hover = nullptr;
    npc->Draw(0, 0, dest);
    EXPECT_EQ(!role_test::Drawn(dest).Empty(), c.drawn) << c.map << " area " << int{c.hunt[0]};
    EXPECT_EQ(menu.Hover == npc, c.drawn) << c.map << " area " << int{c.hunt[0]};
  }
  npcs.Clear();
}

// The settings' lanterns option: a lantern's glow lies on the ground under
// it while the option is on; off, nothing of it is drawn (it rises on).
TEST_F(MapViewDraw, TheLanternsOptionShowsOrHidesTheSkyLanterns) {
  for (uint32_t id : {2u, 3u, 4u, 5u, 6u}) men.Items(men.IndexOfId(id))->Shown = 0;
  men.OwnMan->Shown = 0;
  Tqm_GameSet settings;
  settings.ResetDefaults();
  globals.Set(qm_GameSet, &settings);
  Trf_AirLightManager lanterns;
  globals.Set(AirLightManager, &lanterns);
  Trf_AirLight* lantern = lanterns.Items(lanterns.Add("", 40497, 1001, qm_NowTime, 300, 200, ""));
  ASSERT_NE(lantern, nullptr);
  constexpr uint16_t kGround = 0x7BEF;
  for (const uint8_t shown : {1, 0, 1}) {
    settings.Options[12] = shown;
    const int32_t height = lantern->Height;
    for (int frame = 0; frame < 2; ++frame) {
      role_test::Clear(dest, kGround);
      qm_NowTime += 20;
      view.Draw(dest);
    }
    EXPECT_EQ(role_test::Drawn(dest, kGround).Empty(), shown == 0) << int{shown};
    EXPECT_EQ(lantern->Height, height + 2);
  }
}

// The sea-zone editor and the arranging of a headquarters zone show the
// ground's own elements alone: no sky lantern over them, with the lanterns
// option on, while the map view under the same lantern shows it.
TEST_F(MapViewDraw, TheZoneEditorsDrawNoSkyLanterns) {
  for (uint32_t id : {2u, 3u, 4u, 5u, 6u}) men.Items(men.IndexOfId(id))->Shown = 0;
  men.OwnMan->Shown = 0;
  Tqm_GameSet settings;
  settings.ResetDefaults();
  settings.Options[12] = 1;
  globals.Set(qm_GameSet, &settings);
  Trf_AirLightManager lanterns;
  globals.Set(AirLightManager, &lanterns);
  ASSERT_NE(lanterns.Items(lanterns.Add("", 40497, 1001, qm_NowTime, 300, 200, "")), nullptr);
  constexpr uint16_t kGround = 0x7BEF;
  const struct {
    uint8_t kind;
    bool drawn;
  } cases[] = {{0, true}, {12, false}, {7, false}, {0, true}};
  for (const auto& c : cases) {
    kind = c.kind;
    role_test::Clear(dest, kGround);
    qm_NowTime += 20;
    view.Draw(dest);
    EXPECT_EQ(!role_test::Drawn(dest, kGround).Empty(), c.drawn) << int{c.kind};
  }
}

// Bodies lie in the painter's order among those standing, so a character
// in front of a body takes the mouse from it; with the bodies-on-top option
// every body comes after them (and is the one under the mouse).
TEST_F(MapViewDraw, TheBodiesOnTopOptionDrawsTheBodiesOverTheCharacters) {
  const std::string folder = role_test::TempFolder("bodies");
  role_test::UseFolder use(folder);
  UseOneItemPicture(folder, Tqm_Body::kPicture);
  Tqm_GameSet settings;
  settings.ResetDefaults();
  globals.Set(qm_GameSet, &settings);
  Tqm_MenuHandler menus;
  globals.Set(qm_MenuHandler, &menus);
  Tqm_BodyManager bodies;
  globals.Set(BodyManager, &bodies);
  // The body lies just behind the own character (400, 300), the mouse over
  // both.
  Tqm_Body* body = bodies.AddBody(0, 7, 0, 400, 290);
  menus.MouseX = 395;
  menus.MouseY = 285;
  for (const uint8_t onTop : {0, 1, 0}) {
    settings.Options[5] = onTop;
    menus.Hover = nullptr;
    view.Draw(dest);
    EXPECT_EQ(menus.Hover, onTop ? static_cast<TObject*>(body) : static_cast<TObject*>(men.OwnMan)) << int{onTop};
  }
  bodies.Clear();
  ForgetItemPicture(folder);
}

// A ground item lies in the painter's order among those standing, so the
// character in front of it takes the mouse from it; while Ctrl is held the
// map, a scene, a headquarters and a house draw every ground item again over
// everything standing (and the item is the one under the mouse).
TEST_F(MapViewDraw, WhileCtrlIsHeldTheGroundItemsAreDrawnOverTheCharacters) {
  const std::string folder = role_test::TempFolder("ground_items");
  role_test::UseFolder use(folder);
  constexpr uint16_t kItem = 77;
  UseOneItemPicture(folder, kItem);
  globals.Keep(GdItemHooks);
  Tqm_MenuHandler menus;
  globals.Set(qm_MenuHandler, &menus);
  Tqm_GdItemManager ground;
  globals.Set(GdItemManager, &ground);
  // The item lies just behind the own character (400, 300), the mouse over
  // both.
  Tqm_GroundItem* item = ground.Add(kItem, 0, 400, 290, 0);
  ASSERT_NE(item, nullptr);
  menus.MouseX = 395;
  menus.MouseY = 285;
  bool ctrl = false;
  GdItemHooks.ShowNames = [&] { return ctrl; };
  for (const uint8_t k : {0, 1, 6, 8}) {
    kind = k;
    for (const bool held : {false, true, false}) {
      ctrl = held;
      menus.Hover = nullptr;
      view.Draw(dest);
      EXPECT_EQ(menus.Hover, held ? static_cast<TObject*>(item) : static_cast<TObject*>(men.OwnMan))
          << "kind " << int{k} << " held " << held;
    }
  }
  ground.Clear();
  ForgetItemPicture(folder);
}

// While Ctrl is held the ships at sea wait until everything else of the
// map stands and follow in their order; other objects keep their places.
TEST_F(MapViewDraw, WhileCtrlIsHeldTheShipsComeAfterEverythingElse) {
  globals.Keep(GdItemHooks);
  struct Thing : TObject {
    std::string name;
  };
  Thing ship1, ship2, raft;
  ship1.name = "ship 1", ship2.name = "ship 2", raft.name = "raft";
  MapViewHooks.AddObjects = [&](uint8_t, int32_t, int32_t) {
    view.AddDrawItem(&ship1, 0, 100, 100);
    view.AddDrawItem(&raft, 0, 100, 110);
    view.AddDrawItem(&ship2, 0, 100, 280);
  };
  MapViewHooks.IsShip = [&](const TObject* o) { return o != &raft; };
  MapViewHooks.DrawForeignObject = [&](TObject* o, int32_t, int32_t, Tqm_MemSur&) {
    calls.push_back(static_cast<Thing*>(o)->name);
  };
  bool ctrl = false;
  GdItemHooks.ShowNames = [&] { return ctrl; };
  const std::vector<std::string> ordered = {"ground 0", "ship 1", "raft", "element 7", "ship 2", "top"};
  const std::vector<std::string> deferred = {"ground 0", "raft", "element 7", "ship 1", "ship 2", "top"};
  for (const bool held : {false, true, false}) {
    ctrl = held;
    calls.clear();
    view.Draw(dest);
    EXPECT_EQ(calls, held ? deferred : ordered) << held;
  }
  // In a scene nothing is put off.
  ctrl = true;
  kind = 1;
  calls.clear();
  view.Draw(dest);
  EXPECT_EQ(calls, (std::vector<std::string>{"ground 1", "ship 1", "raft", "element 7", "ship 2", "top"}));
}

// Objects of other classes entered among the characters, before them and a
// class derived from another: each is drawn the way its own class is, frame
// after frame, and the characters still as characters.
TEST_F(MapViewDraw, EachObjectIsDrawnTheWayItsClassIs) {
  struct Raft : TObject {
    std::string name;
  };
  struct Barge : Raft {};
  Raft raft;
  Barge barge;
  raft.name = "raft", barge.name = "barge";
  MapViewHooks.DrawKindGround = [&](uint8_t, int32_t, int32_t, Tqm_MemSur&) {
    calls.push_back("ground");
    view.AddDrawItem(&raft, 0, 130, 250);
    view.AddDrawItem(&barge, 0, 590, 240);
  };
  MapViewHooks.DrawForeignObject = [&](TObject* o, int32_t, int32_t, Tqm_MemSur&) {
    calls.push_back(static_cast<Raft*>(o)->name);
  };
  for (int frame = 0; frame < 2; ++frame) {
    calls.clear();
    role_test::Clear(dest);
    view.Draw(dest);
    EXPECT_EQ(calls, (std::vector<std::string>{"ground", "barge", "raft", "top"})) << frame;
    EXPECT_EQ(Order(), (std::vector<int32_t>{0, 3, 2, 0, 1})) << frame;
    for (auto [x, y] : {std::pair{120, 250}, std::pair{600, 240}, std::pair{400, 300}}) {
      Tqm_PlainPic cut(60, 90);
      for (int32_t r = 0; r < 90; ++r)
        for (int32_t c = 0; c < 60; ++c) cut.Row(r)[c] = dest.Pixel(x - 30 + c, y - 85 + r);
      EXPECT_FALSE(role_test::Drawn(cut).Empty()) << x << " frame " << frame;
    }
  }
}

TEST_F(MapViewDraw, ScenesWidenTheBoxAndOtherKindsDrawNothing) {
  men.Items(men.IndexOfId(5))->X = 850;  // inside the scenes' box only
  view.Draw(dest);
  EXPECT_EQ(view.GetDrawCount(), 4);
  kind = 1;
  view.Draw(dest);
  EXPECT_EQ(view.GetDrawCount(), 5);
  // The sea-zone editor: the ground's elements alone.
  kind = 12;
  view.Draw(dest);
  EXPECT_EQ(Order(), (std::vector<int32_t>{-7}));
  calls.clear();
  kind = 2;
  view.Draw(dest);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(view.GetDrawCount(), 0);
}

}  // namespace
