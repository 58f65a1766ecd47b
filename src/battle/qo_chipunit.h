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

}  // namespace Qo_ChipUnit
