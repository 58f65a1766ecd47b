#include "battle/qo_battlemsg.h"

#include <cstdio>
#include <exception>

#include "base/qm_fieldreader.h"
#include "base/qm_filelog.h"
#include "battle/qo_battlelink.h"
#include "battle/qo_fight.h"
#include "battle/qo_fight_received.h"

namespace {

// Runs the case of one code; false for a code that has no case.
bool RunBattleCase(TQo_Fight& f, uint8_t code, const BattlePayload& p) {
  namespace R = Qo_Received;
  switch (code) {
    case 0xC6: R::OwnTurn(f); return true;
    case 0xD2: R::Marks(f, p); return true;
    case 0xD3: R::Walk(f, p, false); return true;
    case 0xD4: R::Walk(f, p, true); return true;
    case 0xD5: R::TurnWaits(f, p); return true;
    case 0xD6: R::Camps(f, p); return true;
    case 0xD7: R::Action(f, p); return true;
    case 0xD8: R::Life(f, p); return true;
    case 0xD9: R::Values(f, p); return true;
    case 0xDA: return true;  // no effect
    case 0xDB: R::PlayersJoin(f, p); return true;
    case 0xDC: R::Roster(f, p); return true;
    case 0xDD: R::CampJoin(f, p); return true;
    case 0xDE: R::CommandByte(f, p); return true;
    case 0xDF: R::GaugeFull(f); return true;
    case 0xE0: R::Scores(f, p); return true;
    case 0xE1: R::StatusWords(f, p); return true;
    case 0xE2: R::Formations(f, p); return true;
    case 0xE3: R::PlaceOnCell(f, p); return true;
    case 0xE4: R::ItemsLaid(f, p); return true;
    case 0xE5: R::JointAttack(f, p); return true;
    case 0xE6: R::Leave(f, p); return true;
    case 0xE7: R::Directions(f, p); return true;
    case 0xE8: R::ItemTaken(f, p); return true;
    case 0xE9: R::NpcEntry(f, p); return true;
    case 0xEA: R::MercenaryEntry(f, p); return true;
    case 0xEB: R::NpcControl(f, p); return true;
    case 0xEC: R::ArrayPlacements(f, p); return true;
    case 0xED: SendBattleCommand(0xED, 0, 0); return true;  // the lag report asked for
    case 0xEE: R::ArraysKnown(f, p); return true;
    case 0xEF: R::Effects(f, p); return true;
    case 0xF0: R::HeadquartersField(f, p); return true;
    case 0xF1: R::LinkNumber(f, p); return true;
    case 0xF2: R::ObjectLives(f, p); return true;
    case 0xF3: R::ObjectMarks(f, p); return true;
    case 0xF4: R::Countdown(f, p); return true;
    case 0xF5: R::TallyHolder(f, p); return true;
    case 0xF6: R::Refusal(f, p); return true;
    case 0xF7: R::BehaviourMode(f, p); return true;
    case 0xF8: R::MercenaryUpdates(f, p); return true;
    case 0xF9: R::EscapeResult(f, p); return true;
    case 0xFA: R::AreaLives(f, p); return true;
    case 0xFB: R::AreaDamage(f, p); return true;
    case 0xFD: return true;  // no effect
    default: return code < 0xC6 || code > 0xFB || (code >= 0xC7 && code <= 0xD1);  // not battle-route codes
  }
}

}  // namespace

void ProcessBattleMessage(uint8_t code, const std::string& payload) {
  if (!QoFight) return;
  TQo_Fight& f = *QoFight;
  // A message arrived: the per-frame work rebuilds the fighter list. The
  // target and outcome flags start again with every message: of several
  // messages before one frame the last decides them (a fall keeps its
  // outcome recheck, which only the outcome rules clear).
  f.MessageArrived = 1;
  f.FightersChanged = 0;
  f.OutcomeCheck = 0;
  char name[24];
  std::snprintf(name, sizeof name, "battle message 0x%02X", code);
  bool handled = true;
  // One guard per message: an error ends this message where it happened;
  // what it changed before stays.
  try {
    handled = RunBattleCase(f, code, BattlePayload(payload));
  } catch (const std::exception& e) {
    AddErrorLog(std::string(name) + ": " + e.what());
    return;
  }
  if (handled) return;
  // Every battle-route code has its case; a code without one is logged.
  LogWarning(std::string(name) + " (" + std::to_string(payload.size()) + " bytes) has no case: ignored");
}
