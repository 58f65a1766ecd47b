// Requests of the answers to lists and prompts: purchases, exchanges,
// quantities, travel, sparring, schools, rewards, storage boxes and the
// real-name registration.
#include "protocol/qm_msgsender.h"

void Tqm_MsgSender::SendExchangePurchase(uint16_t itemId) { Send(Tqm_MsgText(0x31, 0x3E).Word(itemId)); }

void Tqm_MsgSender::SendCrystalliseWeapon(uint16_t itemId, uint16_t word, uint8_t itemByte) {
  Send(Tqm_MsgText(0x9B, 0x3E).Word(itemId).Word(word).Byte(itemByte));
}

void Tqm_MsgSender::SendToolGroupExchange(uint8_t kind) {
  Send(Tqm_MsgText(0xA3, 0x12).Word(58239).Word(0).Byte(200).Byte(kind));
}

void Tqm_MsgSender::SendItemRemoval(uint16_t itemId, uint16_t quantity) {
  Send(Tqm_MsgText(0x31, 0x5D).Word(itemId).Word(quantity));
}

void Tqm_MsgSender::SendFeed(uint16_t itemId, uint16_t quantity) {
  Send(Tqm_MsgText(0x9B, 0x40).Word(itemId).Word(quantity));
}

void Tqm_MsgSender::SendMaterialDeposit(uint16_t itemId, uint16_t quantity) {
  Send(Tqm_MsgText(0x31, 0x6A).Byte(0).Word(itemId).Word(quantity));
}

void Tqm_MsgSender::SendMemoryPointSave(uint8_t point) { Send(Tqm_MsgText(0x99, 0x1F).Byte(point)); }
void Tqm_MsgSender::SendMemoryPointGo(uint8_t point) { Send(Tqm_MsgText(0x99, 0x20).Byte(point)); }
void Tqm_MsgSender::SendIslandTravel(uint8_t island) { Send(Tqm_MsgText(0x31, 0x48).Byte(island)); }

void Tqm_MsgSender::SendSparInvitation(int64_t playerId, bool group) {
  Send(Tqm_MsgText(0x9B, group ? 0x17 : 0x14).DWord(playerId));
}

void Tqm_MsgSender::SendSparWithdrawal(bool group) { Send(Tqm_MsgText(0x9B, group ? 0x19 : 0x16)); }

void Tqm_MsgSender::SendSchoolMerge(int64_t schoolId) { Send(Tqm_MsgText(0x9E, 0x3A).DWord(schoolId)); }
void Tqm_MsgSender::SendSchoolMergeAnswer(bool accept) { Send(Tqm_MsgText(0x9E, 0x3B).Byte(accept ? 1 : 2)); }

void Tqm_MsgSender::SendTreasureChoice(uint8_t choice) { Send(Tqm_MsgText(0x9B, 0x38).Byte(choice)); }
void Tqm_MsgSender::SendPokePrize(uint16_t itemId) { Send(Tqm_MsgText(0x31, 0x45).Word(itemId)); }

void Tqm_MsgSender::SendStorageBoxOpen(uint8_t box) { Send(Tqm_MsgText(0x31, 0x7A).Byte(box)); }

void Tqm_MsgSender::SendStorageBoxTakeOne(uint8_t box, uint16_t itemId, uint16_t word, uint8_t itemByte) {
  Send(Tqm_MsgText(0x31, 0x78).Byte(box).Word(itemId).Word(word).Byte(itemByte).Byte(1));
}

void Tqm_MsgSender::SendStorageBoxTake(uint8_t box, uint16_t itemId, uint16_t word, uint8_t itemByte,
                                       uint16_t quantity) {
  Send(Tqm_MsgText(0x31, 0x78).Byte(box).Word(itemId).Word(word).Byte(itemByte).Word(quantity));
}

void Tqm_MsgSender::SendRealNameRegistration(std::string_view name, std::string_view number) {
  Tqm_MsgText m(0x01, 0x01);
  m.Text16(name).Text16(number);
  Send(m);
  m.Wipe();
}

void Tqm_MsgSender::SendRingQuestion(int32_t characterId, uint16_t itemId) {
  Send(Tqm_MsgText(0x33).DWord(characterId).Word(itemId));
}

void Tqm_MsgSender::SendSparCardRequest(int32_t characterId) {
  if (characterId == 0) return;
  Send(Tqm_MsgText(0xC1, 0x07).Byte(1).DWord(characterId));
}

void Tqm_MsgSender::SendRingSummon(uint16_t itemId, uint16_t word, uint8_t itemByte) {
  Send(Tqm_MsgText(0x9B, 0x35).Word(itemId).Word(word).Byte(itemByte));
}
