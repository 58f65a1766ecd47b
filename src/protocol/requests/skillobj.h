// The requests of advanced-skill practice and the camp-fire barbecue (defined in
// msgsender_skillobj.cpp).
#pragma once
#include <cstdint>
#include <string_view>

#include "protocol/requests/sender.h"

void SendBookPractice(Tqm_MsgSender& sender, uint8_t group, uint8_t kind);        // 0xA0 0x06: one step with a practice book
void SendWorkSkillPractice(Tqm_MsgSender& sender, uint8_t index, uint8_t tier);   // 0x9E 0x31: a work-skill practice item
void SendWorkSkillPracticeStep(Tqm_MsgSender& sender, uint8_t index);             // 0x9E 0x30: the next step of it
void SendSkillItemPractice(Tqm_MsgSender& sender, uint16_t itemId);               // 0x9E 0x59: a skill practice item
void SendSkillItemPracticeStep(Tqm_MsgSender& sender, uint8_t itemLowByte);       // 0x9E 0x58: the next step of it
void SendLeaveBarbecue(Tqm_MsgSender& sender);                                    // 0x98 0x13
void SendTakeFromGrill(Tqm_MsgSender& sender, uint32_t fireId, uint16_t itemId);  // 0x98 0x15: an item off the grill
// 0x9E 0x2B 0x01 authorise, 0x02 withdraw: the name as typed.
void SendAuthoriseName(Tqm_MsgSender& sender, uint8_t action, std::string_view name);
void SendStoreItem(Tqm_MsgSender& sender, uint32_t itemKey, uint16_t amount);                       // 0x9E 0x29
void SendStorePlaceItem(Tqm_MsgSender& sender, uint32_t place, uint32_t itemKey, uint16_t amount);  // 0x9E 0x2E
void SendMakeWish(Tqm_MsgSender& sender, uint8_t light);                                            // 0x9E 0x3F: a wish on a light
// 0xA0 0x01: the resource a prospecting tool looks for; without a tool
// (id 0) the request carries nothing.
void SendProspectResource(Tqm_MsgSender& sender, uint16_t toolId, uint16_t toolWord, uint8_t toolByte, uint16_t resource);
// 0xA0 0x08: a crafted piece taken apart by the recipe that made it.
void SendRestoreItem(Tqm_MsgSender& sender, uint16_t itemId, uint16_t word, uint8_t itemByte, uint16_t recipe);
