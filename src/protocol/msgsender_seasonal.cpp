// Requests of the seasonal events: the quiz contest and its prize exchange,
// the zodiac guessing.
#include "protocol/qm_msgsender.h"

void Tqm_MsgSender::SendQuizContestAnswer(uint8_t answer) { Send(Tqm_MsgText(0x31, 0x09).Byte(answer)); }
void Tqm_MsgSender::SendQuizContestQuit() { Send(Tqm_MsgText(0x31, 0x20)); }
void Tqm_MsgSender::SendQuizScoreInquiry() { Send(Tqm_MsgText(0x31, 0x0A)); }
void Tqm_MsgSender::SendQuizPrizeExchange(uint16_t cost, uint16_t quantity) {
  Send(Tqm_MsgText(0x31, 0x0B).Word(cost).Word(quantity));
}
void Tqm_MsgSender::SendZodiacSign(uint8_t sign) { Send(Tqm_MsgText(0x31, 0xC0).Byte(0x01).Byte(sign)); }
