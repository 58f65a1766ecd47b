// The player services' requests: the strong box and the porter (0x99), the
// teaching of a master (0x99), the alchemy furnace and the advanced repair
// (0xA0), gun loading (0xA3), the crystal refiner, the jewel box and the
// wishes (0x9E).
#include "protocol/qm_msgsender.h"

void Tqm_MsgSender::SendStrongBoxApply(std::string_view code) { Send(Tqm_MsgText(0x99, 0x24).Text8(code)); }
void Tqm_MsgSender::SendStrongBoxStop(std::string_view code) { Send(Tqm_MsgText(0x99, 0x2C).Text8(code)); }

void Tqm_MsgSender::SendStrongBoxTake(std::string_view code, uint16_t itemId, uint16_t word, uint8_t itemByte,
                                      uint8_t quantity) {
  Send(Tqm_MsgText(0x99, 0x26).Text8(code).Word(itemId).Word(word).Byte(itemByte).Byte(quantity));
}

void Tqm_MsgSender::SendStoreFeeQuery(uint16_t itemId, uint16_t word, uint8_t itemByte) {
  Send(Tqm_MsgText(0x99, 0x27).Word(itemId).Word(word).Byte(itemByte));
}

void Tqm_MsgSender::SendStrongBoxStore(uint16_t itemId, uint16_t word, uint8_t itemByte, uint8_t quantity) {
  Send(Tqm_MsgText(0x99, 0x25).Word(itemId).Word(word).Byte(itemByte).Byte(quantity));
}

void Tqm_MsgSender::SendPorterStore(uint16_t itemId, uint16_t word, uint8_t itemByte, uint16_t quantity) {
  Send(Tqm_MsgText(0x99, 0x25).Word(itemId).Word(word).Byte(itemByte).Word(quantity));
}

void Tqm_MsgSender::SendTeachLevels(const std::vector<std::pair<uint16_t, uint16_t>>& levels) {
  // Nothing to set: no request.
  if (levels.empty()) return;
  Tqm_MsgText m(0x99, 0x0C);
  for (const auto& [art, level] : levels) m.Word(art).Word(level);
  Send(m);
}

void Tqm_MsgSender::SendTeachIntro(std::string_view text) { Send(Tqm_MsgText(0x99, 0x0D).Rest(text)); }
void Tqm_MsgSender::SendTeachListRequest(int32_t playerId) { Send(Tqm_MsgText(0x99, 0x14).DWord(playerId)); }

void Tqm_MsgSender::SendLearnConditions(int32_t artId, const std::vector<std::pair<uint8_t, int32_t>>& conditions) {
  Tqm_MsgText m(0x99, 0x0E);
  m.Int(artId);
  for (const auto& [index, value] : conditions) m.Byte(index).Int(value);
  Send(m);
}

void Tqm_MsgSender::SendMasterOfferAnswer(int32_t masterId, bool willing) {
  Send(Tqm_MsgText(0x99, 0x11).DWord(masterId).Byte(willing ? 1 : 2));
}

void Tqm_MsgSender::SendRefineStart(uint16_t recipe) { Send(Tqm_MsgText(0xA0, 0x1D).Word(recipe)); }

void Tqm_MsgSender::SendRepairPlace(uint16_t itemId, uint16_t word, uint8_t itemByte, uint16_t recipe) {
  Send(Tqm_MsgText(0xA0, 0x0C).Word(itemId).Word(word).Byte(itemByte).Word(recipe));
}
void Tqm_MsgSender::SendRepairCrystalIn(uint16_t itemId, uint16_t word, uint8_t itemByte) {
  Send(Tqm_MsgText(0xA0, 0x0D).Word(itemId).Word(word).Byte(itemByte));
}
void Tqm_MsgSender::SendRepairCrystalOut(uint16_t itemId, uint16_t word, uint8_t itemByte) {
  Send(Tqm_MsgText(0xA0, 0x0E).Word(itemId).Word(word).Byte(itemByte));
}
void Tqm_MsgSender::SendRepairGiven(uint8_t what, uint16_t itemId, uint16_t word, uint8_t itemByte) {
  Send(what == 1 || what == 2 ? Tqm_MsgText(0xA0, 0x0F).Byte(what).Word(itemId).Word(word).Byte(itemByte)
                              : Tqm_MsgText());
}
void Tqm_MsgSender::SendRepairMoney(uint32_t amount) { Send(Tqm_MsgText(0xA0, 0x10).DWord(amount)); }
void Tqm_MsgSender::SendRepairDecision(uint8_t decision) {
  Send(decision == 1 || decision == 2 ? Tqm_MsgText(0xA0, 0x11).Byte(decision) : Tqm_MsgText());
}

void Tqm_MsgSender::SendGunLoad(uint16_t key1, uint16_t key2, uint8_t key3) {
  Send(Tqm_MsgText(0xA3, 0x07).Word(key1).Word(key2).Byte(key3));
}
void Tqm_MsgSender::SendGunUnload(uint16_t key1, uint16_t key2, uint8_t key3) {
  Send(Tqm_MsgText(0xA3, 0x08).Word(key1).Word(key2).Byte(key3));
}

void Tqm_MsgSender::SendStoneMakeFinish(uint16_t first, uint16_t second, uint16_t third) {
  Send(Tqm_MsgText(0x9E, 0x4E).Word(first).Word(second).Word(third));
}

void Tqm_MsgSender::SendJewelBoxStore(uint16_t itemId, uint8_t count) {
  Send(Tqm_MsgText(0x9E, 0x41).Word(itemId).Byte(count));
}
void Tqm_MsgSender::SendJewelBoxTake(uint16_t itemId, uint8_t count) {
  Send(Tqm_MsgText(0x9E, 0x42).Word(itemId).Byte(count));
}

void Tqm_MsgSender::SendWish(std::string_view text, uint8_t light) {
  Send(Tqm_MsgText(0x9E, 0x3E).Rest(text).Byte(light));
}

void Tqm_MsgSender::SendWeaponPowerAdd(uint16_t weaponSerial, uint16_t crystalId) {
  Send(Tqm_MsgText(0x31, 0x72).Word(weaponSerial).Word(crystalId));
}

void Tqm_MsgSender::SendSecondStorageStore(uint8_t context, uint16_t itemId, uint16_t word, uint8_t itemByte,
                                           uint16_t quantity) {
  Send(Tqm_MsgText(0x31, 0x79).Byte(context).Word(itemId).Word(word).Byte(itemByte).Word(quantity));
}
