// Requests of the command panel's prompt answers: the auction look-up and
// the hunt for a player, the search for a player and the pills of the timed
// item effects.
#include "protocol/qm_msgsender.h"
#include "protocol/requests/prompts.h"

void SendAuctionLookUp(Tqm_MsgSender& sender, uint16_t itemId) { sender.Send(Tqm_MsgText(0x94, 0x11).Word(itemId)); }

void SendHuntRequest(Tqm_MsgSender& sender, int64_t playerId, uint16_t itemId, uint16_t word, uint8_t itemByte) {
  sender.Send(Tqm_MsgText(0x9E, 0x57).DWord(playerId).Word(itemId).Word(word).Byte(itemByte));
}

void SendFindPerson(Tqm_MsgSender& sender, int64_t playerId, uint8_t itemByte) {
  sender.Send(Tqm_MsgText(0xA3, 0x0E).DWord(playerId).Byte(itemByte));
}

void SendEffectPill(Tqm_MsgSender& sender, uint16_t itemId, uint16_t word, uint8_t itemByte) {
  sender.Send(Tqm_MsgText(0x9E, 0x50).Word(itemId).Word(word).Byte(itemByte));
}
