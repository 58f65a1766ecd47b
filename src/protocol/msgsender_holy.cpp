// Requests of the organisation windows, the holy beasts and the guardian gods.
#include "protocol/qm_msgsender.h"
#include "base/qm_bytes.h"

void Tqm_MsgSender::SendFeedingAmountQuery() { Send(Tqm_MsgText(0x21)); }

void Tqm_MsgSender::SendHolyBeastFeed(uint16_t itemId, uint16_t count) {
  Send(Tqm_MsgText(0x22).Word(itemId).Word(count));
}

void Tqm_MsgSender::SendHolyBeastFeedingUnit(int32_t amount) {
  if (amount < 1 || amount > 10000) RaiseRangeError();
  Send(Tqm_MsgText(0x20).DWord(amount));
}

void Tqm_MsgSender::SendGuardianFollow(uint8_t god) { Send(Tqm_MsgText(0x31, 0x8F).Byte(god)); }
void Tqm_MsgSender::SendGuardianDismiss(uint8_t god) { Send(Tqm_MsgText(0x31, 0x90).Byte(god)); }
void Tqm_MsgSender::SendGuardianPossession(uint8_t god) { Send(Tqm_MsgText(0x31, 0x91).Byte(god)); }
void Tqm_MsgSender::SendGuardianPossessionEnd() { Send(Tqm_MsgText(0x31, 0x92)); }

void Tqm_MsgSender::SendGuardianPoints(uint8_t god, std::span<const uint8_t, 6> points) {
  Tqm_MsgText m(0x31, 0x93);
  m.Byte(god);
  for (const uint8_t p : points) m.Byte(p);
  Send(m);
}
