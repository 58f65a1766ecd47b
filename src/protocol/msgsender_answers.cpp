// Requests of the answers to lists and prompts: purchases, exchanges,
// quantities, travel, sparring, schools, rewards, storage boxes and the
// real-name registration.
#include "protocol/qm_msgsender.h"
#include "protocol/requests/answers.h"

void SendExchangePurchase(Tqm_MsgSender& sender, uint16_t itemId) { sender.Send(Tqm_MsgText(0x31, 0x3E).Word(itemId)); }

void SendCrystalliseWeapon(Tqm_MsgSender& sender, uint16_t itemId, uint16_t word, uint8_t itemByte) {
  sender.Send(Tqm_MsgText(0x9B, 0x3E).Word(itemId).Word(word).Byte(itemByte));
}

void SendToolGroupExchange(Tqm_MsgSender& sender, uint8_t kind) {
  // Only kind varies from call to call; the two words and the byte 200 ahead of it are fixed parts
  // of the request.
  sender.Send(Tqm_MsgText(0xA3, 0x12).Word(58239).Word(0).Byte(200).Byte(kind));
}

void SendItemRemoval(Tqm_MsgSender& sender, uint16_t itemId, uint16_t quantity) {
  sender.Send(Tqm_MsgText(0x31, 0x5D).Word(itemId).Word(quantity));
}

void SendFeed(Tqm_MsgSender& sender, uint16_t itemId, uint16_t quantity) {
  sender.Send(Tqm_MsgText(0x9B, 0x40).Word(itemId).Word(quantity));
}

void SendMaterialDeposit(Tqm_MsgSender& sender, uint16_t itemId, uint16_t quantity) {
  // A zero byte goes ahead of the item id, so the fields do not line up with those of
  // SendItemRemoval, although both take the same arguments.
  sender.Send(Tqm_MsgText(0x31, 0x6A).Byte(0).Word(itemId).Word(quantity));
}

void SendMemoryPointSave(Tqm_MsgSender& sender, uint8_t point) { sender.Send(Tqm_MsgText(0x99, 0x1F).Byte(point)); }
void SendMemoryPointGo(Tqm_MsgSender& sender, uint8_t point) { sender.Send(Tqm_MsgText(0x99, 0x20).Byte(point)); }
void SendIslandTravel(Tqm_MsgSender& sender, uint8_t island) { sender.Send(Tqm_MsgText(0x31, 0x48).Byte(island)); }

void SendSparInvitation(Tqm_MsgSender& sender, int64_t playerId, bool group) {
  // The sub-code alone tells a group invitation from a single one; the fields are the same.
  // SendSparWithdrawal picks its sub-code by the same flag, so an invitation and its withdrawal
  // must be given the same value of group.
  sender.Send(Tqm_MsgText(0x9B, group ? 0x17 : 0x14).DWord(playerId));
}

void SendSparWithdrawal(Tqm_MsgSender& sender, bool group) { sender.Send(Tqm_MsgText(0x9B, group ? 0x19 : 0x16)); }

void SendSchoolMerge(Tqm_MsgSender& sender, int64_t schoolId) { sender.Send(Tqm_MsgText(0x9E, 0x3A).DWord(schoolId)); }
// A refusal is sent as 2, not as 0.
void SendSchoolMergeAnswer(Tqm_MsgSender& sender, bool accept) { sender.Send(Tqm_MsgText(0x9E, 0x3B).Byte(accept ? 1 : 2)); }

void SendTreasureChoice(Tqm_MsgSender& sender, uint8_t choice) { sender.Send(Tqm_MsgText(0x9B, 0x38).Byte(choice)); }
void SendPokePrize(Tqm_MsgSender& sender, uint16_t itemId) { sender.Send(Tqm_MsgText(0x31, 0x45).Word(itemId)); }

void SendStorageBoxOpen(Tqm_MsgSender& sender, uint8_t box) { sender.Send(Tqm_MsgText(0x31, 0x7A).Byte(box)); }

void SendStorageBoxTakeOne(Tqm_MsgSender& sender, uint8_t box, uint16_t itemId, uint16_t word, uint8_t itemByte) {
  // Shares its sub-code and its first four fields with SendStorageBoxTake. The difference is the
  // end: a single byte 1 here, a word with the quantity there, so the two calls are not
  // interchangeable even for a quantity of 1.
  sender.Send(Tqm_MsgText(0x31, 0x78).Byte(box).Word(itemId).Word(word).Byte(itemByte).Byte(1));
}

void SendStorageBoxTake(Tqm_MsgSender& sender, uint8_t box, uint16_t itemId, uint16_t word, uint8_t itemByte,
                        uint16_t quantity) {
  sender.Send(Tqm_MsgText(0x31, 0x78).Byte(box).Word(itemId).Word(word).Byte(itemByte).Word(quantity));
}

void SendRealNameRegistration(Tqm_MsgSender& sender, std::string_view name, std::string_view number) {
  // The message is a named object, not a temporary, so that the very text that was sent, with the
  // name and number in it, can be wiped afterwards. Wipe has to stay behind Send, which still
  // needs the contents.
  Tqm_MsgText m(0x01, 0x01);
  m.Text16(name).Text16(number);
  sender.Send(m);
  m.Wipe();
}

void SendRingQuestion(Tqm_MsgSender& sender, int32_t characterId, uint16_t itemId) {
  // This code takes no sub-code: the character id follows it directly.
  sender.Send(Tqm_MsgText(0x33).DWord(characterId).Word(itemId));
}

void SendSparCardRequest(Tqm_MsgSender& sender, int32_t characterId) {
  // An id of 0 sends nothing, and the caller is not told.
  if (characterId == 0) return;
  sender.Send(Tqm_MsgText(0xC1, 0x07).Byte(1).DWord(characterId));
}
