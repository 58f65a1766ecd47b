// Competition queries (0x9B) and the champion squads (0x31).
#include "base/qm_bytes.h"
#include "protocol/qm_msgsender.h"

namespace {

// A squad password: at most 8 bytes.
std::string_view SquadPassword(std::string_view password) {
  if (password.size() > 8) RaiseRangeError();
  return password;
}

}  // namespace

void Tqm_MsgSender::SendTournamentQuery(uint8_t raceClass, uint8_t action, std::string_view name) {
  Send(Tqm_MsgText(0x9B, 3).Byte(raceClass).Byte(action).Rest(name));
}

void Tqm_MsgSender::SendTournamentHistoryQuery(uint16_t edition, uint8_t row) {
  Tqm_MsgText m(0x9B, 4);
  m.Word(edition);
  if (row != 0) m.Byte(row);
  Send(m);
}

void Tqm_MsgSender::SendPrizeChoice(uint16_t first, uint16_t second, uint16_t third) {
  Send(Tqm_MsgText(0x9B, 6).Word(first).Word(second).Word(third));
}

void Tqm_MsgSender::SendSchoolContestQuery(uint16_t school, uint8_t action, std::string_view name) {
  Send(Tqm_MsgText(0x9B, 7).Word(school).Byte(action).Rest(name));
}

void Tqm_MsgSender::SendSchoolHonourQuery(uint16_t school, uint16_t edition) {
  Send(Tqm_MsgText(0x9B, 8).Word(school).Word(edition));
}

void Tqm_MsgSender::SendTeamContestQuery(uint8_t kind, std::string_view name) {
  Send(Tqm_MsgText(0x9B, 13).Byte(kind).Rest(name));
}

void Tqm_MsgSender::SendNpcRoleChoice(uint8_t role) { Send(Tqm_MsgText(0x9B, 15).Byte(role)); }

void Tqm_MsgSender::SendNpcRoleChoiceDone() { Send(Tqm_MsgText(0x9B, 19)); }

void Tqm_MsgSender::SendChampionSquadRegister(std::string_view password) {
  Send(Tqm_MsgText(0x31, 0x66).Rest(SquadPassword(password)));
}

void Tqm_MsgSender::SendChampionSquadJoin(uint8_t squad, std::string_view password) {
  Send(Tqm_MsgText(0x31, 0x67).Byte(squad).Rest(SquadPassword(password)));
}

void Tqm_MsgSender::SendChampionSquadLeave(uint8_t squad) { Send(Tqm_MsgText(0x31, 0x68).Byte(squad)); }

void Tqm_MsgSender::SendChampionPrizeTake(uint16_t item, uint16_t quantity) {
  Send(Tqm_MsgText(0x31, 0x6A).Byte(1).Word(item).Word(quantity));
}
