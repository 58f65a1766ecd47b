// The zone rules of the battle field: the safe and buffer areas of the
// headquarters and zone battles, the fixed blocked cells of some maps, and
// the special cells of particular maps (escape and teleport points, hall
// interiors, move-only bands, gates and walls, cells the automatic fighting
// avoids). Every predicate takes (row, col) and answers false for a map it
// does not know.
#pragma once
#include <cstdint>

class TQo_Fight;

namespace Qo_ZoneUnit {

// ---- safe area and buffer area ------------------------------------------------------------
bool InSafeArea(const TQo_Fight& f, int32_t row);
// True in the two buffer rows and in the safe area too.
bool InBufferArea(const TQo_Fight& f, int32_t row);
// The move marking's zone rule for one candidate cell (modes 5, 11, 13).
void CutMoveMarkByZone(TQo_Fight& f, uint8_t row, uint8_t col);
// The own fighter's move to the chosen cell: the once-only notes.
void NoteZoneMove(TQo_Fight& f, uint8_t row, uint8_t col);
// An area attack on the chosen row: the once-only note.
void NoteSafeAreaAttack(TQo_Fight& f, uint8_t row);

// ---- fixed blocked cells ----------------------------------------------------------------------
// Modes 13 (maps 9601..9605), 20 and 14 (map 1713400): listed cells inside
// the field get step cost 99.
void BlockFixedCells(TQo_Fight& f);

// ---- special cells by map -------------------------------------------------------------------
// Modes 28 and 29: variant 1 teleport points, variant 2 escape points.
bool IsEscapeZone(const TQo_Fight& f, int32_t row, int32_t col, int32_t mode, int32_t variant);
bool IsEscapeCellOfMap(const TQo_Fight& f, int32_t row, int32_t col);
bool InHallInterior(const TQo_Fight& f, int32_t row, int32_t col);
bool InMoveOnlyBand(const TQo_Fight& f, int32_t row, int32_t col);
bool IsTeleportCellA(const TQo_Fight& f, int32_t row, int32_t col);
bool IsTeleportCellB(const TQo_Fight& f, int32_t row, int32_t col);
// By the own character's map (battle mode 19 is fought on the world map).
bool IsTeleportCellC(int32_t ownMap, int32_t row, int32_t col);
// Closed cells of the world-map battles: gates close while their gate
// fighters live (the scene's gate slots).
bool IsGuardedCell(const TQo_Fight& f, int32_t ownMap, int32_t row, int32_t col);
bool IsGuardedCellForAi(const TQo_Fight& f, int32_t ownMap, int32_t row, int32_t col);
bool IsListedCellA(const TQo_Fight& f, int32_t row, int32_t col);
bool IsListedCellB(const TQo_Fight& f, int32_t row, int32_t col);

// ---- field objects under a cell (qo_zoneunit_objects.cpp) ----------------------------
// The building slots (0..1499, ascending, at most 101) whose footprint holds
// the cell: a field object with a nonzero Word covers rows Row - FootRows + 1
// .. Row and columns Col - FootCols + 1 .. Col.
int32_t CollectBuildingsAt(const TQo_Fight& f, int32_t row, int32_t col, int32_t (&slots)[101]);
// A standing building (not a trap, kinds 46001..46999) of the camp covers
// the cell.
bool CampObjectAtCell(const TQo_Fight& f, int32_t row, int32_t col, uint8_t camp);

}  // namespace Qo_ZoneUnit
