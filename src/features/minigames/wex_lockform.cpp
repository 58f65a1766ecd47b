/*
 * Supplies the row texts and the column heading of the lock list; an index outside Lines gives an
 * empty row.
 */
#include "features/minigames/wex_lockform.h"

#include "graphics/widgets/qm_canvas.h"

std::string Wex_LockForm::RowText(int32_t index) const {
  return index >= 0 && index < static_cast<int32_t>(Lines.size()) ? Lines[static_cast<size_t>(index)] : "";
}

void Wex_LockForm::PaintHeading() {
  WidgetCanvas().DrawText(0, Left + 15, Top + 15, 0, 0x07FF, 0, 300, 20, "玩家ID    被锁原因    剩余时间", true);
}
