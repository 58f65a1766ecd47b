/*
 * Hands the shared UI registries two callbacks: one tells whether the famous-fight window exists,
 * the other offers a chat speaker to the mode-19 battle window. Both look the state up at call
 * time, so windows made or freed later are seen.
 */
#include "features/competitions/competitions_module.h"

#include <cstdint>

#include "features/competitions/competitions_state.h"
#include "features/competitions/zor_famousfight.h"
#include "features/competitions/zor_warkind19form.h"
#include "ui/registries.h"

void CompetitionsModule::AddUiEntries() {
  ui_registry::RegisterWindow(ui_registry::FeatureWindow::FamousFight,
                              [] { return CompetitionsState::Of(CompetitionsModule::Get()).FamousFight != nullptr; });
  // After the sailing window: the mode-19 battle window while the control
  // panel is hidden.
  ui_registry::RegisterTalkTargetTaker(20, [](int32_t speaker, bool panelShown) {
    // The pointer is tested first because Visible is read through it.
    if (!CompetitionsState::Of(CompetitionsModule::Get()).Warkind19Form || !CompetitionsState::Of(CompetitionsModule::Get()).Warkind19Form->Visible || panelShown)
      return false;
    CompetitionsState::Of(CompetitionsModule::Get()).Warkind19Form->SetTalkerById(speaker);
    return true;
  });
}
