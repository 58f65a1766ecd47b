// The requests of item actions: dropping, recycling, the promotion, the belt bag, the treasure map,
// repair boxes and the workshop (defined in msgsender_itemactions.cpp).
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "protocol/requests/sender.h"

struct DroppedItemEntry {
  uint16_t Id = 0, Word = 0;
  uint8_t Byte = 0;
  uint16_t X = 0, Y = 0;
};

// An item as the requests name it: its id, its second word (a count for
// the belt bag's entries) and its byte.
struct ItemEntry {
  uint16_t Id = 0, Word = 0;
  uint8_t Byte = 0;
};

struct CountedItemEntry {
  ItemEntry Item;
  uint16_t Count = 0;
};

// One nine-byte record per dropped slot (none: the bare code).
void SendDropItems(Tqm_MsgSender& sender, const std::vector<DroppedItemEntry>& items);  // 0x0D
// "#" and one seven-byte record per kind; an empty list sends nothing.
void SendRecycleItems(Tqm_MsgSender& sender, const std::vector<CountedItemEntry>& items);  // 0x99 0x23
void SendReferrerAccount(Tqm_MsgSender& sender, uint32_t number);                          // 0x8A 0x10
void SendBonusExchange(Tqm_MsgSender& sender, uint8_t option);                             // 0x8A 0x11: 1..3
// The referrer's name, cut to 16 bytes on a character boundary.
void SendReferrerName(Tqm_MsgSender& sender, std::string_view name);  // 0x31 0x3C
// 0x98 100, 101 or 102 (packs of modes 5, 6 and 7) with the 1-based row.
void SendGiftPackChoice(Tqm_MsgSender& sender, uint8_t subCode, uint8_t row);
void SendTreasureDig(Tqm_MsgSender& sender, uint16_t id, uint16_t word, uint8_t itemByte);  // 0x98 0x09
void SendBeltBagContentsQuery(Tqm_MsgSender& sender);                                       // 0x98 0xAF
// The selected entries (id, count, item byte): stored (0xAD) or taken
// out (0xAE); an empty selection sends nothing.
void SendBeltBagStore(Tqm_MsgSender& sender, const std::vector<ItemEntry>& entries);    // 0x98 0xAD
void SendBeltBagTakeOut(Tqm_MsgSender& sender, const std::vector<ItemEntry>& entries);  // 0x98 0xAE
// The box, 0, its uses left, then (id, word, byte) per item to repair.
void SendRepairItems(Tqm_MsgSender& sender, uint16_t box, uint8_t uses, const std::vector<ItemEntry>& items);  // 0x9B 0x1D
// The cultivated weapons' choices: the class of a weapon to make (1..6),
// an attribute raised (its kind, the list's context), the burst
// attribute's martial art (the art, the context) of a cultivated or an
// attribute weapon, and an attribute forgotten (the weapon's word, kind).
void SendWeaponClassChoice(Tqm_MsgSender& sender, uint8_t weaponClass);                   // 0x31 0x35
void SendWeaponAttributeRaise(Tqm_MsgSender& sender, uint8_t kind, uint16_t context);     // 0x31 0x36
void SendBurstArt(Tqm_MsgSender& sender, uint16_t art, uint16_t context);                 // 0x31 0x38
void SendAttributeWeaponBurstArt(Tqm_MsgSender& sender, uint16_t art, uint16_t context);  // 0x31 0x74
void SendForgetAttribute(Tqm_MsgSender& sender, uint16_t weaponWord, uint16_t kind);      // 0x31 0x76
void SendHolyBeastUpgrade(Tqm_MsgSender& sender);                                         // 0x9B 0x1F 0x03
void SendHolyBeastQuery(Tqm_MsgSender& sender);                                           // 0x9B 0x21
void SendNecklaceUpgrade(Tqm_MsgSender& sender, uint16_t necklace, uint16_t necklaceWord, uint8_t necklaceByte, uint16_t stone,
                         uint16_t stoneWord, uint8_t stoneByte);  // 0x96 0xC8
