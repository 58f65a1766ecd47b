// The handlers of the map change and the scene: the own
// character moved to a map (0x08), the scene change finished (0x31), the game
// clock (0x33) and the answer to a scene event's question (0x81).
#include <algorithm>

#include "base/game_events.h"
#include "base/qm_fieldreader.h"
#include "base/qm_frameclock.h"
#include "features/items/item_rules.h"
#include "features/quiz/drel_guesslight.h"
#include "features/sea/drel_ammumanager.h"
#include "features/skills/skills_module.h"
#include "features/trade/stall_rules.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_cursor.h"
#include "handlers/handler_stage.h"
#include "handlers/handlers.h"
#include "handlers/reconnect_resume.h"
#include "handlers/transform_map.h"
#include "protocol/qm_msgsender.h"
#include "protocol/requests/chat.h"
#include "protocol/requests/home.h"
#include "protocol/requests/move.h"
#include "protocol/requests/prompt_answers.h"
#include "protocol/requests/skillobj.h"
#include "protocol/requests/stall.h"
#include "scene/mib_eventpack.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_commandform.h"
#include "ui/qm_noteform.h"
#include "world/drel_cashgift.h"
#include "world/drel_childmanager.h"
#include "world/drel_kidmanager.h"
#include "world/map_geometry.h"
#include "world/npc_hooks.h"
#include "world/qm_groupmanager.h"
#include "world/qm_hunter.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_parkedhorse.h"
#include "world/qm_role.h"

namespace {

// The player's own character id: the role's, else the login's.
uint32_t OwnCharacterId(const HandlerStage& stage) {
  if (qm_Role1 && qm_Role1->FCharacterId != 0) return qm_Role1->FCharacterId;
  return static_cast<uint32_t>(stage.LoginId);
}

constexpr uint16_t kHorseStableMap = 8119;
constexpr uint16_t kBlinkingNpcMap = 2496;
constexpr uint16_t kFourthMapGameMap = 17347;
// The walking distance a new map keeps at most.
constexpr float kSceneWalkDistanceCap = 750.0f;
// The child goes to a free point within this distance of the own character.
constexpr int32_t kOwnChildReach = 90;

// Entering the stall street: the automatic work ends (the furnace closes in
// the skills' step and the trade closes the own stall and its windows after).
void EndWorkOnStallStreet() {
  if (qm_Role1) qm_Role1->AutoWork = 0;
}

// What the resumed activities show and need.
constexpr int32_t kResumedWorkCursor = 22;
constexpr int32_t kTrainingCursor = 88;
constexpr uint32_t kStudyServantMoney = 1000;
constexpr uint32_t kTrainingItemFirst = 63182, kTrainingItemLast = 63511;

}  // namespace

namespace {

// The map change's steps, each at its place of the event's list; the
// features' own steps are theirs (registered with their state). Taken at
// the first map change.
void SubscribeMapChangeSteps() {
  // Riding into or out of the horse stable parks the horse.
  GameEvent<MapChanged>::Subscribe(kMapChangedHorseStable, [](const MapChanged& e) {
    if (e.From == kHorseStableMap || e.To == kHorseStableMap)
      if (const Tqm_Man* own = OwnMan()) ParkOwnHorse(*own, qm_Role1 ? qm_Role1->FMountKind : 0);
  });
  GameEvent<MapChanged>::Subscribe(kMapChangedMapSwitches, [](const MapChanged& e) {
    NpcSwitches.EventStamp = e.To == kBlinkingNpcMap ? qm_NowTime : 0;
    if (e.To == kFourthMapGameMap && qm_Role1) qm_Role1->FMiniGame = 0;
  });
  // Items still flying on the old map go with it, and so do the thrown
  // snowballs and the snow they left.
  GameEvent<MapChanged>::Subscribe(kMapChangedFlyingItems, [](const MapChanged&) {
    TDrel_AmmuManager::FreeAll();
    FreeCashGifts();
  });
  GameEvent<MapChanged>::Subscribe(kMapChangedGuessLights, [](const MapChanged&) { CloseGuessLights(); });
  // What would outlive the move stops first; the stall is closed only on
  // entering the stall street (MapEntered).
  GameEvent<MapChanged>::Subscribe(kMapChangedActivities, [](const MapChanged&) {
    ItemUnit::CancelActivities(false);
    if (qm_SceneCtrl && qm_SceneCtrl->SceneKind == 2) qm_SceneCtrl->LeaveBattleField();
  });
  // The windows and objects bound to the old scene.
  GameEvent<MapChanged>::Subscribe(kMapChangedChildren, [](const MapChanged&) {
    if (ChildManager) ChildManager->KeepOwnChildOnly();
  });
  GameEvent<MapChanged>::Subscribe(kMapChangedGroups, [](const MapChanged&) {
    if (qm_GroupManager) qm_GroupManager->Clear();
  });
  GameEvent<MapChanged>::Subscribe(kMapChangedMen, [](const MapChanged&) {
    if (ManManager) ManManager->Clear();
    if (qm_SceneCtrl) qm_SceneCtrl->CancelActions();
  });

  // On the new map, once its scene loaded.
  GameEvent<MapEntered>::Subscribe(kMapEnteredHover, [](const MapEntered&) {
    if (qm_MenuHandler) {
      qm_MenuHandler->Hover = nullptr;
      qm_MenuHandler->LastMoveTime = qm_NowTime;
    }
  });
  // The children walking in the new map's town are placed where their walks
  // have got to.
  GameEvent<MapEntered>::Subscribe(kMapEnteredTownKids, [](const MapEntered&) {
    if (KidManager) KidManager->PlaceAllInTown();
  });
  GameEvent<MapEntered>::Subscribe(kMapEnteredTransform,
                                   [](const MapEntered& e) { MarkTransformMap(OwnMan(), e.To); });
  GameEvent<MapEntered>::Subscribe(kMapEnteredStallStreetWork, [](const MapEntered& e) {
    if (e.To == kStallStreetMap) EndWorkOnStallStreet();
  });
}

}  // namespace

void OnOwnMapChange(HandlerContext& ctx, const std::string& p) {
  const FieldReader r(p, "own map change (0x08)");
  const uint16_t map = r.U16(0, "map");
  const uint16_t x = r.U16(2, "x");
  const uint16_t y = r.U16(4, "y");
  const uint8_t dir = r.U8(6, "direction");
  static const bool subscribed = (SubscribeMapChangeSteps(), true);
  (void)subscribed;
  Tqm_SceneCtrl* scene = qm_SceneCtrl;
  const uint16_t old = scene ? scene->MapId : 0;
  ctx.Stage.GroupsDirty = 1;
  GameEvent<MapChanged>::Raise({old, map});
  // The own man is made again on the new map.
  if (ManManager) {
    ManManager->ActiveIndex = -1;
    if (Tqm_Man* own = ManManager->RecreateOwnMan(OwnCharacterId(ctx.Stage), x, y)) {
      own->PlaceAt(x, y, dir);
      own->SetMapNumber(map);
      if (qm_Role1 && qm_Role1->PregnantSince != 0) ManManager->ShowGlowMark(own->Id);
    }
  }
  if (scene) scene->LoadScene(map);
  // The own child goes along, on a free point next to the own character
  // (looked for on the new map).
  if (ChildManager) {
    if (TDrel_ChildMan* child = ChildManager->OwnChild; child && child->Shown) {
      int32_t cx = x, cy = y;
      if (!FindFreeCellNear(x, y, kOwnChildReach, dir, cx, cy)) cx = x, cy = y;
      child->PlaceAt(cx, cy, dir);
      child->SetNowMap(map);
      if (Tqm_Man* own = OwnMan()) {
        child->Speed = own->Speed;
        own->HasChild = 1;
      }
    }
  }
  GameEvent<MapEntered>::Raise({old, map});
}

void OnSceneChanged(HandlerContext& ctx, const std::string& /*payload: not read*/) {
  Tqm_SceneCtrl* scene = qm_SceneCtrl;
  if (!scene || !scene->SceneWait) return;
  scene->SceneWait = 0;
  if (qm_Cursor && qm_Cursor->CurrentCursor == 11) qm_Cursor->ChangeCursor(0);
  if (ctx.Sender()) SendOption5(*ctx.Sender(), 1);
  // The travelling groups of the new map from the party table.
  if (ctx.Stage.GroupsDirty) {
    ctx.Stage.GroupsDirty = 0;
    if (qm_GroupManager) qm_GroupManager->RebuildFromParties();
  }
  if (qm_Role1) {
    // The walking distance towards the next encounter roll starts the new
    // map with at most 750 (a roll every 800), or anew after a miss.
    if (qm_Role1->FEventFlag == 0 && qm_Role1->FWalkDistance > kSceneWalkDistanceCap)
      qm_Role1->FWalkDistance = kSceneWalkDistanceCap;
    else if (qm_Role1->FEventFlag == 1)
      qm_Role1->FWalkDistance = 0;
    qm_Role1->ApplySceneEquipmentRules();
  }
  if (ctx.Sender()) {
    ctx.Sender()->ResetReportedPosition();
    SendSceneReady(*ctx.Sender());
  }
  const Tqm_Man* own = OwnMan();
  if (own && own->GroupFollower() && ctx.Sender()) {
    SendSceneLoaded(*ctx.Sender(), 3);
    SendPosition(*ctx.Sender(), static_cast<uint16_t>(own->GetX()), static_cast<uint16_t>(own->GetY()), own->Dir);
  }
  ResumeAfterReconnect(ctx);
}

void RehireStudyServant(HandlerContext& ctx) {
  Tqm_Role* role = qm_Role1;
  if (!role) return;
  if (role->FMoney < kStudyServantMoney) return AddNote("金钱不足 无法雇用书僮", 0);
  if (ctx.Sender()) SendHireBookBoy(*ctx.Sender(), 1);
  role->StudyServantFlag = 1;
}

void ResumeAfterReconnect(HandlerContext& ctx) {
  Tqm_ReconnectRecord& rec = ctx.Stage.Reconnect;
  if (!rec.Resuming() || rec.SceneDone) return;
  SkillsModule& skills = SkillsModule::Get();
  Tqm_Role* role = qm_Role1;
  Tqm_MsgSender* sender = ctx.Sender();
  const uint32_t now = qm_NowTime == 0 ? 1 : qm_NowTime;
  if (rec.Kind != Tqm_ReconnectRecord::kNone) {
    ctx.Stage.RestoreReconnectItems();
    switch (rec.Kind) {
      case 2:
      case 3:
      case 4: {
        // Gathering: the work goes on at the same spot with the same tool.
        ctx.Stage.RestoreWorkState();
        if (role) role->LastWorkStep = 2;
        const char* file = rec.Kind == 2   ? "cursor\\cur08_03.ani"
                           : rec.Kind == 3 ? "cursor\\cur01_03.ani"
                           : (rec.Target == 45002 || rec.Target == 45405 || rec.Target == 45425)
                               ? "cursor\\cur14_02.ani"
                               : "cursor\\cur43_01.ani";
        if (!(rec.Kind == 4 && rec.OwnTarget)) {
          if (role) role->RepeatWork(2);
          if (qm_Cursor) qm_Cursor->LoadAndSetCursor(1, kResumedWorkCursor, file);
        }
        break;
      }
      case Tqm_ReconnectRecord::kCursorWork:
        ctx.Stage.RestoreWorkState();
        if (role) role->LastWorkStep = 2;
        if (rec.Value2 != 0) {
          // The repeated use of the tool in hand, armed again.
          if (qm_Cursor) {
            qm_Cursor->LoadAndSetCursor(1, kResumedWorkCursor, "cursor\\cur12_02.ani");
            qm_Cursor->UseItemId = rec.Arg2;
            qm_Cursor->UseItemByte = rec.Arg1;
            qm_Cursor->RepeatUse = static_cast<uint8_t>(rec.Value2);
            qm_Cursor->WorkState = 1;
            qm_Cursor->RepeatToolUse(true);
          }
        } else {
          if (role) role->RepeatWork(1);
          if (qm_Cursor) qm_Cursor->LoadAndSetCursor(1, kResumedWorkCursor, "cursor\\cur12_02.ani");
        }
        break;
      case Tqm_ReconnectRecord::kStudy:
        // The advanced skill's practice by book or command repeats from now.
        if (role) role->LastWorkStep = 2;
        skills.ResumePractice(now, rec.Arg1);
        if (qm_CommandForm) qm_CommandForm->UseItemId = rec.Target;
        if (rec.Flags & Tqm_ReconnectRecord::kServantBits) RehireStudyServant(ctx);
        break;
      case Tqm_ReconnectRecord::kRepairTool:
        // The furnace's refining run: its window again and the next portion.
        if ((rec.Flags & Tqm_ReconnectRecord::kToolRequest) && sender) SendHireServant(*sender);
        skills.ResumeRefining(static_cast<int32_t>(rec.Value2), rec.Value1);
        if (qm_Cursor) qm_Cursor->SetCustomActive(true);
        break;
      case Tqm_ReconnectRecord::kTrainingTool: {
        // The practice item's training: the item, or the work skill it
        // trains with its tier, asked for again.
        if (role) role->LastWorkStep = 2;
        const bool item = rec.Value1 >= kTrainingItemFirst && rec.Value1 <= kTrainingItemLast;
        skills.ResumeTrainingPractice(now, rec.Value1, item, static_cast<uint8_t>(std::min<uint32_t>(rec.Value2, 0xFF)),
                                      rec.Arg1);
        if (qm_Cursor) qm_Cursor->LoadAndSetCursor(1, kTrainingCursor, "cursor\\Cur29_02.ani");
        if (sender && item)
          SendSkillItemPractice(*sender, static_cast<uint16_t>(rec.Value1));
        else if (sender)
          skills.RequestWorkSkillPractice(*sender);
        if (rec.Flags & Tqm_ReconnectRecord::kServantBits) RehireStudyServant(ctx);
        break;
      }
      default:
        break;
    }
  }
  if (rec.Flags & (Tqm_ReconnectRecord::kSupplyMode1 | Tqm_ReconnectRecord::kSupplyMode2)) {
    // The porter brings the work's supplies again.
    if (skills.HasAdvancedSkills()) {
      skills.HirePorter((rec.Flags & Tqm_ReconnectRecord::kSupplyMode2) ? 2 : 1);
      for (size_t i = 0; i < rec.SupplySlots.size(); ++i)
        if (rec.SupplySlots[i].ItemId != 0)
          skills.GivePorterItem(i, rec.SupplySlots[i].ItemId, rec.SupplySlots[i].Word, rec.SupplySlots[i].ItemByte);
      skills.StartPorter(now);
    }
    if (sender) SendHirePorter(*sender);
  }
  if ((rec.Flags & Tqm_ReconnectRecord::kOwlErrand) && rec.SkillByte != 0 && rec.SkillByte != 4) {
    skills.ChooseOwlErrand(rec.SkillByte);
    if (sender) SendOwlErrand(*sender, rec.SkillByte);
    AddNote("枭出去罗", 0);
  }
  // The practice is taken up with the first page of the art list, fishing
  // from the own ship when the ship sets out again (ship sub-code 25); every
  // other activity is done with.
  if (rec.Kind == Tqm_ReconnectRecord::kPractice || (rec.Kind == 4 && rec.OwnTarget))
    rec.SceneDone = 1;
  else
    ctx.Stage.ClearPendingAction();
}

void OnGameClock(HandlerContext& ctx, const std::string& p) {
  const FieldReader r(p, "game clock (0x33)");
  const uint32_t clock = r.U32(0, "game clock");
  // The clock is set, and the monsters that keep to certain hours follow it
  // (the calendar brought up to it first), before the server value is
  // checked: a negative value ends the handling with the clock already set.
  if (qm_SceneCtrl) {
    qm_SceneCtrl->SetGameClockExact(clock);
    qm_SceneCtrl->UpdateCalendar();
  }
  if (HunterManager) HunterManager->ResyncAll();
  ctx.Records.ServerValue = static_cast<uint32_t>(r.NonNegativeI32(4, "server value"));
}

void OnEventAnswer(HandlerContext&, const std::string& p) {
  const uint8_t answer = FieldReader(p, "event answer (0x81)").U8(0, "answer");
  if (!qm_SceneCtrl) return;
  if (answer == 1) qm_SceneCtrl->OnEventConfirm(true);
  else if (answer == 2 || answer == 3) qm_SceneCtrl->OnEventConfirm(false);
}
