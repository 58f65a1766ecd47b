// The items cleared off the saved shortcut pages (50 pages of 8 entries,
// kept by the game settings), and the reset of every activity before the
// server moves the own character.
#include "features/items/item_rules.h"
#include "features/items/items_module.h"
#include "features/pets/pets_module.h"
#include "features/skills/skills_module.h"
#include "features/trade/trade_module.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_cursor.h"
#include "protocol/qm_gameset.h"
#include "protocol/requests/game.h"
#include "protocol/requests/stall.h"
#include "ui/qm_commandform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace {

// The martial-art pose of the own character (its cast, action 5) ends: it
// stands where the pose began, shown again.
void EndOwnPose() {
  Tqm_Man* man = OwnMan();
  if (!man || man->Action != 5 || !man->Casting) return;
  if (qm_Role1) qm_Role1->FTeleportSent = 0;
  man->LoadKongfuEffect(false, 0);
  man->SetY(man->CastBaseY);
  man->Shown = 1;
}

}  // namespace

namespace ItemUnit {

void PurgeShortcutPages() {
  if (!qm_GameSet || !qm_Role1) return;
  for (auto& page : qm_GameSet->ShortcutPages)
    for (ShortcutEntry& e : page)
      if (e.ItemId != 0) qm_Role1->ClearItemFromShortcutPages(e.ItemId, 1);
}

void CancelActivities(bool sendStallClose) {
  EndOwnPose();
  SkillsModule::Get().StopPractice();
  SkillsModule::Get().StopAutoWorkAction();
  if (qm_Cursor && qm_Cursor->CustomActive) {
    if (qm_MsgSender) SendGameAction(*qm_MsgSender, 6, "");
    qm_Cursor->ChangeCursor(0);
    qm_Cursor->SetCustomActive(false);
    qm_Cursor->SetActionTime(0);
    qm_Cursor->CustomActive = 0;
  }
  if (qm_Cursor && qm_Cursor->PickMode != 0 && qm_CommandForm) qm_CommandForm->ReleaseTargetMan();
  if (qm_Role1) qm_Role1->AutoWork = 0;
  SkillsModule::Get().CloseFurnace();
  if (sendStallClose && qm_MsgSender) SendStallRequest(*qm_MsgSender, 25, "");
  TradeModule::Get().FreeTradeLevelStallWindows();
  PetsModule::Get().HideShownWindows();
  PetsModule::Get().HideShownLantern();
  if (ItemsHooks.CloseAuctionHouse) ItemsHooks.CloseAuctionHouse();
}

}  // namespace ItemUnit
