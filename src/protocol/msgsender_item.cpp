// Item, NPC shop and mail requests.
#include "protocol/qm_msgsender.h"

void Tqm_MsgSender::SendOpenShop(uint16_t shop) { Send(Tqm_MsgText(0x09).Word(shop).Serial(*this)); }
void Tqm_MsgSender::SendShopBuy(std::string_view payload) { Send(Tqm_MsgText(0x0A).Rest(payload)); }
void Tqm_MsgSender::SendWarKind19Buy(uint16_t item) { Send(Tqm_MsgText(0xD1, 0x03).Word(item)); }
void Tqm_MsgSender::SendWarKind19Sell(uint8_t slot, uint16_t item) {
  Send(Tqm_MsgText(0xD1, 0x0D).Byte(slot).Word(item));
}
void Tqm_MsgSender::SendWarKind19PickUp(uint16_t item, uint16_t row, uint16_t col, uint8_t pic) {
  Send(Tqm_MsgText(0xD1, 0x04).Word(item).Word(row).Word(col).Byte(pic));
}
void Tqm_MsgSender::SendWarKind19Learn(uint8_t skill) { Send(Tqm_MsgText(0xD1, 0x0B).Byte(skill)); }
void Tqm_MsgSender::SendWarKind19Drop(uint8_t slot, uint16_t item, uint16_t row, uint16_t col) {
  Send(Tqm_MsgText(0xD1, 0x05).Byte(slot).Word(item).Word(row).Word(col));
}

void Tqm_MsgSender::SendUseItem(uint16_t item, uint16_t number, uint8_t flag, uint8_t count,
                                int32_t target) {
  Send(Tqm_MsgText(0x0B).Word(item).Word(number).Byte(flag).Byte(count).Serial(*this).DWord(target));
}

void Tqm_MsgSender::SendDropItem(uint16_t item, uint16_t number, uint8_t flag, uint16_t x, uint16_t y) {
  Send(Tqm_MsgText(0x0D).Word(item).Word(number).Byte(flag).Word(x).Word(y));
}

void Tqm_MsgSender::SendDropList(std::string_view payload) { Send(Tqm_MsgText(0x0D).Rest(payload)); }

void Tqm_MsgSender::SendPickUpItem(uint16_t x, uint16_t y, uint8_t kind, uint16_t item, uint16_t count) {
  Send(Tqm_MsgText(0x0F).Word(x).Word(y).Byte(kind).Word(item).Word(count));
}

void Tqm_MsgSender::SendEquip(uint8_t slot, uint16_t item, uint16_t number, uint8_t flag) {
  Send(Tqm_MsgText(0x15, slot).Word(item).Word(number).Byte(flag));
}

void Tqm_MsgSender::SendUnequip(uint8_t slot) { Send(Tqm_MsgText(0x16, slot)); }
void Tqm_MsgSender::SendShopDone() { Send(Tqm_MsgText(0x2B)); }
void Tqm_MsgSender::SendShopSell(std::string_view payload) { Send(Tqm_MsgText(0x32).Rest(payload)); }

void Tqm_MsgSender::SendMail(std::string_view header, std::string_view body) {
  Send(Tqm_MsgText(0x37, 0xFF).Rest(header).Rest(body));
}

namespace {
std::string_view AsBytes(std::span<const uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}
}  // namespace

void Tqm_MsgSender::SendMailRead(std::span<const uint8_t> bytes) { Send(Tqm_MsgText(0x3A).Rest(AsBytes(bytes))); }
void Tqm_MsgSender::SendMailDelete(std::span<const uint8_t> bytes) { Send(Tqm_MsgText(0x42).Rest(AsBytes(bytes))); }
