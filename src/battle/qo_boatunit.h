// The large monsters of battle mode 8 made of parts (kinds 50001, 50002 and
// 50003, one side-2 fighter per part in slots 0..8): their fixed cells, the
// cells each part can be hit on by its animation stage, and the row-bound
// destinations of their automatic moves.
#pragma once
#include <cstdint>
#include <span>

class TQo_Fight;

namespace Qo_BoatUnit {

// Puts the part in the side-2 slot on its cell of the battle map (maps
// 990200 and 990300); other kinds, maps and slots above 8 stay.
void PlacePart(TQo_Fight& f, int32_t slot);
// The cell hits the part by its kind, slot and stage; any cell of a fighter
// of another kind counts.
bool PartCellHit(const TQo_Fight& f, int32_t slot, int32_t row, int32_t col);
// A cell of the field carrying the area mark that hits the part.
bool AreaCellHitsPart(const TQo_Fight& f, int32_t slot, int32_t row, int32_t col);
// Kind 50002 in slots 0 and 3: the cell lies in the part's rectangle from its
// cell to its extent.
bool InPartExtent(const TQo_Fight& f, int32_t slot, int32_t row, int32_t col);
// Battle mode 8, kinds 50001..50003: the drawn destination stays on the
// part's row and its column follows the target. A column beyond the field
// stays beyond it (and is unusable there).
void AdjustSiegeDestination(const TQo_Fight& f, int32_t slot, int32_t& row, int32_t& col);

// ---- the field areas of battle mode 8 (qo_boatunit_areas.cpp) ----------------------------
// An area covers rows LastRow - RowCount + 1 .. LastRow and columns
// LastCol - ColCount + 1 .. LastCol. The loops visit slots 0 .. AreaCount - 1.
// An element of the battle scene's element layer: its position relative to
// the battle view, the number in its picture's name and the picture's size.
struct AreaElement {
  int32_t X = 0, Y = 0, Number = 0, Width = 0, Height = 0;
};
// The field loader's step of battle mode 8: the scene elements of kinds
// 100..299 (number mod 1000) become the field areas (AreaCount: the
// elements, at most 201), anchored on the cell under their anchor pixel,
// with the rectangles their kind covers on the battle map.
void SetupAreas(TQo_Fight& f, std::span<const AreaElement> elements);
// Stores the area's rectangle; its cells become blocked unless it is
// destroyed.
void SetAreaRect(TQo_Fight& f, int32_t slot, int32_t lastRow, int32_t lastCol, int32_t colCount, int32_t rowCount);
// The last present area covering the cell, -1 none (and outside mode 8).
int32_t AreaAt(const TQo_Fight& f, int32_t row, int32_t col);
// The marks of mode 8 for the drawing and the command sender: the enemy
// area of an attack-marked cell while the own fighter is choosing an attack
// (any other command clears them all); the enemy area of a cell of the hit
// area; the hit-area marks cleared.
void MarkAreaAttacked(TQo_Fight& f, int32_t row, int32_t col);
void MarkAreaInArea(TQo_Fight& f, int32_t row, int32_t col);
void ClearAreaMarks(TQo_Fight& f);
// The automatic fighting's area target for the large side-2 fighter in the
// slot: the nearest whole or damaged area of another camp within sight
// (measured to its last cell; later slots win ties); else the area it went
// for before, kept with chance 8 in 9. distance receives the distance the
// choice was made at. -1 none (also when the fighter seeks no targets or
// the area lies beyond its chase range); a choice sets TargetPart 4, a
// destroyed remembered area clears TargetSlot.
int32_t ChooseAreaTarget(TQo_Fight& f, int32_t slot, int32_t& distance);

}  // namespace Qo_BoatUnit
