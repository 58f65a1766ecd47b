// The requests of bank, auction, trade, post and mail (defined in msgsender_trade.cpp).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "protocol/requests/sender.h"

void SendBankItem(Tqm_MsgSender& sender, uint8_t sub, uint16_t itemId, uint16_t attrWord, uint8_t attrByte, uint16_t count);
void SendBackStoreItem(Tqm_MsgSender& sender, uint16_t itemId, uint16_t attrWord, uint8_t value);
void SendBankQuery(Tqm_MsgSender& sender);
void SendAuctionEnter(Tqm_MsgSender& sender);      // 0x34: the auction window opens
void SendAuctionLeave(Tqm_MsgSender& sender);      // 0x24 0x02: the auction window closes
void SendAuctionRankQuery(Tqm_MsgSender& sender);  // 0x94 0x13: where the own queued sale items stand
// 0x35: a batch offered in channel 1..4 at a minimum price.
void SendAuctionSell(Tqm_MsgSender& sender, uint8_t channel, uint16_t itemId, uint16_t attrWord, uint8_t attrByte,
                     uint8_t count, int32_t price);
void SendAuctionBid(Tqm_MsgSender& sender, uint8_t entry, int32_t bid);  // 0x36: channel entry 0..3 (sent + 1)
// 0x9B 0x3B (a card number of up to 10 characters) or 0x41 (16): a
// stored-value card listed; the number and password go only here (and
// into `sentCopy` when given: the listing window's test resend keeps it).
void SendCardListing(Tqm_MsgSender& sender, bool longNumber, int32_t ownId, std::string_view number, std::string_view password,
                     int32_t money, uint16_t quantity, uint16_t itemId, uint8_t itemByte,
                     std::string* sentCopy = nullptr);
void SendCardBuy(Tqm_MsgSender& sender, uint8_t cardKind, int32_t sellerId);  // 0x9B 0x3D (kind 0) or 0x43 (kind 1)
void SendCardWithdraw(Tqm_MsgSender& sender, uint8_t cardKind);               // 0x9B 0x3C (kind 0) or 0x42 (kind 1)
void SendTradeInvite(Tqm_MsgSender& sender, int32_t playerId);
void SendTradeAction(Tqm_MsgSender& sender, uint8_t action);
void SendTradeItem(Tqm_MsgSender& sender, uint8_t action, uint16_t itemId, uint16_t attrWord, uint8_t value1, uint8_t value2);
void SendTradeMoney(Tqm_MsgSender& sender, int32_t amount);
void SendTradeCoins(Tqm_MsgSender& sender, uint32_t coins);    // 0x1C 0x01 0x05: amusement coins offered
void SendTradePoints(Tqm_MsgSender& sender, uint32_t points);  // 0x1C 0x01 0x06: training points offered
void SendCompose(Tqm_MsgSender& sender, uint16_t entry, uint16_t value1, uint16_t value2, uint8_t value3);
void SendUseGhostTalisman(Tqm_MsgSender& sender);  // 0x39: the ghost talisman goes with the next craft
// 0x96 0xC9: a carried piece (id, second word, item byte) upgraded to sun, moon or star.
void SendPieceUpgrade(Tqm_MsgSender& sender, uint16_t itemId, uint16_t word, uint8_t itemByte);
void SendPostOfficeOpen(Tqm_MsgSender& sender);
void SendPostDelivery(Tqm_MsgSender& sender, uint16_t value1, uint16_t value2, uint8_t value3);
void SendBountyPost(Tqm_MsgSender& sender, std::string_view name, int32_t bounty);
void SendBountyLicence(Tqm_MsgSender& sender);
void SendGiveFlowers(Tqm_MsgSender& sender, int32_t value4, uint16_t value1, uint16_t value2, uint8_t value3);
void SendOrgMail(Tqm_MsgSender& sender, std::string_view payload);  // 0x55: a mail to the whole organisation
void SendConfessionRequest(Tqm_MsgSender& sender, uint8_t value);
void SendLoveLetterPosted(Tqm_MsgSender& sender, uint8_t value);
// The answer to a confession: 0x31 0xB3 0x02, 1 (accepted) or 2 (refused),
// the proposer's id.
void SendConfessionAnswer(Tqm_MsgSender& sender, bool accept, int32_t proposerId);
// The character picked with the paid player pick: 0x31 0xB3 0x01, its id.
void SendPickedMan(Tqm_MsgSender& sender, uint32_t id);
void SendServiceMail(Tqm_MsgSender& sender, std::string_view payload);  // 0xC7 0x03: a mail to the service centre
void SendServiceChat(Tqm_MsgSender& sender, std::string_view payload);  // 0xC7 0x04: the customer-service channel
