// Work zones, the escort agency, the post office's jobs and the bank's money.
#include "protocol/qm_msgsender.h"
#include "protocol/requests/work.h"

// The serial comes straight after the code, ahead of the action. SendWorkSpot has the same shape
// with one byte fewer before the words.
void SendWorkAction(Tqm_MsgSender& sender, uint8_t action, uint8_t workKind, uint8_t spot, uint16_t value1,
                    uint16_t value2, uint8_t value3) {
  sender.Send(Tqm_MsgText(0x5A).Serial(sender).Byte(action).Byte(workKind).Byte(spot).Word(value1).Word(value2).Byte(value3));
}

void SendWorkValue(Tqm_MsgSender& sender, uint8_t sub, uint16_t value) { sender.Send(Tqm_MsgText(0x5B, sub).Word(value)); }

void SendWorkSpot(Tqm_MsgSender& sender, uint8_t b1, uint8_t b2, uint16_t value1, uint16_t value2, uint8_t value3) {
  sender.Send(Tqm_MsgText(0x5C).Serial(sender).Byte(b1).Byte(b2).Word(value1).Word(value2).Byte(value3));
}

// The name's length byte lets the receiver find the two words that follow it.
void SendConsignParcel(Tqm_MsgSender& sender, std::string_view name, uint16_t w1, uint16_t w2, uint8_t b1, uint8_t b2) {
  sender.Send(Tqm_MsgText(0x3D).Text8(name).Word(w1).Word(w2).Byte(b1).Byte(b2));
}

void SendParcelListRequest(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0x3E)); }

// The line numbers go out as raw bytes, one each and without a count, so an empty span sends only
// the code. The cast copies nothing; it just lets Rest view the same bytes as characters.
void SendParcelTake(Tqm_MsgSender& sender, std::span<const uint8_t> lines) {
  sender.Send(Tqm_MsgText(0x3F).Rest({reinterpret_cast<const char*>(lines.data()), lines.size()}));
}

void SendJobListRequest(Tqm_MsgSender& sender, uint8_t jobKind) { sender.Send(Tqm_MsgText(0x40, jobKind)); }

void SendEscortDelivery(Tqm_MsgSender& sender, uint16_t itemId, uint16_t word, uint8_t itemByte) {
  sender.Send(Tqm_MsgText(0x41).Word(itemId).Word(word).Byte(itemByte).Serial(sender));
}

void SendJobAccept(Tqm_MsgSender& sender, uint8_t jobKind, int32_t offer) {
  // The offer goes back as the list gave it, a signed value.
  sender.Send(Tqm_MsgText(0x43, jobKind).Int(offer).Serial(sender));
}

// The sub code decides what is done with the amount. Sub code 2 belongs to SendBankRemit, whose
// message also needs a recipient.
void SendBankMoney(Tqm_MsgSender& sender, uint8_t sub, int32_t amount) {
  sender.Send(Tqm_MsgText(0x21, sub).DWord(amount).Serial(sender));
}

// The recipient has no length, so it must stay behind the serial as the last field.
void SendBankRemit(Tqm_MsgSender& sender, int32_t amount, std::string_view recipient) {
  sender.Send(Tqm_MsgText(0x21, 0x02).DWord(amount).Serial(sender).Rest(recipient));
}

// Uses code 0xA0 with sub code 2, which SendStallRequest and SendAdvancedSkillPayload can also
// produce; the payload there would need this word and byte.
void SendRadarAnswer(Tqm_MsgSender& sender, uint16_t resource, uint8_t answer) {
  sender.Send(Tqm_MsgText(0xA0, 0x02).Word(resource).Byte(answer));
}
