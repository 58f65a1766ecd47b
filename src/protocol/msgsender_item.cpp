// Item, NPC shop and mail requests.
#include "protocol/qm_msgsender.h"
#include "protocol/requests/item.h"

void SendOpenShop(Tqm_MsgSender& sender, uint16_t shop) { sender.Send(Tqm_MsgText(0x09).Word(shop).Serial(sender)); }
void SendShopBuy(Tqm_MsgSender& sender, std::string_view payload) { sender.Send(Tqm_MsgText(0x0A).Rest(payload)); }
void SendWarKind19Buy(Tqm_MsgSender& sender, uint16_t item) { sender.Send(Tqm_MsgText(0xD1, 0x03).Word(item)); }
void SendWarKind19Sell(Tqm_MsgSender& sender, uint8_t slot, uint16_t item) {
  sender.Send(Tqm_MsgText(0xD1, 0x0D).Byte(slot).Word(item));
}
void SendWarKind19PickUp(Tqm_MsgSender& sender, uint16_t item, uint16_t row, uint16_t col, uint8_t pic) {
  sender.Send(Tqm_MsgText(0xD1, 0x04).Word(item).Word(row).Word(col).Byte(pic));
}
void SendWarKind19Learn(Tqm_MsgSender& sender, uint8_t skill) { sender.Send(Tqm_MsgText(0xD1, 0x0B).Byte(skill)); }
void SendWarKind19Drop(Tqm_MsgSender& sender, uint8_t slot, uint16_t item, uint16_t row, uint16_t col) {
  sender.Send(Tqm_MsgText(0xD1, 0x05).Byte(slot).Word(item).Word(row).Word(col));
}

void SendUseItem(Tqm_MsgSender& sender, uint16_t item, uint16_t number, uint8_t flag, uint8_t count,
                 int32_t target) {
  sender.Send(Tqm_MsgText(0x0B).Word(item).Word(number).Byte(flag).Byte(count).Serial(sender).DWord(target));
}

void SendDropItem(Tqm_MsgSender& sender, uint16_t item, uint16_t number, uint8_t flag, uint16_t x, uint16_t y) {
  sender.Send(Tqm_MsgText(0x0D).Word(item).Word(number).Byte(flag).Word(x).Word(y));
}

void SendDropList(Tqm_MsgSender& sender, std::string_view payload) { sender.Send(Tqm_MsgText(0x0D).Rest(payload)); }

void SendPickUpItem(Tqm_MsgSender& sender, uint16_t x, uint16_t y, uint8_t kind, uint16_t item, uint16_t count) {
  sender.Send(Tqm_MsgText(0x0F).Word(x).Word(y).Byte(kind).Word(item).Word(count));
}

void SendEquip(Tqm_MsgSender& sender, uint8_t slot, uint16_t item, uint16_t number, uint8_t flag) {
  sender.Send(Tqm_MsgText(0x15, slot).Word(item).Word(number).Byte(flag));
}

void SendUnequip(Tqm_MsgSender& sender, uint8_t slot) { sender.Send(Tqm_MsgText(0x16, slot)); }
void SendShopDone(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0x2B)); }
void SendShopSell(Tqm_MsgSender& sender, std::string_view payload) { sender.Send(Tqm_MsgText(0x32).Rest(payload)); }

void SendMail(Tqm_MsgSender& sender, std::string_view header, std::string_view body) {
  sender.Send(Tqm_MsgText(0x37, 0xFF).Rest(header).Rest(body));
}

namespace {
std::string_view AsBytes(std::span<const uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}
}  // namespace

void SendMailRead(Tqm_MsgSender& sender, std::span<const uint8_t> bytes) { sender.Send(Tqm_MsgText(0x3A).Rest(AsBytes(bytes))); }
void SendMailDelete(Tqm_MsgSender& sender, std::span<const uint8_t> bytes) { sender.Send(Tqm_MsgText(0x42).Rest(AsBytes(bytes))); }
