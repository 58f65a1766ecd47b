// The battle arrays' tables, patterns, placement marks and room check.
#include "battle/qo_batary.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <stdexcept>

#include "battle/qo_battlelink.h"
#include "battle/qo_diffunit.h"
#include "battle/qo_fight.h"
#include "battle/qo_zoneunit.h"
#include "protocol/requests/battle.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace {

// Marks a fighter's placed array into the battle grid, counts the fighters that fill it and
// reports when the own array starts or stops working. SelectArt sets PlacedArray; MarkArrayCell
// turns that id and the fighter's facing into marks on the cells, and CheckArrayRoom compares the
// marks with the members the array needs. UpdateArrays reads the marks back, so it depends on them
// being current, and sets the ArrayActive that ApplyArrayToSkill tests. Cells and fighter records
// carry the state between these steps. Formations are kept apart, as counters per cell raised on
// joining and lowered on leaving.
struct ArrayRow {
  int32_t id;
  uint8_t members, slotA, slotB;
  uint16_t group;
};

// Index 0 stands for every other id.
constexpr std::array<ArrayRow, 10> kArrayRows = {{
    {0, 0, 10, 10, 0},
    {101901, 3, 3, 3, 10},
    {111301, 7, 2, 11, 11},
    {230601, 7, 2, 11, 23},
    {261501, 7, 4, 11, 26},
    {190701, 5, 2, 2, 19},
    {121201, 4, 2, 11, 12},
    {361101, 3, 11, 11, 36},
    {212301, 3, 2, 2, 21},
    {223301, 5, 11, 11, 22},
}};

// The patterns, five rows of five cells each; the centre is the fighter's cell.
constexpr std::array<std::array<const char*, 5>, 10> kArrayPatterns = {{
    {"00000", "00000", "00000", "00000", "00000"},
    {"00000", "01010", "00100", "00000", "00000"},
    {"00000", "00000", "10101", "01010", "10001"},
    {"00100", "10001", "00100", "10001", "00100"},
    {"00000", "01010", "10101", "01010", "00000"},
    {"00000", "00000", "00100", "01010", "10001"},
    {"00000", "00000", "00100", "01010", "00100"},
    {"00000", "00000", "00100", "01010", "00000"},
    {"00000", "00000", "00100", "01010", "00000"},
    {"00000", "01010", "00100", "01010", "00000"},
}};

// The search starts at 1, so id 0 and an unknown id both end at index 0 and read a row with no
// members, group 0 and slots 10.
size_t ArrayIndexOf(int32_t id) {
  for (size_t i = 1; i < kArrayRows.size(); ++i)
    if (kArrayRows[i].id == id) return i;
  return 0;
}

uint8_t ArrayPatternCell(size_t index, int32_t i, int32_t j) {
  return kArrayPatterns[index][static_cast<size_t>(i)][static_cast<size_t>(j)] == '1' ? 1 : 0;
}

// A bad slot throws here before anything is written. ClearArrayPlacement, JoinFormation and
// LeaveFormation call this for the check alone and fetch the fighter again, because they need it
// writable.
const Human& ArrayFighter(const TQo_Fight& f, int32_t slot) {
  if (slot < 0 || slot >= TQo_Fight::kSideSlots) throw std::out_of_range("invalid index");
  return f.Players[slot];
}

void ClearArrayCell(CellRecord& cell) {
  cell.ArrayMember = 0;
  cell.ArrayCamp = 0;
  cell.ArrayId = 0;
  cell.ArraySize = 0;
  cell.ArrayGroup = 0;
  cell.ArraySlotA = cell.ArraySlotB = 10;
}

// The array fields of a fighter cleared (not PlacedArray): the weapon slots
// of the array under the fighter lose their art.
void ClearArrayFields(TQo_Fight& f, Human& h) {
  h.ArrayCount = 0;
  h.LearntArray = 0;
  // The slots come from the mark under the fighter, not from PlacedArray. Without a mark, or on an
  // unusable cell, the id is 0 and both slots are 10, an entry that UpdateArrays neither fills nor
  // looks up.
  const int32_t under = f.CellUsable(h.Row, h.Col) ? f.CellAt(h.Row, h.Col).ArrayId : 0;
  const uint8_t a = Qo_BatAryUnit::ArraySlotA(under), b = Qo_BatAryUnit::ArraySlotB(under);
  if (a < h.ArrayCodes.size()) h.ArrayCodes[a] = 0;
  if (b < h.ArrayCodes.size()) h.ArrayCodes[b] = 0;
  h.ArrayActive = 0;
}

}  // namespace

namespace Qo_BatAryUnit {

uint8_t ArrayMembers(int32_t arrayId) { return kArrayRows[ArrayIndexOf(arrayId)].members; }
uint8_t ArraySlotA(int32_t arrayId) { return kArrayRows[ArrayIndexOf(arrayId)].slotA; }
uint8_t ArraySlotB(int32_t arrayId) { return kArrayRows[ArrayIndexOf(arrayId)].slotB; }
uint16_t ArrayGroup(int32_t arrayId) { return kArrayRows[ArrayIndexOf(arrayId)].group; }

// The result is an index into a fighter's ArrayCodes. Any other code gives 0, the entry
// UpdateArrays keeps at zero for the own fighter, so such a weapon finds no art there.
uint8_t WeaponSlotOfCode(uint8_t code) {
  switch (code) {
    case 0: case 18: return 11;
    case 12: return 2;
    case 13: return 4;
    case 15: return 3;
    default: return 0;
  }
}

uint8_t SlotWeaponCodeA(uint8_t slot) {
  switch (slot) {
    case 2: return 12;
    case 3: return 15;
    case 4: return 13;
    case 11: return 0;
    // Slot 10 (none) ends here. WeaponSlotOfCode knows no slot for 20, so an empty second slot
    // lets no further weapon in.
    default: return 20;
  }
}

// Codes 0 and 18 share slot 11, so this slot alone has a second code; for the others A and B are
// the same.
uint8_t SlotWeaponCodeB(uint8_t slot) { return slot == 11 ? 18 : SlotWeaponCodeA(slot); }

uint8_t ArrayPatternAt(const TQo_Fight& f, int32_t row, int32_t col, int32_t slot) {
  const Human& h = ArrayFighter(f, slot);
  if (std::abs(row - h.Row) > 2 || std::abs(col - h.Col) > 2) return 0;
  const size_t k = ArrayIndexOf(h.PlacedArray);
  // The offsets -2..2 become pattern indexes 0..4, with the fighter at 2,2.
  const int32_t r = row - h.Row + 2, c = col - h.Col + 2;
  // The patterns are drawn for facings 6 and 7 and turned for the rest. Array 101901 has its two
  // outer cells at pattern row 1, columns 1 and 3: for facing 6 they lie one row up and one column
  // to either side, for facing 2 one row down, for facing 0 one column left and for facing 4 one
  // column right.
  switch (h.Direction) {
    case 0: case 1: return ArrayPatternCell(k, c, r);
    case 2: case 3: return ArrayPatternCell(k, 4 - r, c);
    case 4: case 5: return ArrayPatternCell(k, 4 - c, 4 - r);
    case 6: case 7: return ArrayPatternCell(k, r, c);
    default: return 0;
  }
}

void MarkArrayCell(TQo_Fight& f, int32_t row, int32_t col, int32_t slot) {
  const Human& h = ArrayFighter(f, slot);
  if (!f.CellUsable(row, col) || !h.Present || h.Fallen) return;
  CellRecord& cell = f.CellAt(row, col);
  if (h.PlacedArray != 0 && ArrayPatternAt(f, row, col, slot) != 0) {
    const uint8_t prop = cell.CellPropKind;
    // A cell already marked counts as taken even if the mark is this fighter's own, so old marks
    // have to be gone before a placement is marked again. A prop blocks only together with a move
    // value of 99 or more.
    if (cell.ArrayMember || (f.MoveValueAt(row, col) >= 99 && ((prop >= 2 && prop <= 7) || prop == 9))) {
      f.NoRoomForArray = 1;
      return;
    }
    cell.ArrayMember = 1;
    cell.ArrayCamp = h.Camp;
    cell.ArrayId = h.PlacedArray;
    cell.ArraySize = ArrayMembers(h.PlacedArray);
    cell.ArrayGroup = ArrayGroup(h.PlacedArray);
    cell.ArraySlotA = ArraySlotA(h.PlacedArray);
    cell.ArraySlotB = ArraySlotB(h.PlacedArray);
    f.ArrayCheckFlag = 1;
    return;
  }
  // Outside the pattern, a mark with the same array id is kept, and so is a mark of another camp.
  // What remains is a leftover of this camp, for instance from an array the fighter has just given
  // up.
  if (h.PlacedArray != 0 && cell.ArrayId == h.PlacedArray) return;
  if (cell.ArrayCamp != h.Camp) return;
  ClearArrayCell(cell);
}

void ClearArrayPlacement(TQo_Fight& f, int32_t slot) {
  ArrayFighter(f, slot);
  Human& h = f.Players[slot];
  h.PlacedArray = 0;
  // This has to come before MarkReach, since it looks up the weapon slots through the mark that
  // MarkReach is about to remove.
  ClearArrayFields(f, h);
  f.NoRoomForArray = 0;
  f.ArrayCheckFlag = 0;
  // PlacedArray is already 0 here, so MarkArrayCell finds no pattern cell and takes its clearing
  // branch.
  Qo_DiffUnit::MarkReach(f, 4, slot);
  const int32_t players = std::min<int32_t>(f.PlayerCount, TQo_Fight::kSideSlots);
  for (int32_t j = 0; j < players; ++j) {
    Human& p = f.Players[j];
    if (p.Camp != h.Camp) continue;
    ClearArrayFields(f, p);
    // Index 0 is the own fighter, so the command goes out at most once, and only when the ended
    // array belonged to its camp.
    if (j == 0) SendBattleCommand(0xE8, 0, 0);
  }
  const Human& own = f.Players[0];
  const uint8_t kind = f.CurCommand.Kind;
  if (h.Camp == own.Camp && own.ActionKind == 0 && (kind == 3 || kind == 27) && f.IsLeadValueAtLeast43())
    f.ResetCommandMarks();
}

void WithdrawOwnArray(TQo_Fight& f) {
  Human& own = f.Players[0];
  if (own.PlacedArray == 0) return;
  // Zero has to be stored before MarkReach, or the pattern would be marked again instead of
  // cleared.
  own.PlacedArray = 0;
  Qo_DiffUnit::MarkReach(f, 4, 0);
  SendBattleCommand(0xEC, 0, 0);
}

void ApplyArrayToSkill(TQo_Fight& f, int32_t skillNo) {
  Human& own = f.Players[0];
  if (own.ArrayActive == 0) return;
  const int32_t a = f.CellUsable(own.Row, own.Col) ? f.CellAt(own.Row, own.Col).ArrayId : 0;
  const uint16_t g = ArrayGroup(a);
  // On array 101901 (group 10) skill 1005 gives 1005 / 100 = 10, so it becomes 1019 and the effect
  // 101901. Skill 3800 does not divide to 23 and is matched to that group by name. A skill of
  // another group keeps its number and still sets the effect.
  if (g == skillNo / 100 || (skillNo == 3800 && g == 23)) skillNo = a / 100;
  own.EffectId = skillNo * 100 + 1;
  own.EffectLevel = qm_Role1 ? qm_Role1->GetMartialLevel(static_cast<uint16_t>(skillNo)) : 0;
}

namespace {

// The weapon code of the weapon a fighter's character holds on the map
// (its worn slot 6); -1 for a character not on the map.
int32_t HeldWeaponCode(int32_t charId) {
  if (!ManManager) return -1;
  const int32_t index = ManManager->IndexOfId(static_cast<uint32_t>(charId));
  const Tqm_Man* man = index >= 0 ? ManManager->Items(index) : nullptr;
  if (!man) return -1;
  return TQo_Fight::WeaponKindCode(man->Worn[5].ItemId);
}

bool OwnCommandMayReset(const TQo_Fight& f) {
  const uint8_t kind = f.CurCommand.Kind;
  return f.Players[0].ActionKind == 0 && (kind == 3 || kind == 27) && f.IsLeadValueAtLeast43();
}

void SendOwnFormation(int32_t formationId) {
  if (qm_MsgSender) SendBattleFormation(*qm_MsgSender, formationId);
}

}  // namespace

void UpdateArrays(TQo_Fight& f) {
  Human& own = f.Players[0];
  if (qm_Role1) {
    const Tqm_Role& role = *qm_Role1;
    own.ArrayCodes[0] = 0;
    own.ArrayCodes[2] = role.ArrayArtWords[0];
    own.ArrayCodes[3] = role.ArrayArtWords[1];
    own.ArrayCodes[4] = role.ArrayArtWords[2];
    // 3800 / 100 would be 38 and fail the group test below; 2307 gives 23, the group of array
    // 230601.
    own.ArrayCodes[11] = role.FourthArrayArtWord == 3800 ? uint16_t{2307} : role.FourthArrayArtWord;
    // A learnt number 1019 becomes 101901, the form in which the cells hold the array id.
    own.LearntArray = role.LearntArrayNumber * 100 + 1;
  }
  // The counts are per camp and must be complete before the second loop, because each fighter's
  // state depends on its whole camp.
  std::array<int32_t, 256> counts{};
  const int32_t players = std::min<int32_t>(f.PlayerCount, TQo_Fight::kSideSlots);
  for (int32_t i = 0; i < players; ++i) {
    const Human& h = f.Players[i];
    const int32_t w1 = HeldWeaponCode(h.CharId);
    if (w1 < 0) continue;
    if (!h.Present || h.Fallen || !f.CellUsable(h.Row, h.Col)) continue;
    const CellRecord& cell = f.CellAt(h.Row, h.Col);
    if (!cell.ArrayMember || cell.ArrayCamp != h.Camp) continue;
    if (h.LearntArray == 0 || h.LearntArray != cell.ArrayId) continue;
    const uint16_t art = h.ArrayCodes[WeaponSlotOfCode(static_cast<uint8_t>(w1))];
    if (art == 0 || art / 100 != cell.ArrayGroup) continue;
    int32_t w2 = w1;
    // For the own fighter the weapon test uses the role's equipment, while the art above was
    // chosen by the weapon seen on the map.
    if (i == 0) w2 = TQo_Fight::WeaponKindCode(qm_Role1 ? qm_Role1->Equip[5].ItemId : 0);
    bool shared = false;
    for (int32_t j = 0; j < players && !shared; ++j) {
      const Human& o = f.Players[j];
      shared = j != i && o.Row == h.Row && o.Col == h.Col;
    }
    // The test looks at every other fighter in the list, including those of another camp and those
    // that did not qualify themselves.
    if (shared) continue;
    const uint8_t a = cell.ArraySlotA, b = cell.ArraySlotB;
    if (w2 == SlotWeaponCodeA(a) || w2 == SlotWeaponCodeB(a) || w2 == SlotWeaponCodeA(b) || w2 == SlotWeaponCodeB(b))
      ++counts[h.Camp];
  }
  // Kept before the loop overwrites it, since both the start and the end report need the state
  // from before this update.
  const uint8_t wasActive = own.ArrayActive;
  for (int32_t i = 0; i < players; ++i) {
    Human& h = f.Players[i];
    h.ArrayCount = static_cast<uint8_t>(std::min<int32_t>(counts[h.Camp], 255));
    const bool usable = f.CellUsable(h.Row, h.Col);
    const CellRecord* cell = usable ? &f.CellAt(h.Row, h.Col) : nullptr;
    // The count must match exactly: an array of size 3 works with 3 counted fighters, not with 2
    // or 4. The size test keeps an unmarked cell, size 0, from matching a camp whose count is 0.
    h.ArrayActive = cell && cell->ArraySize != 0 && cell->ArrayCamp == h.Camp && cell->ArraySize == h.ArrayCount ? 1 : 0;
    if (i == 0 && h.ArrayActive && wasActive == 0 && h.PlacedArray != 0) SendBattleCommand(0xE8, 1, 0);
  }
  if (wasActive == 1 && own.ArrayActive == 0) {
    SendBattleCommand(0xE8, 0, 0);
    if (OwnCommandMayReset(f)) f.ResetCommandMarks();
  }
}

void SelectArt(TQo_Fight& f) {
  const TableStructure& list = f.CommandTable[16];
  // The index is capped at 16 to stay inside the list, whatever SkillCount says.
  const int32_t w = list.Skills[std::min<size_t>(list.SkillCount, 16)].SkillId;
  const int32_t a = w * 100 + 1;
  Human& own = f.Players[0];
  // Skills 4127..4130 are the formations, with ids 412701..413001. A formation and an array
  // exclude each other, so each branch gives up the other one first.
  if (w >= 4127 && w <= 4130) {
    if (own.PlacedArray != 0) {
      own.PlacedArray = 0;
      SendBattleCommand(0xEC, 0, 0);
    }
    // Choosing the running formation again only switches it off; the command is not finished in
    // that case.
    if (own.FormationId == a) {
      SendOwnFormation(0);
      return;
    }
    if (own.FormationId != 0) SendOwnFormation(0);
    SendOwnFormation(a);
    f.FinishOwnCommand(true);
    return;
  }
  if (own.FormationId != 0) SendOwnFormation(0);
  SendBattleCommand(0xE7, 0, 0);
  // A different array is withdrawn with its own 0xEC before the new one is announced; choosing the
  // same array again skips this.
  if (own.PlacedArray != 0 && own.PlacedArray != a) {
    own.PlacedArray = 0;
    SendBattleCommand(0xEC, 0, 0);
  }
  own.PlacedArray = a;
  SendBattleCommand(0xEC, 0, 0);
  f.FinishOwnCommand(true);
}

namespace {

// (column offset, row offset) of formation slots 1..5 by kind 1..4.
constexpr int8_t kFormationOffsets[4][5][2] = {
    {{0, 0}, {-2, 0}, {-1, -1}, {1, 1}, {2, 2}},
    {{0, 0}, {-2, 0}, {-1, -1}, {1, -1}, {2, 0}},
    {{0, 0}, {-2, -2}, {-1, -1}, {1, 1}, {1, 2}},
    {{0, 0}, {-1, 1}, {-1, 2}, {1, -1}, {1, -2}},
};

}  // namespace

void JoinFormation(TQo_Fight& f, int32_t slot, uint8_t kind) {
  ArrayFighter(f, slot);
  if (kind < 1 || kind > 4) return;
  Human& h = f.Players[slot];
  for (int s = 1; s <= 5; ++s) {
    // Kind 2, slot 3 has the offsets -1, -1: a fighter at column 10, row 8 counts the cell at
    // column 9, row 7. The table starts at kind 1, but FormationCount is indexed by the kind
    // itself.
    const int32_t c = h.Col + kFormationOffsets[kind - 1][s - 1][0];
    const int32_t r = h.Row + kFormationOffsets[kind - 1][s - 1][1];
    if (r < 0 || r > TQo_Fight::kGridLast || c < 0 || c > TQo_Fight::kGridLast) continue;
    ++f.CellAt(r, c).FormationCount[kind];
    h.FormationCells[static_cast<size_t>(s)].Col = static_cast<uint8_t>(c);
    h.FormationCells[static_cast<size_t>(s)].Row = static_cast<uint8_t>(r);
  }
}

void LeaveFormation(TQo_Fight& f, int32_t slot) {
  ArrayFighter(f, slot);
  Human& h = f.Players[slot];
  if (h.FormationId < 412701 || h.FormationId > 413001) return;
  // 412701 / 100 - 4126 is 1 and 413001 gives 4. The kind has to be taken before FormationId is
  // cleared.
  const int32_t kind = h.FormationId / 100 - 4126;
  h.FormationId = 0;
  h.FormationMembers = h.FormationExtra = h.FormationComplete = 0;
  for (int s = 1; s <= 5; ++s) {
    // The recorded cells are used, not the offsets again, because the fighter may have moved since
    // it joined.
    Human::FormationCell& cell = h.FormationCells[static_cast<size_t>(s)];
    if (kind >= 1 && kind <= 4) {
      int32_t& count = f.CellAt(cell.Row, cell.Col).FormationCount[static_cast<size_t>(kind)];
      if (count > 0) --count;
    }
    cell = Human::FormationCell{};
  }
}

}  // namespace Qo_BatAryUnit

namespace Qo_DiffUnit {

void CheckArrayRoom(TQo_Fight& f) {
  const Human& own = f.Players[0];
  const uint8_t m = f.BattleMode;
  const bool zone = m == 5 || m == 11 || m == 13 || m == 15;
  // Outside the zone modes these three maps leave the count at 0, so every array of the table
  // fails for lack of room.
  const bool none = !zone && f.BattleMap >= 9601 && f.BattleMap <= 9603;
  int32_t count = 0;
  for (int32_t r = 0; r <= f.GridSize && !none; ++r)
    for (int32_t c = 0; c <= f.GridSize; ++c) {
      if (!f.CellUsable(r, c)) continue;
      const CellRecord& cell = f.CellAt(r, c);
      if (!cell.ArrayMember || cell.ArrayCamp != own.Camp) continue;
      // In the zone modes cells in a safe row do not count, so an array reaching into one comes
      // out short.
      if (zone && Qo_ZoneUnit::InSafeArea(f, r)) continue;
      ++count;
    }
  // Array 111301 needs 7 cells; if the grid edge cuts it to 5, the flag is set. The flag is only
  // ever raised here, and an unknown id needs 0 members and passes.
  if (own.PlacedArray != 0 && Qo_BatAryUnit::ArrayMembers(own.PlacedArray) > count) f.NoRoomForArray = 1;
}

}  // namespace Qo_DiffUnit
