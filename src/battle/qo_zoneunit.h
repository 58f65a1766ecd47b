// The zone rules of the battle field: the safe and buffer areas of the
// headquarters and zone battles, the fixed blocked cells of some maps, and
// the special cells of particular maps (escape and teleport points, hall
// interiors, move-only bands, gates and walls, cells the automatic fighting
// avoids). Every predicate takes (row, col) and answers false for a map it
// does not know.
#pragma once
#include <cstdint>

class TQo;
class TQo_Fight;

namespace Qo_ZoneUnit {

// ---- safe area and buffer area ------------------------------------------------------------
bool InSafeArea(const TQo_Fight& f, int32_t row);
// The first row of the safe area (InSafeArea(f, row) is row >= it); the
// largest int32 when the battle has none.
int32_t SafeAreaFirstRow(const TQo_Fight& f);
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
// The battle map has cells of InMoveOnlyBand.
bool HasMoveOnlyBands(const TQo_Fight& f);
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
// The automatic fighting's building target for the side-2 fighter in the
// slot: the nearest standing building of another camp (not a trap, its
// corner outside the safe area) within sight, later slots winning ties;
// else the building it went for before while that still stands. distance
// receives the distance the choice was made at. -1 none (also when the
// fighter seeks no targets or the building lies beyond its chase range);
// a choice sets TargetPart 3, a destroyed remembered one clears TargetSlot.
int32_t ChooseObjectTarget(TQo_Fight& f, int32_t slot, int32_t& distance);
// The field loader's step in the headquarters modes: the buildings of the
// zone's layout become the battle's field objects (unless the server sends
// them: view modes 5 and 6), the core is linked to its fighter, the gates
// and towers standing are counted and the footprints get their step costs
// (99 where the NPC record makes the building impassable, 1 where it is
// destroyed).
void SetUpFieldObjects(TQo_Fight& f);
// ---- the buildings' display marks (qo_zoneunit_marks.cpp) -------------------------------
// The reach marking's share: a building of another camp (its corner outside
// the safe area) on an attack-marked cell of an attack being chosen is
// attack-marked (any other command clears every attack mark); one on an
// area-marked cell of modes 5 and 15 is area-marked; the area marks cleared.
void MarkObjectsUnderAttack(TQo_Fight& f, int32_t row, int32_t col);
void MarkObjectsInArea(TQo_Fight& f, int32_t row, int32_t col);
void ClearObjectAreaMarks(TQo_Fight& f);
// The zone modes' goal: the area-marked cell holds item 40941.
bool IsGoalCellMarked(const TQo_Fight& f, int32_t row, int32_t col);
// The buildings whose footprint holds the selected cell.
void MarkObjectsUnderClick(TQo_Fight& f);
// Modes 5 and 15: the scene remembers the core's corner (twice seen: found)
// and the buildings within six rows and columns beyond it are near the core.
void MarkObjectsNearCore(TQo_Fight& f, TQo& scene);
// The see-through kinds drawn see-through where a cell of their diagonal
// hides the own fighter, a move mark, an item, or (with a target in reach)
// an attack or area mark.
void MarkObjectsToSeeThrough(TQo_Fight& f);
// The item messages' hooks: an item laid on the cell (its GroundItemId set)
// and one about to be taken from it. They remember the cells of the
// guardian and goal items of modes 5, 7, 11 and 13.
void GroundItemLaid(TQo_Fight& f, uint8_t row, uint8_t col);
void GroundItemTaken(TQo_Fight& f, uint8_t row, uint8_t col);

// The drawing's size class of the building in the slot, by its kind.
uint8_t FieldObjectSizeClass(const TQo_Fight& f, int32_t slot);
// The cell is a usable, enterable cell and the building's far corner.
bool IsObjectCornerCell(const TQo_Fight& f, int32_t slot, int32_t row, int32_t col);
// After the life of the side-2 fighter in the slot changed: a core's
// fighter gives its building the life stage 0..35 (35 whole, at least 1
// while it lives); at 0 the core falls, its footprint opens and the
// headquarters battle's outcome is decided.
void SetObjectLifeStage(TQo_Fight& f, int32_t slot, int32_t life);
// A fighter of kind 60393 down to a fifth of its life turns to behaviour
// mode 7, once.
void EnrageAtLowLife(TQo_Fight& f, int32_t slot);
// While this client drives the computer fighters: the standing traps of
// other camps on the cell go off for a fighter of the camp (0xF1).
void TriggerTraps(TQo_Fight& f, int32_t row, int32_t col, uint8_t camp);
// Each frame while this client drives the computer fighters (modes 5 and
// 15): gates and towers without a mark take aim now and then at a fighter
// of another camp in their reach (0xF3).
void TowersTakeAim(TQo_Fight& f);
// The AllFighters index the tower in the slot aims at, -1 none: the nearer
// a fighter the likelier.
int32_t ChooseTowerTarget(TQo_Fight& f, int32_t k);

// The row lies in the closed part of a headquarters field: on the yards
// 9606..9613 in battle mode 5 from the yard's fence row, otherwise rows 90
// and above in battle modes 5, 11, 13 and 15.
bool InZoneBeyond(const TQo_Fight& f, int32_t row);

}  // namespace Qo_ZoneUnit
