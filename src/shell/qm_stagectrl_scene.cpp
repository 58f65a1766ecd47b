// The scene controller's hooks into the layers above the scene: the message
// log, the stage controller, the message builder and the settings. Each hook
// reaches its object through the global at call time.
#include "protocol/qm_msgsender.h"
#include "scene/qm_scenectrl.h"
#include "shell/qm_game.h"
#include "shell/qm_launcher.h"
#include "shell/qm_stagectrl.h"
#include "shell/talk_setup.h"
#include "features/npctalk/qm_talkform.h"
#include "world/qm_npc.h"
#include "ui/qm_noteform.h"
#include "base/qm_filelog.h"
#include "scene/mib_draw.h"
#include "scene/mib_eventpack.h"
#include "scene/mib_objarray.h"
#include "world/mapview_hooks.h"
#include "world/npc_hooks.h"

void Tqm_StageCtrl::InstallSceneHooks() {
  // The map view asks the scene controller which scene and map it shows.
  MapViewHooks.SceneKind = [] { return qm_SceneCtrl ? qm_SceneCtrl->SceneKind : uint8_t{0}; };
  MapViewHooks.MapNumber = [] { return qm_SceneCtrl ? qm_SceneCtrl->MapId : uint16_t{0}; };
  // The map view's walk test is the ground's block cells (once a map is loaded).
  if (!MapViewHooks.MapBlocked)
    MapViewHooks.MapBlocked = [](int32_t x, int32_t y) { return MibDraw && MibDraw->MapWidth > 0 && MibDraw->IsBlocked(x, y); };
  InstallNpcHooks();
  MapViewHooks.TalkLine = [](const std::string& text, uint8_t colour) { AddTalkLine(text, colour, 0, false); };
  TSceneHooks& h = SceneHooks;
  h.AddNote = [](const std::string& text, uint8_t colour) { AddNote(text, colour); };
  h.CancelPendingMove = [] {
    if (qm_StageCtrl) qm_StageCtrl->CancelPendingMove();
  };
  h.SendPosition = [](uint16_t x, uint16_t y, uint8_t facing) {
    if (qm_MsgSender) qm_MsgSender->SendPosition(x, y, facing);
  };
  h.SendMsg12 = [](uint8_t value) {
    if (qm_MsgSender) qm_MsgSender->SendMsg12(value);
  };
  h.SendMsg2405 = [](uint8_t value) {
    if (qm_MsgSender) qm_MsgSender->SendOption5(value);
  };
  h.SendChangeSceneLogged = [](uint16_t map, uint16_t x, uint16_t y, uint8_t dir) {
    if (qm_MsgSender) qm_MsgSender->SendSceneChange(map, x, y, dir);
  };
  h.SendMsg0801 = [](uint16_t map, uint16_t x, uint16_t y, uint8_t dir) {
    if (qm_StageCtrl) qm_StageCtrl->SendMsg0801(map, x, y, dir);
  };
  h.SceneChanged = [] {
    if (qm_StageCtrl) qm_StageCtrl->OnSceneChanged(std::string());
    else if (qm_SceneCtrl) qm_SceneCtrl->SceneWait = 0;
  };
  h.AccountName = []() -> std::string { return qm_StageCtrl ? qm_StageCtrl->Account : std::string(); };
  h.SendGameAction = [](uint8_t subCode, std::string_view text) {
    if (qm_MsgSender) qm_MsgSender->SendGameAction(subCode, text);
  };
  h.FirstServerKind = [] { return Form1 && Form1->ServerMode[0] != 0; };
  h.PracticeTimeMs = []() -> int32_t { return SpWugonOpen ? SpWugonProcessTime : -1; };
}

void Tqm_StageCtrl::InstallNpcHooks() {
  TNpcHooks& n = NpcHooks;
  n.DoubleHour = [] { return qm_SceneCtrl ? static_cast<uint8_t>(qm_SceneCtrl->Period % 12) : uint8_t{0}; };
  n.Quarter = [] { return qm_SceneCtrl ? qm_SceneCtrl->Quarter : uint8_t{0}; };
  n.EventText = [](int32_t id) { return EventPack ? EventPack->GetText(id) : std::string(); };
  n.CheckObject = [](int32_t objId) { return MibObjects && MibObjects->CanUseKind3(objId); };
  n.HappenNpc = [](int32_t id, TObject* source) {
    const uint32_t opened = TalkForm ? TalkForm->OpenCount : 0;
    if (EventPack) EventPack->Happen(id, source, false);
    // An NPC whose events say nothing greets the player.
    if (TalkForm && TalkForm->OpenCount == opened && dynamic_cast<Tqm_NPC*>(source) && NpcHooks.OpenTalk)
      NpcHooks.OpenTalk(source, {DefaultGreeting()});
  };
  n.HappenObject = [](int32_t objId) {
    if (EventPack) EventPack->Happen(objId, nullptr, true);
  };
  n.AddNote = [](const std::string& text, uint8_t colour) { AddNote(text, colour); };
  n.ErrorLog = [](const std::string& line) { AddErrorLog(line); };
  n.CommonLog = [](const std::string& line) { AddLog(line); };
  n.AccountName = []() -> std::string { return qm_StageCtrl ? qm_StageCtrl->Account : std::string(); };
  n.AttackNpc = [](uint16_t number, uint16_t) {
    if (!qm_SceneCtrl || !qm_MsgSender) return;
    qm_SceneCtrl->PrepareBattle(number, 1, 1, 0, 0, 1);
    const auto& f = qm_SceneCtrl->PreparedBattle;
    qm_MsgSender->SendFightRequest(f.Target, f.Kind, f.Flag1, f.Flag2, f.FieldKind, 0, f.BattleKind, 0, 0, 0, 0);
  };
}
