// Requests of the player-founded organisations.
#include "protocol/qm_msgsender.h"
#include "base/qm_bytes.h"

void Tqm_MsgSender::SendOrgNominate(int32_t playerId) { Send(Tqm_MsgText(0x44).DWord(playerId)); }
void Tqm_MsgSender::SendFoundOrg(std::string_view name) { Send(Tqm_MsgText(0x45).Rest(name)); }

void Tqm_MsgSender::SendOrgRules(std::span<const std::string> rules) {
  if (rules.size() != 15) RaiseRangeError();
  Tqm_MsgText m(0x46);
  for (int32_t rule = 1; rule <= 15; ++rule) m.Byte(rule).Text8(rules[rule - 1]);
  Send(m);
}

void Tqm_MsgSender::SendOrgHandOver(int32_t playerId) { Send(Tqm_MsgText(0x47).DWord(playerId)); }

void Tqm_MsgSender::SendOrgSetRank(int32_t playerId, uint8_t rank, std::string_view name) {
  Send(Tqm_MsgText(0x48).DWord(playerId).Byte(rank).Rest(name));
}

void Tqm_MsgSender::SendOrgMoney(uint8_t sub, int32_t amount) { Send(Tqm_MsgText(0x49, sub).DWord(amount)); }
void Tqm_MsgSender::SendOrgMoney2(uint8_t sub, int32_t amount) { Send(Tqm_MsgText(0x49, sub).DWord(amount)); }

void Tqm_MsgSender::SendOrgSetTitle(int32_t playerId, std::string_view title) {
  Send(Tqm_MsgText(0x4D).DWord(playerId).Rest(title));
}

void Tqm_MsgSender::SendOrgRecruit(int32_t playerId) { Send(Tqm_MsgText(0x4E).DWord(playerId)); }

void Tqm_MsgSender::SendOrgJoinAnswer(uint8_t answer, int32_t playerId) {
  Send(Tqm_MsgText(0x4F, answer).DWord(playerId));
}

void Tqm_MsgSender::SendExpelGangMember(int32_t memberId, std::string_view name) {
  Send(Tqm_MsgText(0x50).DWord(memberId).Rest(name));
}

void Tqm_MsgSender::SendOrgCommand(uint8_t sub) { Send(Tqm_MsgText(0x51, sub)); }
void Tqm_MsgSender::SendOrgRecall(uint8_t sub) { Send(Tqm_MsgText(0x52, sub)); }
