/*
 * Rebuilds the shared registries; each shortcut use runs a temporary Tqm_ShortcutUse for its
 * index.
 */
#include "shell/ui_wiring.h"

#include "shell/game_modules.h"
#include "shell/qm_shortcutuse.h"
#include "ui/registries.h"

void WireSharedWindows() {
  ui_registry::ClearAll();
  AddModulesUiEntries();
  ui_registry::RegisterShortcutUse([](int32_t index) { Tqm_ShortcutUse(index).Run(); });
}
