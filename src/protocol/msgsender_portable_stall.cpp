// The portable stall's requests (0xA0): goods in and out, prices, hawking
// sentences, setting the stall up and closing it, buying at another
// player's stall and withdrawing the timed stall's money.
#include "protocol/qm_msgsender.h"
#include "protocol/requests/portable_stall.h"

void SendStallPutIn(Tqm_MsgSender& sender, bool timed, uint16_t itemId, uint16_t word, uint8_t itemByte, uint16_t count) {
  sender.Send(Tqm_MsgText(0xA0, timed ? 41 : 20).Word(itemId).Word(word).Byte(itemByte).Word(count));
}

void SendStallTakeOut(Tqm_MsgSender& sender, bool timed, uint16_t itemId, uint16_t word, uint16_t count) {
  sender.Send(Tqm_MsgText(0xA0, timed ? 42 : 21).Word(itemId).Word(word).Word(count));
}

void SendStallPrice(Tqm_MsgSender& sender, bool timed, uint16_t itemId, uint16_t word, uint16_t priceItemId,
                    uint16_t priceItemCount, uint32_t money) {
  sender.Send(Tqm_MsgText(0xA0, timed ? 43 : 22).Word(itemId).Word(word).Word(priceItemId).Word(priceItemCount).Long(money));
}

// The sentence's bytes run to the end of the message, without a length.
void SendStallSentence(Tqm_MsgSender& sender, bool timed, uint8_t number, std::string_view text) {
  sender.Send(Tqm_MsgText(0xA0, timed ? 44 : 23).Byte(number).Rest(text));
}

void SendStallSetUp(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0xA0, 24)); }

void SendTimedStallSetUp(Tqm_MsgSender& sender, uint8_t carpetStyle, uint8_t figureStyle) {
  sender.Send(Tqm_MsgText(0xA0, 45).Byte(carpetStyle).Byte(figureStyle));
}

void SendStallClose(Tqm_MsgSender& sender, bool timed) { sender.Send(Tqm_MsgText(0xA0, timed ? 46 : 25)); }

void SendStallBuy(Tqm_MsgSender& sender, bool timed, int32_t ownerId, uint8_t entry, uint16_t count) {
  sender.Send(Tqm_MsgText(0xA0, timed ? 48 : 27).Int(ownerId).Byte(entry).Word(count));
}

void SendStallWithdraw(Tqm_MsgSender& sender, uint32_t amount) { sender.Send(Tqm_MsgText(0xA0, 50).Long(amount)); }
