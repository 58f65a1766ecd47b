// The requests of answers to lists and prompts; the command panel's target picks (defined in
// msgsender_answers.cpp).
#pragma once
#include <cstdint>
#include <string_view>

#include "protocol/requests/sender.h"

// ---- answers to lists and prompts (msgsender_answers.cpp) ----------------
void SendExchangePurchase(Tqm_MsgSender& sender, uint16_t itemId);                                    // 0x31 0x3E
void SendCrystalliseWeapon(Tqm_MsgSender& sender, uint16_t itemId, uint16_t word, uint8_t itemByte);  // 0x9B 0x3E
// 0xA3 0x12: the fixed item 58239, 0, 200, then the exchange kind 3..29.
void SendToolGroupExchange(Tqm_MsgSender& sender, uint8_t kind);
void SendItemRemoval(Tqm_MsgSender& sender, uint16_t itemId, uint16_t quantity);      // 0x31 0x5D
void SendFeed(Tqm_MsgSender& sender, uint16_t itemId, uint16_t quantity);             // 0x9B 0x40
void SendMaterialDeposit(Tqm_MsgSender& sender, uint16_t itemId, uint16_t quantity);  // 0x31 0x6A 0x00
void SendMemoryPointSave(Tqm_MsgSender& sender, uint8_t point);                       // 0x99 0x1F
void SendMemoryPointGo(Tqm_MsgSender& sender, uint8_t point);                         // 0x99 0x20
void SendIslandTravel(Tqm_MsgSender& sender, uint8_t island);                         // 0x31 0x48
void SendSparInvitation(Tqm_MsgSender& sender, int64_t playerId, bool group);         // 0x9B 0x14 / 0x9B 0x17
void SendSparWithdrawal(Tqm_MsgSender& sender, bool group);                           // 0x9B 0x16 / 0x9B 0x19
void SendSchoolMerge(Tqm_MsgSender& sender, int64_t schoolId);                        // 0x9E 0x3A
void SendSchoolMergeAnswer(Tqm_MsgSender& sender, bool accept);                       // 0x9E 0x3B 1 / 2
void SendTreasureChoice(Tqm_MsgSender& sender, uint8_t choice);                       // 0x9B 0x38
void SendPokePrize(Tqm_MsgSender& sender, uint16_t itemId);                           // 0x31 0x45
void SendStorageBoxOpen(Tqm_MsgSender& sender, uint8_t box);                          // 0x31 0x7A
// 0x31 0x78: take one piece (the last field the byte 1) or a quantity (a word).
void SendStorageBoxTakeOne(Tqm_MsgSender& sender, uint8_t box, uint16_t itemId, uint16_t word, uint8_t itemByte);
void SendStorageBoxTake(Tqm_MsgSender& sender, uint8_t box, uint16_t itemId, uint16_t word, uint8_t itemByte, uint16_t quantity);
// 0x01 0x01: the legal name and the identity-card number, each text16.
void SendRealNameRegistration(Tqm_MsgSender& sender, std::string_view name, std::string_view number);

// ---- the command panel's target picks (msgsender_answers.cpp) ------------
// 0x33: the ring question to a character: its id, then the ring item.
void SendRingQuestion(Tqm_MsgSender& sender, int32_t characterId, uint16_t itemId);
// 0xC1 0x07 0x01: a sparring that costs a sparring card, to that
// character; nothing for id 0.
void SendSparCardRequest(Tqm_MsgSender& sender, int32_t characterId);
