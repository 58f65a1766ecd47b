// The demo world's auction house and escort agency: four auction channels,
// one of them selling an item that a bid buys; batches offered are kept,
// told listed and queued in their channel. The agency offers two jobs; the one taken hands over a work
// item whose delivery pays a reward. The server keeps the role's money.
#include <string>
#include <vector>

#include "loopback/loopback_server.h"

namespace loopback {

namespace {

void AuctionPutWord(std::string& s, uint32_t v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>((v >> 8) & 0xFF));
}

void AuctionPutLong(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

uint32_t AuctionWordAt(const std::string& s, size_t at) {
  return static_cast<uint8_t>(s[at]) | (static_cast<uint32_t>(static_cast<uint8_t>(s[at + 1])) << 8);
}

uint32_t AuctionLongAt(const std::string& s, size_t at) {
  return AuctionWordAt(s, at) | (AuctionWordAt(s, at + 2) << 16);
}

// Code 0x37: a channel's sale item (id 0: none), the first of its queue,
// and the next five lots as its upcoming items.
std::string AuctionChannel(uint8_t channel, const std::vector<LoopbackServer::AuctionLot>& queue) {
  const LoopbackServer::AuctionLot none{};
  const LoopbackServer::AuctionLot& sale = queue.empty() ? none : queue.front();
  std::string p(1, static_cast<char>(channel));
  AuctionPutWord(p, sale.id);
  AuctionPutWord(p, sale.word);
  p.push_back(static_cast<char>(sale.itemByte));
  p.push_back(static_cast<char>(sale.id ? 1 : 0));
  AuctionPutLong(p, 0);  // no bidder yet
  p.push_back(0);
  AuctionPutLong(p, sale.price);
  for (size_t k = 1; k < queue.size() && k <= 5; ++k) {
    AuctionPutWord(p, queue[k].id);
    AuctionPutWord(p, queue[k].word);
    p.push_back(static_cast<char>(queue[k].itemByte));
    p.push_back(1);
  }
  return p;
}

// Code 0x38: a result with its item, count and the money.
std::string AuctionResult(uint8_t sub, uint8_t channel, uint16_t id, uint16_t word, uint8_t itemByte, uint8_t count,
                          uint32_t money) {
  std::string p{static_cast<char>(sub), static_cast<char>(channel)};
  AuctionPutWord(p, id);
  AuctionPutWord(p, word);
  p.push_back(static_cast<char>(itemByte));
  p.push_back(static_cast<char>(count));
  AuctionPutLong(p, money);
  AuctionPutLong(p, 0);
  return p;
}

}  // namespace

bool LoopbackServer::AnswerAuction(const Message& m) {
  const std::string& p = m.payload;
  switch (m.code) {
    case 0x34:
      ++AuctionEntries;
      for (uint8_t channel = 1; channel <= 4; ++channel) SendShort(0x37, AuctionChannel(channel, AuctionQueues[channel - 1]));
      return true;
    case 0x24:
      if (p.empty() || p[0] != 2) return false;
      ++AuctionLeaves;
      return true;
    case 0x35: {
      if (p.size() < 11) return true;
      AuctionOffers.push_back({static_cast<uint8_t>(p[0]), static_cast<uint16_t>(AuctionWordAt(p, 1)),
                               static_cast<uint16_t>(AuctionWordAt(p, 3)), static_cast<uint8_t>(p[5]),
                               static_cast<uint8_t>(p[6]), AuctionLongAt(p, 7)});
      const AuctionOffer& o = AuctionOffers.back();
      SendShort(0x38, AuctionResult(1, o.channel, o.id, o.word, o.itemByte, o.count, ShopMoney));
      // The batch joins its channel's queue: on sale at once in an empty
      // channel, else among the upcoming items.
      if (o.channel >= 1 && o.channel <= 4) {
        AuctionQueues[o.channel - 1].push_back({o.id, o.word, o.itemByte, o.price});
        SendShort(0x37, AuctionChannel(o.channel, AuctionQueues[o.channel - 1]));
      }
      return true;
    }
    case 0x36: {
      if (p.size() < 5) return true;
      const uint8_t channel = static_cast<uint8_t>(p[0]);
      const uint32_t bid = AuctionLongAt(p, 1);
      if (channel != 1 || AuctionQueues[0].empty() || AuctionQueues[0].front().id != kAuctionSaleItem ||
          bid <= kAuctionSalePrice || bid > ShopMoney)
        return true;
      std::string high;
      AuctionPutLong(high, static_cast<uint32_t>(OwnRoleId()));
      high.push_back(static_cast<char>(channel));
      AuctionPutLong(high, bid);
      SendShort(0x3A, high);
      ShopMoney -= bid;
      ++AuctionPurchases;
      SendShort(0x38, AuctionResult(9, channel, kAuctionSaleItem, 0, 100, 1, ShopMoney));
      AuctionQueues[0].erase(AuctionQueues[0].begin());
      SendShort(0x37, AuctionChannel(1, AuctionQueues[0]));
      return true;
    }
    case 0x40: {
      if (p.empty()) return true;
      std::string offers(1, p[0]);
      for (const int32_t v : kEscortOffers) AuctionPutLong(offers, static_cast<uint32_t>(v));
      SendShort(0x4D, offers);
      return true;
    }
    case 0x43: {
      if (p.size() < 5) return true;
      ++EscortJobsTaken;
      std::string item;
      AuctionPutWord(item, kEscortWorkItem);
      AuctionPutWord(item, 0);
      item.push_back(0);
      AuctionPutLong(item, ShopMoney);
      SendShort(0x4C, item);
      return true;
    }
    case 0x41: {
      if (p.size() < 5 || AuctionWordAt(p, 0) != kEscortWorkItem) return true;
      ++EscortDeliveries;
      ShopMoney += kEscortReward;
      std::string reward;
      AuctionPutLong(reward, ShopMoney);
      AuctionPutLong(reward, 10);
      AuctionPutLong(reward, 10);
      SendShort(0x48, reward);
      return true;
    }
    default: return false;
  }
}

}  // namespace loopback
