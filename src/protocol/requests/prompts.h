// The requests of code 0xC1: daily reward, assistant entry, sparring (defined in
// msgsender_prompts.cpp).
#pragma once
#include <cstdint>

#include "protocol/requests/sender.h"

// 0x94 0x11: watch the auctions for the item (0 cancels the last look-up).
void SendAuctionLookUp(Tqm_MsgSender& sender, uint16_t itemId);
// 0x9E 0x57: hunt the player with the hunting item (id, second word, byte).
void SendHuntRequest(Tqm_MsgSender& sender, int64_t playerId, uint16_t itemId, uint16_t word, uint8_t itemByte);
// 0xA3 0x0E: look for the player with the search item of that byte.
void SendFindPerson(Tqm_MsgSender& sender, int64_t playerId, uint8_t itemByte);
// 0x9E 0x50: a pill of the timed item effects (its id, second word, byte).
void SendEffectPill(Tqm_MsgSender& sender, uint16_t itemId, uint16_t word, uint8_t itemByte);
