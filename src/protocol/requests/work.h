// The requests of work, escort, post office and bank; stalls, work, repair, lotteries, children
// (0xA0, 0x20, 0xA2-0xA4) (defined in msgsender_work.cpp).
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

#include "protocol/requests/sender.h"

// ---- work, escort, post office and bank ----------------------------------
void SendWorkAction(Tqm_MsgSender& sender, uint8_t action, uint8_t workKind, uint8_t spot, uint16_t value1,
                    uint16_t value2, uint8_t value3);
void SendWorkValue(Tqm_MsgSender& sender, uint8_t sub, uint16_t value);
void SendWorkSpot(Tqm_MsgSender& sender, uint8_t b1, uint8_t b2, uint16_t value1, uint16_t value2, uint8_t value3);
void SendConsignParcel(Tqm_MsgSender& sender, std::string_view name, uint16_t w1, uint16_t w2, uint8_t b1, uint8_t b2);
void SendParcelListRequest(Tqm_MsgSender& sender);         // 0x3E: the parcels waiting for the player
// 0x3F: the 1-based list lines of the parcels taken, one byte each.
void SendParcelTake(Tqm_MsgSender& sender, std::span<const uint8_t> lines);
void SendJobListRequest(Tqm_MsgSender& sender, uint8_t jobKind);                                   // 0x40: the escort agency's jobs of a kind (2..6)
void SendEscortDelivery(Tqm_MsgSender& sender, uint16_t itemId, uint16_t word, uint8_t itemByte);  // 0x41: the work item delivered
void SendJobAccept(Tqm_MsgSender& sender, uint8_t jobKind, int32_t offer);                         // 0x43: a job of the offered list taken
void SendBankMoney(Tqm_MsgSender& sender, uint8_t sub, int32_t amount);
void SendBankRemit(Tqm_MsgSender& sender, int32_t amount, std::string_view recipient);

// ---- stalls, work, repair, lotteries, children (0xA0, 0x20, 0xA2-0xA4) ----
// 0xA0 0x02: the radar's answer for the resource (1 apply, 2 cancel).
void SendRadarAnswer(Tqm_MsgSender& sender, uint16_t resource, uint8_t answer);
