// Random battle fields, fighters and targets through the value maps, the
// path planner and the path following. Every planned path steps from the
// destination to neighbouring cells, never into a closed cell (unusable, or
// 99 and above on the move map the plan used), and ends on the fighter's
// side; walking it never leaves the path table; the value maps never touch
// a cell beyond the field.
//
// Input: byte 0 the field (0xFF the full 251 x 251 grid, else 3..42 cells
// a side), byte 1 the battle mode (0 normal, 1 mode 19, 2 a zone battle),
// byte 2 the highest camp; then one byte per cell, rows first, as long as
// the input lasts (low 3 bits 0: unusable; bits 3..5 the step cost 1, 1, 1,
// 2, 2, 30, 99, 0; bit 6: pressure of camp 2, bit 7: of camp 1), the rest of
// the cells plain; then 8-byte walks: side (odd 1, even 2), slot, the
// fighter's row and column, the destination's row and column (each taken
// modulo the field's side), the move range and the command range, until
// fewer than 8 bytes remain.
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "battle/qo_chipunit.h"
#include "battle/qo_fight.h"

namespace {

constexpr uint8_t kGridFuzzCosts[8] = {1, 1, 1, 2, 2, 30, 99, 0};

bool OpenOnMap(const TQo_Fight& f, int r, int c) { return f.CellUsable(r, c) && f.MoveValueAt(r, c) < 99; }

// The path from the destination, entry by entry: straight runs through
// open cells, the straight screen line only as the whole walk.
void CheckGridFuzzPath(const TQo_Fight& f, const Human& h, int destRow, int destCol, int fromRow, int fromCol) {
  if (h.PathCount < 1 || h.PathCount > 8 || h.PathEnd >= 8) std::abort();
  if (h.Path[0].Row != destRow || h.Path[0].Col != destCol) std::abort();
  if (h.PathEnd != 0 && h.PathEnd != h.PathCount - 1) std::abort();
  for (int i = 0; i + 1 < h.PathCount; ++i) {
    const auto& a = h.Path[static_cast<size_t>(i)];
    const auto& b = h.Path[static_cast<size_t>(i + 1)];
    const bool toTarget = h.PathEnd != 0 && i + 1 == h.PathEnd;
    if (a.Row != b.Row && a.Col != b.Col) {
      // Only the open straight line from the fighter: (dest, dest, fighter).
      if (!(toTarget && h.PathCount == 3 && i == 1 && a.Row == destRow && a.Col == destCol &&
            b.Row == fromRow && b.Col == fromCol))
        std::abort();
      continue;
    }
    const int dr = (b.Row > a.Row) - (b.Row < a.Row), dc = (b.Col > a.Col) - (b.Col < a.Col);
    int r = a.Row, c = a.Col;
    while (r != b.Row || c != b.Col) {
      r += dr;
      c += dc;
      const bool last = r == b.Row && c == b.Col;
      if (last && toTarget) break;  // the target: the map's origin
      if (!OpenOnMap(f, r, c)) std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  auto f = std::make_unique<TQo_Fight>();
  const int side = data[0] == 0xFF ? 251 : 3 + data[0] % 40;
  f->GridSize = static_cast<uint8_t>(side - 1);
  f->FieldHeight = 16 * (side - 1);
  f->FieldWidth = 96 * (side - 1);
  f->ComputeCellPositions();
  f->BattleMode = data[1] % 3 == 1 ? 19 : data[1] % 3 == 2 ? 11 : 1;
  f->CampCount = data[2] % 4;
  size_t i = 3;
  for (int r = 0; r < side; ++r)
    for (int c = 0; c < side; ++c) {
      BattleGridCell& g = f->Grid(r, c);
      const uint8_t b = i < size ? data[i++] : 0x08;
      g.Usable = (b & 7) != 0;
      g.CellFlag = kGridFuzzCosts[(b >> 3) & 7];
      NearCampInfluence& influence = f->InfluenceAt(r, c);
      influence[2] = (b & 0x40) ? 5 : 0;
      influence[1] = (b & 0x80) ? 40 : 0;
    }
  // The cells beyond the field hold marks the builds must not change.
  for (int k = 0; k <= f->GridSize + 1 && k <= TQo_Fight::kGridLast; ++k)
    if (side <= TQo_Fight::kGridLast) {
      f->MoveValueAt(side, k) = f->MoveValueAt(k, side) = 4321;
      f->AttackValueAt(side, k) = f->AttackValueAt(k, side) = 4321;
    }
  while (i + 8 <= size) {
    const uint8_t* w = data + i;
    i += 8;
    const uint8_t s = (w[0] & 1) ? 1 : 2;
    const uint8_t slot = w[1] % 8;
    Human& h = s == 1 ? f->Players[slot] : f->Npcs[slot];
    h.Present = 1;
    h.Camp = s;
    h.Row = static_cast<uint8_t>(w[2] % side);
    h.Col = static_cast<uint8_t>(w[3] % side);
    h.MoveRange = w[6] % 20;
    const auto destRow = static_cast<uint8_t>(w[4] % side), destCol = static_cast<uint8_t>(w[5] % side);
    f->BuildMoveRangeMap(h.Row, h.Col, h.Camp, h.MoveRange, w[7] & 1);
    f->PlanFighterMove(0, destRow, destCol, h.Row, h.Col, s, slot);
    CheckGridFuzzPath(*f, h, destRow, destCol, h.Row, h.Col);
    // Walk the path for a while.
    h.ActionReady = 0;
    const CellRecord& goal = f->CellAt(destRow, destCol);
    h.MoveTargetX = goal.CellPixelX - 81;
    h.MoveTargetY = goal.CellPixelY - 91;
    h.MoveExtra = w[7] % 3;
    h.MoveDistance = 300;
    for (int frame = 0; frame < 400 && !TQo_Fight::FighterArrived(h); ++frame) {
      f->WalkFighterStep(s, slot);
      if (h.PathEnd >= 8) std::abort();
    }
    uint8_t r = h.Row, c = h.Col;
    Qo_ChipUnit::StepCellInDirection(*f, w[7] % 9, r, c);
    if (r > f->GridSize || c > f->GridSize) std::abort();
    Qo_ChipUnit::FindOpenCellInReach(*f, slot, r, c);
    if (r > f->GridSize || c > f->GridSize) std::abort();
    Qo_ChipUnit::BuildAttackValueMap(*f, h.Row, h.Col, h.Camp, w[7] % 16, w[6] % 4);
    Qo_ChipUnit::BuildPlainAttackValueMap(*f, h.Row, h.Col, h.Camp, w[7] % 16, 0);
  }
  if (side <= TQo_Fight::kGridLast)
    for (int k = 0; k <= f->GridSize + 1 && k <= TQo_Fight::kGridLast; ++k)
      if (f->MoveValueAt(side, k) != 4321 || f->AttackValueAt(k, side) != 4321) std::abort();
  return 0;
}
