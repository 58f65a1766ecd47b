// Requests of the organisation windows, the holy beasts and the guardian gods.
#include "base/qm_bytes.h"
#include "protocol/qm_msgsender.h"
#include "protocol/requests/holy.h"

void SendFeedingAmountQuery(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0x21)); }

void SendHolyBeastFeed(Tqm_MsgSender& sender, uint16_t itemId, uint16_t count) {
  sender.Send(Tqm_MsgText(0x22).Word(itemId).Word(count));
}

void SendHolyBeastFeedingUnit(Tqm_MsgSender& sender, int32_t amount) {
  if (amount < 1 || amount > 10000) RaiseRangeError();
  sender.Send(Tqm_MsgText(0x20).DWord(amount));
}

void SendGuardianFollow(Tqm_MsgSender& sender, uint8_t god) { sender.Send(Tqm_MsgText(0x31, 0x8F).Byte(god)); }
void SendGuardianDismiss(Tqm_MsgSender& sender, uint8_t god) { sender.Send(Tqm_MsgText(0x31, 0x90).Byte(god)); }
void SendGuardianPossession(Tqm_MsgSender& sender, uint8_t god) { sender.Send(Tqm_MsgText(0x31, 0x91).Byte(god)); }
void SendGuardianPossessionEnd(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0x31, 0x92)); }

void SendGuardianPoints(Tqm_MsgSender& sender, uint8_t god, std::span<const uint8_t, 6> points) {
  Tqm_MsgText m(0x31, 0x93);
  m.Byte(god);
  for (const uint8_t p : points) m.Byte(p);
  sender.Send(m);
}
