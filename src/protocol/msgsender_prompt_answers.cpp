// Requests of the answers to late prompts and lists: the prize exchange and
// the rename item, the guardian deities, the item and skill choices, the
// confession wall, the account queries and the light-shadow list.
#include <stdexcept>

#include "protocol/qm_msgsender.h"

void Tqm_MsgSender::SendPrizeExchange(uint16_t row, uint16_t quantity) {
  Send(Tqm_MsgText(0x31, 0xC5).Word(row).Word(quantity));
}

void Tqm_MsgSender::SendRename(uint16_t itemId, std::string_view name) {
  Send(Tqm_MsgText(0x31, 0x3B).Word(itemId).Rest(name));
}

void Tqm_MsgSender::SendDeityOffering(uint16_t itemId, uint8_t slot) {
  Send(Tqm_MsgText(0x31, 0x8D).Word(itemId).Byte(slot));
}

void Tqm_MsgSender::SendDeityFlowers(uint8_t slot) { Send(Tqm_MsgText(0x31, 0x8E).Word(37185).Byte(slot)); }

void Tqm_MsgSender::SendDeityEntrust(uint8_t slot) { Send(Tqm_MsgText(0x31, 0x94).Byte(0x01).Byte(slot)); }

void Tqm_MsgSender::SendDeityRecall(uint8_t slot) { Send(Tqm_MsgText(0x31, 0x94).Byte(0x02).Byte(slot)); }

void Tqm_MsgSender::SendDeitySendAway(uint8_t slot) { Send(Tqm_MsgText(0x31, 0x95).Byte(slot)); }

void Tqm_MsgSender::SendDeityItem(uint16_t itemId, uint8_t slot) {
  Send(Tqm_MsgText(0x31, 0xAC).Word(itemId).Byte(slot));
}

void Tqm_MsgSender::SendEquipmentUpgrade(uint16_t usedItemId, uint16_t itemId, uint16_t word, uint8_t itemByte) {
  Send(Tqm_MsgText(0xA3, 0x15).Word(usedItemId).Word(itemId).Word(word).Byte(itemByte));
}

void Tqm_MsgSender::SendAncientWeaponAttribute(uint16_t weaponWord, uint8_t attributeKind) {
  Send(Tqm_MsgText(0x31, 0x72).Word(weaponWord).Word(44097).Byte(attributeKind));
}

void Tqm_MsgSender::SendGroupItem(uint16_t itemId, uint16_t word, uint8_t itemByte) {
  Send(Tqm_MsgText(0x9F, 0x36).Word(itemId).Word(word).Byte(itemByte));
}

void Tqm_MsgSender::SendInnerPillTake(uint8_t row) { Send(Tqm_MsgText(0x31, 0xAF).Byte(0x01).Byte(row)); }

void Tqm_MsgSender::SendInnerPillConvert(uint8_t target) { Send(Tqm_MsgText(0x31, 0xAF).Byte(0x07).Byte(target)); }

void Tqm_MsgSender::SendTokenEffectQuery(uint8_t row) { Send(Tqm_MsgText(0x31, 0xBD).Byte(row)); }

void Tqm_MsgSender::SendExchangeItemTarget(uint16_t usedItemId, uint8_t row) {
  Send(Tqm_MsgText(0xA2, 0x33).Word(usedItemId).Byte(row));
}

void Tqm_MsgSender::SendConfessionCheer(int32_t confessionId) {
  Send(Tqm_MsgText(0x31, 0xAA).Byte(0x05).DWord(confessionId));
}

void Tqm_MsgSender::SendPlayTimeQuery() { Send(Tqm_MsgText(0x31, 0x85)); }

void Tqm_MsgSender::SendStudyTimeQuery() { Send(Tqm_MsgText(0x31, 0xB5)); }

void Tqm_MsgSender::SendRoleDeletionCancel() { Send(Tqm_MsgText(0x31, 0xC3)); }

void Tqm_MsgSender::SendLightShadowDelete(uint32_t lightShadowId) {
  // The request carries 16 bits: a larger id would name another effect.
  if (lightShadowId > kMaxLightShadowId) throw std::out_of_range("light-shadow id above 65535");
  Send(Tqm_MsgText(0x9F, 0x3A).Byte(0x03).Word(lightShadowId));
}

void Tqm_MsgSender::SendPrizeExchangeRow(uint8_t row) { Send(Tqm_MsgText(0x31, 0x32).Byte(row)); }
void Tqm_MsgSender::SendSecondPrizeRow(uint8_t row) { Send(Tqm_MsgText(0x31, 0x34).Byte(row)); }

void Tqm_MsgSender::SendEquipRepair(uint16_t id, uint16_t word, uint8_t itemByte, uint8_t trailer) {
  Send(Tqm_MsgText(0x9F, 0x39).Word(id).Word(word).Byte(itemByte).Byte(trailer));
}
void Tqm_MsgSender::SendEquipDrill(uint16_t id, uint16_t word, uint8_t itemByte, uint16_t kind) {
  Send(Tqm_MsgText(0x31, 0xBB).Byte(0x01).Word(id).Word(word).Byte(itemByte).Word(kind));
}
void Tqm_MsgSender::SendEquipStoneRemove(uint16_t id, uint16_t word, uint8_t itemByte, uint16_t kind) {
  Send(Tqm_MsgText(0x31, 0xBB).Byte(0x02).Word(id).Word(word).Byte(itemByte).Word(kind));
}
void Tqm_MsgSender::SendEquipUpgrade(uint16_t kind, uint16_t id, uint16_t word, uint8_t itemByte) {
  Send(Tqm_MsgText(0x31, 0xBF).Word(kind).Word(id).Word(word).Byte(itemByte));
}
void Tqm_MsgSender::SendItemDrill(uint16_t id, uint16_t word, uint8_t itemByte) {
  Send(Tqm_MsgText(0x9E, 0x51).Word(id).Word(word).Byte(itemByte));
}
void Tqm_MsgSender::SendGroupItemDrill(uint16_t id, uint16_t word, uint8_t itemByte) {
  Send(Tqm_MsgText(0x31, 0xB8).Word(id).Word(word).Byte(itemByte));
}
void Tqm_MsgSender::SendGroupItemSwap(uint8_t group, uint16_t id, uint16_t word, uint8_t itemByte) {
  Send(Tqm_MsgText(0x31, 0xB9).Byte(group).Word(id).Word(word).Byte(itemByte));
}
void Tqm_MsgSender::SendDoubleMaterial(uint16_t itemId) { Send(Tqm_MsgText(0x9E, 0x4F).Word(itemId)); }
void Tqm_MsgSender::SendOwlErrand(uint8_t errand) { Send(Tqm_MsgText(0x9E, 0x33).Byte(errand)); }
void Tqm_MsgSender::SendTreasureBookBind(uint16_t book, uint16_t id, uint16_t word, uint8_t itemByte) {
  Send(Tqm_MsgText(0x9E, 0x53).Word(book).Word(id).Word(word).Byte(itemByte));
}
void Tqm_MsgSender::SendBookRestore(uint16_t book, uint16_t id, uint16_t word, uint8_t itemByte) {
  Send(Tqm_MsgText(0x9E, 0x54).Word(book).Word(id).Word(word).Byte(itemByte));
}
void Tqm_MsgSender::SendBookBind(uint8_t kind, uint32_t book) { Send(Tqm_MsgText(0xA3, 0x13).Byte(kind).DWord(book)); }
