/*
 * Puts props on battle cells and tells which cells take arriving fighters. ScatterCellProps walks
 * the field, draws each choice from TableRandom at an index made from row and column, and hands
 * the cell to PlaceCellProp, which writes the prop and the step cost. Usable and CampZone must be
 * set before scattering, because both are read to skip cells. IsEntryCell changes nothing.
 */
#include "battle/qo_chipunit.h"

#include "battle/qo_fight.h"

namespace Qo_ChipUnit {

void PlaceCellProp(TQo_Fight& f, uint8_t kind, uint8_t value, uint8_t row, uint8_t col) {
  if (kind == 0 || row > TQo_Fight::kGridLast || col > TQo_Fight::kGridLast) return;
  BattleGridCell& g = f.Grid(row, col);
  if (g.CampZone != 0) return;
  CellRecord& cell = f.CellAt(row, col);
  cell.CellPropKind = kind;
  cell.CellPropValue = value;
  if (kind == 1) g.CellFlag = 2;
  else if ((kind >= 2 && kind <= 7) || kind == 9) g.CellFlag = 99;
}

void ScatterCellProps(TQo_Fight& f) {
  if (f.FieldPattern == 3 || f.FrontAxis > 1) return;
  auto rt = [&](int index, uint8_t m) { return f.TableRandom(static_cast<uint8_t>(index), m); };
  for (int row = 0; row <= f.GridSize; ++row) {
    for (int col = 0; col <= f.GridSize; ++col) {
      // s runs along the front and l across it, so one set of tests serves both axes: with
      // FrontAxis 0, l is the row.
      const int s = f.FrontAxis == 0 ? col : row;
      const int l = f.FrontAxis == 0 ? row : col;
      if (!f.Grid(row, col).Usable) continue;
      if (s < 19 || s > 29 || row < 2 || col < 2) continue;
      if (l != 19 && l != 20 && l != 21 && l != 28) continue;
      if ((row == 28 || col == 28) && (row + col) % 4 != 3) continue;
      // Every cell that passes the tests above lies below row and column 30,
      // so each random index stays below 256.
      if (rt(3 * row + col, 6) != 0) continue;
      const int r = rt(2 * row + col, 20) + 1;
      const auto r8 = static_cast<uint8_t>(row), c8 = static_cast<uint8_t>(col);
      if (r <= 8) {
        PlaceCellProp(f, 1, rt(2 * row + col, 4), r8, c8);
      } else if (r <= 11) {
        PlaceCellProp(f, 3, rt(3 * row + col, 4), r8, c8);
      } else if (r <= 13) {
        if (l == 20 || l == 21) PlaceCellProp(f, 9, rt(4 * row + col, 4), r8, c8);
      } else if (l == 19 || l == 20) {
        if (f.FieldPattern != 2 || (l == 20 && s % 2 == 0)) PlaceCellProp(f, 2, rt(5 * row + col, 4), r8, c8);
      }
    }
  }
}

void PrepareMode7Field(TQo_Fight& f) { (void)f; }

bool IsEntryCell(const TQo_Fight& f, uint8_t row, uint8_t col) {
  switch (f.BattleMode) {
    case 1: case 3: case 6: case 7: case 8: case 10: case 12: case 14:
    case 17: case 18: case 19: case 20: case 21: case 22: case 23: case 24: case 25: case 26: case 27:
    case 29: case 31: case 32:
      return true;
    case 4:
    case 9:
      if (f.BattleMode == 4 && f.FieldPattern == 3) return true;
      if (f.FieldPattern == 3) return false;
      if (f.FrontAxis == 0) return col == 17 || col == 31;
      if (f.FrontAxis == 1) return row == 17 || row == 31;
      return false;
    case 5: case 11: case 13: case 15:
      return row == 20 || row == 93;
    default:
      return false;
  }
}

}  // namespace Qo_ChipUnit
