// Items put on the quick-use bar from the bag.
#include "ui/shortcut_placement.h"

#include "base/qm_sharedutil.h"
#include "gamedata/item_table.h"
#include "protocol/qm_gameset.h"
#include "ui/qm_controlform.h"
#include "world/qm_role.h"

void PutItemsOnShortcutBar(uint16_t itemId, int32_t count) {
  if (count < 1 || !qm_Role1) return;
  const uint16_t shownPage = qm_GameSet ? qm_GameSet->ShortcutPage : 0;
  const uint8_t kind = gamedata::ItemRecordOfId(itemId).Kind();
  int container = 0;
  if (IsItemKind0To9(kind)) container = 1;
  else if (IsItemKind10To17(kind)) container = 2;
  else if (IsItemKind18To39(kind)) container = 3;
  else if (IsItemKind34Or45(kind)) container = 4;
  if (container) {
    Tqm_Role& role = *qm_Role1;
    int32_t placed = 0;
    for (int i = 0; i < role.UsedOf(container) && placed < count; ++i) {
      const RoleItemRec& slot = role.Slot(container, i);
      // The top bit is masked off before the test: 0x84 reads as state 4 and is accepted in
      // container 3 only.
      const int state = slot.State & 0x7F;
      if (slot.ItemId != itemId || !(state == 0 || (container == 3 && state == 4))) continue;
      if (!role.PlaceOnShortcutBar(container, i)) break;  // no free entry on any page
      // Counts bag slots, not the quantity inside them.
      ++placed;
    }
  }
  // Saving comes before the old page number is put back, so it runs under the page number the
  // placing left.
  if (qm_ControlForm) qm_ControlForm->SaveShortcutPage();
  // A remembered page of 0 is not restored; the load then runs with the number already set.
  if (qm_GameSet && shownPage) qm_GameSet->ShortcutPage = shownPage;
  if (qm_ControlForm) qm_ControlForm->LoadShortcutPage();
}
