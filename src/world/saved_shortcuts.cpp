/*
 * Edits the saved shortcut pages in place and has the bar reloaded after a change. An entry with
 * ItemId 0 counts as free. Without game settings or a fitting entry, nothing changes and no reload
 * happens.
 */
#include "world/saved_shortcuts.h"

#include "protocol/qm_gameset.h"
#include "world/qm_role.h"

namespace {

void ReloadShortcutBar() {
  if (RoleHooks.LoadShortcutPage) RoleHooks.LoadShortcutPage();
}

// The first saved entry (in page order) for which `match` holds, or null.
template <typename Match>
ShortcutEntry* FirstSavedEntry(Match match) {
  if (!qm_GameSet) return nullptr;
  for (auto& page : qm_GameSet->ShortcutPages)
    for (ShortcutEntry& e : page)
      if (match(e)) return &e;
  return nullptr;
}

}  // namespace

void AddShortcutEntry(uint16_t itemId, uint16_t word, uint8_t itemByte) {
  ShortcutEntry* e = FirstSavedEntry([](const ShortcutEntry& s) { return s.ItemId == 0; });
  if (!e) return;
  e->ItemId = itemId;
  e->Word = word;
  e->ItemByte = itemByte;
  ReloadShortcutBar();
}

// An item saved twice keeps its later entry.
void RemoveShortcutEntry(uint16_t itemId) {
  ShortcutEntry* e = FirstSavedEntry([itemId](const ShortcutEntry& s) { return s.ItemId == itemId; });
  if (!e) return;
  *e = ShortcutEntry{};
  ReloadShortcutBar();
}
