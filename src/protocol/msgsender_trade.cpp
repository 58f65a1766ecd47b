// Bank, back store, auction, trade window, crafting, post office, bounty
// board, flowers and the mail window's small requests.
#include "base/qm_bytes.h"
#include "protocol/qm_msgsender.h"
#include "protocol/request_hooks.h"
#include "protocol/requests/trade.h"

// The serial closes this message, whereas SendCompose puts it after the first word. Its place
// belongs to the layout of each message.
void SendBankItem(Tqm_MsgSender& sender, uint8_t sub, uint16_t itemId, uint16_t attrWord, uint8_t attrByte,
                  uint16_t count) {
  sender.Send(Tqm_MsgText(0x22, sub).Word(itemId).Word(attrWord).Byte(attrByte).Word(count).Serial(sender));
}

void SendBackStoreItem(Tqm_MsgSender& sender, uint16_t itemId, uint16_t attrWord, uint8_t value) {
  sender.Send(Tqm_MsgText(0x71).Word(itemId).Word(attrWord).Byte(value));
}

void SendBankQuery(Tqm_MsgSender& sender) {
  // With the money locked the player gets a note and no query goes out, so a caller cannot count
  // on an answer from the server.
  if (requesthooks::MoneyLocked()) {
    requesthooks::AddNote("钱装上锁，请开通手机锁", 0);
    return;
  }
  sender.Send(Tqm_MsgText(0x23));
}

void SendAuctionEnter(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0x34)); }
void SendAuctionLeave(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0x24, 0x02)); }
void SendAuctionRankQuery(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0x94, 0x13)); }

void SendAuctionSell(Tqm_MsgSender& sender, uint8_t channel, uint16_t itemId, uint16_t attrWord, uint8_t attrByte,
                     uint8_t count, int32_t price) {
  sender.Send(Tqm_MsgText(0x35, channel).Word(itemId).Word(attrWord).Byte(attrByte).Byte(count).DWord(price));
}

// The number and the password travel as raw text without length bytes.
void SendCardListing(Tqm_MsgSender& sender, bool longNumber, int32_t ownId, std::string_view number,
                     std::string_view password, int32_t money, uint16_t quantity, uint16_t itemId,
                     uint8_t itemByte, std::string* sentCopy) {
  // The built message is wiped once queued, as the account requests do.
  Tqm_MsgText message(0x9B, longNumber ? 0x41 : 0x3B);
  // The destructor wipes the message on each way out, also when Send throws. It holds a reference,
  // so it must be declared after the message: locals are destroyed in reverse order, and the
  // message is then still alive.
  struct Wiper {
    Tqm_MsgText& m;
    ~Wiper() { m.Wipe(); }
  } wiper{message};
  // The word between the item id and the item byte is always 0 here, while SendAuctionSell puts
  // attrWord in that place.
  message.DWord(ownId).Rest(number).Rest(password).DWord(money).Word(quantity).Word(itemId).Word(0).Byte(itemByte);
  sender.Send(message);
  // The bytes must be copied before the function returns, because the wiper then clears them. A
  // null sentCopy means that the caller wants no copy.
  if (sentCopy) *sentCopy = message.Data();
}

// Only a kind of 1 picks the sub code of the 0x41 to 0x43 group; every other kind falls to the
// 0x3B to 0x3D group. SendCardListing chooses between the same groups by longNumber.
void SendCardBuy(Tqm_MsgSender& sender, uint8_t cardKind, int32_t sellerId) {
  sender.Send(Tqm_MsgText(0x9B, cardKind == 1 ? 0x43 : 0x3D).DWord(sellerId));
}

void SendCardWithdraw(Tqm_MsgSender& sender, uint8_t cardKind) { sender.Send(Tqm_MsgText(0x9B, cardKind == 1 ? 0x42 : 0x3C)); }

// Entries count from 0 in the program and from 1 on the wire: entry 0 is sent as 1.
void SendAuctionBid(Tqm_MsgSender& sender, uint8_t entry, int32_t bid) {
  sender.Send(Tqm_MsgText(0x36).Byte(entry + 1).DWord(bid));
}

namespace {
// The trade requests: 0x1C 0x01 and the action.
Tqm_MsgText Trade(int32_t action) { return Tqm_MsgText(0x1C, 0x01).Byte(action); }
}  // namespace

void SendTradeInvite(Tqm_MsgSender& sender, int32_t playerId) {
  const int32_t id = requesthooks::OwnCharacter().Id;
  // An own id from 71 to 350 or from 361 to 400 sends no invitation, and the caller is not told.
  // Ids 351 to 360 lie between the ranges and do send.
  if ((id >= 71 && id <= 350) || (id >= 361 && id <= 400)) return;
  sender.Send(Trade(0x01).DWord(playerId));
}

// The action handed to Trade is the fixed 0x02; the parameter follows it as one more byte.
// SendTradeItem does the same behind 0x03.
void SendTradeAction(Tqm_MsgSender& sender, uint8_t action) { sender.Send(Trade(0x02).Byte(action)); }

void SendTradeItem(Tqm_MsgSender& sender, uint8_t action, uint16_t itemId, uint16_t attrWord, uint8_t value1,
                   uint8_t value2) {
  // The item id and the attribute word are packed into one text of four bytes and written through
  // Text16, unlike the bare words of the other item messages. Replacing it with two Word calls
  // would change the layout.
  sender.Send(Trade(0x03).Byte(action).Text16(PackWord(itemId) + PackWord(attrWord)).Byte(value1).Byte(value2));
}

// Money, coins and points have the same form and differ only in the trade action, 4, 5 and 6.
void SendTradeMoney(Tqm_MsgSender& sender, int32_t amount) { sender.Send(Trade(0x04).DWord(amount)); }
void SendTradeCoins(Tqm_MsgSender& sender, uint32_t coins) { sender.Send(Trade(0x05).DWord(coins)); }
void SendTradePoints(Tqm_MsgSender& sender, uint32_t points) { sender.Send(Trade(0x06).DWord(points)); }

void SendCompose(Tqm_MsgSender& sender, uint16_t entry, uint16_t value1, uint16_t value2, uint8_t value3) {
  sender.Send(Tqm_MsgText(0x1B).Word(entry).Serial(sender).Word(value1).Word(value2).Byte(value3));
}

void SendUseGhostTalisman(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0x39)); }

void SendPieceUpgrade(Tqm_MsgSender& sender, uint16_t itemId, uint16_t word, uint8_t itemByte) {
  sender.Send(Tqm_MsgText(0x96, 0xC9).Word(itemId).Word(word).Byte(itemByte));
}

void SendPostOfficeOpen(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0x3B)); }

void SendPostDelivery(Tqm_MsgSender& sender, uint16_t value1, uint16_t value2, uint8_t value3) {
  sender.Send(Tqm_MsgText(0x3C).Word(value1).Word(value2).Byte(value3).Serial(sender));
}

// A name past 255 bytes is refused: its length would not fit the length byte.
void SendBountyPost(Tqm_MsgSender& sender, std::string_view name, int32_t bounty) {
  sender.Send(Tqm_MsgText(0x64).Text8(name).DWord(bounty));
}

void SendBountyLicence(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0x65)); }

// value4 is the first parameter after the sender but the last field on the wire.
void SendGiveFlowers(Tqm_MsgSender& sender, int32_t value4, uint16_t value1, uint16_t value2, uint8_t value3) {
  sender.Send(Tqm_MsgText(0x80).Word(value1).Word(value2).Byte(value3).DWord(value4));
}

void SendOrgMail(Tqm_MsgSender& sender, std::string_view payload) { sender.Send(Tqm_MsgText(0x55).Rest(payload)); }
void SendConfessionRequest(Tqm_MsgSender& sender, uint8_t value) { sender.Send(Tqm_MsgText(0x31, 0xAA).Byte(value)); }
// The same pair 0x31 0xAA as SendConfessionRequest, with a fixed 0x02 and then the value. That
// function called with 2 sends the same start without the value.
void SendLoveLetterPosted(Tqm_MsgSender& sender, uint8_t value) { sender.Send(Tqm_MsgText(0x31, 0xAA).Byte(0x02).Byte(value)); }
// A refusal is sent as 2, not as 0.
void SendConfessionAnswer(Tqm_MsgSender& sender, bool accept, int32_t proposerId) {  // 0x31 0xB3 0x02
  sender.Send(Tqm_MsgText(0x31, 0xB3).Byte(0x02).Byte(accept ? 1 : 2).DWord(proposerId));
}
// The third byte separates this message from SendConfessionAnswer, which uses 0x02 there.
void SendPickedMan(Tqm_MsgSender& sender, uint32_t id) {  // 0x31 0xB3 0x01
  sender.Send(Tqm_MsgText(0x31, 0xB3).Byte(0x01).Long(id));
}
void SendServiceMail(Tqm_MsgSender& sender, std::string_view payload) { sender.Send(Tqm_MsgText(0xC7, 0x03).Rest(payload)); }
void SendServiceChat(Tqm_MsgSender& sender, std::string_view payload) { sender.Send(Tqm_MsgText(0xC7, 0x04).Rest(payload)); }
