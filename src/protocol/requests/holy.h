// The requests of organisation windows, holy beasts and guardian gods (defined in
// msgsender_holy.cpp).
#pragma once
#include <cstdint>
#include <span>

#include "protocol/requests/sender.h"

void SendFeedingAmountQuery(Tqm_MsgSender& sender);  // 0x21: the holy beast's feeding amount per unit
// 0x22: items fed to the holy beast of the current map (item id, count).
void SendHolyBeastFeed(Tqm_MsgSender& sender, uint16_t itemId, uint16_t count);
// 0x20: the money of one feeding unit, 1..10000 (another amount raises
// the range error).
void SendHolyBeastFeedingUnit(Tqm_MsgSender& sender, int32_t amount);
void SendGuardianFollow(Tqm_MsgSender& sender, uint8_t god);      // 0x31 0x8F: god 1 or 2 follows the player
void SendGuardianDismiss(Tqm_MsgSender& sender, uint8_t god);     // 0x31 0x90
void SendGuardianPossession(Tqm_MsgSender& sender, uint8_t god);  // 0x31 0x91
void SendGuardianPossessionEnd(Tqm_MsgSender& sender);            // 0x31 0x92
// 0x31 0x93: the god, then the points for attributes 1..6 (a byte each).
void SendGuardianPoints(Tqm_MsgSender& sender, uint8_t god, std::span<const uint8_t, 6> points);
