// The stage controller's handlers of the map change and the scene: the own
// character moved to a map (0x08), the scene change finished (0x31), the game
// clock (0x33) and the answer to a scene event's question (0x81).
#include "base/qm_fieldreader.h"
#include "base/qm_frameclock.h"
#include "features/competitions/vx_kingform.h"
#include "features/items/item_rules.h"
#include "features/map/pya_gushitem.h"
#include "features/quiz/drel_guesslight.h"
#include "features/sea/drel_cartmanager.h"
#include "features/skills/drel_itemnpcmanager.h"
#include "features/skills/pelk_movingpics.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_cursor.h"
#include "handlers/handlers.h"
#include "protocol/qm_msgsender.h"
#include "protocol/requests/chat.h"
#include "protocol/requests/move.h"
#include "scene/mib_eventpack.h"
#include "scene/qm_scenectrl.h"
#include "shell/qm_stagectrl.h"
#include "world/drel_cashgift.h"
#include "world/drel_childmanager.h"
#include "world/drel_kidmanager.h"
#include "world/qm_groupmanager.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"
#include "features/sea/sea_module.h"
#include "features/skills/skills_module.h"

namespace {

// The player's own character id: the role's, else the login's.
uint32_t OwnCharacterId(const Tqm_StageCtrl& stage) {
  if (qm_Role1 && qm_Role1->FCharacterId != 0) return qm_Role1->FCharacterId;
  return static_cast<uint32_t>(stage.LoginId);
}

}  // namespace

void OnOwnMapChange(HandlerContext& ctx, const std::string& p) {
  const FieldReader r(p, "own map change (0x08)");
  const uint16_t map = r.U16(0, "map");
  const uint16_t x = r.U16(2, "x");
  const uint16_t y = r.U16(4, "y");
  const uint8_t dir = r.U8(6, "direction");
  // Items still flying on the old map go with it.
  FreeGushItems();
  FreeCashGifts();
  // Every map starts without map objects (fires, castles, zones, stalls).
  if (qm_MenuHandler && dynamic_cast<TDrel_ItemNpc*>(qm_MenuHandler->Hover)) qm_MenuHandler->Hover = nullptr;
  delete SkillsModule::Get().ItemNpcManager;
  SkillsModule::Get().ItemNpcManager = nullptr;
  FreeMapMovingPics();
  CloseGuessLights();
  Tqm_SceneCtrl* scene = qm_SceneCtrl;
  // What would outlive the move stops first (the stall request goes out).
  ItemUnit::CancelActivities();
  // The feature resets of a map change (battle-mode maps, horses, children,
  // ships, stalls and the windows bound to a scene) join here as their
  // features are built.
  if (scene && scene->SceneKind == 2) scene->LeaveBattleField();
  CloseKingBox();
  ctx.Stage.GroupsDirty = 1;
  if (qm_GroupManager) qm_GroupManager->Clear();
  if (SeaModule::Get().CartManager) SeaModule::Get().CartManager->ClearAll();
  if (ManManager) ManManager->Clear();
  if (scene) scene->CancelActions();
  // The own man is made again on the new map.
  if (ManManager) {
    if (Tqm_Man* own = ManManager->RecreateOwnMan(OwnCharacterId(ctx.Stage), x, y)) {
      own->PlaceAt(x, y, dir);
      own->SetMapNumber(map);
    }
  }
  if (scene) scene->LoadScene(map);
  // Only the own child goes along, next to the own character; the children
  // walking in the new map's town are placed where their walks have got to.
  if (ChildManager) {
    ChildManager->KeepOwnChildOnly();
    if (TDrel_ChildMan* child = ChildManager->OwnChild) {
      child->PlaceAt(x, y, dir);
      child->SetNowMap(map);
      if (Tqm_Man* own = OwnMan()) {
        child->Speed = own->Speed;
        own->HasChild = 1;
      }
    }
  }
  if (KidManager) KidManager->PlaceAllInTown();
  if (qm_MenuHandler) {
    qm_MenuHandler->Hover = nullptr;
    qm_MenuHandler->LastMoveTime = qm_NowTime;
  }
}

void OnSceneChanged(HandlerContext& ctx, const std::string& /*payload: not read*/) {
  Tqm_SceneCtrl* scene = qm_SceneCtrl;
  if (!scene || !scene->SceneWait) return;
  scene->SceneWait = 0;
  if (qm_Cursor && qm_Cursor->CurrentCursor == 11) qm_Cursor->ChangeCursor(0);
  if (ctx.Stage.Sender) SendOption5(*ctx.Stage.Sender, 1);
  // The travelling groups of the new map from the party table.
  if (ctx.Stage.GroupsDirty) {
    ctx.Stage.GroupsDirty = 0;
    if (qm_GroupManager) qm_GroupManager->RebuildFromParties();
  }
  if (ctx.Stage.Sender) {
    ctx.Stage.Sender->ResetReportedPosition();
    SendSceneReady(*ctx.Stage.Sender);
  }
  const Tqm_Man* own = OwnMan();
  if (own && own->GroupFollower() && ctx.Stage.Sender) {
    SendMsg12(*ctx.Stage.Sender, 3);
    SendPosition(*ctx.Stage.Sender, static_cast<uint16_t>(own->GetX()), static_cast<uint16_t>(own->GetY()), own->Dir);
  }
}

void OnGameClock(HandlerContext& ctx, const std::string& p) {
  const FieldReader r(p, "game clock (0x33)");
  const uint32_t clock = r.U32(0, "game clock");
  const int32_t value = r.NonNegativeI32(4, "server value");
  if (qm_SceneCtrl) qm_SceneCtrl->SetGameClockExact(clock);
  ctx.Records.ServerValue = static_cast<uint32_t>(value);
}

void OnEventAnswer(HandlerContext&, const std::string& p) {
  const uint8_t answer = FieldReader(p, "event answer (0x81)").U8(0, "answer");
  if (!qm_SceneCtrl) return;
  if (answer == 1) qm_SceneCtrl->OnEventConfirm(true);
  else if (answer == 2 || answer == 3) qm_SceneCtrl->OnEventConfirm(false);
}
