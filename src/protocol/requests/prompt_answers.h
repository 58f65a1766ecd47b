// The requests of answers to late prompts and lists; item actions: dropping, recycling, the
// promotion, the belt bag, the treasure map, repair boxes and the workshop (defined in
// msgsender_prompt_answers.cpp).
#pragma once
#include <cstdint>
#include <string_view>

#include "protocol/requests/sender.h"

// ---- answers to late prompts and lists (msgsender_prompt_answers.cpp) ----
void SendPrizeExchange(Tqm_MsgSender& sender, uint16_t row, uint16_t quantity);  // 0x31 0xC5: row counted from 1
void SendRename(Tqm_MsgSender& sender, uint16_t itemId, std::string_view name);  // 0x31 0x3B: the name to the end
void SendDeityOffering(Tqm_MsgSender& sender, uint16_t itemId, uint8_t slot);  // 0x31 0x8D
void SendDeityFlowers(Tqm_MsgSender& sender, uint8_t slot);             // 0x31 0x8E 37185
void SendDeityEntrust(Tqm_MsgSender& sender, uint8_t slot);             // 0x31 0x94 0x01
void SendDeityRecall(Tqm_MsgSender& sender, uint8_t slot);              // 0x31 0x94 0x02
void SendDeitySendAway(Tqm_MsgSender& sender, uint8_t slot);            // 0x31 0x95
void SendDeityItem(Tqm_MsgSender& sender, uint16_t itemId, uint8_t slot);  // 0x31 0xAC: 37284 or 37338
void SendEquipmentUpgrade(Tqm_MsgSender& sender, uint16_t usedItemId, uint16_t itemId, uint16_t word, uint8_t itemByte);  // 0xA3 0x15
void SendAncientWeaponAttribute(Tqm_MsgSender& sender, uint16_t weaponWord, uint8_t attributeKind);  // 0x31 0x72 .. 44097
void SendGroupItem(Tqm_MsgSender& sender, uint16_t itemId, uint16_t word, uint8_t itemByte);  // 0x9F 0x36
void SendInnerPillTake(Tqm_MsgSender& sender, uint8_t row);             // 0x31 0xAF 0x01
void SendInnerPillConvert(Tqm_MsgSender& sender, uint8_t target);       // 0x31 0xAF 0x07
void SendTokenEffectQuery(Tqm_MsgSender& sender, uint8_t row);          // 0x31 0xBD
void SendExchangeItemTarget(Tqm_MsgSender& sender, uint16_t usedItemId, uint8_t row);  // 0xA2 0x33
void SendConfessionCheer(Tqm_MsgSender& sender, int32_t confessionId);  // 0x31 0xAA 0x05; a negative id is refused
void SendPlayTimeQuery(Tqm_MsgSender& sender);                          // 0x31 0x85
void SendStudyTimeQuery(Tqm_MsgSender& sender);                         // 0x31 0xB5
void SendRoleDeletionCancel(Tqm_MsgSender& sender);                     // 0x31 0xC3
// 0x9F 0x3A 0x03: delete a light-shadow; ids above 65535 do not fit the
// 16-bit field and are refused (range error, nothing sent).
inline constexpr uint32_t kMaxLightShadowId = 0xFFFF;
void SendLightShadowDelete(Tqm_MsgSender& sender, uint32_t lightShadowId);

// ---- item actions: dropping, recycling, the promotion, the belt bag, the treasure map, repair boxes and the workshop (msgsender_itemactions.cpp) ----
// The exchange prizes: the row of the first prize list, then the row of
// the second one.
void SendPrizeExchangeRow(Tqm_MsgSender& sender, uint8_t row);  // 0x31 0x32
void SendSecondPrizeRow(Tqm_MsgSender& sender, uint8_t row);    // 0x31 0x34
// A piece of equipment (id, word, byte) picked in the shared window: its
// repair (trailer 1: the NPC's service, 2: the repair item), a hole
// drilled, a set stone knocked out or an upgrade (each with the id of the
// item that opened the choice); the item-use lists' drilling by the
// item's class or its group, and the swap of a grouped piece.
void SendEquipRepair(Tqm_MsgSender& sender, uint16_t id, uint16_t word, uint8_t itemByte, uint8_t trailer);  // 0x9F 0x39
void SendEquipDrill(Tqm_MsgSender& sender, uint16_t id, uint16_t word, uint8_t itemByte, uint16_t kind);  // 0x31 0xBB 0x01
void SendEquipStoneRemove(Tqm_MsgSender& sender, uint16_t id, uint16_t word, uint8_t itemByte, uint16_t kind);  // 0x31 0xBB 0x02
void SendEquipUpgrade(Tqm_MsgSender& sender, uint16_t kind, uint16_t id, uint16_t word, uint8_t itemByte);  // 0x31 0xBF
void SendItemDrill(Tqm_MsgSender& sender, uint16_t id, uint16_t word, uint8_t itemByte);   // 0x9E 0x51
void SendGroupItemDrill(Tqm_MsgSender& sender, uint16_t id, uint16_t word, uint8_t itemByte);  // 0x31 0xB8
void SendGroupItemSwap(Tqm_MsgSender& sender, uint8_t group, uint16_t id, uint16_t word, uint8_t itemByte);  // 0x31 0xB9
// The material doubled by the doubling item.
void SendDoubleMaterial(Tqm_MsgSender& sender, uint16_t itemId);  // 0x9E 0x4F
// The owl's errand: 1..3 the resource it looks for, 4 called back.
void SendOwlErrand(Tqm_MsgSender& sender, uint8_t errand);  // 0x9E 0x33
// A book bound into a treasured book, or restored, with the binding item
// in use (id, word, byte).
void SendTreasureBookBind(Tqm_MsgSender& sender, uint16_t book, uint16_t id, uint16_t word, uint8_t itemByte);  // 0x9E 0x53
void SendBookRestore(Tqm_MsgSender& sender, uint16_t book, uint16_t id, uint16_t word, uint8_t itemByte);  // 0x9E 0x54
// A book bound from fragments: kind 1 a secret book, 2 a treasured book
// (with five copies of its secret book), and the book's item id.
void SendBookBind(Tqm_MsgSender& sender, uint8_t kind, uint32_t book);  // 0xA3 0x13
