// Requests of the command panel's prompt answers: the auction look-up and
// the hunt for a player, the search for a player and the pills of the timed
// item effects.
#include "protocol/qm_msgsender.h"

void Tqm_MsgSender::SendAuctionLookUp(uint16_t itemId) { Send(Tqm_MsgText(0x94, 0x11).Word(itemId)); }

void Tqm_MsgSender::SendHuntRequest(int64_t playerId, uint16_t itemId, uint16_t word, uint8_t itemByte) {
  Send(Tqm_MsgText(0x9E, 0x57).DWord(playerId).Word(itemId).Word(word).Byte(itemByte));
}

void Tqm_MsgSender::SendFindPerson(int64_t playerId, uint8_t itemByte) {
  Send(Tqm_MsgText(0xA3, 0x0E).DWord(playerId).Byte(itemByte));
}

void Tqm_MsgSender::SendEffectPill(uint16_t itemId, uint16_t word, uint8_t itemByte) {
  Send(Tqm_MsgText(0x9E, 0x50).Word(itemId).Word(word).Byte(itemByte));
}
