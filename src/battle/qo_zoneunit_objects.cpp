// The field objects (headquarters buildings and traps) that cover a cell.
#include "battle/qo_fight.h"
#include "battle/qo_zoneunit.h"

namespace Qo_ZoneUnit {

int32_t CollectBuildingsAt(const TQo_Fight& f, int32_t row, int32_t col, int32_t (&slots)[101]) {
  int32_t count = 0;
  for (int32_t slot = 0; slot < 1500 && count < 101; ++slot) {
    const FieldObject& o = f.FieldObjects[slot];
    if (o.Word == 0) continue;
    const int64_t lastRow = o.Row, lastCol = o.Col;
    if (row > lastRow || col > lastCol) continue;
    if (row < lastRow - o.FootRows + 1 || col < lastCol - o.FootCols + 1) continue;
    slots[count++] = slot;
  }
  return count;
}

bool CampObjectAtCell(const TQo_Fight& f, int32_t row, int32_t col, uint8_t camp) {
  int32_t slots[101];
  const int32_t count = CollectBuildingsAt(f, row, col, slots);
  for (int32_t i = 0; i < count; ++i) {
    const FieldObject& o = f.FieldObjects[slots[i]];
    if (o.State != 2 && o.Camp == camp && (o.Kind < 46001 || o.Kind > 46999)) return true;
  }
  return false;
}

}  // namespace Qo_ZoneUnit
