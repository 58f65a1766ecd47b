// The player services' requests: the strong box and the porter (0x99), the
// teaching of a master (0x99), the alchemy furnace and the advanced repair
// (0xA0), gun loading (0xA3), the crystal refiner, the jewel box and the
// wishes (0x9E).
#include "protocol/qm_msgsender.h"
#include "protocol/requests/services.h"

// Lays out one message for each service action and sends it at once, without keeping state. Items
// are mostly named by the same three fields in the same order: itemId, word, itemByte. A few
// functions also guard their input, either by sending nothing or by handing the sender an empty
// message, and the rest pass values on as given.
void SendStrongBoxApply(Tqm_MsgSender& sender, std::string_view code) { sender.Send(Tqm_MsgText(0x99, 0x24).Text8(code)); }
void SendStrongBoxStop(Tqm_MsgSender& sender, std::string_view code) { sender.Send(Tqm_MsgText(0x99, 0x2C).Text8(code)); }

void SendStrongBoxTake(Tqm_MsgSender& sender, std::string_view code, uint16_t itemId, uint16_t word, uint8_t itemByte,
                       uint8_t quantity) {
  // The code comes first, then the item's three fields, then the quantity in a single byte.
  sender.Send(Tqm_MsgText(0x99, 0x26).Text8(code).Word(itemId).Word(word).Byte(itemByte).Byte(quantity));
}

void SendStoreFeeQuery(Tqm_MsgSender& sender, uint16_t itemId, uint16_t word, uint8_t itemByte) {
  sender.Send(Tqm_MsgText(0x99, 0x27).Word(itemId).Word(word).Byte(itemByte));
}

void SendStrongBoxStore(Tqm_MsgSender& sender, uint16_t itemId, uint16_t word, uint8_t itemByte, uint8_t quantity) {
  // Unlike SendStrongBoxTake, this carries no code.
  sender.Send(Tqm_MsgText(0x99, 0x25).Word(itemId).Word(word).Byte(itemByte).Byte(quantity));
}

void SendPorterStore(Tqm_MsgSender& sender, uint16_t itemId, uint16_t word, uint8_t itemByte, uint16_t quantity) {
  // Shares 0x99, 0x25 with SendStrongBoxStore but writes the quantity as a word, so a caller must
  // pick the function that fits the open service. A quantity of 300 fits here and not in the
  // other.
  sender.Send(Tqm_MsgText(0x99, 0x25).Word(itemId).Word(word).Byte(itemByte).Word(quantity));
}

void SendTeachLevels(Tqm_MsgSender& sender, const std::vector<std::pair<uint16_t, uint16_t>>& levels) {
  // Nothing to set: no request.
  if (levels.empty()) return;
  Tqm_MsgText m(0x99, 0x0C);
  // Pairs follow each other without a count: two arts give art, level, art, level.
  for (const auto& [art, level] : levels) m.Word(art).Word(level);
  sender.Send(m);
}

void SendTeachIntro(Tqm_MsgSender& sender, std::string_view text) { sender.Send(Tqm_MsgText(0x99, 0x0D).Rest(text)); }
void SendTeachListRequest(Tqm_MsgSender& sender, int32_t playerId) { sender.Send(Tqm_MsgText(0x99, 0x14).DWord(playerId)); }

void SendLearnConditions(Tqm_MsgSender& sender, int32_t artId, const std::vector<std::pair<uint8_t, int32_t>>& conditions) {
  Tqm_MsgText m(0x99, 0x0E);
  // The art id is written as an Int here, while SendTeachLevels writes its arts as words.
  m.Int(artId);
  // An empty list still sends the art id alone, unlike SendTeachLevels, which then sends nothing.
  for (const auto& [index, value] : conditions) m.Byte(index).Int(value);
  sender.Send(m);
}

void SendMasterOfferAnswer(Tqm_MsgSender& sender, int32_t masterId, bool willing) {
  // A refusal is 2, not 0.
  sender.Send(Tqm_MsgText(0x99, 0x11).DWord(masterId).Byte(willing ? 1 : 2));
}

void SendRefineStart(Tqm_MsgSender& sender, uint16_t recipe) { sender.Send(Tqm_MsgText(0xA0, 0x1D).Word(recipe)); }

void SendRepairPlace(Tqm_MsgSender& sender, uint16_t itemId, uint16_t word, uint8_t itemByte, uint16_t recipe) {
  sender.Send(Tqm_MsgText(0xA0, 0x0C).Word(itemId).Word(word).Byte(itemByte).Word(recipe));
}
void SendRepairCrystalIn(Tqm_MsgSender& sender, uint16_t itemId, uint16_t word, uint8_t itemByte) {
  // Same layout as SendRepairCrystalOut; only the sub-code, 0x0D against 0x0E, tells putting in
  // from taking out.
  sender.Send(Tqm_MsgText(0xA0, 0x0D).Word(itemId).Word(word).Byte(itemByte));
}
void SendRepairCrystalOut(Tqm_MsgSender& sender, uint16_t itemId, uint16_t word, uint8_t itemByte) {
  sender.Send(Tqm_MsgText(0xA0, 0x0E).Word(itemId).Word(word).Byte(itemByte));
}
void SendRepairGiven(Tqm_MsgSender& sender, uint8_t what, uint16_t itemId, uint16_t word, uint8_t itemByte) {
  // Only 1 and 2 are accepted for what. With 0 or 3, for example, the item fields are dropped and
  // the empty message is passed on.
  sender.Send(what == 1 || what == 2 ? Tqm_MsgText(0xA0, 0x0F).Byte(what).Word(itemId).Word(word).Byte(itemByte)
                              : Tqm_MsgText());
}
void SendRepairMoney(Tqm_MsgSender& sender, uint32_t amount) { sender.Send(Tqm_MsgText(0xA0, 0x10).DWord(amount)); }
void SendRepairDecision(Tqm_MsgSender& sender, uint8_t decision) {
  // The same rule as in SendRepairGiven: a decision other than 1 or 2 becomes the empty message.
  sender.Send(decision == 1 || decision == 2 ? Tqm_MsgText(0xA0, 0x11).Byte(decision) : Tqm_MsgText());
}

void SendGunLoad(Tqm_MsgSender& sender, uint16_t key1, uint16_t key2, uint8_t key3) {
  // The three keys keep the order that SendGunUnload uses, so both requests name a load in the
  // same way.
  sender.Send(Tqm_MsgText(0xA3, 0x07).Word(key1).Word(key2).Byte(key3));
}
void SendGunUnload(Tqm_MsgSender& sender, uint16_t key1, uint16_t key2, uint8_t key3) {
  sender.Send(Tqm_MsgText(0xA3, 0x08).Word(key1).Word(key2).Byte(key3));
}

void SendStoneMakeFinish(Tqm_MsgSender& sender, uint16_t first, uint16_t second, uint16_t third) {
  sender.Send(Tqm_MsgText(0x9E, 0x4E).Word(first).Word(second).Word(third));
}

void SendJewelBoxStore(Tqm_MsgSender& sender, uint16_t itemId, uint8_t count) {
  sender.Send(Tqm_MsgText(0x9E, 0x41).Word(itemId).Byte(count));
}
void SendJewelBoxTake(Tqm_MsgSender& sender, uint16_t itemId, uint8_t count) {
  sender.Send(Tqm_MsgText(0x9E, 0x42).Word(itemId).Byte(count));
}

void SendWish(Tqm_MsgSender& sender, std::string_view text, uint8_t light) {
  // The light is appended after the text and is therefore the last byte of the message.
  sender.Send(Tqm_MsgText(0x9E, 0x3E).Rest(text).Byte(light));
}

void SendWeaponPowerAdd(Tqm_MsgSender& sender, uint16_t weaponSerial, uint16_t crystalId) {
  sender.Send(Tqm_MsgText(0x31, 0x72).Word(weaponSerial).Word(crystalId));
}

void SendSecondStorageStore(Tqm_MsgSender& sender, uint8_t context, uint16_t itemId, uint16_t word, uint8_t itemByte,
                            uint16_t quantity) {
  // The context byte precedes the item's fields, and the quantity is a word as in SendPorterStore.
  sender.Send(Tqm_MsgText(0x31, 0x79).Byte(context).Word(itemId).Word(word).Byte(itemByte).Word(quantity));
}
