// The field set-up by battle mode: props scattered over the strip between
// the armies of battle mode 4 (drawn from the battle's shared random table,
// so every client of the battle places the same props), and the entry cells
// where arriving fighters are placed.
#pragma once
#include <cstdint>

class TQo_Fight;

namespace Qo_ChipUnit {

// Puts a prop on a cell (nothing for kind 0 or on a camp entry cell): kind
// 1 slows (step cost 2), kinds 2..7 and 9 block (99), others only show.
void PlaceCellProp(TQo_Fight& f, uint8_t kind, uint8_t value, uint8_t row, uint8_t col);
// Battle mode 4: the props of the strip between the entry lines.
void ScatterCellProps(TQo_Fight& f);
// The set-up of battle mode 7: nothing.
void PrepareMode7Field(TQo_Fight& f);
// True for a cell where arriving fighters are placed, by battle mode.
bool IsEntryCell(const TQo_Fight& f, uint8_t row, uint8_t col);

// ---- value maps (qo_chipunit_maps.cpp) --------------------------------------------------
// Adds the pressure of the camps other than the mover's to the cell's
// MoveValue (sums stop at 65535) and returns the new value.
uint16_t AddHostileInfluence(TQo_Fight& f, uint8_t row, uint8_t col, uint8_t camp);
// Whether the move maps of the common builds (step costs, the battle's
// camps all kept beside the cells) may be worked out a diagonal of cells at
// a time (on at the start), in AVX-512 where the processor has it and it is
// not switched off, else in AVX2; true when the processor has either, else
// they go cell by cell whatever was asked.
bool UseDiagonalMoveMaps(bool on);
// Whether those diagonals go in AVX-512 where they may (on at the start)
// rather than in AVX2; true when the processor has AVX-512 and it is not
// switched off.
bool UseWideDiagonalMoveMaps(bool on);
// Another builder of the maps BuildMoveRangeMap makes, giving the same
// planes by other means (a reference to measure the battle's own against);
// nullptr gives the battle's own back. Returns the one it replaces.
using MoveMapBuilder = void (*)(TQo_Fight& f, uint8_t row, uint8_t col, uint8_t camp, uint8_t range, uint8_t flag);
MoveMapBuilder UseMoveMapBuilder(MoveMapBuilder builder);
// The automatic fighting's free cell inside the reach of Npcs[slot]: the
// lowest MoveValue (a later equal one wins) among the usable cells whose
// eight neighbours are all below 99; (0, 0) when there is none. A neighbour
// in row or column -1 is not tested; one beyond the field fails the test.
void FindOpenCellInReach(const TQo_Fight& f, uint8_t slot, uint8_t& row, uint8_t& col);
// Moves the cell one step in direction 0..7; an unusable result takes the
// opposite step from the cell given instead, and an opposite step off the
// field keeps that cell. Directions above 7 give (0, 0).
void StepCellInDirection(const TQo_Fight& f, uint8_t direction, uint8_t& row, uint8_t& col);
// The attack value map around the attacker: step costs, the attacker's
// main diagonal and, in the zone battles, the own camp's buildings next to
// the attacker (100). Kind 3 reaches twice the range (at most 255).
void BuildAttackValueMap(TQo_Fight& f, uint8_t row, uint8_t col, uint8_t camp, uint8_t range, uint8_t kind);
// The same counting steps through usable cells only.
void BuildPlainAttackValueMap(TQo_Fight& f, uint8_t row, uint8_t col, uint8_t camp, uint8_t range, uint8_t kind);

// ---- paths (qo_chipunit_paths.cpp) ------------------------------------------------------------
// One step of a walking picture (or a probe) toward the goal: 9 pixels on
// the dominant axis, the other in proportion; a step toward larger values
// that would pass the goal is taken back, one toward smaller values is made
// whenever the point lies beyond the goal.
void StepPointToward(int64_t& x, int64_t& y, int64_t gx, int64_t gy);
// The same step for positions within 2^24 of 0, in 32 bits and without
// divisions.
void StepPointToward32(int32_t& x, int32_t& y, int32_t gx, int32_t gy);
// Walks the screen line from cell 2 toward cell 1 and probes the cells under
// it: true when none but the two end cells has a MoveValue above 10 (a cell
// off the field counts as closed). cutRow, cutCol receive the probe made
// before the last one: after a closed probe, the last free cell on cell 2's
// side; (0, 0) when the first probe is closed.
bool StraightWayIsOpen(const TQo_Fight& f, uint8_t row1, uint8_t col1, uint8_t row2, uint8_t col2, uint8_t side,
                       uint8_t& cutRow, uint8_t& cutCol);
// Each frame for a walking fighter (side 1 Players, 2 Npcs): the picture
// position of its current waypoint, and on arrival within 10 pixels the
// turn toward the next one.
void AdvanceAlongPath(TQo_Fight& f, uint8_t side, uint8_t slot);

}  // namespace Qo_ChipUnit
