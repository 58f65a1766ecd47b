// The demo world's second trader: it takes the client's trade request,
// offers an item, money, amusement coins and training points, confirms,
// and echoes what the client offers. The server keeps the role's money and
// coins and settles them when the trade completes.
#include <algorithm>

#include "loopback/loopback_server.h"

namespace loopback {

namespace {

void TradePutWord(std::string& s, uint32_t v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>((v >> 8) & 0xFF));
}

void TradePutLong(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// Reads two bytes, low byte first, with no bounds check, so callers test the payload size
// beforehand. The cast to uint8_t keeps a byte above 0x7F from being sign-extended where char is
// signed: E8 03 reads as 1000.
uint32_t TradeWordAt(const std::string& s, size_t at) {
  return static_cast<uint8_t>(s[at]) | (static_cast<uint32_t>(static_cast<uint8_t>(s[at + 1])) << 8);
}

uint32_t TradeLongAt(const std::string& s, size_t at) {
  return TradeWordAt(s, at) | (TradeWordAt(s, at + 2) << 16);
}

// Code 32: an item put (1) or taken back (2) by the player.
std::string TradeItemEcho(uint32_t player, uint8_t action, uint16_t id, uint16_t word, uint8_t itemByte) {
  // Braces make this two bytes, each of value 1; with parentheses it would be a single byte.
  std::string p{1, 1};
  TradePutLong(p, player);
  p.push_back(static_cast<char>(action));
  TradePutWord(p, 4);
  TradePutWord(p, id);
  TradePutWord(p, word);
  p.push_back(static_cast<char>(itemByte));
  p.push_back(0);
  return p;
}

std::string TradeIdValue(uint32_t player, uint32_t value) {
  std::string p;
  TradePutLong(p, player);
  TradePutLong(p, value);
  return p;
}

std::string TradeStatus(uint8_t status, uint32_t player) {
  std::string p(1, static_cast<char>(status));
  // Statuses 0 to 3 carry the player's id. Status 4 goes out as one byte, so the id passed with it
  // is dropped.
  if (status <= 3) TradePutLong(p, player);
  return p;
}

}  // namespace

// False means the message is not a trade message and AnswerWorld goes on to its next handler. Once
// the code and first byte match, the result is true, even for short or refused requests, which get
// no reply.
bool LoopbackServer::AnswerTrade(const Message& m) {
  const std::string& p = m.payload;
  if (m.code != 0x1C || p.size() < 2 || p[0] != 1) return false;
  const auto own = static_cast<uint32_t>(OwnRoleId());
  const auto trader = static_cast<uint32_t>(kTrader);
  const uint8_t sub = static_cast<uint8_t>(p[1]);
  // Handled ahead of the TradeOpen test, so a repeated request restarts an open trade with empty
  // own offers and does not count as a cancel.
  if (sub == 1) {
    if (p.size() < 6 || TradeLongAt(p, 2) != trader) return true;
    TradeOpen = true;
    TradeOwnGoods.clear();
    TradeOwnMoney = TradeOwnCoins = TradeOwnPoints = 0;
    std::string coins(1, 50);
    TradePutLong(coins, TradeCoins);
    SendShort(0xAC, coins);
    SendShort(0x1F, TradeIdValue(own, trader));
    SendShort(0x20, TradeItemEcho(trader, 1, kTraderItem, 0, 0));
    SendShort(0x21, TradeIdValue(trader, kTraderMoney));
    SendShort(0xAC, std::string(1, 51) + TradeIdValue(trader, kTraderCoins));
    std::string points(1, 93);
    TradePutLong(points, trader);
    TradePutWord(points, kTraderPoints);
    SendShort(0xBC, points);
    SendShort(0x23, TradeStatus(1, trader));
    return true;
  }
  // Answers 0, 3 and 4 clear TradeOpen, so a repeated completion stops here and cannot settle
  // twice.
  if (!TradeOpen) return true;
  switch (sub) {
    case 2: {
      if (p.size() < 3) break;
      const uint8_t answer = static_cast<uint8_t>(p[2]);
      if (answer == 0) {
        TradeOpen = false;
        ++TradeCancels;
        SendShort(0x23, TradeStatus(0, own));
      } else if (answer == 1) {
        SendShort(0x23, TradeStatus(4, own));
      } else if (answer == 3) {
        TradeOpen = false;
        ++TradeCompletions;
        // The own offers were only recorded until now, so both balances change here and a cancel
        // has nothing to give back.
        ShopMoney = ShopMoney - TradeOwnMoney + kTraderMoney;
        TradeCoins = TradeCoins - TradeOwnCoins + kTraderCoins;
        SendShort(0x22, "");
        std::string coins(1, 50);
        TradePutLong(coins, TradeCoins);
        SendShort(0xAC, coins);
      } else if (answer == 4) {
        TradeOpen = false;
        ++TradeCancels;
      }
      break;
    }
    case 3: {
      // The nine bytes from offset 2 follow the layout that TradeItemEcho writes after the player
      // id.
      if (p.size() < 11) break;
      const uint8_t action = static_cast<uint8_t>(p[2]);
      const TradeGood good{static_cast<uint16_t>(TradeWordAt(p, 5)), static_cast<uint16_t>(TradeWordAt(p, 7)),
                           static_cast<uint8_t>(p[9])};
      const auto same = [&](const TradeGood& g) {
        return g.id == good.id && g.word == good.word && g.itemByte == good.itemByte;
      };
      if (action == 1) {
        TradeOwnGoods.push_back(good);
      } else {
        // Only the first match is removed, so of two equal goods one stays offered. Taking back a
        // good that was not offered gets no echo.
        const auto it = std::find_if(TradeOwnGoods.begin(), TradeOwnGoods.end(), same);
        if (it == TradeOwnGoods.end()) break;
        TradeOwnGoods.erase(it);
      }
      SendShort(0x20, TradeItemEcho(own, action, good.id, good.word, good.itemByte));
      break;
    }
    case 4:
      // The new amount replaces the earlier offer and is compared with the whole balance: with 500
      // held, 300 and then 400 leaves an offer of 400, while 600 is ignored and the earlier offer
      // stands.
      if (p.size() < 6 || TradeLongAt(p, 2) > ShopMoney) break;
      TradeOwnMoney = TradeLongAt(p, 2);
      SendShort(0x21, TradeIdValue(own, TradeOwnMoney));
      break;
    case 5:
      if (p.size() < 6 || TradeLongAt(p, 2) > TradeCoins) break;
      TradeOwnCoins = TradeLongAt(p, 2);
      SendShort(0xAC, std::string(1, 51) + TradeIdValue(own, TradeOwnCoins));
      break;
    case 6: {
      if (p.size() < 6) break;
      TradeOwnPoints = TradeLongAt(p, 2);
      std::string points(1, 93);
      TradePutLong(points, own);
      TradePutWord(points, TradeOwnPoints);
      SendShort(0xBC, points);
      break;
    }
    default: break;
  }
  return true;
}

}  // namespace loopback
