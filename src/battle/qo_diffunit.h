// The reach marks of the battle grid: which cells the own fighter may move
// to (MoveMark), which its command can attack (AttackMark) and which the
// hit area aimed at the selected cell covers (AreaMark), and the selected
// cell under the mouse.
#pragma once
#include <cstdint>

class TQo_Fight;

namespace Qo_DiffUnit {

// Mode 0 selects the cell under the mouse (ClickRow, ClickCol; the last one
// goes to PrevClickRow, PrevClickCol). Modes 1 (move), 2 (attack), 3 (move,
// attack and area in one pass), 5 (area) and 8 (lightness-art move) rewrite
// the marks of the usable cells in a square around Players[slot], its
// radius taken from the own fighter; every mode but 8 also sets the
// squares' screen positions. Unusable cells keep their marks.
void MarkReach(TQo_Fight& f, int32_t mode, int32_t slot);
void MarkMoveCell(TQo_Fight& f, int32_t row, int32_t col);
void MarkLightMoveCell(TQo_Fight& f, int32_t row, int32_t col);
void MarkAttackCell(TQo_Fight& f, int32_t row, int32_t col);
void MarkAreaCell(TQo_Fight& f, int32_t row, int32_t col);

}  // namespace Qo_DiffUnit
