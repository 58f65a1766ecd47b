// The scene controller's hooks into the layers above the scene: the message
// log, the stage controller, the message builder and the settings. Each hook
// reaches its object through the global at call time.
#include "protocol/qm_msgsender.h"
#include "scene/qm_scenectrl.h"
#include "shell/qm_game.h"
#include "shell/qm_launcher.h"
#include "shell/qm_stagectrl.h"
#include "ui/qm_noteform.h"
#include "world/mapview_hooks.h"

void Tqm_StageCtrl::InstallSceneHooks() {
  // The map view asks the scene controller which scene and map it shows.
  MapViewHooks.SceneKind = [] { return qm_SceneCtrl ? qm_SceneCtrl->SceneKind : uint8_t{0}; };
  MapViewHooks.MapNumber = [] { return qm_SceneCtrl ? qm_SceneCtrl->MapId : uint16_t{0}; };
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
