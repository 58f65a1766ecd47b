// Stalls, advanced-skill work, repairs and combining (0xA0, 0x20), the
// lotteries (0xA2), a mixed family (0xA3) and children (0xA4).
#include "protocol/qm_msgsender.h"

void Tqm_MsgSender::SendA0Payload(uint8_t subCode, std::string_view payload) {
  Send(Tqm_MsgText(0xA0, subCode).Rest(payload));
}

void Tqm_MsgSender::SendCommandPractice() { Send(Tqm_MsgText(0xA0, 0x1C)); }


void Tqm_MsgSender::SendWorkRequest(uint8_t b1, uint8_t b2, uint16_t w1, uint16_t w2, uint16_t w3,
                                    uint8_t b3, uint8_t code) {
  Tqm_MsgText m = code == 0 ? Tqm_MsgText(0x20) : Tqm_MsgText(0xA0, code);
  Send(m.Serial(*this).Byte(b1).Byte(b2).Word(w1).Word(w2).Word(w3).Byte(b3));
}

void Tqm_MsgSender::SendStallRequest(uint8_t subCode, std::string_view payload) {
  Send(subCode >= 1 && subCode <= 50 ? Tqm_MsgText(0xA0, subCode).Rest(payload) : Tqm_MsgText());
}

void Tqm_MsgSender::SendA2Payload(uint8_t subCode, std::string_view payload) {
  Send(Tqm_MsgText(0xA2, subCode).Rest(payload));
}

void Tqm_MsgSender::SendMsgA203(uint8_t value) { Send(Tqm_MsgText(0xA2, 0x03).Byte(value)); }

void Tqm_MsgSender::SendMsgA205(uint8_t which, int32_t value) {
  Tqm_MsgText m(0xA2, 0x05);
  m.DWord(value);
  if (which == 0) m.Byte(0x02);
  else if (which == 1) m.Byte(0x01);
  Send(m);
}

void Tqm_MsgSender::SendMsgA20B(int32_t value) { Send(Tqm_MsgText(0xA2, 0x0B).DWord(value)); }

void Tqm_MsgSender::SendMsgA3(uint8_t subCode, std::string_view payload) {
  Send(subCode >= 1 && subCode <= 20 ? Tqm_MsgText(0xA3, subCode).Rest(payload) : Tqm_MsgText());
}

void Tqm_MsgSender::SendChildRequest(uint8_t subCode, std::string_view payload) {
  Send(Tqm_MsgText(0xA4, subCode).Rest(payload));
}
