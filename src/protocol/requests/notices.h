// The requests of answers of the ring pair and the summons (0x9B 0x34, 0x9B 0x36); requests the
// server makes the client send (code 50 sub-codes) (defined in msgsender_notices.cpp).
#pragma once
#include <cstdint>

#include "protocol/requests/sender.h"

// ---- answers of the ring pair and the summons (0x9B 0x34, 0x9B 0x36) -----
// The ring pair answer: the asker, 1 yes or 2 no, the offered ring's item
// number.
void SendRingAnswer(Tqm_MsgSender& sender, uint32_t asker, uint8_t answer, uint16_t ring);
// The summons answer: the summoner, 1 yes, 2 no or 3 busy.
void SendSummonsAnswer(Tqm_MsgSender& sender, uint32_t summoner, uint8_t answer);
// The summons a carried or worn ring of the pair asks for: the ring's id,
// data word and data byte.
void SendSummonAsk(Tqm_MsgSender& sender, uint16_t ring, uint16_t word, uint8_t ringByte);  // 0x9B 0x35

// ---- requests the server makes the client send (code 50 sub-codes) -------
void SendServerRequest53(Tqm_MsgSender& sender);    // 0x53 0x14 (sub-code 26)
void SendServerRequest12(Tqm_MsgSender& sender);    // 0x12 0xF2 (sub-code 27)
void SendServerParty(Tqm_MsgSender& sender);        // 0x26 "QN82RTHV": a party of that fixed name (sub-code 28)
void SendServerRequest16(Tqm_MsgSender& sender);    // 0x16 0x00 (sub-code 29)
void SendBattleFieldReport(Tqm_MsgSender& sender);  // 0x31 0x09 0x05 (sub-code 91, command 3)
