#include "features/competitions/competitions_ui_entries.h"

#include <cstdint>

#include "features/competitions/zor_famousfight.h"
#include "features/competitions/zor_warkind19form.h"
#include "ui/registries.h"
#include "features/competitions/competitions_module.h"

void RegisterCompetitionsUiEntries() {
  ui_registry::RegisterWindow(ui_registry::FeatureWindow::FamousFight,
                              [] { return CompetitionsModule::Get().FamousFight != nullptr; });
  // After the sailing window: the mode-19 battle window while the control
  // panel is hidden.
  ui_registry::RegisterTalkTargetTaker(20, [](int32_t speaker, bool panelShown) {
    if (!CompetitionsModule::Get().Warkind19Form || !CompetitionsModule::Get().Warkind19Form->Visible || panelShown)
      return false;
    CompetitionsModule::Get().Warkind19Form->SetTalkerById(speaker);
    return true;
  });
}
