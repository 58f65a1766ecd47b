// The reach and the hit area of a fighter's command, by its range shape:
// pure predicates on grid cells, read by the reach marking and by the
// battle command sender. The command kind is a byte; a kind above 100 is
// reduced to kind div 10 before it is compared, and the fighter's area size
// and range shape count only for the kinds 3 and 27 themselves.
#pragma once
#include <cstdint>

class TQo_Fight;

namespace Qo_RangeUnit {

// The fighter's reach (EffectSizeA) or area size (EffectSizeB) for the
// command kind: side 1 reads Players[slot], side 2 Npcs[slot].
int32_t RangeOf(const TQo_Fight& f, int32_t side, int32_t kind, int32_t slot);
int32_t AreaOf(const TQo_Fight& f, int32_t side, int32_t kind, int32_t slot);
// (row, col) lies k = 1..n steps from the centre along the main diagonal
// (both indices change with the same sign).
bool OnDiagonal(int32_t n, int32_t row, int32_t col, int32_t crow, int32_t ccol);
// The same along the other diagonal, k = 1..(n div 2 + 1).
bool OnAntiDiagonal(int32_t n, int32_t row, int32_t col, int32_t crow, int32_t ccol);
// The cell lies on the straight line from the origin through the target, on
// the target's side of the origin.
bool OnRayBeyond(int32_t row, int32_t col, int32_t orow, int32_t ocol, int32_t trow, int32_t tcol);
// The fighter standing at the origin reaches the cell with the command.
bool RangeTest(const TQo_Fight& f, int32_t row, int32_t col, int32_t orow, int32_t ocol, int32_t kind, int32_t side,
               int32_t slot);
// The cell is struck when the command is aimed at the target from the origin.
bool AreaTest(const TQo_Fight& f, int32_t row, int32_t col, int32_t orow, int32_t ocol, int32_t trow, int32_t tcol,
              int32_t kind, int32_t side, int32_t slot);

}  // namespace Qo_RangeUnit
