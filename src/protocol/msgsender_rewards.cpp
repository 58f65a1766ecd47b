// Requests of the rewards: an item exchange unit and the card sets.
#include "protocol/qm_msgsender.h"

void Tqm_MsgSender::SendItemExchangeUnit(uint16_t exchangeId) { Send(Tqm_MsgText(0x96, 0x0F).Word(exchangeId)); }

void Tqm_MsgSender::SendCardSetClaim(uint16_t setId) { Send(Tqm_MsgText(0x0C, 0x04).Word(setId)); }

void Tqm_MsgSender::SendCardInsert(uint16_t setId, uint8_t cardNumber) {
  Send(Tqm_MsgText(0x0C, 0x05).Word(setId).Byte(cardNumber));
}
