// Answers of the ring pair and the summons, and the fixed requests that the
// server makes the client send.
#include "protocol/qm_msgsender.h"

void Tqm_MsgSender::SendRingAnswer(uint32_t asker, uint8_t answer, uint16_t ring) {
  Send(Tqm_MsgText(0x9B, 0x34).DWord(asker).Byte(answer).Word(ring));
}

void Tqm_MsgSender::SendSummonsAnswer(uint32_t summoner, uint8_t answer) {
  Send(Tqm_MsgText(0x9B, 0x36).DWord(summoner).Byte(answer));
}

void Tqm_MsgSender::SendSummonAsk(uint16_t ring, uint16_t word, uint8_t ringByte) {
  Send(Tqm_MsgText(0x9B, 0x35).Word(ring).Word(word).Byte(ringByte));
}

void Tqm_MsgSender::SendServerRequest53() { Send(Tqm_MsgText(0x53, 0x14)); }
void Tqm_MsgSender::SendServerRequest12() { Send(Tqm_MsgText(0x12, 0xF2)); }
void Tqm_MsgSender::SendServerParty() { Send(Tqm_MsgText(0x26).Rest("QN82RTHV")); }
void Tqm_MsgSender::SendServerRequest16() { Send(Tqm_MsgText(0x16, 0x00)); }
void Tqm_MsgSender::SendBattleFieldReport() { Send(Tqm_MsgText(0x31, 0x09).Byte(0x05)); }
