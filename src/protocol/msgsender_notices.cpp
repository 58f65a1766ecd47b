// Answers of the ring pair and the summons, and the fixed requests that the
// server makes the client send.
#include "protocol/qm_msgsender.h"
#include "protocol/requests/notices.h"

// Sends the ring and summons answers along with several fixed requests, each built and sent in one
// step. The answers repeat the id of the player who asked, so the caller has to keep it until the
// choice is made.
void SendRingAnswer(Tqm_MsgSender& sender, uint32_t asker, uint8_t answer, uint16_t ring) {
  sender.Send(Tqm_MsgText(0x9B, 0x34).DWord(asker).Byte(answer).Word(ring));
}

void SendSummonsAnswer(Tqm_MsgSender& sender, uint32_t summoner, uint8_t answer) {
  sender.Send(Tqm_MsgText(0x9B, 0x36).DWord(summoner).Byte(answer));
}

// Names the ring by id, word and byte, while SendRingAnswer carries only one word for it.
void SendSummonAsk(Tqm_MsgSender& sender, uint16_t ring, uint16_t word, uint8_t ringByte) {
  sender.Send(Tqm_MsgText(0x9B, 0x35).Word(ring).Word(word).Byte(ringByte));
}

void SendServerRequest53(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0x53, 0x14)); }
void SendServerRequest12(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0x12, 0xF2)); }
void SendServerParty(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0x26).Rest("QN82RTHV")); }
void SendServerRequest16(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0x16, 0x00)); }
void SendBattleFieldReport(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0x31, 0x09).Byte(0x05)); }
