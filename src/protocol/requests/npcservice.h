// The requests of NPC services (defined in msgsender_npcservice.cpp).
#pragma once
#include <cstdint>

#include "protocol/requests/sender.h"

// The NPC services' plain requests, whose meaning is the server's: 0x31
// and a sub-code, without fields, with one or two bytes, with a weapon serial (16
// bits) or with a byte and a character id (32 bits); 0xD1 and a sub-code,
// without fields or with one byte.
void SendNpcRequest31(Tqm_MsgSender& sender, uint8_t subCode);
void SendNpcRequest31(Tqm_MsgSender& sender, uint8_t subCode, uint8_t value);
void SendNpcRequest31(Tqm_MsgSender& sender, uint8_t subCode, uint8_t value, uint8_t value2);
void SendNpcRequest31Serial(Tqm_MsgSender& sender, uint8_t subCode, uint16_t serial);
void SendNpcRequest31Id(Tqm_MsgSender& sender, uint8_t subCode, uint8_t value, uint32_t id);
// 0x31 0xAE 0x03: a character id, a value and a count.
void SendNpcRequestWithCharacter(Tqm_MsgSender& sender, uint32_t characterId, int32_t value, uint16_t count);
void SendNpcRequestD1(Tqm_MsgSender& sender, uint8_t subCode);
void SendNpcRequestD1(Tqm_MsgSender& sender, uint8_t subCode, uint8_t value);
void SendPostOfficeWork(Tqm_MsgSender& sender);                       // 0x3B: the post office's work
void SendProposal(Tqm_MsgSender& sender, int32_t playerId);  // 0x8A 0x06: propose to that player
