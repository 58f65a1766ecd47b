/*
 * Works out, cell by cell, where the own fighter may move, what its current command can attack and
 * what the aimed area covers, and stores the answers as marks in the cell records. MarkReach
 * drives it: mode 0 turns the mouse position into the selected cell, the other modes sweep a
 * clamped square and pass each usable cell to the routines of that mode. Area marks build on
 * attack marks, both the cell's own and the selected cell's, so the attack marks have to be
 * current first. Special battle modes add zone and boat steps around the sweep.
 */
#include "battle/qo_diffunit.h"

#include <algorithm>

#include "battle/qo_batary.h"
#include "battle/qo_boatunit.h"
#include "battle/qo_fight.h"
#include "battle/qo_rangeunit.h"
#include "battle/qo_zoneunit.h"
#include "scene/qo_diamondgrid.h"

namespace Qo_DiffUnit {

namespace {

bool ReachKind(uint8_t kind) {
  switch (kind) {
    case 2: case 3: case 4: case 5: case 6: case 17: case 19: case 20: case 27: return true;
    default: return false;
  }
}

bool MarkZoneBattle(uint8_t mode) { return mode == 5 || mode == 11 || mode == 13 || mode == 15; }

// The common tests of the two move marks; the value map's limit differs.
bool MoveMarkHolds(const TQo_Fight& f, int32_t row, int32_t col, uint8_t kind, uint8_t valueLimit) {
  const Human& own = f.Players[0];
  const CellRecord& cell = f.CellAt(row, col);
  if (f.CurCommand.Kind != kind || f.CurCommand.Visible != 0) return false;
  if (!own.ActionReady || own.Fallen) return false;
  // 99 and above is unreached, whatever the range.
  const uint16_t move = f.MoveValueAt(row, col);
  if (move >= 99 || move > valueLimit) return false;
  if (cell.CellPropKind != 0 && cell.CellPropKind != 1 && cell.CellPropKind != 5) return false;
  // The camp influence is held against MoveRange for both marks, even when valueLimit is the light
  // range.
  return f.CampInfluence(row, col, own.Camp) <= own.MoveRange;
}

// The selected cell's attack mark; a selected cell off the table has none.
bool SelectedCellAttackMarked(const TQo_Fight& f) {
  // MarkReach lets the selected cell run up to 255, beyond the table, so the bounds come before
  // CellAt.
  if (f.ClickRow > TQo_Fight::kGridLast || f.ClickCol > TQo_Fight::kGridLast) return false;
  return f.CellAt(f.ClickRow, f.ClickCol).AttackMark != 0;
}

}  // namespace

void MarkMoveCell(TQo_Fight& f, int32_t row, int32_t col) {
  // The mark is rewritten without regard to its old value, so the zone cut has to come after this
  // line.
  f.CellAt(row, col).MoveMark = MoveMarkHolds(f, row, col, 1, f.Players[0].MoveRange) ? 1 : 0;
  Qo_ZoneUnit::CutMoveMarkByZone(f, static_cast<uint8_t>(row), static_cast<uint8_t>(col));
}

void MarkLightMoveCell(TQo_Fight& f, int32_t row, int32_t col) {
  const Human& own = f.Players[0];
  // Two ranges apply: with LightRange 8 and MoveRange 5, a cell of move value 7 passes only if its
  // CellFlag and its camp influence are both at most 5.
  const bool ok = MoveMarkHolds(f, row, col, 18, own.LightRange) && f.Grid(row, col).CellFlag <= own.MoveRange;
  f.CellAt(row, col).MoveMark = ok ? 1 : 0;
  Qo_ZoneUnit::CutMoveMarkByZone(f, static_cast<uint8_t>(row), static_cast<uint8_t>(col));
}

void MarkAttackCell(TQo_Fight& f, int32_t row, int32_t col) {
  const Human& own = f.Players[0];
  CellRecord& cell = f.CellAt(row, col);
  // With another ActionKind the cell keeps its earlier attack mark, and the steps below work on
  // that one.
  if (own.ActionKind == 0) {
    const bool ok = own.ActionReady && f.Grid(row, col).Usable && f.CurCommand.Visible == 0 &&
                    ReachKind(f.CurCommand.Kind) && f.AttackValueAt(row, col) <= 99 &&
                    Qo_RangeUnit::RangeTest(f, row, col, own.Row, own.Col, f.CurCommand.Kind, 1, 0);
    cell.AttackMark = ok ? 1 : 0;
  }
  // Attacking into the safe area from outside it is cut; a fighter standing inside keeps its marks
  // there. The flag records that at least one mark was removed and is not reset here.
  if (MarkZoneBattle(f.BattleMode) && !Qo_ZoneUnit::InSafeArea(f, own.Row) && Qo_ZoneUnit::InSafeArea(f, row) &&
      cell.AttackMark) {
    cell.AttackMark = 0;
    f.SafeAreaAttackCut = 1;
  }
  if (MarkZoneBattle(f.BattleMode)) Qo_ZoneUnit::MarkObjectsUnderAttack(f, row, col);
  if (f.BattleMode == 8) Qo_BoatUnit::MarkAreaAttacked(f, row, col);
}

namespace {

// The area mark's test of the cell.
bool AreaMarkHolds(TQo_Fight& f, int32_t row, int32_t col) {
  const Human& own = f.Players[0];
  const CellRecord& cell = f.CellAt(row, col);
  const uint8_t kind = f.CurCommand.Kind;
  if (own.ActionKind != 0 || !own.ActionReady || !f.Grid(row, col).Usable || f.CurCommand.Visible != 0 ||
      !cell.AttackMark || !SelectedCellAttackMarked(f) || !ReachKind(kind))
    return false;
  const int32_t sr = f.ClickRow, sc = f.ClickCol;
  // The first test uses the selected cell as both origin and aim. Kinds 3 and 27 get a second try
  // with the fighter's own cell as origin, for the effect kinds listed; 5 and 8 are not among
  // them.
  bool hit = Qo_RangeUnit::AreaTest(f, row, col, sr, sc, sr, sc, kind, 1, 0);
  if (!hit && (kind == 3 || kind == 27)) {
    const int32_t t = own.EffectKind;
    if (t == 0 || t == 1 || t == 2 || t == 3 || t == 4 || t == 6 || t == 7 || t == 9)
      hit = Qo_RangeUnit::AreaTest(f, row, col, own.Row, own.Col, sr, sc, kind, 1, 0);
  }
  return hit;
}

}  // namespace

void MarkAreaCell(TQo_Fight& f, int32_t row, int32_t col) {
  f.CellAt(row, col).AreaMark = AreaMarkHolds(f, row, col) ? 1 : 0;
  const uint8_t m = f.BattleMode;
  if (m == 5 || m == 15) Qo_ZoneUnit::MarkObjectsInArea(f, row, col);
  if (m == 8) Qo_BoatUnit::MarkAreaInArea(f, row, col);
  if ((m == 11 || m == 13 || m == 15 || (m == 12 && f.BattleMap >= 9601 && f.BattleMap <= 9603)) &&
      Qo_ZoneUnit::IsGoalCellMarked(f, row, col))
    f.AreaSelectPending = 1;
}

void MarkReach(TQo_Fight& f, int32_t mode, int32_t slot) {
  if (mode == 0) {
    f.PrevClickRow = f.ClickRow;
    f.PrevClickCol = f.ClickCol;
    int32_t row = 0, col = 0;
    DiamondGrid::DiamondCellOfPoint(row, col, f.MouseX, f.MouseY, f.ViewOriginX, f.ViewOriginY, f.FieldWidth,
                                    f.FieldHeight);
    // Far beyond the field's edge the cell stops at the last byte value.
    f.ClickRow = static_cast<uint8_t>(std::clamp(row, 0, 255));
    // Without the clamp the narrowing would wrap, and column 256 would select column 0, a real
    // cell.
    f.ClickCol = static_cast<uint8_t>(std::clamp(col, 0, 255));
    return;
  }
  const Human& own = f.Players[0];
  int32_t radius = 10;
  switch (mode) {
    case 1: radius = own.MoveRange; break;
    case 2: case 5: radius = own.EffectSizeA; break;
    // One pass has to reach both the move and the attack cells, so the larger range counts: sizes
    // 3 and 5 give a square of 11 x 11 cells.
    case 3: radius = std::max(own.EffectSizeA, own.MoveRange); break;
    case 4: radius = 2; break;
    case 8: radius = own.LightRange; break;
    default: break;
  }
  const bool areaModes = mode == 2 || mode == 3 || mode == 5;
  // Object marks are cleared once before the sweep, since the cells then add theirs one at a time;
  // clearing per cell would wipe what earlier cells had set.
  if ((f.BattleMode == 5 || f.BattleMode == 15) && areaModes) Qo_ZoneUnit::ClearObjectAreaMarks(f);
  // In these battles a pure move pass ends here, leaving move marks and screen positions as they
  // were; the combined mode 3 still goes on.
  if ((f.BattleMode == 6 || f.BattleMode == 10) && (mode == 1 || mode == 8)) return;
  if (f.BattleMode == 8 && areaModes) Qo_BoatUnit::ClearAreaMarks(f);
  const Human& centre = f.Players[slot];
  // GridSize is the last valid index, not a count, hence the inclusive loops. A fighter on row 2
  // with radius 5 sweeps rows 0..7.
  const int32_t rowLo = std::max(0, centre.Row - radius), rowHi = std::min<int32_t>(centre.Row + radius, f.GridSize);
  const int32_t colLo = std::max(0, centre.Col - radius), colHi = std::min<int32_t>(centre.Col + radius, f.GridSize);
  for (int32_t r = rowLo; r <= rowHi; ++r)
    for (int32_t c = colLo; c <= colHi; ++c) {
      if (!f.Grid(r, c).Usable) continue;
      if (mode != 8) {
        CellRecord& cell = f.CellAt(r, c);
        cell.CellPixelX = cell.CellFieldX + f.ViewOriginX;
        cell.CellPixelY = cell.CellFieldY + f.ViewOriginY;
      }
      switch (mode) {
        case 1: MarkMoveCell(f, r, c); break;
        case 2: MarkAttackCell(f, r, c); break;
        case 3:
          MarkMoveCell(f, r, c);
          // This must precede the area mark, which reads the attack mark of the same cell.
          MarkAttackCell(f, r, c);
          MarkAreaCell(f, r, c);
          break;
        case 4: Qo_BatAryUnit::MarkArrayCell(f, r, c, slot); break;
        case 5: MarkAreaCell(f, r, c); break;
        case 8: MarkLightMoveCell(f, r, c); break;
        default: break;
      }
    }
  // Runs once after the whole sweep, and only while one of the two move commands (1 or 18) is
  // current, whatever mode was asked for.
  const uint8_t m = f.BattleMode;
  if ((m == 5 || m == 11 || m == 12 || m == 13 || m == 15) && (f.CurCommand.Kind == 1 || f.CurCommand.Kind == 18))
    Qo_ZoneUnit::MarkObjectsToSeeThrough(f);
}

}  // namespace Qo_DiffUnit
