// Requests of the rewards: an item exchange unit, the card sets and the
// invitation to a lottery word trade.
#include "protocol/qm_msgsender.h"

void Tqm_MsgSender::SendItemExchangeUnit(uint16_t exchangeId) { Send(Tqm_MsgText(0x96, 0x0F).Word(exchangeId)); }

void Tqm_MsgSender::SendCardSetClaim(uint16_t setId) { Send(Tqm_MsgText(0x0C, 0x04).Word(setId)); }

void Tqm_MsgSender::SendCardInsert(uint16_t setId, uint8_t cardNumber) {
  Send(Tqm_MsgText(0x0C, 0x05).Word(setId).Byte(cardNumber));
}

// The invitation is the answer's form without the answer byte.
void Tqm_MsgSender::SendWordTradeInvite(uint32_t playerId) { Send(Tqm_MsgText(0xA2, 0x05).DWord(playerId)); }
