// Requests of the rewards: an item exchange unit, the card sets and the
// invitation to a lottery word trade.
#include "protocol/qm_msgsender.h"
#include "protocol/requests/rewards.h"

void SendItemExchangeUnit(Tqm_MsgSender& sender, uint16_t exchangeId) { sender.Send(Tqm_MsgText(0x96, 0x0F).Word(exchangeId)); }

void SendCardSetClaim(Tqm_MsgSender& sender, uint16_t setId) { sender.Send(Tqm_MsgText(0x0C, 0x04).Word(setId)); }

void SendCardInsert(Tqm_MsgSender& sender, uint16_t setId, uint8_t cardNumber) {
  sender.Send(Tqm_MsgText(0x0C, 0x05).Word(setId).Byte(cardNumber));
}

// The invitation is the answer's form without the answer byte.
void SendWordTradeInvite(Tqm_MsgSender& sender, uint32_t playerId) { sender.Send(Tqm_MsgText(0xA2, 0x05).DWord(playerId)); }
