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
// While the own fighter stands in a working array, a skill of the array's
// group (skill number, a skill id div 100) becomes the array's own skill:
// the own EffectId and EffectLevel.
void ApplyArrayToSkill(TQo_Fight& f, int32_t skillNo);
// The arrays' members counted again: the own fighter's array codes from
// the role, then per camp the fighters standing on a cell of their camp's
// array with the array learnt, an art of its group for the weapon they hold
// and a weapon the array takes (two fighters on one cell count for
// neither). A fighter's array works when its camp's count equals the
// array's size; the own array starting (0xE8 1) and ending (0xE8 0) is
// reported.
void UpdateArrays(TQo_Fight& f);
// The art chosen with the array command (the last entry of its list): a
// formation art switches the own formation on or off (0xEC with the
// formation id), any other art places the own array (0xE7, then 0xEC).
void SelectArt(TQo_Fight& f);

// ---- formations ----------------------------------------------------------------------------
// Players[slot] joins a formation of kind 1..4: the five cells around it
// count one more of that kind (a cell off the grid is skipped and its slot
// keeps its old content).
void JoinFormation(TQo_Fight& f, int32_t slot, uint8_t kind);
// Players[slot] leaves its formation (ids 412701..413001): its cells count
// one less and its formation fields are cleared.
void LeaveFormation(TQo_Fight& f, int32_t slot);

}  // namespace Qo_BatAryUnit
