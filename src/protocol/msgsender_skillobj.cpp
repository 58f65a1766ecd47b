// Requests of the advanced-skill practice, the camp-fire barbecue and the
// storing and authorising services.
#include "protocol/qm_msgsender.h"
#include "protocol/requests/skillobj.h"

// Builds the practice, barbecue, storing and authorising requests as single messages and sends
// them at once. No state is kept, and arguments are passed on unchecked. The order of the calls,
// such as a practice request and its steps, is left to the caller.
void SendBookPractice(Tqm_MsgSender& sender, uint8_t group, uint8_t kind) { sender.Send(Tqm_MsgText(0xA0, 0x06).Byte(group).Byte(kind)); }

void SendWorkSkillPractice(Tqm_MsgSender& sender, uint8_t index, uint8_t tier) {
  sender.Send(Tqm_MsgText(0x9E, 0x31).Byte(index).Byte(tier));
}

// Names the skill by index alone; the tier travels only in SendWorkSkillPractice.
void SendWorkSkillPracticeStep(Tqm_MsgSender& sender, uint8_t index) { sender.Send(Tqm_MsgText(0x9E, 0x30).Byte(index)); }

void SendSkillItemPractice(Tqm_MsgSender& sender, uint16_t itemId) { sender.Send(Tqm_MsgText(0x9E, 0x59).Word(itemId)); }

// Takes one byte where SendSkillItemPractice takes the full id, so the caller does the cutting:
// 0x1234 would be passed as 0x34.
void SendSkillItemPracticeStep(Tqm_MsgSender& sender, uint8_t itemLowByte) { sender.Send(Tqm_MsgText(0x9E, 0x58).Byte(itemLowByte)); }

void SendLeaveBarbecue(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0x98, 0x13)); }

void SendTakeFromGrill(Tqm_MsgSender& sender, uint32_t fireId, uint16_t itemId) {
  sender.Send(Tqm_MsgText(0x98, 0x15).Long(fireId).Word(itemId));
}

void SendAuthoriseName(Tqm_MsgSender& sender, uint8_t action, std::string_view name) {
  // The name is written last, behind the action byte.
  sender.Send(Tqm_MsgText(0x9E, 0x2B).Byte(action).Rest(name));
}

void SendStoreItem(Tqm_MsgSender& sender, uint32_t itemKey, uint16_t amount) {
  sender.Send(Tqm_MsgText(0x9E, 0x29).Long(itemKey).Word(amount));
}

void SendStorePlaceItem(Tqm_MsgSender& sender, uint32_t place, uint32_t itemKey, uint16_t amount) {
  // The place precedes the item key. Both are 32-bit arguments, so swapping them would still
  // compile.
  sender.Send(Tqm_MsgText(0x9E, 0x2E).Long(place).Long(itemKey).Word(amount));
}

// Carries the light only; SendWish, with sub-code 0x3E, carries a text as well.
void SendMakeWish(Tqm_MsgSender& sender, uint8_t light) { sender.Send(Tqm_MsgText(0x9E, 0x3F).Byte(light)); }

void SendProspectResource(Tqm_MsgSender& sender, uint16_t toolId, uint16_t toolWord, uint8_t toolByte, uint16_t resource) {
  // A toolId of 0 stands for no tool: the bare head is sent, and toolWord, toolByte and resource
  // are ignored.
  sender.Send(toolId == 0 ? Tqm_MsgText(0xA0, 0x01)
                   : Tqm_MsgText(0xA0, 0x01).Word(toolId).Word(toolWord).Byte(toolByte).Word(resource));
}

void SendRestoreItem(Tqm_MsgSender& sender, uint16_t itemId, uint16_t word, uint8_t itemByte, uint16_t recipe) {
  sender.Send(Tqm_MsgText(0xA0, 0x08).Word(itemId).Word(word).Byte(itemByte).Word(recipe));
}

