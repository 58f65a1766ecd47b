// The requests of stalls, work, repair, lotteries, children (0xA0, 0x20, 0xA2-0xA4) (defined in
// msgsender_portable_stall.cpp).
#pragma once
#include <cstdint>
#include <string_view>

#include "protocol/requests/sender.h"

// The portable stall's requests (0xA0, msgsender_portable_stall.cpp):
// the trade-level stall's sub-code first, the timed stall's second.
void SendStallPutIn(Tqm_MsgSender& sender, bool timed, uint16_t itemId, uint16_t word, uint8_t itemByte, uint16_t count);  // 20 / 41
void SendStallTakeOut(Tqm_MsgSender& sender, bool timed, uint16_t itemId, uint16_t word, uint16_t count);  // 21 / 42
void SendStallPrice(Tqm_MsgSender& sender, bool timed, uint16_t itemId, uint16_t word, uint16_t priceItemId, uint16_t priceItemCount,
                    uint32_t money);                                                                   // 22 / 43
void SendStallSentence(Tqm_MsgSender& sender, bool timed, uint8_t number, std::string_view text);      // 23 / 44
void SendStallSetUp(Tqm_MsgSender& sender);                                                            // 24
void SendTimedStallSetUp(Tqm_MsgSender& sender, uint8_t carpetStyle, uint8_t figureStyle);             // 45
void SendStallClose(Tqm_MsgSender& sender, bool timed);                                                // 25 / 46
void SendStallBuy(Tqm_MsgSender& sender, bool timed, int32_t ownerId, uint8_t entry, uint16_t count);  // 27 / 48
void SendStallWithdraw(Tqm_MsgSender& sender, uint32_t amount);                                        // 50
