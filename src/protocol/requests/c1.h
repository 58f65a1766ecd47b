// The requests of code 0xC1: daily reward, assistant entry, sparring (defined in msgsender_c1.cpp).
#pragma once
#include <cstdint>

#include "protocol/requests/sender.h"

void SendDailyRewardClaim(Tqm_MsgSender& sender);        // 0xC1 0x04 0x02
// 0xC1 0x06 list: the exchange list (1) or the shop catalogue (2) of the own role.
void SendSyncListRequest(Tqm_MsgSender& sender, uint8_t list);
// 0xC1 0x03 0x03: the fixed value, the entry, a serial for kind 3 (else 0).
void SendAssistantEntry(Tqm_MsgSender& sender, uint8_t kind, uint16_t entry);
// 0xC1 0x03 0x02: travel to the assistant's place (its index, map, x, y).
void SendMoveTo(Tqm_MsgSender& sender, int32_t index, uint16_t map, int32_t x, int32_t y);
void SendSparAnswer(Tqm_MsgSender& sender, int64_t id, uint8_t answer);  // 0xC1 0x07 0x02; nothing for id 0
// The collection backpack: top the list up with this many free places
// (0xC1 0x01 0x03), collect the entry of that key and number (0xC1 0x01 0x02).
void SendBackRefresh(Tqm_MsgSender& sender, uint8_t freePlaces);
void SendBackCollect(Tqm_MsgSender& sender, uint32_t key, uint8_t entry);
// The fixed value of the assistant-entry request.
inline constexpr int32_t kAssistantEntryValue = 0x3C1A5E77;
