// The handlers of the battle messages: the battle start
// (0xD1) leads the client into a battle; the battle route (codes 0xC6,
// 0xD2..0xFB and 0xFD) hands the code and the payload to the battle link.
#include <exception>

#include "base/game_events.h"
#include "base/qm_fieldreader.h"
#include "base/qm_filelog.h"
#include "battle/qm_qo.h"
#include "battle/qo_battlemsg.h"
#include "battle/qo_fight.h"
#include "features/competitions/zor_warkind19form.h"
#include "features/map/b_weather.h"
#include "features/sea/sea_module.h"
#include "features/skills/skills_module.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_cursor.h"
#include "handlers/handler_stage.h"
#include "handlers/handlers.h"
#include "handlers/hero_battle.h"
#include "protocol/requests/sea.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_commandform.h"
#include "ui/qm_controlform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

void OnBattleMessage(HandlerContext&, int code, const std::string& payload) {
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

// The weather kind of a starting battle: snow (1, at level 3) on the maps
// 5625..5640 of mode 3, else none.
uint8_t BattleWeatherKind(uint8_t mode, int32_t map) { return mode == 3 && map >= 5625 && map <= 5640 ? 1 : 0; }

}  // namespace

void OnBattleStart(HandlerContext& ctx, const std::string& payload) {
  // The whole payload is read first: a short one changes nothing.
  const BattleStart s = ReadBattleStart(payload);
  if (!qm_Qo) {
    AddErrorLog("battle start (0xD1) outside the game stage: ignored");
    return;
  }
  // The work a battle interrupts ends; a failure there does not stop the battle.
  try {
    EndWorkForBattle(ctx);
  } catch (const std::exception& e) {
    AddErrorLog(std::string("ending the work for the battle: ") + e.what());
  }
  // The control panel's event counters start again with every battle.
  if (qm_ControlForm) qm_ControlForm->ResetBattleEvent();
  // An item being used on the target window loses its in-use state.
  if (qm_Cursor && qm_Cursor->CursorMode == 47 && qm_Role1)
    qm_Role1->ClearItemState(qm_Cursor->UseItemId, qm_Cursor->UseItemValue, qm_Cursor->UseItemByte, 17);
  Tqm_Man* own = OwnMan();
  const uint16_t sceneMap = qm_SceneCtrl ? qm_SceneCtrl->MapId : 0;
  if (own && !own->GroupFollower() && sceneMap != 64 && sceneMap != 1744 && sceneMap != 1755) own->StopHere();
  qm_Qo->BattleNumber = s.fieldId;
  const auto map = static_cast<int32_t>(s.value);
  if (qm_Role1 && qm_Role1->SceneFlagHold == 0) qm_Role1->SceneBattleFlag = SceneBattleFlagOf(s.mode, map);
  // The large battle hides the control panel (its own window takes the place).
  if (s.mode == 19 && qm_ControlForm && qm_MenuHandler) qm_MenuHandler->AddHideForm(qm_ControlForm);
  if (s.mode == 19) ShowWarkind19Form();
  const uint8_t weather = BattleWeatherKind(s.mode, map);
  if (weather != 0 && qm_SceneCtrl) {
    Tqm_SceneCtrl& scene = *qm_SceneCtrl;
    // The scene's weather switch (its AltWeather flag) is given back at the end.
    scene.BattleWeather = scene.WeatherOn ? 1 : 2;
    EnsureWeatherMgr().SetWeather(weather, 3);
  }
  if (s.mode == 8 && qm_Cursor) qm_Cursor->SetCursor(11);
  // The windows a battle covers; a failure there does not stop the battle.
  try {
    HideWindowsForBattle(ctx);
  } catch (const std::exception& e) {
    AddErrorLog(std::string("hiding the windows for the battle: ") + e.what());
  }
  // A pick still waiting for its character ends (with the couple pose).
  if (qm_Cursor && qm_Cursor->PickMode != 0 && qm_CommandForm) qm_CommandForm->ReleaseTargetMan();
  // A sea battle ends the special views (a ride's inside, the ship's deck).
  if (s.mode == 8) {
    if (qm_MsgSender) SendBoatRequest(*qm_MsgSender, 0x28, "");
    SeaModule::Get().EndSpecialViews();
  }
  // The own-skill creation window, and the light board of an art being
  // made, stay open only in battle mode 9.
  if (s.mode != 9) {
    SkillsModule::Get().CloseMadeArtWindow();
    if (qm_SceneCtrl && qm_SceneCtrl->SceneKind == 11) SkillsModule::Get().CloseArtsBoard();
  }
  if (!qm_Qo->StartBattle(s.mode, map)) return;  // no battle object: the scene stays out of battle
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
        PutFieldMarksIntoBattle(ctx.Records, *QoFight);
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
  GameEvent<BattleStarted>::Raise({});
  AddLog("battle " + std::to_string(s.battleId) + " begins: mode " + std::to_string(s.mode) + ", map " +
         std::to_string(map) + (s.join ? ", joined" : ""));
}
