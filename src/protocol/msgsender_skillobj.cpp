// Requests of the advanced-skill practice, the camp-fire barbecue and the
// storing and authorising services.
#include "protocol/qm_msgsender.h"

void Tqm_MsgSender::SendBookPractice(uint8_t group, uint8_t kind) { Send(Tqm_MsgText(0xA0, 0x06).Byte(group).Byte(kind)); }

void Tqm_MsgSender::SendWorkSkillPractice(uint8_t index, uint8_t tier) {
  Send(Tqm_MsgText(0x9E, 0x31).Byte(index).Byte(tier));
}

void Tqm_MsgSender::SendWorkSkillPracticeStep(uint8_t index) { Send(Tqm_MsgText(0x9E, 0x30).Byte(index)); }

void Tqm_MsgSender::SendSkillItemPractice(uint16_t itemId) { Send(Tqm_MsgText(0x9E, 0x59).Word(itemId)); }

void Tqm_MsgSender::SendSkillItemPracticeStep(uint8_t itemLowByte) { Send(Tqm_MsgText(0x9E, 0x58).Byte(itemLowByte)); }

void Tqm_MsgSender::SendLeaveBarbecue() { Send(Tqm_MsgText(0x98, 0x13)); }

void Tqm_MsgSender::SendTakeFromGrill(uint32_t fireId, uint16_t itemId) {
  Send(Tqm_MsgText(0x98, 0x15).Long(fireId).Word(itemId));
}

void Tqm_MsgSender::SendAuthoriseName(uint8_t action, std::string_view name) {
  Send(Tqm_MsgText(0x9E, 0x2B).Byte(action).Rest(name));
}

void Tqm_MsgSender::SendStoreItem(uint32_t itemKey, uint16_t amount) {
  Send(Tqm_MsgText(0x9E, 0x29).Long(itemKey).Word(amount));
}

void Tqm_MsgSender::SendStorePlaceItem(uint32_t place, uint32_t itemKey, uint16_t amount) {
  Send(Tqm_MsgText(0x9E, 0x2E).Long(place).Long(itemKey).Word(amount));
}

void Tqm_MsgSender::SendMakeWish(uint8_t light) { Send(Tqm_MsgText(0x9E, 0x3F).Byte(light)); }

void Tqm_MsgSender::SendProspectResource(uint16_t toolId, uint16_t toolWord, uint8_t toolByte, uint16_t resource) {
  Send(toolId == 0 ? Tqm_MsgText(0xA0, 0x01)
                   : Tqm_MsgText(0xA0, 0x01).Word(toolId).Word(toolWord).Byte(toolByte).Word(resource));
}

void Tqm_MsgSender::SendRestoreItem(uint16_t itemId, uint16_t word, uint8_t itemByte, uint16_t recipe) {
  Send(Tqm_MsgText(0xA0, 0x08).Word(itemId).Word(word).Byte(itemByte).Word(recipe));
}

