// The handlers of the battle messages: the battle start
// (0xD1) leads the client into a battle; the battle route (codes 0xC6,
// 0xD2..0xFB and 0xFD) hands the code and the payload to the battle link.
#include <string>

#include "base/game_events.h"
#include "base/qm_fieldreader.h"
#include "base/qm_filelog.h"
#include "battle/battle_received.h"
#include "battle/battle_start_steps.h"
#include "battle/hero_battle.h"
#include "battle/qm_qo.h"
#include "battle/qo_battlemsg.h"
#include "battle/qo_connectunit.h"
#include "battle/qo_fight.h"
#include "graphics/widgets/qm_cursor.h"
#include "protocol/requests/home.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_commandform.h"
#include "ui/qm_controlform.h"
#include "ui/qm_noteform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

void OnBattleMessage(int code, const std::string& payload) {
  ProcessBattleMessage(static_cast<uint8_t>(code), payload);
}

namespace {

struct BattleStart {
  uint16_t fieldId = 0;
  uint32_t battleId = 0;
  uint8_t side = 0, rawSide = 0, b8 = 0, b9 = 0, mode = 0, b11 = 0, b12 = 0;
  uint32_t value = 0, d = 0;
  uint16_t join = 0, e = 0;
};

BattleStart ReadBattleStart(const std::string& payload) {
  FieldReader r(payload, "battle start (0xD1)");
  BattleStart s;
  s.fieldId = r.NextU16("battle field id");
  s.battleId = r.NextU32("battle id");
  s.rawSide = r.NextU8("side flag");
  s.side = s.rawSide != 0 ? 1 : 0;
  s.b8 = r.NextU8("byte 8");
  s.b9 = r.NextU8("byte 9");
  s.mode = r.NextU8("battle mode");
  s.b11 = r.NextU8("byte 11");
  s.b12 = r.NextU8("byte 12");
  s.value = r.NextU32("battle value");
  s.d = r.NextU32("value d");
  s.join = r.NextU16("join id");
  s.e = r.NextU16("value e");
  return s;
}

// The own role's battle flag for a starting battle: the escort maps
// 5609..5708 of mode 3, and modes 5, 15 and 19.
uint8_t SceneBattleFlagOf(uint8_t mode, int32_t map) {
  return (mode == 3 && map >= 5609 && map <= 5708) || mode == 15 || mode == 5 || mode == 19 ? 1 : 0;
}

}  // namespace

// The battle start's own steps on the role, the cursor, the own man and the
// shared windows, between the features' (BattleStartedPlace gives the
// order).
void SubscribeBattleStartSteps() {
  // A hired study servant goes (the server is told).
  GameEvent<BattleStarted>::Subscribe(kBattleStartedStudyServant, [](const BattleStarted&) {
    RunGuarded("ending the work for the battle", [] {
      if (!qm_Role1 || qm_Role1->StudyServantFlag == 0) return;
      if (HandlerContext* ctx = StageHandlerContext(); ctx && ctx->Sender()) SendHireBookBoy(*ctx->Sender(), 2);
      qm_Role1->StudyServantFlag = 0;
    });
  });
  // The control panel's event counters start again with every battle.
  GameEvent<BattleStarted>::Subscribe(kBattleStartedBattleEvents, [](const BattleStarted&) {
    if (qm_ControlForm) qm_ControlForm->ResetBattleEvent();
  });
  // An item being used on the target window loses its in-use state.
  GameEvent<BattleStarted>::Subscribe(kBattleStartedItemInUse, [](const BattleStarted&) {
    if (qm_Cursor && qm_Cursor->CursorMode == 47 && qm_Role1)
      qm_Role1->ClearItemState(qm_Cursor->UseItemId, qm_Cursor->UseItemValue, qm_Cursor->UseItemByte, 17);
  });
  // The own man stops where it stands, unless it follows a travelling group
  // or the scene is on the maps 64, 1744 or 1755.
  GameEvent<BattleStarted>::Subscribe(kBattleStartedOwnManStops, [](const BattleStarted&) {
    Tqm_Man* own = OwnMan();
    const uint16_t sceneMap = qm_SceneCtrl ? qm_SceneCtrl->MapId : 0;
    if (own && !own->GroupFollower() && sceneMap != 64 && sceneMap != 1744 && sceneMap != 1755) own->StopHere();
  });
  GameEvent<BattleStarted>::Subscribe(kBattleStartedSeaCursor, [](const BattleStarted& e) {
    if (e.Mode == 8 && qm_Cursor) qm_Cursor->SetCursor(11);
  });
  GameEvent<BattleStarted>::Subscribe(kBattleStartedLogResize, [](const BattleStarted&) {
    RunGuarded("hiding the windows for the battle", [] {
      if (!qm_NoteForm) return;
      qm_NoteForm->EndResize();
      // A log shown with its panel gives the field its room: the panel goes,
      // the mode stays.
      if (qm_NoteForm->DisplayMode == 2) qm_NoteForm->PanelShown = 0;
    });
  });
  // A pick still waiting for its character ends (with the couple pose).
  GameEvent<BattleStarted>::Subscribe(kBattleStartedTargetPick, [](const BattleStarted&) {
    if (qm_Cursor && qm_Cursor->PickMode != 0 && qm_CommandForm) qm_CommandForm->ReleaseTargetMan();
  });
}

void OnBattleStart(const std::string& payload) {
  // The whole payload is read first: a short one changes nothing.
  const BattleStart s = ReadBattleStart(payload);
  if (!qm_Qo) {
    AddErrorLog("battle start (0xD1) outside the game stage: ignored");
    return;
  }
  qm_Qo->BattleNumber = s.fieldId;
  const auto map = static_cast<int32_t>(s.value);
  if (qm_Role1 && qm_Role1->SceneFlagHold == 0) qm_Role1->SceneBattleFlag = SceneBattleFlagOf(s.mode, map);
  // The work the battle interrupts ends, its own windows come and the
  // windows it covers go, each feature in its step (BattleStartedPlace).
  GameEvent<BattleStarted>::Raise({s.mode, map});
  if (!qm_Qo->StartBattle(s.mode, map)) return;  // no battle object: the scene stays out of battle
  Qo_ConnectUnit::LoadDebugIds();  // the developer characters of the battle debug log, read anew
  if (s.join == 0)
    qm_Qo->SetupBattle(s.battleId, s.side, s.b8, s.b9, s.mode, s.b11, s.b12, map, s.d, s.e);
  else
    qm_Qo->SetupBattleJoin(s.battleId, 0, s.join, s.d, s.b8, s.rawSide, map, s.mode, s.b11, s.b12, s.b9);
  // The scene controller copies the battle's values into the battle object:
  // a join id names the map event's effect whose fight this is.
  if (qm_SceneCtrl) {
    Tqm_SceneCtrl& scene = *qm_SceneCtrl;
    scene.EndFightAction();
    const auto starter = static_cast<int32_t>(s.battleId);
    if (s.join == 0) {
      scene.SetupBattleField(starter, s.side, s.b8, s.b9, s.mode, s.b11, s.b12, map, static_cast<int32_t>(s.d), s.e);
      // The marked cells of the server-run battles of the headquarters
      // fields go into the new battle's cells.
      const bool hqMap = map >= 999901 && map <= 999903;
      if (QoFight && (s.mode == 11 || s.mode == 15 || (s.mode == 12 && hqMap)))
        PutFieldMarksIntoBattle(*qm_Qo, *QoFight);
    } else
      scene.SetupEventBattle(starter, s.join, static_cast<int32_t>(s.d), s.b8, s.rawSide, map, s.mode, s.b11, s.b12,
                             s.b9);
    // The battle is fought on the field's map as the set-up wrote it (the
    // headquarters battles' 999901.. name 9601..), laid out as its zone.
    if (QoFight && SceneHooks.BattleSetup && SceneHooks.BattleSetup() == &QoFight->Setup)
      QoFight->BattleMap = QoFight->Setup.Map;
    scene.LayOutBattleZone();
  }
  qm_Qo->FieldPending = 1;
  qm_Qo->StartMovingPic(s.mode, map);
  if (qm_SceneCtrl) qm_SceneCtrl->SceneKind = 2;
  GameEvent<BattleEntered>::Raise({});
  AddLog("battle " + std::to_string(s.battleId) + " begins: mode " + std::to_string(s.mode) + ", map " +
         std::to_string(map) + (s.join ? ", joined" : ""));
}
