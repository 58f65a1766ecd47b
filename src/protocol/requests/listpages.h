// The requests of received list pages (defined in msgsender_listpages.cpp).
#pragma once
#include <cstdint>

#include "protocol/requests/sender.h"

void SendSectExpelApprentice(Tqm_MsgSender& sender, int32_t playerId);  // 0x99 "*": expel that apprentice
// 0xA1 0x12: take pieces of a sect store item (id, data word, data byte).
void SendSectStoreTake(Tqm_MsgSender& sender, uint16_t itemId, uint16_t word, uint8_t itemByte, uint16_t count);
void SendSectStoreList(Tqm_MsgSender& sender);                    // 0xA1 0x13: the sect store's list
void SendSectPardon(Tqm_MsgSender& sender, int32_t playerId);     // 0xA1 0x0F: pardon that member
void SendSectExpelVote(Tqm_MsgSender& sender, int32_t playerId);  // 0xA1 0x23: vote to expel that member
void SendSectPunishConfirm(Tqm_MsgSender& sender);                // 0xA1 0x05: carry out the punishment list
void SendChildGuardian(Tqm_MsgSender& sender, uint8_t guardian);  // 0xA4 0x04: 1 father, 2 mother, 3 the system
// 0x31 0xA2: a life-skill book used on a skill (three bytes naming the
// skill, as the book asks for them, then the book's item id).
void SendLifeSkillBook(Tqm_MsgSender& sender, uint8_t skill, uint8_t tier, uint8_t group, uint16_t book);
