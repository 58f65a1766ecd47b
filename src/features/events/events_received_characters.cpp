// Code 169: the single updates of the event family that change the
// characters on the map, the scene and its panels (characters' event bytes,
// the scene's action, practice skills, the panel byte, the characters'
// guardian gods, jail, the event battle).
// A handler that needs an object which does not exist (a character not on
// the map, the scene controller, the command panel) skips only that part.
#include <algorithm>
#include <string>

#include "base/qm_fieldreader.h"
#include "battle/qo_fight.h"
#include "features/events/events_received.h"
#include "graphics/qm_menuhandler.h"
#include "protocol/qm_comm.h"
#include "protocol/requests/combat.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_commandform.h"
#include "ui/qm_controlform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"

namespace {

// Records of a character id and a value byte to the end; each character on
// the map gets the value in the field that pick chooses. A record cut short
// ends the handler after the records before it.
template <typename Pick>
void SetManBytes(const std::string& rest, const char* what, Pick pick) {
  FieldReader r(rest, what);
  while (r.Remaining() > 0) {
    const uint32_t id = r.NextU32("character id");
    const uint8_t value = r.NextU8("value");
    if (!ManManager) continue;
    if (Tqm_Man* man = ManManager->FindMan(id)) pick(*man) = value;
  }
}

}  // namespace

// 109, 187, 188: an event byte, the following and the possessing guardian
// god of characters.
void OnManEventByte(const std::string& rest) {
  SetManBytes(rest, "event byte (169/109)", [](Tqm_Man& m) -> uint8_t& { return m.ManEventByte1; });
}
void OnFollowingGuardian(const std::string& rest) {
  SetManBytes(rest, "following guardian (169/187)", [](Tqm_Man& m) -> uint8_t& { return m.FollowingGuardian; });
}
void OnPossessingGuardian(const std::string& rest) {
  SetManBytes(rest, "possessing guardian (169/188)", [](Tqm_Man& m) -> uint8_t& { return m.PossessingGuardian; });
}

// 113: the scene's current action ends.
void OnSceneActionEnds(const std::string&) {
  if (!qm_SceneCtrl) return;
  qm_SceneCtrl->NextAction();
}

// 115: the server asks for the event battle; nothing during a battle.
void OnEventBattleRequested(HandlerContext& ctx, const std::string&) {
  if (QoFight || !ctx.Sender()) return;
  SendFightRequest(*ctx.Sender(), 0, 1, 1, 0, 3, 0, 1, 17503, 0, 0, 0);
}

// 116: the three skill ids of the automatic practice.
void OnPracticeSkills(const std::string& rest) {
  FieldReader r(rest, "practice skills (169/116)");
  const uint16_t a = r.NextU16("skill 1");
  const uint16_t b = r.NextU16("skill 2");
  const uint16_t c = r.NextU16("skill 3");
  if (qm_CommandForm) qm_CommandForm->PracticeSkills = {a, b, c};
}

// 117: a byte of the control panel.
void OnPanelEventByte(const std::string& rest) {
  const uint8_t value = FieldReader(rest, "panel byte (169/117)").U8(0, "value");
  if (qm_ControlForm) qm_ControlForm->PanelEventByte = value;
}

// 195: the player is jailed: the alternate server's limits are lifted, and
// the channel button offers every chat channel again.
void OnJailed(const std::string&) {
  if (Commute) Commute->Jailed = 1;
  if (qm_ControlForm) qm_ControlForm->LoadChannelNames();
}
