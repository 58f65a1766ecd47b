// Item actions: dropping and recycling many items at once, the weapon
// attribute choices, the promotion's referral and bonus exchange, the gift
// packs, the treasure map's dig, the belt bag, repair boxes and the
// workshop's upgrades.
#include "graphics/kits/b_listbox.h"
#include "protocol/qm_msgsender.h"
#include "protocol/requests/itemactions.h"

namespace {

// Builds the item requests as a code, usually a sub-code, and packed fields, then hands each to
// the sender within the same call. Lists go out as back-to-back records with no record count in
// the message, so field order and width are the only structure. The belt bag and repair requests
// share one five-byte record layout, written by this helper, which appends to the caller's message
// and returns that same object for Send. Nothing is kept between calls.
Tqm_MsgText& AppendItemEntries(Tqm_MsgText& m, const std::vector<ItemEntry>& items) {
  for (const ItemEntry& e : items) m.Word(e.Id).Word(e.Word).Byte(e.Byte);
  return m;
}

}  // namespace

// Unlike the recycling request, an empty list is not held back here: the bare code 0x0D still goes
// out.
void SendDropItems(Tqm_MsgSender& sender, const std::vector<DroppedItemEntry>& items) {
  Tqm_MsgText m(0x0D);
  for (const DroppedItemEntry& d : items) m.Word(d.Id).Word(d.Word).Byte(d.Byte).Word(d.X).Word(d.Y);
  sender.Send(m);
}

void SendRecycleItems(Tqm_MsgSender& sender, const std::vector<CountedItemEntry>& items) {
  if (items.empty()) return;
  Tqm_MsgText m(0x99, 0x23);
  // The count follows each five-byte item record, so two items add 14 bytes after the code and
  // sub-code.
  for (const CountedItemEntry& e : items) m.Word(e.Item.Id).Word(e.Item.Word).Byte(e.Item.Byte).Word(e.Count);
  sender.Send(m);
}

void SendReferrerAccount(Tqm_MsgSender& sender, uint32_t number) { sender.Send(Tqm_MsgText(0x8A, 0x10).Long(number)); }

void SendBonusExchange(Tqm_MsgSender& sender, uint8_t option) { sender.Send(Tqm_MsgText(0x8A, 0x11).Byte(option)); }

void SendReferrerName(Tqm_MsgSender& sender, std::string_view name) {
  // The name has no length in front of it and runs to the end of the message, so it must stay the
  // last field. CutAtCharacter gets 16 as its limit.
  sender.Send(Tqm_MsgText(0x31, 0x3C).Rest(CutAtCharacter(name, 16)));
}

void SendGiftPackChoice(Tqm_MsgSender& sender, uint8_t subCode, uint8_t row) {
  // The sub-code is passed in by the caller, so only 100 to 102 get through; 103, for example,
  // sends nothing.
  if (subCode < 100 || subCode > 102) return;
  sender.Send(Tqm_MsgText(0x98, subCode).Byte(row));
}

void SendTreasureDig(Tqm_MsgSender& sender, uint16_t id, uint16_t word, uint8_t itemByte) {
  sender.Send(Tqm_MsgText(0x98, 0x09).Word(id).Word(word).Byte(itemByte));
}

void SendBeltBagContentsQuery(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0x98, 0xAF)); }

void SendBeltBagStore(Tqm_MsgSender& sender, const std::vector<ItemEntry>& entries) {
  if (entries.empty()) return;
  Tqm_MsgText m(0x98, 0xAD);
  sender.Send(AppendItemEntries(m, entries));
}

void SendBeltBagTakeOut(Tqm_MsgSender& sender, const std::vector<ItemEntry>& entries) {
  if (entries.empty()) return;
  Tqm_MsgText m(0x98, 0xAE);
  sender.Send(AppendItemEntries(m, entries));
}

void SendRepairItems(Tqm_MsgSender& sender, uint16_t box, uint8_t uses, const std::vector<ItemEntry>& items) {
  if (items.empty()) return;
  Tqm_MsgText m(0x9B, 0x1D);
  // The box, a zero word and the uses form a header written once, ahead of all item records.
  m.Word(box).Word(0).Byte(uses);
  sender.Send(AppendItemEntries(m, items));
}

void SendHolyBeastUpgrade(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0x9B, 0x1F).Byte(0x03)); }

void SendHolyBeastQuery(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0x9B, 0x21)); }

void SendNecklaceUpgrade(Tqm_MsgSender& sender, uint16_t necklace, uint16_t necklaceWord, uint8_t necklaceByte, uint16_t stone,
                         uint16_t stoneWord, uint8_t stoneByte) {
  sender.Send(Tqm_MsgText(0x96, 0xC8).Word(necklace).Word(necklaceWord).Byte(necklaceByte).Word(stone).Word(stoneWord).Byte(
      stoneByte));
}

void SendWeaponClassChoice(Tqm_MsgSender& sender, uint8_t weaponClass) { sender.Send(Tqm_MsgText(0x31, 0x35).Byte(weaponClass)); }

void SendWeaponAttributeRaise(Tqm_MsgSender& sender, uint8_t kind, uint16_t context) {
  sender.Send(Tqm_MsgText(0x31, 0x36).Byte(kind).Word(context));
}

void SendBurstArt(Tqm_MsgSender& sender, uint16_t art, uint16_t context) {
  sender.Send(Tqm_MsgText(0x31, 0x38).Word(art).Word(context));
}

void SendAttributeWeaponBurstArt(Tqm_MsgSender& sender, uint16_t art, uint16_t context) {
  sender.Send(Tqm_MsgText(0x31, 0x74).Word(art).Word(context));
}

// Here kind is a word, while SendWeaponAttributeRaise sends its kind as a byte.
void SendForgetAttribute(Tqm_MsgSender& sender, uint16_t weaponWord, uint16_t kind) {
  sender.Send(Tqm_MsgText(0x31, 0x76).Word(weaponWord).Word(kind));
}
