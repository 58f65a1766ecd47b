// The large monsters of battle mode 8 made of parts.
#include "battle/qo_boatunit.h"

#include <stdexcept>

#include "battle/qo_fight.h"

namespace {

// The other functions here read a part's record through this check, so a slot outside
// 0..kSideSlots - 1 throws instead of indexing Npcs.
const Human& BoatPart(const TQo_Fight& f, int32_t slot) {
  if (slot < 0 || slot >= TQo_Fight::kSideSlots) throw std::out_of_range("invalid index");
  return f.Npcs[slot];
}

bool BoatIn(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

// One hit rule: its stages (lo..hi), row offsets and column offsets.
struct PartRule {
  // Offsets are the tested cell minus the part's own cell, and both ends of a range count. With
  // the part on row 68, column 50, the rule {2, 4, -20, -14, -11, -8} covers rows 48..54 and
  // columns 39..42 during stages 2 to 4.
  int32_t stageLo, stageHi, drLo, drHi, dcLo, dcHi;
};

constexpr int32_t kAnyStage = 255;

// No rule names a stage below 2 or above 4, so in those stages no cell hits this kind.
constexpr PartRule kRules50001[] = {
    {2, 4, -20, -14, -11, -8}, {2, 2, -21, -17, -12, -10}, {2, 2, -18, -17, -7, -7},
    {3, 3, -18, -16, -7, -6},  {3, 3, -15, -14, -6, -5},
};
constexpr PartRule kRules50003[] = {
    {0, kAnyStage, -17, -14, -15, -12}, {0, 1, -18, -14, -7, -5},   {0, 1, -18, -17, -13, -12},
    {3, 3, -17, -16, -11, -10},         {3, 3, -16, -15, -10, -9}, {4, 6, -16, -14, -6, -3},
};
constexpr PartRule kRules50002Slot0[] = {{0, kAnyStage, 8, 8, 5, 9}};
constexpr PartRule kRules50002Slot1[] = {{2, kAnyStage, -14, -14, -12, -10}};
// Stages 1, 2 and everything above 3 match nothing here.
constexpr PartRule kRules50002Body[] = {
    {0, 0, -17, -15, -15, -13}, {0, 0, -16, -14, -14, -12}, {0, 0, -15, -14, -11, -11},
    {0, 0, -14, -14, -10, -10}, {3, 3, -17, -14, -12, -9},  {3, 3, -16, -15, -8, -7},
};
// The rectangles form a staircase and share rows: row 10 is hit in columns 3..4 by the second rule
// and 4..5 by the third, so 3..5 together.
constexpr PartRule kRules50002Tail[] = {
    {3, kAnyStage, 8, 8, 2, 3},
    {3, kAnyStage, 9, 10, 3, 4},
    {3, kAnyStage, 10, 11, 4, 5},
    {3, kAnyStage, 12, 13, 5, 6},
};

// The rules are a union: one matching rectangle is enough, and their order has no effect on the
// answer.
template <size_t N>
bool BoatMatch(const PartRule (&rules)[N], int32_t stage, int32_t dr, int32_t dc) {
  for (const PartRule& r : rules)
    if (BoatIn(stage, r.stageLo, r.stageHi) && BoatIn(dr, r.drLo, r.drHi) && BoatIn(dc, r.dcLo, r.dcHi)) return true;
  return false;
}

bool BoatSlotIn(int32_t slot, std::initializer_list<int32_t> slots) {
  for (int32_t s : slots)
    if (s == slot) return true;
  return false;
}

}  // namespace

namespace Qo_BoatUnit {

void PlacePart(TQo_Fight& f, int32_t slot) {
  // Called only for its range check, which has to come before the direct access to Npcs.
  BoatPart(f, slot);
  Human& h = f.Npcs[slot];
  const int32_t k = h.KindId;
  const bool first = f.BattleMap == 990200, second = f.BattleMap == 990300;
  if ((!first && !second) || slot > 8 || (k != 50001 && k != 50002 && k != 50003)) return;
  int32_t row = 0, col = 0;
  if (k == 50001 || k == 50003) {
    row = first ? 68 : 53;
    col = slot + (first ? 49 : 50);
  } else if (slot == 0) {
    row = first ? 35 : 27;
    col = first ? 37 : 34;
  } else if (slot == 1) {
    row = first ? 68 : 53;
    col = first ? 52 : 48;
  } else if (BoatSlotIn(slot, {2, 4, 6, 7})) {
    row = first ? 68 : 53;
    col = slot + (first ? 49 : 46);
  } else {
    // Slots 3, 5 and 8 are what remains here. Slot 3 goes to row 35, column 43 on map 990200 and
    // to row 27, column 37 on map 990300.
    row = first ? 35 : 27;
    col = slot + (first ? 40 : 34);
  }
  h.Row = static_cast<uint8_t>(row);
  h.Col = static_cast<uint8_t>(col);
  const uint8_t key = f.CellKey();
  // The destination is kept XORed with the cell key while Row and Col are plain: with key 5, row
  // 68 is stored as 65. Setting both to the same cell leaves the part no move to make.
  h.DestRow = static_cast<uint8_t>(row ^ key);
  h.DestCol = static_cast<uint8_t>(col ^ key);
}

bool PartCellHit(const TQo_Fight& f, int32_t slot, int32_t row, int32_t col) {
  const Human& h = BoatPart(f, slot);
  const int32_t dr = row - h.Row, dc = col - h.Col, stage = h.PartStage;
  switch (h.KindId) {
    case 50001: return BoatMatch(kRules50001, stage, dr, dc);
    case 50003: return BoatMatch(kRules50003, stage, dr, dc);
    case 50002:
      if (slot == 0) return BoatMatch(kRules50002Slot0, stage, dr, dc);
      if (slot == 1) return BoatMatch(kRules50002Slot1, stage, dr, dc);
      if (BoatSlotIn(slot, {2, 4, 6, 7})) return BoatMatch(kRules50002Body, stage, dr, dc);
      if (BoatSlotIn(slot, {3, 5, 8})) return BoatMatch(kRules50002Tail, stage, dr, dc);
      return false;
    default:
      return true;
  }
}

bool AreaCellHitsPart(const TQo_Fight& f, int32_t slot, int32_t row, int32_t col) {
  // GridSize is itself a valid index. The field test must precede CellAt, and the slot is checked
  // only once the cell carries the mark.
  if (row < 0 || col < 0 || row > f.GridSize || col > f.GridSize) return false;
  return f.CellAt(row, col).AreaMark && PartCellHit(f, slot, row, col);
}

bool InPartExtent(const TQo_Fight& f, int32_t slot, int32_t row, int32_t col) {
  const Human& h = BoatPart(f, slot);
  if (h.KindId != 50002 || (slot != 0 && slot != 3)) return false;
  // Both ends count, so an extent of 2 rows covers 3.
  return BoatIn(row, h.Row, h.Row + h.ExtentRows) && BoatIn(col, h.Col, h.Col + h.ExtentCols);
}

void AdjustSiegeDestination(const TQo_Fight& f, int32_t slot, int32_t& row, int32_t& col) {
  const Human& h = BoatPart(f, slot);
  const int32_t k = h.KindId;
  if (f.BattleMode != 8 || (k != 50001 && k != 50002 && k != 50003)) return;
  // The row is pinned even when no target is found below; col then keeps the caller's value.
  row = h.Row;
  if (h.TargetSlot == -1) return;
  int32_t targetCol = 0;
  const bool area = h.TargetPart == 4;
  if (h.TargetPart == 1 || h.TargetPart == 2) {
    if (h.TargetSlot < 0 || h.TargetSlot >= TQo_Fight::kAllSlots) return;
    targetCol = f.AllFighters[h.TargetSlot].Col;
  } else if (area) {
    if (h.TargetSlot < 0 || h.TargetSlot > 255) return;
    targetCol = f.FieldAreas[h.TargetSlot].LastCol;
  } else {
    return;
  }
  if (k == 50002) {
    // Above row 37 a fighter target at column 44 gives 36, while one at column 5 leaves col alone
    // because 5 - 8 is negative. An area at column 44 gives 52. On row 37 itself col is unchanged.
    if (h.Row < 37) {
      if (area) col = targetCol + 8;
      else if (targetCol - 8 >= 0) col = targetCol - 8;
    } else if (h.Row > 37) {
      col = targetCol + 8;
    }
  } else if (k == 50003) {
    col = targetCol + 3;
  } else {
    col = targetCol + 8;
  }
}

}  // namespace Qo_BoatUnit
