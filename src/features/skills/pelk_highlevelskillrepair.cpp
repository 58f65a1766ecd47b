#include "features/skills/pelk_highlevelskillrepair.h"

#include "graphics/qm_editor.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/drel_grid.h"

TPelk_HighLevelSkillRepair* HighLevelSkillRepair = nullptr;

TPelk_HighLevelSkillRepair::TPelk_HighLevelSkillRepair() {
  SetBounds(160, 30, 570, 449);
  Visible = true;
  const auto grid = [this](int32_t left, int32_t top, int32_t width, int32_t height, int32_t columns,
                           int32_t rows) {
    auto* g = new TDrel_Grid(this);
    g->SetBounds(left, top, width, height);
    g->Setup(rows, columns, 1, 0);
    return g;
  };
  ItemGrid = grid(58, 85, 44, 44, 1, 1);
  NeedGrid = grid(360, 30, 168, 126, 4, 3);
  GivenGrid = grid(410, 236, 162, 84, 4, 2);
  FeeBox = new Tqm_Editor(this);
  FeeBox->SetBounds(412, 405, 102, 23);
  FeeBox->SetMaxLength(8);
}

namespace {

// The repair grids are filled on their first tab.
constexpr int32_t kRepairGridTab = 1;

}  // namespace

void TPelk_HighLevelSkillRepair::PlaceItem(TDrel_Grid* grid, uint16_t id, uint16_t word, uint8_t itemByte) {
  if (grid) grid->AddItemToTab(kRepairGridTab, id, word, itemByte, 0);
}

void TPelk_HighLevelSkillRepair::TakeItem(TDrel_Grid* grid, uint16_t id, uint16_t word, uint8_t itemByte) {
  if (grid) grid->RemoveItem(id, word, itemByte, kRepairGridTab, -1);
}

bool TPelk_HighLevelSkillRepair::Holds(TDrel_Grid* grid, uint16_t id, uint16_t word, uint8_t itemByte) {
  if (!grid) return false;
  for (int32_t i = 0;; ++i) {
    const GridCell* cell = grid->CellAt(kRepairGridTab - 1, i);
    if (!cell) return false;
    if (cell->ItemId == id && cell->Count == word && cell->Kind == itemByte) return true;
  }
}

void TPelk_HighLevelSkillRepair::ShowModal(bool requester) {
  if (!qm_MenuHandler) return;
  qm_MenuHandler->SetActive(requester ? static_cast<Tqm_GrBasic*>(this) : FeeBox);
  qm_MenuHandler->SetModal(true, this);
}

void CloseHighLevelSkillRepair() {
  if (!HighLevelSkillRepair) return;
  if (qm_MenuHandler) qm_MenuHandler->SetModal(false, HighLevelSkillRepair);
  FreeManagedForm(HighLevelSkillRepair);
}
