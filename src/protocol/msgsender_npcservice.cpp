// The plain requests of the NPC services and the marriage requests.
#include "protocol/qm_msgsender.h"
#include "protocol/requests/npcservice.h"

// Wraps sub-codes chosen by the caller in code 0x31 or 0xD1 and sends them at once. The overloads
// differ only in how many value bytes follow, so the number of arguments decides the message's
// length. No sub-code is checked here.
void SendNpcRequest31(Tqm_MsgSender& sender, uint8_t subCode) { sender.Send(Tqm_MsgText(0x31, subCode)); }

void SendNpcRequest31(Tqm_MsgSender& sender, uint8_t subCode, uint8_t value) { sender.Send(Tqm_MsgText(0x31, subCode).Byte(value)); }

void SendNpcRequest31(Tqm_MsgSender& sender, uint8_t subCode, uint8_t value, uint8_t value2) {
  sender.Send(Tqm_MsgText(0x31, subCode).Byte(value).Byte(value2));
}

// The serial is a plain word given by the caller; the sender's own serial is not used.
void SendNpcRequest31Serial(Tqm_MsgSender& sender, uint8_t subCode, uint16_t serial) {
  sender.Send(Tqm_MsgText(0x31, subCode).Word(serial));
}

void SendNpcRequestWithCharacter(Tqm_MsgSender& sender, uint32_t characterId, int32_t value, uint16_t count) {
  sender.Send(Tqm_MsgText(0x31, 0xAE).Byte(0x03).Long(characterId).Int(value).Word(count));
}

// Unlike the overloads with two value bytes, this one ends in a four-byte id.
void SendNpcRequest31Id(Tqm_MsgSender& sender, uint8_t subCode, uint8_t value, uint32_t id) {
  sender.Send(Tqm_MsgText(0x31, subCode).Byte(value).DWord(id));
}

void SendNpcRequestD1(Tqm_MsgSender& sender, uint8_t subCode) { sender.Send(Tqm_MsgText(0xD1, subCode)); }

void SendNpcRequestD1(Tqm_MsgSender& sender, uint8_t subCode, uint8_t value) { sender.Send(Tqm_MsgText(0xD1, subCode).Byte(value)); }

void SendPostOfficeWork(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0x3B)); }

void SendProposal(Tqm_MsgSender& sender, int32_t playerId) { sender.Send(Tqm_MsgText(0x8A, 0x06).DWord(playerId)); }
