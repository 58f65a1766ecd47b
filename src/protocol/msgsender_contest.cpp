// Competition queries (0x9B) and the champion squads (0x31).
#include "base/qm_bytes.h"
#include "protocol/qm_msgsender.h"
#include "protocol/requests/contest.h"

namespace {

// A squad password: at most 8 bytes.
std::string_view SquadPassword(std::string_view password) {
  if (password.size() > 8) RaiseRangeError();
  return password;
}

}  // namespace

void SendTournamentQuery(Tqm_MsgSender& sender, uint8_t raceClass, uint8_t action, std::string_view name) {
  sender.Send(Tqm_MsgText(0x9B, 3).Byte(raceClass).Byte(action).Rest(name));
}

void SendTournamentHistoryQuery(Tqm_MsgSender& sender, uint16_t edition, uint8_t row) {
  Tqm_MsgText m(0x9B, 4);
  m.Word(edition);
  if (row != 0) m.Byte(row);
  sender.Send(m);
}

void SendPrizeChoice(Tqm_MsgSender& sender, uint16_t first, uint16_t second, uint16_t third) {
  sender.Send(Tqm_MsgText(0x9B, 6).Word(first).Word(second).Word(third));
}

void SendSchoolContestQuery(Tqm_MsgSender& sender, uint16_t school, uint8_t action, std::string_view name) {
  sender.Send(Tqm_MsgText(0x9B, 7).Word(school).Byte(action).Rest(name));
}

void SendSchoolHonourQuery(Tqm_MsgSender& sender, uint16_t school, uint16_t edition) {
  sender.Send(Tqm_MsgText(0x9B, 8).Word(school).Word(edition));
}

void SendTeamContestQuery(Tqm_MsgSender& sender, uint8_t kind, std::string_view name) {
  sender.Send(Tqm_MsgText(0x9B, 13).Byte(kind).Rest(name));
}

void SendNpcRoleChoice(Tqm_MsgSender& sender, uint8_t role) { sender.Send(Tqm_MsgText(0x9B, 15).Byte(role)); }

void SendNpcRoleChoiceDone(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0x9B, 19)); }

void SendChampionSquadRegister(Tqm_MsgSender& sender, std::string_view password) {
  sender.Send(Tqm_MsgText(0x31, 0x66).Rest(SquadPassword(password)));
}

void SendChampionSquadJoin(Tqm_MsgSender& sender, uint8_t squad, std::string_view password) {
  sender.Send(Tqm_MsgText(0x31, 0x67).Byte(squad).Rest(SquadPassword(password)));
}

void SendChampionSquadLeave(Tqm_MsgSender& sender, uint8_t squad) { sender.Send(Tqm_MsgText(0x31, 0x68).Byte(squad)); }

void SendChampionPrizeTake(Tqm_MsgSender& sender, uint16_t item, uint16_t quantity) {
  sender.Send(Tqm_MsgText(0x31, 0x6A).Byte(1).Word(item).Word(quantity));
}
