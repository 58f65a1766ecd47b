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
// radius taken from the own fighter; mode 4 marks the battle array of
// Players[slot] in the 5 x 5 square around it. Every mode but 8 also sets
// the squares' screen positions. Unusable cells keep their marks.
void MarkReach(TQo_Fight& f, int32_t mode, int32_t slot);
void MarkMoveCell(TQo_Fight& f, int32_t row, int32_t col);
void MarkLightMoveCell(TQo_Fight& f, int32_t row, int32_t col);
void MarkAttackCell(TQo_Fight& f, int32_t row, int32_t col);
void MarkAreaCell(TQo_Fight& f, int32_t row, int32_t col);
// After the own fighter's array was marked: NoRoomForArray when fewer of the
// own camp's array cells count than the array needs members (in the zone
// modes only those outside the safe area, on the maps 9601..9603 of other
// modes none).
void CheckArrayRoom(TQo_Fight& f);

}  // namespace Qo_DiffUnit
