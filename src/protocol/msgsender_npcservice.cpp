// The plain requests of the NPC services and the marriage requests.
#include "protocol/qm_msgsender.h"

void Tqm_MsgSender::SendNpcRequest31(uint8_t subCode) { Send(Tqm_MsgText(0x31, subCode)); }

void Tqm_MsgSender::SendNpcRequest31(uint8_t subCode, uint8_t value) { Send(Tqm_MsgText(0x31, subCode).Byte(value)); }

void Tqm_MsgSender::SendNpcRequest31(uint8_t subCode, uint8_t value, uint8_t value2) {
  Send(Tqm_MsgText(0x31, subCode).Byte(value).Byte(value2));
}

void Tqm_MsgSender::SendNpcRequest31Serial(uint8_t subCode, uint16_t serial) {
  Send(Tqm_MsgText(0x31, subCode).Word(serial));
}

void Tqm_MsgSender::SendMsg31AE03(uint32_t characterId, int32_t value, uint16_t count) {
  Send(Tqm_MsgText(0x31, 0xAE).Byte(0x03).Long(characterId).Int(value).Word(count));
}

void Tqm_MsgSender::SendNpcRequest31Id(uint8_t subCode, uint8_t value, uint32_t id) {
  Send(Tqm_MsgText(0x31, subCode).Byte(value).DWord(id));
}

void Tqm_MsgSender::SendNpcRequestD1(uint8_t subCode) { Send(Tqm_MsgText(0xD1, subCode)); }

void Tqm_MsgSender::SendNpcRequestD1(uint8_t subCode, uint8_t value) { Send(Tqm_MsgText(0xD1, subCode).Byte(value)); }

void Tqm_MsgSender::SendMsg3B() { Send(Tqm_MsgText(0x3B)); }

void Tqm_MsgSender::SendProposal(int32_t playerId) { Send(Tqm_MsgText(0x8A, 0x06).DWord(playerId)); }
