// Stalls, advanced-skill work, repairs and combining (0xA0, 0x20), the
// lotteries (0xA2), a mixed family (0xA3) and children (0xA4).
#include "protocol/qm_msgsender.h"
#include "protocol/requests/stall.h"

// subCode goes out as given, with no range test, and the payload follows it without a length.
// SendStallRequest does test the range for the same 0xA0 code.
void SendAdvancedSkillPayload(Tqm_MsgSender& sender, uint8_t subCode, std::string_view payload) {
  sender.Send(Tqm_MsgText(0xA0, subCode).Rest(payload));
}

void SendCommandPractice(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0xA0, 0x1C)); }


// A code of 0 picks message 0x20, which has no sub code; another value becomes the sub code of
// 0xA0. The fields after that are the same in both forms.
void SendWorkRequest(Tqm_MsgSender& sender, uint8_t b1, uint8_t b2, uint16_t w1, uint16_t w2, uint16_t w3,
                     uint8_t b3, uint8_t code) {
  Tqm_MsgText m = code == 0 ? Tqm_MsgText(0x20) : Tqm_MsgText(0xA0, code);
  sender.Send(m.Serial(sender).Byte(b1).Byte(b2).Word(w1).Word(w2).Word(w3).Byte(b3));
}

// Sub codes 1 to 50 carry the payload. For 0 or 51 the payload is dropped and an empty Tqm_MsgText
// goes to Send.
void SendStallRequest(Tqm_MsgSender& sender, uint8_t subCode, std::string_view payload) {
  sender.Send(subCode >= 1 && subCode <= 50 ? Tqm_MsgText(0xA0, subCode).Rest(payload) : Tqm_MsgText());
}

void SendLotteryPayload(Tqm_MsgSender& sender, uint8_t subCode, std::string_view payload) {
  sender.Send(Tqm_MsgText(0xA2, subCode).Rest(payload));
}

void SendChooseLotteryWord(Tqm_MsgSender& sender, uint8_t value) { sender.Send(Tqm_MsgText(0xA2, 0x03).Byte(value)); }

// The value precedes the answer byte. A which of 0 is sent as 2 and 1 as 1; for another value the
// message ends after the value.
void SendWordTradeAnswer(Tqm_MsgSender& sender, uint8_t which, int32_t value) {
  Tqm_MsgText m(0xA2, 0x05);
  m.DWord(value);
  if (which == 0) m.Byte(0x02);
  else if (which == 1) m.Byte(0x01);
  sender.Send(m);
}

void SendWordTradeMoney(Tqm_MsgSender& sender, int32_t value) { sender.Send(Tqm_MsgText(0xA2, 0x0B).DWord(value)); }

// The same rule as SendStallRequest, with 20 as the highest sub code.
void SendCoupleRequest(Tqm_MsgSender& sender, uint8_t subCode, std::string_view payload) {
  sender.Send(subCode >= 1 && subCode <= 20 ? Tqm_MsgText(0xA3, subCode).Rest(payload) : Tqm_MsgText());
}

void SendChildRequest(Tqm_MsgSender& sender, uint8_t subCode, std::string_view payload) {
  sender.Send(Tqm_MsgText(0xA4, subCode).Rest(payload));
}
