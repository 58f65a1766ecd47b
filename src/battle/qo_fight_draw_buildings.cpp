// The headquarters buildings on the battle field: the layout's pictures laid
// onto the field's cells, each placed building in depth order among the
// fighters (its ruin once destroyed, its highlight and life bar), and the
// collapsing buildings drawn over everything until they fall.
#include <algorithm>
#include <cstdint>

#include "battle/battle_building_hooks.h"
#include "battle/qm_qo.h"
#include "battle/qo_fight.h"
#include "battle/qo_myimage.h"
#include "battle/qo_zoneunit.h"
#include "graphics/memsur.h"
#include "scene/qo_diamondgrid.h"

namespace {

// Core buildings stand on the field as fighters, not as pictures.
bool BuildingDrawnAsFighter(int32_t kind) {
  // Kind 44008 falls in the gap between the last two ranges, so DrawBattleObject still draws it as
  // a picture.
  return (kind >= 41391 && kind <= 41399) || (kind >= 44003 && kind <= 44007) || (kind >= 44009 && kind <= 44999);
}

bool YardMap(int32_t map) { return map >= 9606 && map <= 9613; }

}  // namespace

namespace Qo_ZoneUnit {

// The zone begins at the fence row itself. On a yard map in mode 5 the map picks the fence: on
// 9607 row 152 is outside and row 153 inside. Elsewhere modes 5, 11, 13 and 15 share row 90, and
// other modes have no zone.
bool InZoneBeyond(const TQo_Fight& f, int32_t row) {
  const uint8_t m = f.BattleMode;
  if (m == 5 && YardMap(f.BattleMap)) {
    int32_t fence = 0;
    switch (f.BattleMap) {
      case 9606: fence = 149; break;
      case 9607: fence = 153; break;
      case 9608: case 9612: fence = 151; break;
      case 9609: case 9613: fence = 152; break;
      default: fence = 147; break;  // 9610, 9611
    }
    return row >= fence;
  }
  return (m == 5 || m == 11 || m == 13 || m == 15) && row >= 90;
}

}  // namespace Qo_ZoneUnit

// Measures cell (0, 0) once on the layout and once on the field; the difference turns layout
// points into screen points by subtraction. With lx 500 and fx 120, x is 380, and a layout point
// at 700 lands at 320. The field point takes in the view origin, so the result holds only for the
// current view. Without a battle or drawn buildings it stays 0, 0.
void TQo::BattleBuildingOrigin(int32_t& x, int32_t& y) const {
  x = y = 0;
  const TBattleBuildingHooks& draw = BattleBuildingHooks;
  const bool drawn = BattleBuildingsDrawn();
  if (!QoFight || !drawn) return;
  const TQo_Fight& f = *QoFight;
  int32_t lx = 0, ly = 0, fx = 0, fy = 0;
  draw.LayoutPoint(0, 0, lx, ly);
  DiamondGrid::DiamondCellCenter(fx, fy, 0, 0, f.ViewOriginX, f.ViewOriginY, f.FieldWidth, f.FieldHeight);
  x = lx - fx;
  y = ly - fy;
}

void TQo::DrawBattleBuildings(Tqm_MemSur& screen) {
  const TBattleBuildingHooks& draw = BattleBuildingHooks;
  const bool drawn = BattleBuildingsDrawn();
  if (!QoFight || !drawn) return;
  TQo_Fight& f = *QoFight;
  if (f.BattleMode != 5 && f.BattleMode != 15) return;
  int32_t ox = 0, oy = 0;
  BattleBuildingOrigin(ox, oy);
  // The drawing frame is shared by the hooks and overwritten for each collapsing building, so it
  // is kept here and put back after the loop.
  const uint8_t frameCounter = draw.DrawingFrame();
  const size_t count = draw.PlacedCount();
  for (size_t i = 0; i < count; ++i) {
    // A building of several pictures is one building: drawn and stepped once.
    const int32_t s = draw.PlacedSlot(i);
    if (s < 0 || s >= static_cast<int32_t>(kHqLayoutSlots) || draw.FirstPlacedOfSlot(s) != static_cast<int32_t>(i))
      continue;
    FieldObject& o = f.FieldObjects[s];
    if (o.MarkA != 2 || o.State != 0) continue;
    draw.SetDrawingFrame(o.DrawFlag);
    draw.DrawSlot(screen, s, -ox, -oy);
    DrawBuildingCells(s, screen);
    ++o.DrawFlag;
    // A run that starts at DrawFlag 0 is drawn with frames 0 to 20, 21 draws in all, and ends when
    // the step makes it 21.
    if (o.DrawFlag <= 20) continue;
    // Only a building without life becomes a ruin; one with life left keeps State 0 and just ends
    // its run.
    if (o.Life <= 0) {
      o.State = 2;
      SetBattleZoneSlotState(s, 2);
    }
    o.MarkA = 0;
    o.DrawFlag = 0;
  }
  draw.SetDrawingFrame(frameCounter);
}

void TQo::DrawBuildingCells(int32_t slot, Tqm_MemSur& screen) {
  const TBattleBuildingHooks& draw = BattleBuildingHooks;
  const bool drawn = BattleBuildingsDrawn();
  if (!QoFight || !drawn || slot < 0 || slot > 1500) return;
  const TQo_Fight& f = *QoFight;
  const FieldObject& o = f.FieldObjects[slot];
  int32_t ox = 0, oy = 0;
  BattleBuildingOrigin(ox, oy);
  const int32_t r = o.Row, c = o.Col;
  // Scans up to seven cells each way around the object's own cell, cut off at the grid's edges:
  // with r = 1 the rows run from 0 to 4.
  for (int32_t row = std::max(r - 3, 0); row <= std::min<int32_t>(r + 3, f.GridSize); ++row)
    for (int32_t col = std::max(c - 3, 0); col <= std::min<int32_t>(c + 3, f.GridSize); ++col)
      if (Qo_ZoneUnit::IsObjectCornerCell(f, slot, row, col)) draw.DrawSlotCell(screen, -ox, -oy, row, col, slot);
}

// Takes an index into the placed pictures, not a slot. Several pictures can share one slot and so
// one FieldObject.
void TQo::DrawBattleObject(int32_t building, Tqm_MemSur& screen) {
  const TBattleBuildingHooks& draw = BattleBuildingHooks;
  const bool drawn = BattleBuildingsDrawn();
  if (!QoFight || !drawn || building < 0) return;
  TQo_Fight& f = *QoFight;
  const int32_t slot = draw.PlacedSlot(static_cast<size_t>(building));
  if (slot < 0 || slot > 1500) return;
  const FieldObject& o = f.FieldObjects[slot];
  if (BuildingDrawnAsFighter(o.Kind)) return;
  // The cell's screen point, and the base point of the ruin and life bar.
  int32_t cx = 0, cy = 0;
  DiamondGrid::DiamondCellBox(cx, cy, o.Row, o.Col, f.ViewOriginX, f.ViewOriginY, f.FieldWidth, f.FieldHeight);
  int32_t x = cx, y = cy + 20;
  // These shifts move only the life bar, since the ruin is placed from cx and cy.
  if (o.Kind == 45019) x -= 80;
  if (o.Kind == 45006) x -= 20;
  if (o.Kind == 45002) y = cy + 50;
  // The ruin and the life bar belong to the building, not to each picture.
  const bool first = draw.FirstPlacedOfSlot(slot) == building;
  if (o.State == 2) {
    if (!first) return;
    TMyImage* sheet = Pictures.Break3.get();
    int32_t w = 108, h = 57;
    if (o.Kind == 45001) sheet = Pictures.T00920.get(), w = 96, h = 48;
    else if (o.Kind == 45023 || o.Kind == 45024 || (o.Kind >= 45026 && o.Kind <= 45028))
      sheet = Pictures.T00921.get(), w = 190, h = 97;
    else if (o.Kind == 45025 || o.Kind == 45029) sheet = Pictures.T00923.get(), w = 190, h = 96;
    if (sheet) sheet->Draw(0, o.LookVariant, 0, 0, w, h, cx, cy - 20, 1, 0, screen, f.BattleMode);
    return;
  }
  const Human& own = f.Players[0];
  const uint8_t command = f.CurCommand.Kind;
  int32_t effect = 0;
  // The first match wins: an area mark hides an attack mark. An attack mark whose command or
  // action test fails still falls through to the core highlight.
  if (o.AreaMarked) effect = 8;
  else if (o.AttackMarked && ((command >= 2 && command <= 6) || command == 27) && own.ActionKind == 0) effect = 6;
  else if (o.NearCore == 1) effect = 10;
  int32_t ox = 0, oy = 0;
  BattleBuildingOrigin(ox, oy);
  draw.DrawPlaced(screen, ox, oy, o.SeeThrough, effect, static_cast<size_t>(building));
  if (!first || !(o.UnderClick || f.CtrlHeld) || Qo_ZoneUnit::InZoneBeyond(f, o.Row)) return;
  if (f.BattleMode == 5 && YardMap(f.BattleMap) && (o.Word == 42 || (o.Word >= 105 && o.Word <= 154))) return;
  // Each size class lifts the bar by 16 pixels: with y = 320 and SizeClass 3 it is drawn at 272.
  DrawLifeBar(35, 2, x + 48, y - 16 * o.SizeClass, o.Life, screen);
}
