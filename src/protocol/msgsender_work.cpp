// Work zones, the escort agency, the post office's jobs and the bank's money.
#include "protocol/qm_msgsender.h"

void Tqm_MsgSender::SendWorkAction(uint8_t action, uint8_t workKind, uint8_t spot, uint16_t value1,
                                   uint16_t value2, uint8_t value3) {
  Send(Tqm_MsgText(0x5A).Serial(*this).Byte(action).Byte(workKind).Byte(spot).Word(value1).Word(value2).Byte(value3));
}

void Tqm_MsgSender::SendWorkValue(uint8_t sub, uint16_t value) { Send(Tqm_MsgText(0x5B, sub).Word(value)); }

void Tqm_MsgSender::SendWorkSpot(uint8_t b1, uint8_t b2, uint16_t value1, uint16_t value2, uint8_t value3) {
  Send(Tqm_MsgText(0x5C).Serial(*this).Byte(b1).Byte(b2).Word(value1).Word(value2).Byte(value3));
}

void Tqm_MsgSender::SendConsignParcel(std::string_view name, uint16_t w1, uint16_t w2, uint8_t b1, uint8_t b2) {
  Send(Tqm_MsgText(0x3D).Text8(name).Word(w1).Word(w2).Byte(b1).Byte(b2));
}

void Tqm_MsgSender::SendParcelListRequest() { Send(Tqm_MsgText(0x3E)); }

void Tqm_MsgSender::SendParcelTake(std::span<const uint8_t> lines) {
  Send(Tqm_MsgText(0x3F).Rest({reinterpret_cast<const char*>(lines.data()), lines.size()}));
}

void Tqm_MsgSender::SendJobListRequest(uint8_t jobKind) { Send(Tqm_MsgText(0x40, jobKind)); }

void Tqm_MsgSender::SendEscortDelivery(uint16_t itemId, uint16_t word, uint8_t itemByte) {
  Send(Tqm_MsgText(0x41).Word(itemId).Word(word).Byte(itemByte).Serial(*this));
}

void Tqm_MsgSender::SendJobAccept(uint8_t jobKind, int32_t offer) {
  Send(Tqm_MsgText(0x43, jobKind).DWord(offer).Serial(*this));
}

void Tqm_MsgSender::SendBankMoney(uint8_t sub, int32_t amount) {
  Send(Tqm_MsgText(0x21, sub).DWord(amount).Serial(*this));
}

void Tqm_MsgSender::SendBankRemit(int32_t amount, std::string_view recipient) {
  Send(Tqm_MsgText(0x21, 0x02).DWord(amount).Serial(*this).Rest(recipient));
}

void Tqm_MsgSender::SendRadarAnswer(uint16_t resource, uint8_t answer) {
  Send(Tqm_MsgText(0xA0, 0x02).Word(resource).Byte(answer));
}
