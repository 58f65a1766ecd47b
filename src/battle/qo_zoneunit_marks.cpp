// The display marks of the headquarters buildings: the ones under the
// selected cell, those the current attack or hit area takes, those near the
// core, and those drawn see-through because they hide the own fighter, a
// marked cell or an item.
#include <algorithm>

#include "battle/qm_qo.h"
#include "battle/qo_fight.h"
#include "battle/qo_zoneunit.h"

namespace {

// The headquarters modes: 5, 11, 13, 15, and 12 on the maps 9601..9603.
bool MarksZoneMode(const TQo_Fight& f) {
  // Mode 12 outside those three maps does not qualify, so the functions that ask here do nothing
  // in it, apart from those with a wider test of their own.
  const uint8_t m = f.BattleMode;
  return m == 5 || m == 11 || m == 13 || m == 15 || (m == 12 && f.BattleMap >= 9601 && f.BattleMap <= 9603);
}

// The count is clamped so that a negative or too large value cannot lead the loops outside slots 0
// to 1500.
int32_t MarksObjectSlots(const TQo_Fight& f) { return std::clamp<int32_t>(f.FieldObjectCount, 0, 1501); }

bool SeeThroughKind(int32_t k) {
  switch (k) {
    case 45001: case 45002: case 45006: case 45007: case 45010: case 45011: case 45019: case 45020:
    case 45023: case 45024: case 45025: case 45026: case 45027: case 45028: case 45029:
      return true;
    default:
      return false;
  }
}

// The range has a hole: 44008 is not a core although its neighbours on both sides are.
bool MarksCoreKind(int32_t k) { return (k >= 44003 && k <= 44999 && k != 44008) || (k >= 41391 && k <= 41399); }

// Every building covering the cell of another camp than the own fighter's,
// its corner outside the safe area, gets the mark.
template <typename Mark>
void MarkEnemyBuildingsAt(TQo_Fight& f, int32_t row, int32_t col, Mark mark) {
  // The size is part of the parameter type of CollectBuildingsAt, which stops at 101 entries, so
  // the two must change together.
  int32_t slots[101];
  const int32_t count = Qo_ZoneUnit::CollectBuildingsAt(f, row, col, slots);
  for (int32_t i = 0; i < count; ++i) {
    FieldObject& o = f.FieldObjects[slots[i]];
    // The safe area is judged by the row of the building's corner, not by the row of the cell
    // asked about.
    if (o.Camp != f.Players[0].Camp && !Qo_ZoneUnit::InSafeArea(f, o.Row)) mark(o);
  }
}

}  // namespace

namespace Qo_ZoneUnit {

// Marks add up from call to call: with command 2, 3 or 27 and the own fighter at ActionKind 0, a
// call can only add marks for its one cell. In another state it wipes the marks of the whole
// field, whichever cell was passed.
void MarkObjectsUnderAttack(TQo_Fight& f, int32_t row, int32_t col) {
  if (!MarksZoneMode(f)) return;
  const uint8_t kind = f.CurCommand.Kind;
  if ((kind == 2 || kind == 3 || kind == 27) && f.Players[0].ActionKind == 0) {
    // CellUsable has to come first, so that CellAt is not asked for a cell that cannot be used.
    if (f.CellUsable(row, col) && f.CellAt(row, col).AttackMark)
      MarkEnemyBuildingsAt(f, row, col, [](FieldObject& o) { o.AttackMarked = 1; });
    return;
  }
  for (int32_t k = 0; k < MarksObjectSlots(f); ++k) f.FieldObjects[k].AttackMarked = 0;
}

// This only sets marks. They stay until ClearObjectAreaMarks runs, so that has to be called before
// a new area is marked cell by cell.
void MarkObjectsInArea(TQo_Fight& f, int32_t row, int32_t col) {
  if (f.BattleMode != 5 && f.BattleMode != 15) return;
  if (f.CellUsable(row, col) && f.CellAt(row, col).AreaMark)
    MarkEnemyBuildingsAt(f, row, col, [](FieldObject& o) { o.AreaMarked = 1; });
}

void ClearObjectAreaMarks(TQo_Fight& f) {
  if (f.BattleMode != 5 && f.BattleMode != 15) return;
  for (int32_t k = 0; k < MarksObjectSlots(f); ++k) f.FieldObjects[k].AreaMarked = 0;
}

// Mode 5 is missing from this list although MarksZoneMode accepts it. The cell needs both the area
// mark and ground item 40941.
bool IsGoalCellMarked(const TQo_Fight& f, int32_t row, int32_t col) {
  const uint8_t m = f.BattleMode;
  if (!(m == 11 || m == 13 || m == 15 || (m == 12 && f.BattleMap >= 9601 && f.BattleMap <= 9603))) return false;
  if (!f.CellUsable(row, col)) return false;
  const CellRecord& cell = f.CellAt(row, col);
  return cell.AreaMark && cell.GroundItemId == 40941;
}

void MarkObjectsUnderClick(TQo_Fight& f) {
  if (!MarksZoneMode(f)) return;
  for (int32_t k = 0; k < MarksObjectSlots(f); ++k) {
    FieldObject& o = f.FieldObjects[k];
    // The mark is cleared for empty slots too, so one call gives the complete state for the
    // current click cell.
    o.UnderClick = 0;
    // Row and Col are the highest row and column of the footprint. With Row 50 and FootRows 3,
    // click rows 48 to 50 hit.
    if (o.Word != 0 && f.ClickRow <= o.Row && f.ClickRow >= o.Row - (o.FootRows - 1) && f.ClickCol <= o.Col &&
        f.ClickCol >= o.Col - (o.FootCols - 1))
      o.UnderClick = 1;
  }
}

// The core's cell is kept in the scene between calls, because an object in a slot before the
// core's is measured against the cell known so far. NearCore is set here and not taken back.
void MarkObjectsNearCore(TQo_Fight& f, TQo& scene) {
  if ((f.BattleMode == 5 || f.BattleMode == 15) && f.FieldObjectCount > 0) {
    for (int32_t k = 0; k < MarksObjectSlots(f) && f.OutcomeDecided == 0; ++k) {
      FieldObject& o = f.FieldObjects[k];
      if (o.Word == 0) continue;
      if (MarksCoreKind(o.Kind) && o.Row != 0 && o.Col != 0) {
        scene.CoreCol = o.Col;
        scene.CoreRow = o.Row;
        // The count stops at 2, so it cannot wrap around in its byte; 2 is also the value that
        // sets CoreFound below.
        scene.CoreSightings = static_cast<uint8_t>(std::min(scene.CoreSightings + 1, 2));
      }
      // The window reaches from the core towards higher rows and columns. For a core at (50, 60)
      // it takes corners in rows 50 to 55 and columns 60 to 65.
      const int32_t dc = o.Col - scene.CoreCol, dr = o.Row - scene.CoreRow;
      if (scene.CoreCol > 0 && scene.CoreRow > 0 && dc >= 0 && dc < 6 && dr >= 0 && dr < 6) o.NearCore = 1;
    }
  }
  if (scene.CoreSightings == 2) scene.CoreFound = 1;
}

void MarkObjectsToSeeThrough(TQo_Fight& f) {
  if (!MarksZoneMode(f) && !(f.BattleMap >= 9601 && f.BattleMap <= 9603)) return;
  const Human& own = f.Players[0];
  for (int32_t k = 0; k < MarksObjectSlots(f); ++k) {
    FieldObject& o = f.FieldObjects[k];
    o.SeeThrough = 0;
    if (o.Word == 0 || !SeeThroughKind(o.Kind)) continue;
    // A building also hides what lies behind it, so the test moves up and left along the diagonal
    // from the corner. SizeClass 4 gives five positions, t = 0 to 4.
    for (int32_t t = 0; t <= o.SizeClass; ++t) {
      const int32_t r = o.Row - t, c = o.Col - t;
      // The whole footprint is moved along for the own fighter, with one row and column to spare:
      // Row 50 and FootRows 3 take rows 47 to 50 at t = 0. Marks and items are looked up at the
      // diagonal cell alone.
      const bool hidesOwn = own.Row >= r - o.FootRows && own.Row <= r && own.Col >= c - o.FootCols && own.Col <= c;
      bool marked = false;
      if (f.CellUsable(r, c)) {
        const CellRecord& cell = f.CellAt(r, c);
        // A move mark or an item is enough by itself, but attack and area marks count only while
        // TargetInReach is set.
        marked = cell.MoveMark || cell.GroundItemId != 0 || (f.TargetInReach && (cell.AttackMark || cell.AreaMark));
      }
      if (hidesOwn || marked) {
        o.SeeThrough = 1;
        break;
      }
    }
  }
}

namespace {

bool ZoneGuardianItem(uint16_t id) { return (id >= 40421 && id <= 40425) || (id >= 33731 && id <= 33733); }

}  // namespace

// The item is read from the cell, so it must already be there when this is called.
void GroundItemLaid(TQo_Fight& f, uint8_t row, uint8_t col) {
  const uint16_t item = f.CellAt(row, col).GroundItemId;
  if (f.BattleMode == 5 && ZoneGuardianItem(item)) {
    f.GuardianRow = row;
    f.GuardianCol = col;
    MarkObjectsToSeeThrough(f);
  } else if (f.BattleMode == 7 && item == 24025) {
    f.GuardianRow = row;
    f.GuardianCol = col;
  } else if (f.BattleMode == 11 || f.BattleMode == 13) {
    if (item == 40421) {
      f.GoalRow1 = row;
      f.GoalCol1 = col;
    } else if (item == 40422) {
      f.GoalRow2 = row;
      f.GoalCol2 = col;
    }
    MarkObjectsToSeeThrough(f);
  }
}

// Call this while the cell still holds the item; with an empty cell the item tests fail and the
// stored positions stay.
void GroundItemTaken(TQo_Fight& f, uint8_t row, uint8_t col) {
  CellRecord& cell = f.CellAt(row, col);
  const uint16_t item = cell.GroundItemId;
  if (f.BattleMode == 5 && ZoneGuardianItem(item)) {
    f.GuardianRow = f.GuardianCol = 0;
    // The item must go before the marks are worked out again, or the building in front would still
    // be see-through because of it.
    cell.GroundItemId = 0;
    MarkObjectsToSeeThrough(f);
  } else if (f.BattleMode == 7 && item == 24025) {
    f.GuardianRow = row;
    f.GuardianCol = col;
  } else if (f.BattleMode == 11 || f.BattleMode == 13) {
    // The goal cells stay remembered.
    if (item == 40421 || item == 40422) cell.GroundItemId = 0;
    MarkObjectsToSeeThrough(f);
  }
}

}  // namespace Qo_ZoneUnit
