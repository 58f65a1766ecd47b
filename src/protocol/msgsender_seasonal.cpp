// Requests of the seasonal events: the quiz contest and its prize exchange,
// the zodiac guessing.
#include "protocol/qm_msgsender.h"
#include "protocol/requests/seasonal.h"

void SendQuizContestAnswer(Tqm_MsgSender& sender, uint8_t answer) { sender.Send(Tqm_MsgText(0x31, 0x09).Byte(answer)); }
void SendQuizContestQuit(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0x31, 0x20)); }
void SendQuizScoreInquiry(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0x31, 0x0A)); }
void SendQuizPrizeExchange(Tqm_MsgSender& sender, uint16_t cost, uint16_t quantity) {
  sender.Send(Tqm_MsgText(0x31, 0x0B).Word(cost).Word(quantity));
}
void SendZodiacSign(Tqm_MsgSender& sender, uint8_t sign) { sender.Send(Tqm_MsgText(0x31, 0xC0).Byte(0x01).Byte(sign)); }
