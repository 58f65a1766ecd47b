// Item actions: dropping and recycling many items at once, the weapon
// attribute choices, the promotion's referral and bonus exchange, the gift
// packs, the treasure map's dig, the belt bag, repair boxes and the
// workshop's upgrades.
#include "graphics/kits/b_listbox.h"
#include "protocol/qm_msgsender.h"

namespace {

Tqm_MsgText& AppendItemEntries(Tqm_MsgText& m, const std::vector<Tqm_MsgSender::ItemEntry>& items) {
  for (const Tqm_MsgSender::ItemEntry& e : items) m.Word(e.Id).Word(e.Word).Byte(e.Byte);
  return m;
}

}  // namespace

void Tqm_MsgSender::SendDropItems(const std::vector<DroppedItem>& items) {
  Tqm_MsgText m(0x0D);
  for (const DroppedItem& d : items) m.Word(d.Id).Word(d.Word).Byte(d.Byte).Word(d.X).Word(d.Y);
  Send(m);
}

void Tqm_MsgSender::SendRecycleItems(const std::vector<CountedItem>& items) {
  if (items.empty()) return;
  Tqm_MsgText m(0x99, 0x23);
  for (const CountedItem& e : items) m.Word(e.Item.Id).Word(e.Item.Word).Byte(e.Item.Byte).Word(e.Count);
  Send(m);
}

void Tqm_MsgSender::SendReferrerAccount(uint32_t number) { Send(Tqm_MsgText(0x8A, 0x10).Long(number)); }

void Tqm_MsgSender::SendBonusExchange(uint8_t option) { Send(Tqm_MsgText(0x8A, 0x11).Byte(option)); }

void Tqm_MsgSender::SendReferrerName(std::string_view name) {
  Send(Tqm_MsgText(0x31, 0x3C).Rest(CutAtCharacter(name, 16)));
}

void Tqm_MsgSender::SendGiftPackChoice(uint8_t subCode, uint8_t row) {
  if (subCode < 100 || subCode > 102) return;
  Send(Tqm_MsgText(0x98, subCode).Byte(row));
}

void Tqm_MsgSender::SendTreasureDig(uint16_t id, uint16_t word, uint8_t itemByte) {
  Send(Tqm_MsgText(0x98, 0x09).Word(id).Word(word).Byte(itemByte));
}

void Tqm_MsgSender::SendBeltBagContentsQuery() { Send(Tqm_MsgText(0x98, 0xAF)); }

void Tqm_MsgSender::SendBeltBagStore(const std::vector<ItemEntry>& entries) {
  if (entries.empty()) return;
  Tqm_MsgText m(0x98, 0xAD);
  Send(AppendItemEntries(m, entries));
}

void Tqm_MsgSender::SendBeltBagTakeOut(const std::vector<ItemEntry>& entries) {
  if (entries.empty()) return;
  Tqm_MsgText m(0x98, 0xAE);
  Send(AppendItemEntries(m, entries));
}

void Tqm_MsgSender::SendRepairItems(uint16_t box, uint8_t uses, const std::vector<ItemEntry>& items) {
  if (items.empty()) return;
  Tqm_MsgText m(0x9B, 0x1D);
  m.Word(box).Word(0).Byte(uses);
  Send(AppendItemEntries(m, items));
}

void Tqm_MsgSender::SendHolyBeastUpgrade() { Send(Tqm_MsgText(0x9B, 0x1F).Byte(0x03)); }

void Tqm_MsgSender::SendHolyBeastQuery() { Send(Tqm_MsgText(0x9B, 0x21)); }

void Tqm_MsgSender::SendNecklaceUpgrade(uint16_t necklace, uint16_t necklaceWord, uint8_t necklaceByte, uint16_t stone,
                                        uint16_t stoneWord, uint8_t stoneByte) {
  Send(Tqm_MsgText(0x96, 0xC8).Word(necklace).Word(necklaceWord).Byte(necklaceByte).Word(stone).Word(stoneWord).Byte(
      stoneByte));
}

void Tqm_MsgSender::SendWeaponClassChoice(uint8_t weaponClass) { Send(Tqm_MsgText(0x31, 0x35).Byte(weaponClass)); }

void Tqm_MsgSender::SendWeaponAttributeRaise(uint8_t kind, uint16_t context) {
  Send(Tqm_MsgText(0x31, 0x36).Byte(kind).Word(context));
}

void Tqm_MsgSender::SendBurstArt(uint16_t art, uint16_t context) {
  Send(Tqm_MsgText(0x31, 0x38).Word(art).Word(context));
}

void Tqm_MsgSender::SendAttributeWeaponBurstArt(uint16_t art, uint16_t context) {
  Send(Tqm_MsgText(0x31, 0x74).Word(art).Word(context));
}

void Tqm_MsgSender::SendForgetAttribute(uint16_t weaponWord, uint16_t kind) {
  Send(Tqm_MsgText(0x31, 0x76).Word(weaponWord).Word(kind));
}
