/*
 * Binds command 8022 in the shared command registry to opening the single back-handle window.
 */
#include "features/bank/bank_module.h"

#include <cstdint>

#include "features/bank/wex_backhandle.h"
#include "ui/qm_commandform.h"
#include "ui/registries.h"

void BankModule::AddUiEntries() {
  ui_registry::RegisterCommand(8022, [](Tqm_CommandForm&, int32_t) { BackHandleInstance().Open(); });
}
