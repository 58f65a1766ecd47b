// The large monsters of battle mode 8 made of parts (kinds 50001, 50002 and
// 50003, one side-2 fighter per part in slots 0..8): their fixed cells, the
// cells each part can be hit on by its animation stage, and the row-bound
// destinations of their automatic moves.
#pragma once
#include <cstdint>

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

}  // namespace Qo_BoatUnit
