// The demo town's shop: the shopkeeper sells gear and buys back the
// role's saber and helmet. The server decides every trade and follows each
// trade's answer with the shop's price list again, which is what lets the
// client's shop window close after a purchase.
#include <algorithm>
#include <string>
#include <vector>

#include "gendata/events_scripts.h"
#include "loopback/loopback_server.h"

namespace loopback {

namespace {

// Low byte first, so 0x1234 is stored as 34 12. ShopWordAt reads the same order back.
void ShopPutWord(std::string& s, uint16_t v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>(v >> 8));
}

void ShopPutLong(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

uint16_t ShopWordAt(const std::string& s, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(s[at]) | (static_cast<uint8_t>(s[at + 1]) << 8));
}

// Goes from the highest byte down and shifts in an unsigned value, so a set top bit never passes
// through a signed shift. The caller must make sure that four bytes follow the offset.
int32_t ShopLongAt(const std::string& s, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(s[at + static_cast<size_t>(i)]);
  return static_cast<int32_t>(v);
}

// The prices the shop pays for what the role carries (message 27).
std::string ShopPriceList(const std::vector<LoopbackServer::ShopBuysBack>& prices) {
  std::string list;
  for (const LoopbackServer::ShopBuysBack& b : prices) {
    // An entry sold down to zero stays in ShopPrices and is just left out of the list. A further
    // sale of it still finds the entry and is refused by its count.
    if (b.carried <= 0) continue;
    ShopPutWord(list, b.id);
    ShopPutWord(list, b.word);
    list.push_back(static_cast<char>(b.itemByte));
    ShopPutLong(list, static_cast<uint32_t>(b.price));
  }
  return list;
}

}  // namespace

bool LoopbackServer::AnswerShop(const Message& m) {
  const std::string& p = m.payload;
  if (m.code == 0x09 && p.size() >= 2) {
    // Tested before the counter, so a request for another shop number changes nothing and stays
    // unanswered here.
    if (ShopWordAt(p, 0) != gendata::kShopNumber) return false;
    ++ShopOpenings;
    std::string goods(1, '\0');
    for (const ShopGood& g : ShopGoods) {
      ShopPutWord(goods, g.id);
      ShopPutWord(goods, 0);
      ShopPutLong(goods, static_cast<uint32_t>(g.price));
    }
    SendShort(0x09, goods);
    SendShort(0x1B, ShopPriceList(ShopPrices));
    return true;
  }
  if (m.code == 0x32) {
    ++ShopSales;
    std::string answer;
    // A sale record has nine bytes: id, word, item byte and four more that are not read. A record
    // sells one piece, and a cut-off tail is ignored: 20 bytes give two records and two spare
    // bytes.
    for (size_t at = 0; at + 9 <= p.size(); at += 9) {
      const uint16_t id = ShopWordAt(p, at), word = ShopWordAt(p, at + 2);
      const uint8_t itemByte = static_cast<uint8_t>(p[at + 4]);
      const auto it = std::find_if(ShopPrices.begin(), ShopPrices.end(), [&](const ShopBuysBack& b) {
        return b.id == id && b.word == word && b.itemByte == itemByte;
      });
      uint8_t status = 3;  // not held
      if (it != ShopPrices.end() && it->carried > 0) {
        status = 0;
        --it->carried;
        ShopMoney += static_cast<uint32_t>(it->price);
      }
      answer.push_back(static_cast<char>(status));
      ShopPutWord(answer, id);
      ShopPutWord(answer, word);
      answer.push_back(static_cast<char>(itemByte));
      // The balance after this record, not after the whole batch, so a refused record repeats the
      // previous balance.
      ShopPutLong(answer, ShopMoney);
    }
    SendShort(0x34, answer);
    SendShort(0x1B, ShopPriceList(ShopPrices));
    return true;
  }
  if (m.code == 0x0A) {
    ++ShopPurchases;
    std::string answer;
    for (size_t at = 0; at + 8 <= p.size(); at += 8) {
      const uint16_t id = ShopWordAt(p, at), word = ShopWordAt(p, at + 2);
      const auto good = std::find_if(ShopGoods.begin(), ShopGoods.end(), [id](const ShopGood& g) { return g.id == id; });
      uint8_t status = 2;  // not sold here (or at another price)
      if (good != ShopGoods.end() && good->price == ShopLongAt(p, at + 4)) {
        // The balance is compared before the unsigned subtraction, which would otherwise wrap.
        // With 100 in hand and two records at 60, the first gets status 0 and leaves 40, the
        // second gets 3 and still reports 40.
        status = ShopMoney >= static_cast<uint32_t>(good->price) ? 0 : 3;
        if (status == 0) ShopMoney -= static_cast<uint32_t>(good->price);
      }
      answer.push_back(static_cast<char>(status));
      ShopPutWord(answer, id);
      ShopPutWord(answer, word);
      ShopPutLong(answer, ShopMoney);
    }
    SendShort(0x0A, answer);
    // A purchase does not touch ShopPrices, so this list equals the one sent before it.
    SendShort(0x1B, ShopPriceList(ShopPrices));
    return true;
  }
  if (m.code == 0x2B) {
    ++ShopDone;
    return true;
  }
  // The second byte is kept as the window's state and nothing is sent back.
  if (m.code == 0x24 && p.size() >= 2 && p[0] == 5) {
    ShopWindowState = static_cast<uint8_t>(p[1]);
    return true;
  }
  return false;
}

}  // namespace loopback
