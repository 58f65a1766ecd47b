// The requests of seasonal events: the quiz contest and the zodiac guessing (defined in
// msgsender_seasonal.cpp).
#pragma once
#include <cstdint>

#include "protocol/requests/sender.h"

void SendQuizContestAnswer(Tqm_MsgSender& sender, uint8_t answer);                    // 0x31 0x09: row 1..4, 11 for none
void SendQuizContestQuit(Tqm_MsgSender& sender);                                      // 0x31 0x20
void SendQuizScoreInquiry(Tqm_MsgSender& sender);                                     // 0x31 0x0A
void SendQuizPrizeExchange(Tqm_MsgSender& sender, uint16_t cost, uint16_t quantity);  // 0x31 0x0B
void SendZodiacSign(Tqm_MsgSender& sender, uint8_t sign);                             // 0x31 0xC0 0x01: 1..12, 0 for none
