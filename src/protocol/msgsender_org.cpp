// Requests of the player-founded organisations.
#include "base/qm_bytes.h"
#include "protocol/qm_msgsender.h"
#include "protocol/requests/org.h"

// Sends the organisation requests, most of which have a code of their own rather than a sub-code.
// Names and titles close their messages because they carry no length. Apart from the size of the
// rule list, arguments pass unchecked, and no state is kept.
void SendOrgNominate(Tqm_MsgSender& sender, int32_t playerId) { sender.Send(Tqm_MsgText(0x44).DWord(playerId)); }
void SendFoundOrg(Tqm_MsgSender& sender, std::string_view name) { sender.Send(Tqm_MsgText(0x45).Rest(name)); }

void SendOrgRules(Tqm_MsgSender& sender, std::span<const std::string> rules) {
  // The message always holds exactly 15 rules, so a shorter or longer list is refused before
  // anything is built.
  if (rules.size() != 15) RaiseRangeError();
  Tqm_MsgText m(0x46);
  // Each text follows its number, which counts from 1: rules[0] goes out as rule 1 and rules[14]
  // as rule 15.
  for (int32_t rule = 1; rule <= 15; ++rule) m.Byte(rule).Text8(rules[rule - 1]);
  sender.Send(m);
}

void SendOrgHandOver(Tqm_MsgSender& sender, int32_t playerId) { sender.Send(Tqm_MsgText(0x47).DWord(playerId)); }

void SendOrgSetRank(Tqm_MsgSender& sender, int32_t playerId, uint8_t rank, std::string_view name) {
  sender.Send(Tqm_MsgText(0x48).DWord(playerId).Byte(rank).Rest(name));
}

void SendOrgMoney(Tqm_MsgSender& sender, uint8_t sub, int32_t amount) { sender.Send(Tqm_MsgText(0x49, sub).DWord(amount)); }
// Builds the same message as SendOrgMoney.
void SendOrgMoney2(Tqm_MsgSender& sender, uint8_t sub, int32_t amount) { sender.Send(Tqm_MsgText(0x49, sub).DWord(amount)); }

void SendOrgSetTitle(Tqm_MsgSender& sender, int32_t playerId, std::string_view title) {
  sender.Send(Tqm_MsgText(0x4D).DWord(playerId).Rest(title));
}

void SendOrgRecruit(Tqm_MsgSender& sender, int32_t playerId) { sender.Send(Tqm_MsgText(0x4E).DWord(playerId)); }

void SendOrgJoinAnswer(Tqm_MsgSender& sender, uint8_t answer, int32_t playerId) {
  // The answer takes the sub-code's place, ahead of the player's id.
  sender.Send(Tqm_MsgText(0x4F, answer).DWord(playerId));
}

void SendExpelGangMember(Tqm_MsgSender& sender, int32_t memberId, std::string_view name) {
  sender.Send(Tqm_MsgText(0x50).DWord(memberId).Rest(name));
}

void SendOrgCommand(Tqm_MsgSender& sender, uint8_t sub) { sender.Send(Tqm_MsgText(0x51, sub)); }
void SendOrgRecall(Tqm_MsgSender& sender, uint8_t sub) { sender.Send(Tqm_MsgText(0x52, sub)); }
