// The child figures: slots by child id, kid lists, the own child's record,
// walks (long legs, never past the target), the whirls, the town walks
// placed by elapsed time, following the parent and drawing.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/qm_bytes.h"
#include "base/qm_frameclock.h"
#include "graphics/memsur.h"
#include "graphics/widgets/qm_canvas.h"
#include "support/global_guard.h"
#include "world/child_route.h"
#include "world/drel_childmanager.h"
#include "world/drel_kidmanager.h"
#include "world/figure_canvas.h"
#include "world/mapview_hooks.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_playermanager.h"
#include "world/qm_walkground.h"

namespace children_figures_test {

constexpr uint32_t kOff = TDrel_ChildMan::kIdOffset;

// A 39-byte kid record.
std::string KidRec(uint32_t id, uint8_t state, uint16_t x, uint16_t y, uint8_t figure = 3, uint8_t sex = 1) {
  std::string r(39, '\0');
  const auto put = [&r](size_t at, const std::string& b) { r.replace(at, b.size(), b); };
  put(0, PackLong(id));
  r[4] = static_cast<char>(figure);
  r[5] = static_cast<char>(sex);
  put(6, PackWord(1001));
  put(12, std::string{3} + "Bao");
  r[29] = static_cast<char>(state);
  put(30, PackWord(45010));
  r[32] = 7;
  put(33, PackWord(x) + PackWord(y));
  return r;
}

// A 35-byte town record.
std::string TownRec(uint32_t id, uint8_t state, uint16_t townMap, uint8_t walked) {
  std::string r(35, '\0');
  const auto put = [&r](size_t at, const std::string& b) { r.replace(at, b.size(), b); };
  put(0, PackLong(id));
  r[4] = 3;
  put(12, std::string{3} + "Kid");
  r[29] = static_cast<char>(state);
  put(30, PackWord(townMap));
  r[32] = static_cast<char>(walked);
  return r;
}

class ChildFiguresTest : public ::testing::Test {
 protected:
  void SetUp() override {
    globals.Keep(qm_NowTime);
    globals.Keep(MapViewHooks);
    globals.Set(qm_PlayerManager, &players);
    globals.Set(KidManager, &kids);
    globals.Set(ManManager, &men);
    globals.Set(ChildManager, &children);
    globals.Set(ChildRoute, &route);
    qm_NowTime = 1000000;
    MapViewHooks.SceneKind = [this] { return sceneKind; };
    MapViewHooks.MapNumber = [this] { return map; };
    // An open ground for the own child's planned walks.
    globals.Keep(WalkGround);
    WalkGround.SceneKind = [this] { return static_cast<int32_t>(sceneKind); };
    WalkGround.MapCellBlocked = [](int32_t c, int32_t r) { return c < 0 || r < 0; };
    WalkGround.SceneCellBlocked = [](int32_t c, int32_t r) { return c < 0 || r < 0; };
    // Line 3 of key 5000: waypoints 260 pixels apart (2 s each at 130 px/s).
    TChild_Route::Line line;
    line.LineNo = 3;
    line.Key = 5000;
    line.Word = 5000;
    for (int i = 0; i < TChild_Route::kWaypoints; ++i)
      line.Waypoints[static_cast<size_t>(i)] = {static_cast<uint16_t>(100 + 260 * i), 500};
    route.Lines.push_back(line);
    own = men.CreateOwnMan(1000, 400, 300);
  }
  void TearDown() override { globals.Restore(); }

  // Steps the clock and runs the registry's per-frame pass.
  void Frames(int32_t count, uint32_t ms) {
    for (int32_t i = 0; i < count; ++i) {
      qm_NowTime += ms;
      children.Update();
    }
  }

  test_support::SavedGlobals globals;
  Tqm_PlayerManager players;
  TDrel_KidManager kids;
  Tqm_ManManager men;
  TDrel_ChildManager children;
  TChild_Route route;
  uint8_t sceneKind = 0;
  uint16_t map = 5000;
  Tqm_Man* own = nullptr;
};

TEST_F(ChildFiguresTest, SlotsByIdAndTheirHighWater) {
  for (uint32_t id : {kOff + 1, kOff + 2, kOff + 3}) EXPECT_GE(children.CreateChild(id), 0);
  EXPECT_EQ(children.CreateChild(kOff + 2), -1);
  EXPECT_EQ(children.HighWater, 3);
  children.RemoveChild(kOff + 2);  // the middle: the mark stays
  EXPECT_EQ(children.HighWater, 3);
  EXPECT_EQ(children.IndexOfId(kOff + 2), -1);
  children.RemoveChild(kOff + 3);  // the top: the mark drops past the free slot beneath
  EXPECT_EQ(children.HighWater, 1);
  EXPECT_EQ(children.Items(1), nullptr);
  // The own man's id makes the own child; keeping it alone keeps its slot.
  const int32_t ownSlot = children.CreateChild(kOff + 1000);
  EXPECT_EQ(children.OwnChild, children.Items(ownSlot));
  children.KeepOwnChildOnly();
  EXPECT_EQ(children.HighWater, ownSlot + 1);
  EXPECT_EQ(children.IndexOfId(kOff + 1), -1);
  children.RemoveChild(kOff + 1000);
  EXPECT_EQ(children.OwnChild, nullptr);
  children.KeepOwnChildOnly();
  EXPECT_EQ(children.HighWater, 0);
}

TEST_F(ChildFiguresTest, KidListPlacesChildrenAndSkipsThoseInTown) {
  Tqm_Man* parent = men.Items(men.AddMan(7));
  std::vector<std::pair<uint32_t, uint8_t>> zones;
  children.WorkHooks.ChildTakesZone = [&zones](uint32_t id, uint8_t zone, uint16_t) { zones.push_back({id, zone}); };
  children.ReceiveChildList(KidRec(kOff + 7, 0, 800, 600) + KidRec(kOff + 8, 5, 1, 1) + KidRec(kOff + 9, 4, 90, 90) +
                            std::string(20, '\x01'));  // a cut record at the end is not read
  TDrel_ChildMan* c = children.FindChild(kOff + 7);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(children.FindChild(kOff + 8), nullptr);
  EXPECT_EQ(c->GetName(), "Bao");
  EXPECT_EQ(c->NowMap, 5000);
  EXPECT_EQ(c->Action, 0);
  EXPECT_EQ(c->WornItems[0].ItemId, 1001);
  // Nothing is blocked here: the first free cell 60 pixels from the point.
  EXPECT_NE(c->X * 10000 + c->Y, 800 * 10000 + 600);
  EXPECT_EQ(parent->HasChild, 1);
  EXPECT_GE(kids.IndexOfId(kOff + 7), 0);
  // State 4 works in the record's zone.
  ASSERT_EQ(zones.size(), 1u);
  EXPECT_EQ(zones[0], (std::pair<uint32_t, uint8_t>{kOff + 9, 7}));
  EXPECT_EQ(children.FindChild(kOff + 9)->Working, 1);
  // A known child takes only state, figure and sex.
  children.ReceiveChildList(KidRec(kOff + 7, 2, 10, 10, 130, 2));
  EXPECT_EQ(c->State, 2);
  EXPECT_EQ(c->Figure, 130);
  EXPECT_NE(c->X, 10);
}

TEST_F(ChildFiguresTest, OwnChildRecordMakesTheOwnChildBesideItsPoint) {
  std::string record(TDrel_ChildManager::kOwnChildRecordSize, '\0');
  const auto put = [&record](size_t at, const std::string& b) { record.replace(at, b.size(), b); };
  put(11, PackLong(kOff + 1000));
  put(28, std::string{3, 1});
  put(38, PackWord(400) + PackWord(300) + PackWord(5000));
  put(44, std::string{3} + "Bao");
  put(99, PackWord(1001) + PackWord(1) + std::string{2});
  own->Speed = 300;
  children.LoadOwnChild(record);
  TDrel_ChildMan* c = children.OwnChild;
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(children.FindChild(kOff + 1000), c);
  EXPECT_EQ(c->Speed, 300);
  EXPECT_EQ(c->Dir, 4);
  EXPECT_EQ(c->NowMap, 5000);
  EXPECT_NE(c->X * 10000 + c->Y, 400 * 10000 + 300);
  EXPECT_EQ(c->WornItems[0].ItemId, 1001);
  EXPECT_EQ(own->HasChild, 1);
  // A second record refreshes the same figure.
  children.LoadOwnChild(record);
  EXPECT_EQ(children.OwnChild, c);
  EXPECT_EQ(children.HighWater, 1);
}

TEST_F(ChildFiguresTest, WalksEndOnTheTargetNeverPast) {
  struct Case {
    const char* name;
    int32_t x0, y0, x1, y1;
    uint32_t after;
    int32_t x, y;  // where the child is after that many ms
  } cases[] = {
      {"up-left ends on the target", 1000, 1000, 990, 960, 5000, 990, 960},
      // 40,000 pixels on each axis: the squared length passes 32 bits.
      {"a long leg", 0, 0, 40000, 40000, 10000, 919, 919},
      {"parity moves x one right", 100, 100, 100, 400, 500, 101, 165},
      {"no length ends at once", 50, 50, 50, 50, 0, 50, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TDrel_ChildMan child;
    child.X = c.x0;
    child.Y = c.y0;
    child.WalkTo(c.x1, c.y1);
    qm_NowTime += c.after;
    child.Update();
    EXPECT_EQ(child.X, c.x);
    EXPECT_EQ(child.Y, c.y);
    const bool arrived = c.x == c.x1 && c.y == c.y1;
    EXPECT_EQ(child.Action, arrived ? 0 : 1);
  }
}

TEST_F(ChildFiguresTest, WhirlModes) {
  const int32_t leaving = children.CreateChild(kOff + 1);
  const int32_t back = children.CreateChild(kOff + 2);
  const int32_t home = children.CreateChild(kOff + 3);
  children.Items(home)->RouteLine = route.GetLine(531);
  children.StartWhirl(leaving, 3);
  children.StartWhirl(back, 2);
  children.StartWhirl(home, 1);
  TDrel_ChildMan* b = children.Items(back);
  std::vector<int32_t> levels;
  for (int32_t tick = 1; tick <= 24; ++tick) {
    Frames(1, 101);
    if (tick % 6 == 0) levels.push_back(b->WhirlLevel);
    if (tick == 23) {
      EXPECT_NE(children.FindChild(kOff + 1), nullptr);
    }
  }
  // Mode 3 leaves after 24 ticks; mode 2 fades in and stays; mode 1 starts
  // its route line at its first waypoint.
  EXPECT_EQ(children.FindChild(kOff + 1), nullptr);
  EXPECT_EQ(levels, (std::vector<int32_t>{30, 20, 10, 0}));
  EXPECT_EQ(b->WhirlFlags & TDrel_ChildMan::kWhirlRunning, 0);
  EXPECT_EQ(b->Shown, 1);
  TDrel_ChildMan* h = children.Items(home);
  EXPECT_EQ(h->WhirlLevel, TDrel_ChildMan::kWhirlDone);
  EXPECT_EQ(h->Action, 1);
  EXPECT_EQ(h->StartX, 100);
  EXPECT_EQ(h->TargetX, 360);
  EXPECT_EQ(h->CityRoute, -1);
}

TEST_F(ChildFiguresTest, TownChildrenArePlacedWhereTheirWalkHasGot) {
  // Map 5000 is city 5: the town map 531 walks line 3 of 5000 (2 s a leg).
  kids.ReceiveTownList(TownRec(kOff + 1, 5, 531, 5));
  TDrel_ChildMan* c = children.FindChild(kOff + 1);
  ASSERT_NE(c, nullptr);
  // After 5 s the child walks leg 3: from waypoint 3 toward waypoint 4.
  EXPECT_EQ(c->RoutePoint, 3);
  EXPECT_EQ(c->X, 100 + 260 * 3);
  EXPECT_EQ(c->TargetX, 100 + 260 * 4);
  EXPECT_EQ(c->Action, 1);
  // A record stamped 200 s ago with 100 walked seconds: 255 s, past the
  // line's end: the child stands on its last waypoint.
  kids.StoreTownRecord(TownRec(kOff + 2, 6, 531, 100));
  qm_NowTime += 200000;
  kids.PlaceAllInTown();
  TDrel_ChildMan* late = children.FindChild(kOff + 2);
  ASSERT_NE(late, nullptr);
  EXPECT_EQ(late->X, 100 + 260 * 19);
  EXPECT_EQ(late->Action, 0);
  // A town record of another city is only stored.
  kids.ReceiveTownList(TownRec(kOff + 3, 5, 731, 0));
  EXPECT_EQ(children.FindChild(kOff + 3), nullptr);
  EXPECT_GE(kids.IndexOfId(kOff + 3), 0);
}

TEST_F(ChildFiguresTest, CityRouteWalksAndTheirEnd) {
  // Map 1311 is city 13 (route 1); its route crosses to map 1312.
  map = 1311;
  route.CityCount = 2;
  route.CityLists[1] = {{1311, 100, 100}, {1311, 360, 100}, {1312, 100, 100}, {1312, 360, 100}};
  kids.ReceiveTownList(TownRec(kOff + 1, 5, 1300, 1) + TownRec(kOff + 2, 5, 1300, 250));
  TDrel_ChildMan* c = children.FindChild(kOff + 1);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->CityRoute, 1);
  EXPECT_EQ(c->NowMap, 1311);
  EXPECT_EQ(c->Shown, 1);
  // Past the route's end: made, on the last point's map, not shown.
  TDrel_ChildMan* gone = children.FindChild(kOff + 2);
  ASSERT_NE(gone, nullptr);
  EXPECT_EQ(gone->Shown, 0);
  EXPECT_EQ(gone->NowMap, 1312);
  // The walk goes on to the next map and leaves at the route's end.
  Frames(40, 250);
  EXPECT_EQ(c->Shown, 0);
  EXPECT_EQ(c->Action, 0);
}

TEST_F(ChildFiguresTest, LineEndsOfOtherPlayersChildren) {
  struct Case {
    uint16_t value;
    bool removed;
  } cases[] = {{2800, true}, {5000, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.value);
    const int32_t slot = children.CreateChild(kOff + 5);
    TDrel_ChildMan* c = children.Items(slot);
    c->State = 5;
    c->RouteLine = route.GetLine(531);
    c->RouteLine.Word = k.value;
    c->WalkLineFrom(18);
    Frames(20, 500);
    EXPECT_EQ(children.FindChild(kOff + 5) == nullptr, k.removed);
    if (!k.removed) {
      EXPECT_EQ(c->Action, 0);
      EXPECT_EQ(c->RoutePoint, 20);
    }
    children.RemoveChild(kOff + 5);
  }
}

TEST_F(ChildFiguresTest, TownRecordsExpireAndMovesToOtherCitiesRemove) {
  kids.ReceiveTownList(TownRec(kOff + 1, 5, 531, 0));
  ASSERT_NE(children.FindChild(kOff + 1), nullptr);
  kids.MoveToMap(kOff + 1, 731);
  EXPECT_EQ(children.FindChild(kOff + 1), nullptr);
  EXPECT_EQ(kids.Records[static_cast<size_t>(kids.IndexOfId(kOff + 1))].TownMap, 731);
  qm_NowTime += TDrel_KidManager::kTownRecordLife;
  children.Update();
  EXPECT_GE(kids.IndexOfId(kOff + 1), 0);
  qm_NowTime += 1;
  children.Update();
  EXPECT_EQ(kids.IndexOfId(kOff + 1), -1);
  EXPECT_EQ(kids.Count, 0);
  // A child walking in another city moves on to a third: its record keeps
  // the seconds walked and takes the new map and time.
  kids.ReceiveTownList(TownRec(kOff + 2, 6, 731, 40));
  qm_NowTime += 3000;
  kids.MoveToMap(kOff + 2, 732);
  {
    const KidEntry& moved = kids.Records[static_cast<size_t>(kids.IndexOfId(kOff + 2))];
    EXPECT_EQ(moved.TownMap, 732);
    EXPECT_EQ(moved.WalkedSeconds, 40);
    EXPECT_EQ(moved.Stamp, qm_NowTime);
  }
}

TEST_F(ChildFiguresTest, ChildrenFollowTheirParents) {
  Tqm_Man* other = men.Items(men.AddMan(7));
  other->X = 200, other->Y = 200;
  children.AddChild(KidRec(kOff + 7, 0, 200, 200));
  children.AddChild(KidRec(kOff + 1000, 0, 400, 300));
  own->HasChild = 1;
  for (Tqm_Man* parent : {own, other}) {
    SCOPED_TRACE(parent->Id);
    parent->WalkTo(parent->X + 300, parent->Y);
    const TDrel_ChildMan* c = children.FindChild(static_cast<uint32_t>(parent->Id) + kOff);
    EXPECT_EQ(c->Action, 1);
    // A free cell 60 pixels from the parent's target.
    EXPECT_LE(std::abs(c->TargetX - (parent->X + 300)), 60);
  }
  // A child that is busy stays.
  children.OwnChild->State = 2;
  children.OwnChild->Action = 0;
  own->WalkTo(10, 10);
  EXPECT_EQ(children.OwnChild->Action, 0);
  // The parent's speed reaches a child with it, not one in town.
  other->SetSpeed(30);
  EXPECT_EQ(children.FindChild(kOff + 7)->Speed, other->Speed);
  children.FindChild(kOff + 7)->State = 5;
  other->SetSpeed(20);
  EXPECT_NE(children.FindChild(kOff + 7)->Speed, other->Speed);
  // A parent who leaves takes its child.
  men.RemoveMan(7);
  EXPECT_EQ(children.FindChild(kOff + 7), nullptr);
}

struct ChildFigureCall {
  std::string what;
  bool small = false;
  int32_t code = 0, pose = 0, tint = 0;
};

class ChildRecordingFigures : public Tqm_FigureCanvas {
 public:
  void Role(bool small, int32_t, int32_t, int32_t code, int32_t action, int32_t, int32_t, int32_t marker,
            Tqm_MemSur&) override {
    calls.push_back({"role", small, code, action, marker});
  }
  void Composite(bool small, int32_t, int32_t, int32_t figure, int32_t pose, int32_t, int32_t,
                 std::array<uint16_t, 3>, int32_t marker, Tqm_MemSur&) override {
    calls.push_back({"composite", small, figure, pose, marker});
  }
  void Additive(int32_t, int32_t, const Tqm_MemSur&, const TRect&, Tqm_MemSur&) override {
    calls.push_back({"whirl"});
  }
  std::vector<ChildFigureCall> calls;
};

TEST_F(ChildFiguresTest, DrawingByWhirlAndTransformation) {
  ChildRecordingFigures figures;
  test_support::ScopedGlobal canvas(FigureCanvas, static_cast<Tqm_FigureCanvas*>(&figures));
  Tqm_PlainPic screen{8, 8};
  struct Case {
    const char* name;
    uint8_t whirlFlags, whirlLevel, transformed;
    uint16_t transformFigure;
    std::vector<std::string> what;
    int32_t code, pose, tint;
  } cases[] = {
      {"plain", 0, 0, 0, 0, {"composite"}, 3, 7, 0},
      {"whirling at level 20", 2, 20, 0, 0, {"composite", "whirl"}, 3, 7, 20},
      // A finished whirl (255) is no tint table: untinted.
      {"finished whirl", 2, 255, 0, 0, {"composite", "whirl"}, 3, 7, 0},
      {"whirl flag cleared", 4, 0, 0, 0, {}, 0, 0, 0},
      {"whole figure", 0, 0, 1, 20507, {"role"}, 20507, 2, 0},
      {"other body", 0, 0, 1, 5, {"composite"}, 5, 7, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    figures.calls.clear();
    TDrel_ChildMan child;
    child.Figure = 3;
    child.WhirlFlags = c.whirlFlags;
    child.WhirlLevel = c.whirlLevel;
    child.Transformed = c.transformed;
    child.TransformFigure = c.transformFigure;
    child.Draw(0, 0, screen);
    std::vector<std::string> what;
    for (const ChildFigureCall& call : figures.calls) what.push_back(call.what);
    EXPECT_EQ(what, c.what);
    if (c.what.empty()) continue;
    EXPECT_TRUE(figures.calls[0].small);
    EXPECT_EQ(figures.calls[0].code, c.code);
    EXPECT_EQ(figures.calls[0].pose, c.pose);
    EXPECT_EQ(figures.calls[0].tint, c.tint);
  }
}

// The widget canvas of the icons and labels: pictures by name, stretches
// and texts written down.
class ChildIconCanvas : public Tqm_WidgetCanvas {
 public:
  int32_t FindPicture(std::string_view name) override {
    names.emplace_back(name);
    return 7;
  }
  void DrawPictureStretch(int32_t, const TRect& d, const TRect& s, bool) override {
    stretches.push_back({d.Left, d.Top, d.Right, d.Bottom, s.Left, s.Right});
  }
  int32_t DrawText(int, int32_t x, int32_t y, uint8_t, int32_t, int32_t, int32_t, int32_t, std::string_view,
                   bool) override {
    texts.push_back({x, y});
    return y;
  }
  std::vector<std::string> names;
  std::vector<std::array<int32_t, 6>> stretches;
  std::vector<std::array<int32_t, 2>> texts;
};

TEST_F(ChildFiguresTest, StateIconsStepEvery240MsAndSitByTheSceneKind) {
  ChildIconCanvas canvas;
  Tqm_WidgetCanvas* before = SetWidgetCanvas(&canvas);
  for (uint8_t state : {0, 5, 6, 7}) EXPECT_EQ(TDrel_ChildMan::StateIconPicture(state), nullptr) << int{state};
  EXPECT_STREQ(TDrel_ChildMan::StateIconPicture(1), "anm014");
  EXPECT_STREQ(TDrel_ChildMan::StateIconPicture(4), "anm021");
  TDrel_ChildMan child;
  child.X = 500;
  child.Y = 400;
  child.State = 7;
  child.DrawStateIcon(100, 100);
  EXPECT_TRUE(canvas.stretches.empty());
  child.State = 2;
  child.IconFrameTime = qm_NowTime;
  // Frames 0, 1, 2, 0: each one after more than 240 ms.
  for (int32_t frame : {0, 1, 2, 0}) {
    child.DrawStateIcon(100, 100);
    ASSERT_FALSE(canvas.stretches.empty());
    EXPECT_EQ(canvas.stretches.back()[4], frame * 64);
    EXPECT_EQ(canvas.stretches.back()[5], frame * 64 + 64);
    qm_NowTime += 241;
  }
  EXPECT_EQ(canvas.names.back(), "anm008");
  // 32 x 32 on the map view, 48 x 48 in scenes, none elsewhere.
  EXPECT_EQ((std::array<int32_t, 4>{canvas.stretches[0][0], canvas.stretches[0][1], canvas.stretches[0][2],
                                    canvas.stretches[0][3]}),
            (std::array<int32_t, 4>{384, 180, 416, 212}));
  sceneKind = 6;
  child.DrawStateIcon(100, 100);
  EXPECT_EQ((std::array<int32_t, 4>{canvas.stretches.back()[0], canvas.stretches.back()[1],
                                    canvas.stretches.back()[2], canvas.stretches.back()[3]}),
            (std::array<int32_t, 4>{376, 150, 424, 198}));
  const size_t drawn = canvas.stretches.size();
  sceneKind = 2;
  child.DrawStateIcon(100, 100);
  EXPECT_EQ(canvas.stretches.size(), drawn);
  // The name in a cart: a map point above cart 500, a point of the cart's
  // own picture up to 500.
  child.Name = "Bao";
  child.CartId = 600;
  child.DrawNameLabelInCart(100, 100);
  child.CartId = 12;
  child.DrawNameLabelInCart(100, 100);
  ASSERT_EQ(canvas.texts.size(), 2u);
  EXPECT_EQ(canvas.texts[0], (std::array<int32_t, 2>{360, 210}));
  EXPECT_EQ(canvas.texts[1], (std::array<int32_t, 2>{460, 310}));
  SetWidgetCanvas(before);
}

TEST_F(ChildFiguresTest, AChildRidesInItsParentsCartAndLeavesItWithHim) {
  children.WorkHooks.CartOf = [](uint32_t playerId) { return playerId == 1000 ? 612 : 0; };
  children.AddChild(KidRec(kOff + 1000, 0, 100, 100));
  TDrel_ChildMan& child = *children.OwnChild;
  children.PlaceChildWithParent(kOff + 1000, -1);
  EXPECT_EQ(child.CartId, 612);
  EXPECT_EQ(child.Dir, 4);
  EXPECT_LE(std::abs(child.X - own->X) + std::abs(child.Y - own->Y), 80);
  // Off the cart again.
  children.PlaceChildInCart(men.IndexOfId(1000), 0);
  EXPECT_EQ(child.CartId, 0);
  // A busy child stays where it is.
  child.State = 3;
  children.PlaceChildInCart(men.IndexOfId(1000), 55);
  EXPECT_EQ(child.CartId, 0);
}

}  // namespace children_figures_test
