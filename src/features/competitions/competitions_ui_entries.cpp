#include "features/competitions/competitions_ui_entries.h"

#include <cstdint>

#include "features/competitions/zor_famousfight.h"
#include "features/competitions/zor_warkind19form.h"
#include "ui/registries.h"

void RegisterCompetitionsUiEntries() {
  ui_registry::RegisterWindow(ui_registry::FeatureWindow::FamousFight, [] { return FamousFight != nullptr; });
  // After the sailing window: the mode-19 battle window while the control
  // panel is hidden.
  ui_registry::RegisterTalkTargetTaker(20, [](int32_t speaker, bool panelShown) {
    if (!Warkind19Form || !Warkind19Form->Visible || panelShown) return false;
    Warkind19Form->SetTalkerById(speaker);
    return true;
  });
}
