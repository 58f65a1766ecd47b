// Requests of the answers to late prompts and lists: the prize exchange and
// the rename item, the guardian deities, the item and skill choices, the
// confession wall, the account queries and the light-shadow list.
#include <stdexcept>

#include "protocol/qm_msgsender.h"
#include "protocol/requests/prompt_answers.h"

// Sends the choice made in a prompt or list, each as one message of fixed field order. An item is
// named either by its id alone or by id, word and byte, depending on the request. Several requests
// share a sub-code and differ only in the byte after it, so that byte is what selects the action.
// Apart from the light-shadow id, arguments are sent unchecked, and nothing is remembered between
// calls.
void SendPrizeExchange(Tqm_MsgSender& sender, uint16_t row, uint16_t quantity) {
  sender.Send(Tqm_MsgText(0x31, 0xC5).Word(row).Word(quantity));
}

// The item id comes first because the name has no length and fills the rest of the message.
void SendRename(Tqm_MsgSender& sender, uint16_t itemId, std::string_view name) {
  sender.Send(Tqm_MsgText(0x31, 0x3B).Word(itemId).Rest(name));
}

void SendDeityOffering(Tqm_MsgSender& sender, uint16_t itemId, uint8_t slot) {
  sender.Send(Tqm_MsgText(0x31, 0x8D).Word(itemId).Byte(slot));
}

// Has the layout of SendDeityOffering, but with the fixed word 37185 where that request puts the
// caller's item id.
void SendDeityFlowers(Tqm_MsgSender& sender, uint8_t slot) { sender.Send(Tqm_MsgText(0x31, 0x8E).Word(37185).Byte(slot)); }

// Entrusting and recalling share sub-code 0x94; the byte 0x01 or 0x02 tells them apart, followed
// by the slot.
void SendDeityEntrust(Tqm_MsgSender& sender, uint8_t slot) { sender.Send(Tqm_MsgText(0x31, 0x94).Byte(0x01).Byte(slot)); }

void SendDeityRecall(Tqm_MsgSender& sender, uint8_t slot) { sender.Send(Tqm_MsgText(0x31, 0x94).Byte(0x02).Byte(slot)); }

void SendDeitySendAway(Tqm_MsgSender& sender, uint8_t slot) { sender.Send(Tqm_MsgText(0x31, 0x95).Byte(slot)); }

void SendDeityItem(Tqm_MsgSender& sender, uint16_t itemId, uint8_t slot) {
  sender.Send(Tqm_MsgText(0x31, 0xAC).Word(itemId).Byte(slot));
}

// The item being used goes first, by id only; the item it is applied to follows with id, word and
// byte.
void SendEquipmentUpgrade(Tqm_MsgSender& sender, uint16_t usedItemId, uint16_t itemId, uint16_t word, uint8_t itemByte) {
  sender.Send(Tqm_MsgText(0xA3, 0x15).Word(usedItemId).Word(itemId).Word(word).Byte(itemByte));
}

void SendAncientWeaponAttribute(Tqm_MsgSender& sender, uint16_t weaponWord, uint8_t attributeKind) {
  // The word 44097 is a fixed part of the request, between the weapon's word and the attribute
  // kind.
  sender.Send(Tqm_MsgText(0x31, 0x72).Word(weaponWord).Word(44097).Byte(attributeKind));
}

void SendGroupItem(Tqm_MsgSender& sender, uint16_t itemId, uint16_t word, uint8_t itemByte) {
  sender.Send(Tqm_MsgText(0x9F, 0x36).Word(itemId).Word(word).Byte(itemByte));
}

void SendInnerPillTake(Tqm_MsgSender& sender, uint8_t row) { sender.Send(Tqm_MsgText(0x31, 0xAF).Byte(0x01).Byte(row)); }

// Shares sub-code 0xAF with SendInnerPillTake. The leading byte, 0x07 here and 0x01 there, decides
// whether the next one is read as a target or a row.
void SendInnerPillConvert(Tqm_MsgSender& sender, uint8_t target) { sender.Send(Tqm_MsgText(0x31, 0xAF).Byte(0x07).Byte(target)); }

void SendTokenEffectQuery(Tqm_MsgSender& sender, uint8_t row) { sender.Send(Tqm_MsgText(0x31, 0xBD).Byte(row)); }

// Sends the row of the target, not its id, so the row has to match the list the choice was made
// from.
void SendExchangeItemTarget(Tqm_MsgSender& sender, uint16_t usedItemId, uint8_t row) {
  sender.Send(Tqm_MsgText(0xA2, 0x33).Word(usedItemId).Byte(row));
}

void SendConfessionCheer(Tqm_MsgSender& sender, int32_t confessionId) {
  // The byte 0x05 selects the cheer within sub-code 0xAA and must precede the confession's id.
  sender.Send(Tqm_MsgText(0x31, 0xAA).Byte(0x05).DWord(confessionId));
}

void SendPlayTimeQuery(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0x31, 0x85)); }

void SendStudyTimeQuery(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0x31, 0xB5)); }

void SendRoleDeletionCancel(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0x31, 0xC3)); }

void SendLightShadowDelete(Tqm_MsgSender& sender, uint32_t lightShadowId) {
  // The request carries 16 bits: a larger id would name another effect.
  if (lightShadowId > kMaxLightShadowId) throw std::out_of_range("light-shadow id above 65535");
  // After the check above, the id fits the word without losing bits; 65535 is the largest that
  // passes.
  sender.Send(Tqm_MsgText(0x9F, 0x3A).Byte(0x03).Word(lightShadowId));
}

void SendPrizeExchangeRow(Tqm_MsgSender& sender, uint8_t row) { sender.Send(Tqm_MsgText(0x31, 0x32).Byte(row)); }
// Differs from SendPrizeExchangeRow only in its sub-code, so the row alone does not tell which
// list it belongs to.
void SendSecondPrizeRow(Tqm_MsgSender& sender, uint8_t row) { sender.Send(Tqm_MsgText(0x31, 0x34).Byte(row)); }

void SendEquipRepair(Tqm_MsgSender& sender, uint16_t id, uint16_t word, uint8_t itemByte, uint8_t trailer) {
  // The trailer byte comes after the complete item, not as part of it.
  sender.Send(Tqm_MsgText(0x9F, 0x39).Word(id).Word(word).Byte(itemByte).Byte(trailer));
}
// Drilling and SendEquipStoneRemove have identical fields under sub-code 0xBB; only the leading
// byte, 0x01 or 0x02, separates them.
void SendEquipDrill(Tqm_MsgSender& sender, uint16_t id, uint16_t word, uint8_t itemByte, uint16_t kind) {
  sender.Send(Tqm_MsgText(0x31, 0xBB).Byte(0x01).Word(id).Word(word).Byte(itemByte).Word(kind));
}
void SendEquipStoneRemove(Tqm_MsgSender& sender, uint16_t id, uint16_t word, uint8_t itemByte, uint16_t kind) {
  sender.Send(Tqm_MsgText(0x31, 0xBB).Byte(0x02).Word(id).Word(word).Byte(itemByte).Word(kind));
}
void SendEquipUpgrade(Tqm_MsgSender& sender, uint16_t kind, uint16_t id, uint16_t word, uint8_t itemByte) {
  // The kind stands before the item here, whereas the drill and stone requests put it last.
  sender.Send(Tqm_MsgText(0x31, 0xBF).Word(kind).Word(id).Word(word).Byte(itemByte));
}
void SendItemDrill(Tqm_MsgSender& sender, uint16_t id, uint16_t word, uint8_t itemByte) {
  sender.Send(Tqm_MsgText(0x9E, 0x51).Word(id).Word(word).Byte(itemByte));
}
// Carries the same item fields as SendItemDrill but under 0x31 0xB8 instead of 0x9E 0x51, so the
// two are not interchangeable.
void SendGroupItemDrill(Tqm_MsgSender& sender, uint16_t id, uint16_t word, uint8_t itemByte) {
  sender.Send(Tqm_MsgText(0x31, 0xB8).Word(id).Word(word).Byte(itemByte));
}
void SendGroupItemSwap(Tqm_MsgSender& sender, uint8_t group, uint16_t id, uint16_t word, uint8_t itemByte) {
  // The group byte leads, ahead of the item's id, word and byte.
  sender.Send(Tqm_MsgText(0x31, 0xB9).Byte(group).Word(id).Word(word).Byte(itemByte));
}
void SendDoubleMaterial(Tqm_MsgSender& sender, uint16_t itemId) { sender.Send(Tqm_MsgText(0x9E, 0x4F).Word(itemId)); }
void SendOwlErrand(Tqm_MsgSender& sender, uint8_t errand) { sender.Send(Tqm_MsgText(0x9E, 0x33).Byte(errand)); }
// The book's id precedes the item's fields. SendBookRestore uses the same order and differs only
// in the sub-code, 0x54 instead of 0x53.
void SendTreasureBookBind(Tqm_MsgSender& sender, uint16_t book, uint16_t id, uint16_t word, uint8_t itemByte) {
  sender.Send(Tqm_MsgText(0x9E, 0x53).Word(book).Word(id).Word(word).Byte(itemByte));
}
void SendBookRestore(Tqm_MsgSender& sender, uint16_t book, uint16_t id, uint16_t word, uint8_t itemByte) {
  sender.Send(Tqm_MsgText(0x9E, 0x54).Word(book).Word(id).Word(word).Byte(itemByte));
}
// The book is a 32-bit value here, not the 16-bit id that the two treasure book requests above
// carry.
void SendBookBind(Tqm_MsgSender& sender, uint8_t kind, uint32_t book) { sender.Send(Tqm_MsgText(0xA3, 0x13).Byte(kind).DWord(book)); }
