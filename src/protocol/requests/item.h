// The requests of items, shop and mail (defined in msgsender_item.cpp).
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

#include "protocol/requests/sender.h"

void SendOpenShop(Tqm_MsgSender& sender, uint16_t shop);
void SendShopBuy(Tqm_MsgSender& sender, std::string_view payload);
void SendUseItem(Tqm_MsgSender& sender, uint16_t item, uint16_t number, uint8_t flag, uint8_t count, int32_t target);
void SendDropItem(Tqm_MsgSender& sender, uint16_t item, uint16_t number, uint8_t flag, uint16_t x, uint16_t y);
void SendDropList(Tqm_MsgSender& sender, std::string_view payload);
void SendPickUpItem(Tqm_MsgSender& sender, uint16_t x, uint16_t y, uint8_t kind, uint16_t item, uint16_t count);
void SendEquip(Tqm_MsgSender& sender, uint8_t slot, uint16_t item, uint16_t number, uint8_t flag);
void SendUnequip(Tqm_MsgSender& sender, uint8_t slot);
void SendShopDone(Tqm_MsgSender& sender);
void SendShopSell(Tqm_MsgSender& sender, std::string_view payload);
void SendWarKind19Buy(Tqm_MsgSender& sender, uint16_t item);                 // 0xD1 0x03: a good of the war-kind-19 shop
void SendWarKind19Sell(Tqm_MsgSender& sender, uint8_t slot, uint16_t item);  // 0xD1 0x0D: battle-bag slot 1..6 and its item
// 0xD1 0x04: picks up the ground item of the own cell into a free bag entry.
void SendWarKind19PickUp(Tqm_MsgSender& sender, uint16_t item, uint16_t row, uint16_t col, uint8_t pic);
void SendWarKind19Learn(Tqm_MsgSender& sender, uint8_t skill);  // 0xD1 0x0B: a point on skill 1..4, or 5 for all abilities
// 0xD1 0x05: drops the item of bag slot 1..6 (0 not found) on the cell.
void SendWarKind19Drop(Tqm_MsgSender& sender, uint8_t slot, uint16_t item, uint16_t row, uint16_t col);
void SendMail(Tqm_MsgSender& sender, std::string_view header, std::string_view body);
void SendMailRead(Tqm_MsgSender& sender, std::span<const uint8_t> bytes);    // 0x3A: the clicked mail row
void SendMailDelete(Tqm_MsgSender& sender, std::span<const uint8_t> bytes);  // 0x42: the marked rows
