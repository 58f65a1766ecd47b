// The field areas of battle mode 8: the rectangles they cover, the area
// under a cell, the marks of the current command, and the nearest enemy
// area as the automatic fighting's target of the large fighters.
#include <algorithm>
#include <array>

#include "battle/qo_boatunit.h"
#include "battle/qo_fight.h"
#include "gamedata/npc_table.h"
#include "platform/random.h"
#include "scene/qo_diamondgrid.h"

namespace {

// The slots the area loops visit: 0 .. AreaCount - 1, at most 256.
int32_t AreaSlots(const TQo_Fight& f) { return std::clamp<int32_t>(f.AreaCount, 0, 256); }

// LastRow and LastCol belong to the area, so the first row is LastRow - RowCount + 1: with LastRow
// 44 and RowCount 2 it covers rows 43 and 44. A count of 0 covers nothing.
bool AreaCovers(const FieldArea& a, int32_t row, int32_t col) {
  return row >= a.LastRow - a.RowCount + 1 && row <= a.LastRow && col >= a.LastCol - a.ColCount + 1 && col <= a.LastCol;
}

}  // namespace

namespace {

// Kinds without an entry give 0, and SetupAreas then looks up NpcIndex[0] for them.
uint16_t AreaKindId(int32_t k) {
  if (k >= 101 && k <= 106) return 50024;
  if (k == 107) return 50021;
  if (k == 201) return 50023;
  if (k == 203 || k == 205) return 50022;
  return 0;
}

struct AreaRectRow {
  int32_t kind;
  std::array<std::array<int32_t, 4>, 3> byMap;  // maps 990000, 990100, 990200; LastRow -1: none
};

// The covered rectangles of kinds 101..106 (LastRow, LastCol, ColCount,
// RowCount) on the three maps.
constexpr std::array<AreaRectRow, 6> kAreaRects = {{
    {101, {{{33, 31, 3, 2}, {-1, 0, 0, 0}, {44, 44, 3, 2}}}},
    {102, {{{33, 36, 3, 1}, {-1, 0, 0, 0}, {44, 49, 3, 2}}}},
    {103, {{{34, 41, 2, 2}, {-1, 0, 0, 0}, {45, 54, 3, 2}}}},
    {104, {{{23, 31, 3, 1}, {25, 29, 3, 1}, {54, 44, 3, 1}}}},
    {105, {{{23, 36, 3, 1}, {25, 34, 3, 1}, {54, 48, 3, 1}}}},
    {106, {{{23, 39, 2, 2}, {25, 37, 2, 2}, {54, 52, 2, 2}}}},
}};

}  // namespace

namespace Qo_BoatUnit {

// An element's index is also its slot. A skipped element still counts in AreaCount and its slot is
// not written here, which is why the area loops test Present.
void SetupAreas(TQo_Fight& f, std::span<const AreaElement> elements) {
  const int32_t count = static_cast<int32_t>(std::min<size_t>(elements.size(), 201));
  f.AreaCount = count;
  // On any other map this stays -1: kinds 101..107 then get an anchor cell but no rectangle, while
  // kinds from 200 up still get their single cell.
  int32_t mapIndex = -1;
  if (f.BattleMap == 990000) mapIndex = 0;
  else if (f.BattleMap == 990100) mapIndex = 1;
  else if (f.BattleMap == 990200) mapIndex = 2;
  for (int32_t s = 0; s < count; ++s) {
    const AreaElement& e = elements[static_cast<size_t>(s)];
    const int32_t k = e.Number % 1000;
    if (k < 100 || k > 299) continue;
    FieldArea& a = f.FieldAreas[s];
    a.Present = 1;
    // The anchor pixel lies near the middle of the picture's width and a little above its bottom
    // edge. For kind 101 and a picture of 112 by 80 it is (50, 65).
    a.OffsetX = k == 201 ? e.Width / 2 : k == 107 ? e.Width / 2 - 10 : (e.Width - 12) / 2;
    a.OffsetY = k == 201 ? e.Height - 23 : k == 205 ? e.Height - 35 : k == 107 ? e.Height - 43 : e.Height - 15;
    int32_t row = 0, col = 0;
    DiamondGrid::DiamondCellOfPoint(row, col, f.ViewOriginX + e.X + a.OffsetX, f.ViewOriginY + e.Y + a.OffsetY,
                                    f.ViewOriginX, f.ViewOriginY, f.FieldWidth, f.FieldHeight);
    // Provisional for the kinds with a fixed rectangle: SetAreaRect replaces both values with
    // those of the table.
    a.LastRow = row;
    a.LastCol = col;
    a.AreaKind = k;
    a.KindId = AreaKindId(k);
    // Slot 3 with KindId 50024 gives 200350024. KindId stays below 100000, so ids of different
    // slots cannot coincide.
    a.AreaId = 200000000 + s * 100000 + a.KindId;
    a.NpcIndex = gamedata::NpcIndex[a.KindId];
    if (k >= 200) {
      SetAreaRect(f, s, row, col, 1, 1);
    } else if (k == 107 && mapIndex >= 0) {
      // Here the anchor row only chooses between two fixed rectangles, ending on row 20 or row 40;
      // the anchor column is not used.
      if (mapIndex == 0) SetAreaRect(f, s, row < 27 ? 20 : 40, 32, 2, 3);
      else SetAreaRect(f, s, row, col, 2, 3);
    } else if (mapIndex >= 0) {
      for (const AreaRectRow& r : kAreaRects)
        if (r.kind == k && r.byMap[static_cast<size_t>(mapIndex)][0] >= 0) {
          const auto& v = r.byMap[static_cast<size_t>(mapIndex)];
          SetAreaRect(f, s, v[0], v[1], v[2], v[3]);
        }
    }
  }
}

void SetAreaRect(TQo_Fight& f, int32_t slot, int32_t lastRow, int32_t lastCol, int32_t colCount, int32_t rowCount) {
  FieldArea& a = f.FieldAreas[slot];
  a.LastRow = lastRow;
  a.LastCol = lastCol;
  a.ColCount = colCount;
  a.RowCount = rowCount;
  // A destroyed area keeps its rectangle for look-ups, but its cells' step costs are left as they
  // are: nothing is blocked, and nothing blocked earlier is freed.
  if (a.State == 2) return;
  for (int32_t r = lastRow - rowCount + 1; r <= lastRow; ++r)
    for (int32_t c = lastCol - colCount + 1; c <= lastCol; ++c)
      if (r >= 0 && r <= TQo_Fight::kGridLast && c >= 0 && c <= TQo_Fight::kGridLast) f.Grid(r, c).CellFlag = 99;
}

int32_t AreaAt(const TQo_Fight& f, int32_t row, int32_t col) {
  if (f.BattleMode != 8) return -1;
  int32_t found = -1;
  // No early exit: where areas overlap, the highest slot wins.
  for (int32_t s = 0; s < AreaSlots(f); ++s)
    if (f.FieldAreas[s].Present && AreaCovers(f.FieldAreas[s], row, col)) found = s;
  return found;
}

void MarkAreaAttacked(TQo_Fight& f, int32_t row, int32_t col) {
  if (f.BattleMode != 8) return;
  const uint8_t kind = f.CurCommand.Kind;
  // In this branch marks are only added, so they build up over the calls for different cells. They
  // go when a call finds another command or an action under way, whatever cell it passes.
  if ((kind == 2 || kind == 3 || kind == 27) && f.Players[0].ActionKind == 0) {
    if (!f.CellUsable(row, col) || !f.CellAt(row, col).AttackMark) return;
    const int32_t s = AreaAt(f, row, col);
    if (s >= 0 && f.FieldAreas[s].Camp != f.Players[0].Camp) f.FieldAreas[s].AttackMarked = 1;
    return;
  }
  for (int32_t s = 0; s < AreaSlots(f); ++s) f.FieldAreas[s].AttackMarked = 0;
}

void MarkAreaInArea(TQo_Fight& f, int32_t row, int32_t col) {
  if (f.BattleMode != 8 || !f.CellUsable(row, col) || !f.CellAt(row, col).AreaMark) return;
  const int32_t s = AreaAt(f, row, col);
  if (s >= 0 && f.FieldAreas[s].Camp != f.Players[0].Camp) f.FieldAreas[s].AreaMarked = 1;
}

void ClearAreaMarks(TQo_Fight& f) {
  if (f.BattleMode != 8) return;
  for (int32_t s = 0; s < AreaSlots(f); ++s) f.FieldAreas[s].AreaMarked = 0;
}

int32_t ChooseAreaTarget(TQo_Fight& f, int32_t slot, int32_t& distance) {
  Human& h = f.Npcs[slot];
  // Starting at the sight range with <= below lets an area exactly at that range count. With sight
  // 10 and areas at distances 7, 9 and 7 in slots 0 to 2, slot 2 is picked.
  int32_t best = h.Behaviour.SightRange;
  int32_t pick = -1;
  for (int32_t s = 0; s < AreaSlots(f); ++s) {
    const FieldArea& a = f.FieldAreas[s];
    if (!a.Present || a.State == 2 || a.Camp == h.Camp) continue;
    const int32_t d = TQo_Fight::CellDistance(h.Row, h.Col, a.LastRow, a.LastCol);
    if (d <= best) {
      best = d;
      pick = s;
    }
  }
  // With nothing in sight this is the sight range, so a remembered area is later held against
  // ChaseRange by that number and not by its real distance.
  distance = best;
  const bool remembered = h.TargetPart == 4 && h.TargetSlot >= 0 && h.TargetSlot < 256;
  // The random number comes last in the test, so it is drawn only when a remembered area could
  // really be kept.
  if (pick == -1 && remembered && f.FieldAreas[h.TargetSlot].Present && f.FieldAreas[h.TargetSlot].State != 2 &&
      platform::Random(9) > 0)
    pick = h.TargetSlot;
  // This also drops an area picked by the loop above, so the call returns -1 and a new choice
  // waits for a later call.
  if (remembered && f.FieldAreas[h.TargetSlot].State == 2) {
    h.TargetSlot = -1;
    pick = -1;
  }
  if (h.Behaviour.SeeksTargets == 0 || h.Behaviour.ChaseRange < distance) pick = -1;
  // Only TargetPart is set; the slot goes back as the result, and storing it in TargetSlot is left
  // to the caller.
  if (pick != -1) h.TargetPart = 4;
  return pick;
}

}  // namespace Qo_BoatUnit
