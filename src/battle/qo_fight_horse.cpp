// Small rules of the battle object: the capture of a wild horse (its run to
// the nearest exit cell) and the building at a chosen cell.
#include <cstdlib>

#include "battle/qo_fight.h"
#include "ui/qm_noteform.h"

void TQo_Fight::HandleHorseCapture(uint8_t event, uint8_t slot) {
  if (slot >= kSideSlots) return;
  Human& horse = Npcs[slot];
  if (horse.KindId < 40116 || horse.KindId > 40122) return;
  if (event == 14) {
    AddNote("拥有马的数量己达上限,无法再捕捉", 0);
    return;
  }
  if (event != 13) return;
  horse.FleeFlag = 1;
  horse.Fled = 0;
  // The nearest open exit cell; the first in row-then-column order wins a
  // tie, and nothing 99 cells or more away counts.
  int32_t best = 99;
  for (int32_t r = 0; r <= GridSize; ++r)
    for (int32_t c = 0; c <= GridSize; ++c) {
      const BattleGridCell& g = Grid(r, c);
      if (!g.Usable || g.EscapeCell != 1) continue;
      const int32_t d = std::abs(c - horse.Col) + std::abs(r - horse.Row);
      if (d >= best) continue;
      best = d;
      horse.EscapeRow = r;
      horse.EscapeCol = c;
    }
}

bool TQo_Fight::FindBuildingAt(int32_t row, int32_t col) {
  for (int32_t i = 0; i < FieldObjectCount && i < 1501; ++i) {
    const FieldObject& o = FieldObjects[i];
    if (!o.Present || o.Word == 0) continue;
    if (row >= o.Row - o.FootRows + 1 && row <= o.Row && col >= o.Col - o.FootCols + 1 && col <= o.Col) {
      Players[0].TargetRow = static_cast<uint8_t>(o.Row);
      Players[0].TargetCol = static_cast<uint8_t>(o.Col);
      return true;
    }
  }
  return false;
}
