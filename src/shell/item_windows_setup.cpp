#include "shell/item_windows_setup.h"

#include <algorithm>
#include <array>
#include <climits>
#include <vector>

#include "base/server_clock.h"
#include "features/auction/auction_module.h"
#include "features/crafting/crafting_module.h"
#include "features/items/items_module.h"
#include "features/lists/lists_module.h"
#include "features/sea/sea_module.h"
#include "features/skills/skills_module.h"
#include "graphics/kits/kit_hooks.h"
#include "graphics/qm_menuhandler.h"
#include "platform/clock.h"
#include "shell/qm_game.h"
#include "shell/qm_stagectrl.h"
#include "ui/qm_controlform.h"
#include "ui/qm_noteform.h"
#include "world/npc_hooks.h"
#include "world/qm_gditemmanager.h"
#include "world/qm_role.h"

void InstallItemRuleHooks() {
  // The ground items name themselves while Ctrl is held; the belt pouch
  // taken from the ground widens the inventory window.
  GdItemHooks.ShowNames = [] { return qm_ControlForm && qm_ControlForm->CtrlHeld != 0; };
  GdItemHooks.InventoryToLargeLayout = [] { ItemsModule::Get().WidenInventory(); };
  GdItemHooks.KeepPlacedItems = [] { return SkillsModule::Get().KeepsPlacedGroundItems(); };
  // The activity reset closes an open auction house with the stage's close
  // pending, as a battle start does.
  ItemsHooks.CloseAuctionHouse = [] { AuctionModule::Get().InterruptAuction(); };
  // Crafting the holy dragon beast of level k is refused while the four
  // beast slots of that level (the control panel's counters 4k-3..4k, which
  // 50/21 sets) are all taken, and below the sea headquarters' beast level
  // (194/4), which is 0 until its first message.
  CraftHooks.BeastSlotsFull = [](int32_t k) {
    if (k < 1 || k > 6) return false;
    for (int32_t s = 4 * k - 3; s <= 4 * k; ++s)
      if (NpcSwitches.PracticeCounters[static_cast<size_t>(s)] == 0) return false;
    return true;
  };
  CraftHooks.BeastLevel = [] { return static_cast<int32_t>(SeaModule::Get().SeaBeastKind()); };
  // Crafting and the item rules read the weapon records.
  ItemsModule::Get().WireWeaponRecords();
  // The game clock is the server's date and time once it told it.
  ItemsModule::Get().WireItemRules(
      [] { return qm_StageCtrl ? static_cast<int32_t>(qm_StageCtrl->Records.ServerValue) : 0; },
      [] {
        if (!Form1) return false;
        const auto& flags = Form1->VariantFlags;
        return flags[0] == 1 || flags[1] == 1 || flags[2] == 1;
      },
      [] { return ServerDateTime != 0 ? ServerDateTime : platform::NowAsDateTime(); });
  // The lists' part of the item rules: the guardian records; the server
  // list marks, and refuses to move to, the gateway in use; the treasure-box
  // board of the box item is dealt as the event message's.
  ListsModule::Get().WireItemRuleAnswers(
      [] { return qm_StageCtrl ? qm_StageCtrl->GatewayHost : std::string(); },
      [](const std::string& text) { HandleEventMessage(text); });
}

namespace {

// The item description pop-up for an item of a widget kit or a link of the
// message log, and the kits' other needs of the game.
void InstallItemDescriptionHooks() {
  KitHooks.ShowItemInfo = [](uint16_t itemId, uint16_t word, uint8_t flag, int32_t x, int32_t y, int32_t extra) {
    ItemsModule::Get().ShowItemInfo(itemId, word, flag, x, y, extra);
  };
  KitHooks.HideItemPopup = [] { ItemsModule::Get().HideItemInfo(); };
  KitHooks.AddNote = [](const std::string& text, uint8_t colour) { AddNote(text, colour); };
  // The used slots of the third container, in slot order (gaps as 0).
  KitHooks.ThirdContainerItems = [] {
    std::vector<uint16_t> ids;
    if (!qm_Role1) return ids;
    const auto& bag = qm_Role1->Bags[2];
    const size_t used = static_cast<size_t>(std::clamp<int32_t>(qm_Role1->UsedSlots[2], 0, Tqm_Role::kContainerSlots));
    for (size_t i = 0; i < used; ++i) ids.push_back(bag[i].ItemId);
    return ids;
  };
  if (qm_NoteForm)
    qm_NoteForm->ShowItemLinkTip = [](const Tqm_NoteForm::RowItem& link, int32_t x, int32_t y) {
      ItemsModule::Get().ShowItemInfo(link.id, link.word, link.byte, x, y, -1);
    };
}

}  // namespace

void SetUpItemWindows(Tqm_ControlForm*) {
  InstallItemRuleHooks();
  ItemsModule::Get().OpenItemWindows();
  InstallItemDescriptionHooks();
}

void TakeDownItemWindows() {
  ItemsModule::Get().UnwireItemRules();
  KitHooks = TKitHooks{};
  if (qm_NoteForm) qm_NoteForm->ShowItemLinkTip = nullptr;
  ItemsModule::Get().CloseItemWindows();
}
