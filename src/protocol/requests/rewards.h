// The requests of rewards: the item exchange and the card sets (defined in msgsender_rewards.cpp).
#pragma once
#include <cstdint>

#include "protocol/requests/sender.h"

void SendItemExchangeUnit(Tqm_MsgSender& sender, uint16_t exchangeId);           // 0x96 0x0F: one unit exchanged
void SendCardSetClaim(Tqm_MsgSender& sender, uint16_t setId);                    // 0x0C 0x04: a completed set's reward
void SendCardInsert(Tqm_MsgSender& sender, uint16_t setId, uint8_t cardNumber);  // 0x0C 0x05: a card put into a set
void SendWordTradeInvite(Tqm_MsgSender& sender, uint32_t playerId);              // 0xA2 0x05: ask that player for a word trade
