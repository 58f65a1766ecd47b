// The battle arrays: the nine arrays' tables and 5 x 5 patterns, the
// marking of a placed array into the cell records (reach mode 4), the
// removal of a placement and the room check of the own array.
#pragma once
#include <cstdint>

class TQo_Fight;

namespace Qo_BatAryUnit {

// The array's table columns (index 0 for any other id): the members it
// needs (the 1-cells of its pattern), the two weapon slots (10: none) and
// its group (the id div 10000).
uint8_t ArrayMembers(int32_t arrayId);
uint8_t ArraySlotA(int32_t arrayId);
uint8_t ArraySlotB(int32_t arrayId);
uint16_t ArrayGroup(int32_t arrayId);
// The weapon slot of a weapon code, and the codes a slot takes.
uint8_t WeaponSlotOfCode(uint8_t code);
uint8_t SlotWeaponCodeA(uint8_t slot);
uint8_t SlotWeaponCodeB(uint8_t slot);
// The pattern value of the cell for the array placed by Players[slot],
// turned by the fighter's facing; 0 outside the 5 x 5 square around it.
uint8_t ArrayPatternAt(const TQo_Fight& f, int32_t row, int32_t col, int32_t slot);
// One cell of the 5 x 5 square around Players[slot]: a pattern cell is
// taken (NoRoomForArray when it is taken already or blocked), another
// cell of the fighter's camp that belongs to no array of the fighter is
// cleared.
void MarkArrayCell(TQo_Fight& f, int32_t row, int32_t col, int32_t slot);
// Players[slot]'s array ends: its fields and its camp's array fields are
// cleared and its cells unmarked (0xE8 when the own fighter is of the camp).
void ClearArrayPlacement(TQo_Fight& f, int32_t slot);
// The own fighter gives its array up (0xEC).
void WithdrawOwnArray(TQo_Fight& f);

}  // namespace Qo_BatAryUnit
