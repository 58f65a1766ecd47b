#include "shell/item_windows_setup.h"

#include "features/crafting/mib_comchooseform2.h"
#include "features/items/item_rules.h"
#include "features/items/qm_iteminfoform.h"
#include "features/items/qm_itemform.h"
#include "features/services/choice_lists.h"
#include "features/services/list_answers.h"
#include "graphics/qm_menuhandler.h"
#include "shell/qm_game.h"
#include "shell/qm_stagectrl.h"
#include "ui/qm_controlform.h"

void InstallItemRuleHooks() {
  // Crafting counts the occupied entries among the first 20 special items.
  CraftHooks.SpecialItemEntries = [] {
    int32_t n = 0;
    if (!qm_StageCtrl) return n;
    for (size_t i = 0; i < 20; ++i)
      if (qm_StageCtrl->WeaponAttrItems[i].ItemId != 0) ++n;
    return n;
  };
  ItemRuleHooks.OnlineTime = [] { return qm_StageCtrl ? static_cast<int32_t>(qm_StageCtrl->ServerValue) : 0; };
  ItemRuleHooks.OnlineTimeWaived = [] {
    if (!Form1) return false;
    const auto& flags = Form1->VariantFlags;
    return flags[0] == 1 || flags[1] == 1 || flags[2] == 1;
  };
  ItemRuleHooks.JadeEffect = [] {
    return qm_StageCtrl && (qm_StageCtrl->JadeEffectA == 1 || qm_StageCtrl->JadeEffectB == 1);
  };
  ItemRuleHooks.WeaponAttr = [](bool slotTable, int number) -> const TWeaponAttrRec* {
    if (!qm_StageCtrl) return nullptr;
    if (slotTable) return number >= 1 && number <= 4 ? &qm_StageCtrl->WeaponAttrSlots[number - 1] : nullptr;
    return number >= 1 && number <= 40 ? &qm_StageCtrl->WeaponAttrItems[number - 1] : nullptr;
  };
  // The server list marks, and refuses to move to, the gateway in use.
  CurrentServerAddress = [] { return qm_StageCtrl ? qm_StageCtrl->GatewayHost : std::string(); };
  // The treasure-box board of the box item is dealt as the event message's.
  choice_lists::DealEventMessage = [](const std::string& text) { HandleEventMessage(text); };
}

void SetUpItemWindows(Tqm_ControlForm*) {
  InstallItemRuleHooks();
  if (!ItemForm) {
    ItemForm = new Tqm_ItemForm();
    ItemForm->SetVisible(false);
    if (qm_MenuHandler) qm_MenuHandler->AddForm(ItemForm);
  }
  if (!ItemInfoForm) {
    ItemInfoForm = new Tqm_ItemInfoForm();
    ItemInfoForm->SetVisible(false);
    if (qm_MenuHandler) qm_MenuHandler->AddForm(ItemInfoForm);
  }
}

void TakeDownItemWindows() {
  ItemRuleHooks = TItemRuleHooks{};
  FreeManagedForm(ItemInfoForm);
  FreeManagedForm(ItemForm);
}
