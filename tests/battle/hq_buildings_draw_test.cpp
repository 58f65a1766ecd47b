// The headquarters buildings on the battle field, over the sample data's
// building packs and battle pictures: the depth list's building entries on
// their battle cells, which buildings the depth pass draws and how (ruins,
// cores, life bars), the collapsing buildings drawn over the fighters, the
// building's own cell, the battle's picture changes, and a whole frame of a
// headquarters battle compared with its stored picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "arena_draw_fixture.h"
#include "battle/qo_battlemsg.h"
#include "battle/qo_zoneunit.h"
#include "features/building/mib_kbuildingnpc.h"
#include "features/building/mib_kdraw.h"
#include "features/building/zor_cachepic.h"
#include "support/file_bytes.h"
#include "support/source_dir.h"
#include "support/stored_picture.h"
#include "support/views/building_view.h"

namespace hq_buildings_draw_test {

std::unique_ptr<Tqm_MrgFile> HqArchiveOf(const std::string& path) {
  return Tqm_MrgFile::FromBytes(test_support::FileData(path));
}

class HqBattleDraw : public ArenaDrawTest {
 protected:
  void SetUp() override {
    SetUpArena("hq_battle_draw");
    globals.Set(KDraw, &draw);
    own.MapNo = 9601;
    auto path = [this](const char* name) { return platform::ResolvePath(root_, name); };
    ASSERT_TRUE(draw.Packs.LoadPicturePacks(path("pic\\Mib_Kbjs.pkb"), path("pic\\Mib_Kcbs.pkb"), false));
    draw.Cache->SetArchive(HqArchiveOf(path("pic\\KComMrg3.Mrg")));
    draw.Cache->AddArchive(HqArchiveOf(path("pic\\KComMrg2.Mrg")));
    // The courtyard's layout is 100 pixels wider and higher than the battle
    // field cut from its scene: the buildings must still stand on their cells.
    draw.W = 3700;
    draw.H = 2500;
    std::string name;
    ASSERT_TRUE(TMib_KDraw::ZoneTemplate(9601, false, name, draw.Placement, draw.Room));
    // Stone and wood walls meeting at a gate, towers, racks and traps.
    draw.ClearZone();
    for (int32_t a = 28; a <= 37; ++a) PlaceZoneBuilding(1, a, 58);
    for (int32_t b = 59; b <= 68; ++b) PlaceZoneBuilding(2, 38, b);
    PlaceZoneBuilding(76, 33, 58);
    for (int32_t a = 27; a <= 33; a += 3) PlaceZoneBuilding(12, a, 61);
    PlaceZoneBuilding(13, 36, 62);
    PlaceZoneBuilding(13, 36, 66);
    for (int32_t b = 67; b <= 71; b += 2) PlaceZoneBuilding(36, 30, b);
    PlaceZoneBuilding(79, 35, 69);
    draw.SetupZones();
    screen.SetSize(800, 600);
    Clear();
  }
  void TearDown() override { TearDownArena(); }

  void Clear() {
    for (int32_t y = 0; y < screen.Height; ++y) std::fill(screen.Row(y), screen.Row(y) + screen.Width, uint16_t{0});
  }

  // A headquarters battle of the mode on map 9601 (a 3600 x 2400 field),
  // its buildings taken from the zone's layout, the own fighter on (35, 64)
  // in the middle of them and the view on it.
  TQo_Fight& NewHqBattle(uint8_t mode, int32_t map = 9601) {
    delete QoFight;
    QoFight = new TQo_Fight();
    TQo_Fight& f = *QoFight;
    f.BattleMode = mode;
    f.BattleMap = map;
    f.FieldWidth = 3600;
    f.FieldHeight = 2400;
    f.ComputeCellPositions();
    MakeField(f, static_cast<uint8_t>(f.GridSize));
    scene.SceneKind = 2;
    store.LoadZoneLayer(TMib_KBuildingNPC::ZoneOfMap(9601));
    Qo_ZoneUnit::SetUpFieldObjects(f);
    Human& me = f.Players[0];
    me.Present = 1;
    me.CharId = me.KindId = static_cast<int32_t>(own.Id);
    me.Figure = 1;
    me.Camp = 1;
    me.Direction = 6;
    own.SetWornItem(6, 0, 0, 0);
    f.PlaceOnCell(me, 35, 64);
    f.PlayerCount = 1;
    f.SideCapacity = 1;
    f.CenterViewOnOwnFighter();
    f.RepositionStep = 0;
    f.RebuildAllFighters();
    return f;
  }

  // The first placed building of the slot of a layout kind (-1 none).
  int32_t BuildingOfKind(uint16_t kind) const {
    for (size_t i = 0; i < draw.BattleBuildingCount(); ++i) {
      const int32_t s = draw.BattleBuildingSlot(i);
      if (store.ZoneCopy[static_cast<size_t>(s)].Kind == kind && draw.FirstBuildingOfSlot(s) == static_cast<int32_t>(i))
        return static_cast<int32_t>(i);
    }
    return -1;
  }
  FieldObject& ObjectOf(int32_t building) { return F().FieldObjects[draw.BattleBuildingSlot(static_cast<size_t>(building))]; }

  // Held by the test's module, which frees it.
  TMib_KBuildingNPC& store = BuildingView().PlaceMibKBuildingNPC(std::make_unique<TMib_KBuildingNPC>());
  TMib_KDraw draw;
  Tqm_MemSur screen;
};

TEST_F(HqBattleDraw, TheDepthListTakesThePlacedBuildingsOnTheirBattleCells) {
  const struct {
    uint8_t mode;
    int32_t map;
    bool buildings;
  } cases[] = {{15, 9601, true}, {5, 9601, true}, {11, 9601, true}, {13, 9601, true},
               {12, 9601, true}, {13, 136, false}, {1, 1000, false}, {12, 1000, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + " on " + std::to_string(c.map));
    TQo_Fight& f = NewHqBattle(c.mode, c.map);
    qo.BuildDepthList();
    int32_t objects = 0;
    for (int32_t i = 0; i < f.ElementCount; ++i) objects += f.DepthList[i].DepthKey >= 1000 ? 1 : 0;
    if (!c.buildings) {
      EXPECT_EQ(objects, 0);
      continue;
    }
    ASSERT_EQ(f.ElementCount, static_cast<int32_t>(draw.BattleBuildingCount()));
    ASSERT_GT(f.ElementCount, 20);
    EXPECT_EQ(objects, f.ElementCount);
    // Each building's entry lies on its cell of the battle field: the cell's
    // centre on the screen less the picture's lift.
    for (int32_t k = 0; k < f.ElementCount; k += 7) {
      const DrawPieceRd& r = draw.Lists[1][static_cast<size_t>(k)];
      const CellRecord& cell = f.CellAt(r.A, r.B);
      EXPECT_EQ(f.DepthList[k].DepthKey, 1000 + k);
      EXPECT_EQ(f.DepthList[k].DepthY, cell.CellFieldY + f.ViewOriginY + 16 - draw.Packs.Attributes(r.Picture).Lift);
    }
    // The own fighter follows the buildings.
    EXPECT_EQ(f.DepthList[f.ElementCount].DepthKey, 0);
  }
}

TEST_F(HqBattleDraw, TheDepthPassDrawsStandingBuildingsRuinsButNoCores) {
  TQo_Fight& f = NewHqBattle(15);
  qo.BuildDepthList();
  const int32_t tower = BuildingOfKind(12);
  ASSERT_GE(tower, 0);
  FieldObject& o = ObjectOf(tower);
  const struct {
    uint16_t kind;
    uint8_t state;
    bool pictures, ruin;
  } cases[] = {
      {45006, 0, true, false},  {44008, 0, true, false},  // a tower; 44008 is no core
      {44005, 0, false, false}, {41392, 0, false, false},  // cores stand as fighters
      {45012, 2, false, true},                             // a ruined rack
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    o.Kind = c.kind;
    o.State = c.state;
    draw.Cache->LastPicture = 0;
    qo.Pictures.Break3->FrameRect = TRect{};
    qo.DrawBattleObject(tower, screen);
    EXPECT_EQ(draw.Cache->LastPicture != 0, c.pictures);
    EXPECT_EQ(qo.Pictures.Break3->FrameRect.Right != 0, c.ruin);
  }
  (void)f;
}

TEST_F(HqBattleDraw, ALifeBarShowsForAClickedStandingBuildingInsideTheField) {
  const struct {
    uint8_t mode;
    int32_t map;
    uint8_t click, ctrl, state;
    uint16_t row, word;
    bool bar;
  } cases[] = {
      {15, 9601, 1, 0, 0, 30, 12, true},   {15, 9601, 0, 1, 0, 30, 12, true},    // clicked; Ctrl held
      {15, 9601, 0, 0, 0, 30, 12, false},  {15, 9601, 1, 0, 2, 30, 12, false},   // neither; ruined
      {15, 9601, 1, 0, 0, 90, 12, false},  {5, 9606, 1, 0, 0, 148, 12, true},    // beyond row 90; yard
      {5, 9606, 1, 0, 0, 149, 12, false},  {5, 9606, 1, 0, 0, 100, 42, false},   // past the fence; banner
      {5, 9606, 1, 0, 0, 100, 120, false}, {15, 9606, 1, 0, 0, 30, 120, true},  // fixed yard building
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + "/" + std::to_string(c.map) + " row " + std::to_string(c.row));
    TQo_Fight& f = NewHqBattle(c.mode, c.map);
    qo.BuildDepthList();
    const int32_t tower = BuildingOfKind(12);
    FieldObject& o = ObjectOf(tower);
    o.Kind = 45006;
    o.UnderClick = c.click;
    f.CtrlHeld = c.ctrl;
    o.State = c.state;
    o.Row = c.row;
    o.Word = c.word;
    qo.Pictures.Bar1->FrameRect = TRect{};
    qo.DrawBattleObject(tower, screen);
    EXPECT_EQ(qo.Pictures.Bar1->FrameRect.Right != 0, c.bar);
  }
}

TEST_F(HqBattleDraw, ACollapsingBuildingFallsAfterTwentyFramesWhenItsLifeIsGone) {
  const struct {
    uint8_t mode;
    int32_t life;
    uint8_t state;
    bool drawn;
    uint8_t stateAfter;
  } cases[] = {
      {15, 0, 0, true, 2}, {5, 0, 0, true, 2},    // falls
      {15, 10, 0, true, 0},                       // stands again
      {15, 0, 2, false, 2},                       // already down
      {11, 0, 0, false, 0}, {13, 0, 0, false, 0},  // other modes draw no collapse
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + " life " + std::to_string(c.life));
    NewHqBattle(c.mode);
    qo.BuildDepthList();
    // The gate tower gets a second picture: still one building.
    const DrawPieceRd first = draw.Lists[1][static_cast<size_t>(BuildingOfKind(13))];
    draw.AddDrawPiece(first.Picture, first.A - 1, first.B, 1, first.Entry);
    qo.BuildDepthList();
    const int32_t tower = BuildingOfKind(13);
    const int32_t slot = draw.BattleBuildingSlot(static_cast<size_t>(tower));
    ASSERT_EQ(slot, first.Entry);
    FieldObject& o = ObjectOf(tower);
    o.MarkA = 2;
    o.Life = c.life;
    o.State = c.state;
    for (int frame = 1; frame <= 20; ++frame) {
      draw.Cache->LastPicture = 0;
      qo.DrawBattleBuildings(screen);
      EXPECT_EQ(draw.Cache->LastPicture != 0, c.drawn);
    }
    // A building of several pictures steps its collapse once a frame.
    EXPECT_EQ(o.DrawFlag, c.drawn ? 20 : 0);
    EXPECT_EQ(o.State, c.state);
    qo.DrawBattleBuildings(screen);
    EXPECT_EQ(o.State, c.stateAfter);
    EXPECT_EQ(o.MarkA, c.drawn ? 0 : 2);
    EXPECT_EQ(o.DrawFlag, 0);
    EXPECT_EQ(store.ZoneCopy[static_cast<size_t>(slot)].State, c.drawn && c.life <= 0 ? 2 : 0);
    store.ClearSlotFlag(slot, 0);  // the layout stands again for the next case
  }
}

// A trap that goes off, under an enemy stepping on it or on the server's
// report of its life, is drawn over the fighters again from its first frame.
TEST_F(HqBattleDraw, ATrapThatGoesOffPlaysItsAnimationFromTheStart) {
  const char* const sources[] = {"an enemy steps on it", "its life reported"};
  for (const char* source : sources) {
    SCOPED_TRACE(source);
    TQo_Fight& f = NewHqBattle(15);
    qo.BuildDepthList();
    const int32_t trap = BuildingOfKind(79);
    ASSERT_GE(trap, 0);
    FieldObject& o = ObjectOf(trap);
    ASSERT_EQ(o.Kind, 46001);
    o.DrawFlag = 7;  // left over from an earlier go
    if (source == sources[0]) {
      Human& me = f.Players[0];
      me.Camp = 2;
      f.DrivesNpcs = 1;
      f.PlaceOnCell(me, o.Row, o.Col);
      me.ActionReady = 0;
      me.MoveTargetX = me.PixelX;
      me.MoveTargetY = me.PixelY;
      sent.clear();
      f.BattleTick();
      const auto fired = std::find_if(sent.begin(), sent.end(),
                                      [](const std::string& m) { return static_cast<uint8_t>(m[0]) == 0xF1; });
      EXPECT_NE(fired, sent.end());
    } else {
      // The trap's id and a life of 20.
      std::string report;
      const auto id = static_cast<uint32_t>(o.ObjectId);
      for (int i = 0; i < 4; ++i) report.push_back(static_cast<char>((id >> (8 * i)) & 0xFF));
      report.push_back(20);
      ProcessBattleMessage(0xF2, report);
    }
    draw.Cache->LastPicture = 0;
    qo.DrawBattleBuildings(screen);
    EXPECT_NE(draw.Cache->LastPicture, 0);
    EXPECT_EQ(o.DrawFlag, 1);
    for (int frame = 2; frame <= 21; ++frame) qo.DrawBattleBuildings(screen);
    // The trap stands on: only its animation ends.
    EXPECT_EQ(o.MarkA, 0);
    EXPECT_EQ(o.State, 0);
    qo.DrawBattleBuildings(screen);
    EXPECT_EQ(o.DrawFlag, 0);
  }
}

TEST_F(HqBattleDraw, ABuildingIsDrawnOnItsOwnCellOnlyWhileThatCellIsOpen) {
  const struct {
    uint8_t usable, flag;
    bool drawn;
  } cases[] = {{1, 30, true}, {1, 98, true}, {1, 99, false}, {0, 30, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.usable) + "/" + std::to_string(c.flag));
    TQo_Fight& f = NewHqBattle(15);
    qo.BuildDepthList();
    const int32_t tower = BuildingOfKind(12);
    const int32_t slot = draw.BattleBuildingSlot(static_cast<size_t>(tower));
    const FieldObject& o = ObjectOf(tower);
    f.Grid(o.Row, o.Col).Usable = c.usable;
    f.Grid(o.Row, o.Col).CellFlag = c.flag;
    draw.Cache->LastPicture = 0;
    qo.DrawBuildingCells(slot, screen);
    EXPECT_EQ(draw.Cache->LastPicture != 0, c.drawn);
  }
}

// The battle's own picture forms (304, 705..708, the falling 912) are the
// picture cache's and tested with it.
TEST_F(HqBattleDraw, DamagedBuildingsStayInSight) {
  // An arrow tower's record in a battle zone, by its building's state: a
  // damaged tower shows its damaged picture, as on the map.
  NewHqBattle(15);
  draw.ClearLists();
  draw.AddDrawPiece(309, 30, 60, 1, 5);
  const struct {
    uint8_t state;
    uint16_t shown;
    int32_t dx, dy;
  } states[] = {{0, 309, 0, 0}, {2, 916, 0, 0}, {3, 316, 48, 0}, {4, 323, 48, 16}, {5, 0, 0, 0}};
  for (const auto& s : states) {
    store.ZoneCopy[5] = LayoutEntryRd{.Kind = 100, .State = s.state, .Code = 45025};
    int32_t dx = -1, dy = -1;
    EXPECT_EQ(draw.BattleRecordPicture(0, dx, dy), s.shown) << int(s.state);
    EXPECT_EQ(dx, s.dx) << int(s.state);
    EXPECT_EQ(dy, s.dy) << int(s.state);
  }
}

TEST_F(HqBattleDraw, AHeadquartersBattleFrameMatchesItsStoredPicture) {
  TQo_Fight& f = NewHqBattle(5);
  qo.BuildDepthList();
  // A tower under an area attack (red), the first gate tower collapsing
  // over the fighters as it shoots at the own fighter, the second one
  // clicked (its life bar), a ruined rack.
  const int32_t marked = BuildingOfKind(12);
  ASSERT_GE(marked, 0);
  ObjectOf(marked).AreaMarked = 1;
  const int32_t collapsing = BuildingOfKind(13);
  ASSERT_GE(collapsing, 0);
  ObjectOf(collapsing).MarkA = 2;
  ObjectOf(collapsing).DrawFlag = 6;
  ObjectOf(collapsing).MarkB = 35;
  ObjectOf(collapsing).MarkC = 64;
  for (size_t i = 0; i < draw.BattleBuildingCount(); ++i) {
    const int32_t s = draw.BattleBuildingSlot(i);
    if (store.ZoneCopy[static_cast<size_t>(s)].Kind == 13 && s != draw.BattleBuildingSlot(static_cast<size_t>(collapsing))) {
      f.FieldObjects[s].UnderClick = 1;
      f.FieldObjects[s].Life = 20;
      break;
    }
  }
  ObjectOf(BuildingOfKind(36)).State = 2;
  qo.DrawFrame(screen);
  EXPECT_EQ(f.ElementCount, static_cast<int32_t>(draw.BattleBuildingCount()));
  test_support::ExpectStoredPicture(test_support::SurfacePpm(screen, TRect{0, 0, screen.Width, screen.Height}),
                                    test_support::SourceDir() + "/tests/battle/pictures/hq_battle_buildings.sum",
                                    "hq_battle_buildings");
}

}  // namespace hq_buildings_draw_test
