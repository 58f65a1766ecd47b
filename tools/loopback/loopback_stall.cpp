// The portable stalls of the demo world: the role's own stall and another
// player's placed stall to buy from.
#include <algorithm>

#include "loopback/loopback_server.h"

namespace loopback {

namespace {

constexpr uint16_t kStallTradeItem = 58257;
constexpr uint8_t kStallTradeLevelCode = 172;

// Takes 32 bits but writes the low 16, low byte first. StallPutLong relies on this for its two
// halves.
void StallPutWord(std::string& s, uint32_t v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>((v >> 8) & 0xFF));
}

void StallPutLong(std::string& s, uint32_t v) {
  StallPutWord(s, v & 0xFFFF);
  StallPutWord(s, v >> 16);
}

uint16_t StallWordAt(const std::string& s, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(s[at]) | (static_cast<uint8_t>(s[at + 1]) << 8));
}

uint32_t StallLongAt(const std::string& s, size_t at) {
  return StallWordAt(s, at) | (static_cast<uint32_t>(StallWordAt(s, at + 2)) << 16);
}

// A message of code 189 with its sub-code.
std::string StallAnswer(uint8_t sub, const std::string& rest = "") { return std::string(1, static_cast<char>(sub)) + rest; }

// The length byte counts bytes, not characters, so a Chinese text gives a larger number than its
// visible length.
std::string StallText(const std::string& text) { return std::string(1, static_cast<char>(text.size())) + text; }

}  // namespace

void LoopbackServer::SendStallTradeKit() {
  if (GiveStallItem) {
    std::string item;
    StallPutWord(item, kStallTradeItem);
    StallPutWord(item, 0);
    item.push_back(0);
    item.push_back(1);
    SendShort(0x77, item);
    std::string level(1, static_cast<char>(kStallTradeLevelCode));
    // Completes the level code to two bytes before the four-byte value. The money message after a
    // purchase has the same layout.
    level.push_back(0);
    StallPutLong(level, 10);
    SendShort(0x7B, level);
    std::string stallLevel;
    StallPutWord(stallLevel, 10);
    StallPutLong(stallLevel, 0);
    SendShort(0xBD, StallAnswer(33, stallLevel));
  }
}

void LoopbackServer::SendPlacedStall() {
  // Once the last piece is sold the stall is no longer announced.
  if (StallGoodLeft == 0) return;
  // Owner, X, Y, colour index, style, the goods (picture byte, item id),
  // the sentences and the title.
  std::string p;
  StallPutLong(p, static_cast<uint32_t>(kStallKeeper));
  StallPutLong(p, kStallX);
  StallPutLong(p, kStallY);
  p.push_back(1);
  p.push_back(1);
  // One good follows: this count, then its picture byte and id. The 1 after the id counts the
  // sentences in the same way, and the title closes the message.
  p.push_back(1);
  p.push_back(1);
  StallPutWord(p, kStallGood);
  p.push_back(1);
  p += StallText("好货便宜卖");
  p += StallText("杂货摊");
  SendShort(0xBD, StallAnswer(46, p));
}

bool LoopbackServer::AnswerStall(const Message& m) {
  const std::string& p = m.payload;
  if (m.code != 0xA0 || p.empty()) return false;
  const uint8_t sub = static_cast<uint8_t>(p[0]);
  // The two kinds of stall share the cases below, with timed requests numbered from 41. Most
  // answers come from base: putting in answers 22 for request 20 and 42 for request 41.
  const bool timed = sub >= 41;
  const uint8_t base = timed ? 40 : 20;  // answers: put-in done is base + 2
  const auto own = static_cast<uint32_t>(OwnRoleId());
  const auto entry = [&](uint16_t id, uint16_t word) {
    return std::find_if(OwnStall.begin(), OwnStall.end(), [&](const OwnStallGood& g) { return g.id == id && g.word == word; });
  };
  switch (sub) {
    case 20: case 41: {  // put in: id, word, item byte, count
      if (p.size() < 8) return true;
      const uint16_t id = StallWordAt(p, 1), word = StallWordAt(p, 3), count = StallWordAt(p, 6);
      const auto it = entry(id, word);
      // A new entry starts with no price, so setting up skips it until a price request fills it
      // in. Putting in the same id and word again adds to the count and keeps the price: 3 and
      // then 2 make 5.
      if (it == OwnStall.end()) OwnStall.push_back({id, word, static_cast<uint8_t>(p[5]), count, 0, 0, 0});
      else it->count = static_cast<uint16_t>(it->count + count);
      // Echoes the seven bytes after the sub-code, so the count sent is the one just put in, not
      // the entry's total.
      SendShort(0xBD, StallAnswer(static_cast<uint8_t>(base + 2), p.substr(1, 7)));
      return true;
    }
    case 21: case 42: {  // take out: id, word, count
      if (p.size() < 7) return true;
      const uint16_t id = StallWordAt(p, 1), word = StallWordAt(p, 3), count = StallWordAt(p, 5);
      const auto it = entry(id, word);
      // Taking out an unknown entry, or more than it holds, changes nothing and gets no answer.
      if (it == OwnStall.end() || it->count < count) return true;
      std::string a;
      StallPutWord(a, id);
      StallPutWord(a, word);
      a.push_back(static_cast<char>(it->itemByte));
      StallPutWord(a, count);
      it->count = static_cast<uint16_t>(it->count - count);
      // Erasing invalidates the iterator, so the item byte is copied into the answer before this.
      // An emptied entry loses its price too.
      if (it->count == 0) OwnStall.erase(it);
      SendShort(0xBD, StallAnswer(static_cast<uint8_t>(base + 3), a));
      return true;
    }
    case 22: case 43: {  // a price: id, word, price item, its count, money
      if (p.size() < 13) return true;
      const auto it = entry(StallWordAt(p, 1), StallWordAt(p, 3));
      if (it != OwnStall.end()) {
        it->priceItem = StallWordAt(p, 5);
        it->priceCount = StallWordAt(p, 7);
        it->money = StallLongAt(p, 9);
      }
      // The result byte is 1 when the entry was found and 2 when not, so an unknown id still gets
      // an answer.
      SendShort(0xBD, StallAnswer(static_cast<uint8_t>(base + 4), p.substr(1, 4) + (it != OwnStall.end() ? "\1" : "\2")));
      return true;
    }
    case 23: case 44:  // a hawking sentence: number, text
      if (p.size() < 2) return true;
      // The sentence number is echoed with result 1. The text is not stored, and the set-up answer
      // lists no sentences.
      SendShort(0xBD, StallAnswer(static_cast<uint8_t>(base + 5), p.substr(1, 1) + "\1"));
      return true;
    case 24: case 45: {  // set up
      // A repeated set-up is taken without an answer or a second count, until a close clears the
      // flag.
      if (OwnStallUp) return true;
      OwnStallUp = true;
      ++StallSetUps;
      std::string goods;
      uint8_t n = 0;
      for (size_t i = 0; i < OwnStall.size() && n < 10; ++i) {
        const OwnStallGood& g = OwnStall[i];
        if (g.priceItem == 0 && g.priceCount == 0 && g.money == 0) continue;
        // The position in OwnStall counting from 1, with unpriced entries included. If the second
        // of three has no price, the goods go out as positions 1 and 3 with n equal to 2.
        goods.push_back(static_cast<char>(i + 1));
        StallPutWord(goods, g.id);
        ++n;
      }
      std::string a;
      StallPutLong(a, own);
      // The timed form has the same layout as SendPlacedStall: position, colour, style, goods,
      // sentences, title. The other form carries no position and no title.
      if (timed) {
        StallPutLong(a, OwnX);
        StallPutLong(a, OwnY);
        a.push_back(1);
        a.push_back(p.size() > 1 ? p[1] : 1);
      } else {
        a.push_back(1);
        a.push_back(0);
      }
      a.push_back(static_cast<char>(n));
      a += goods;
      a.push_back(0);
      if (timed) a += StallText("");
      SendShort(0xBD, StallAnswer(timed ? 46 : 26, a));
      return true;
    }
    case 25: case 46: {  // close
      if (!OwnStallUp) return true;
      // The goods and their prices stay in OwnStall, so the next set-up shows them again.
      OwnStallUp = false;
      std::string a;
      StallPutLong(a, own);
      SendShort(0xBD, StallAnswer(timed ? 47 : 27, a));
      return true;
    }
    case 47: {  // the offer of an entry of another player's stall
      // The keeper's stall has one good, as entry 1. Another owner, another entry or a sold-out
      // stall gets no answer.
      if (p.size() < 6 || StallLongAt(p, 1) != static_cast<uint32_t>(kStallKeeper) || p[5] != 1 ||
          StallGoodLeft == 0)
        return true;
      std::string a;
      StallPutWord(a, kStallGood);
      StallPutWord(a, 0);
      StallPutWord(a, StallGoodLeft);
      StallPutWord(a, 0);
      StallPutWord(a, 0);
      StallPutLong(a, kStallGoodPrice);
      SendShort(0xBD, StallAnswer(48, a));
      return true;
    }
    case 27: case 48: {  // a purchase: owner, entry, count
      if (p.size() < 8) return true;
      const uint16_t count = StallWordAt(p, 6);
      // The cost is computed in 64 bits, as a 32-bit product could wrap and pass the money test:
      // 50000 pieces at 100000 would shrink from 5000000000 to 705032704. Passing these tests also
      // keeps the two subtractions below from going under zero.
      const bool sold = StallLongAt(p, 1) == static_cast<uint32_t>(kStallKeeper) && p[5] == 1 && count > 0 &&
                        count <= StallGoodLeft && uint64_t{count} * kStallGoodPrice <= ShopMoney;
      std::string a(1, 2);
      StallPutWord(a, kStallGood);
      StallPutWord(a, 0);
      // A refusal uses the same answer with count 0, and neither the stock nor the money changes.
      StallPutWord(a, sold ? count : 0);
      if (!sold) {
        SendShort(0xBD, StallAnswer(timed ? 49 : 29, a));
        return true;
      }
      ++StallPurchases;
      StallGoodLeft = static_cast<uint16_t>(StallGoodLeft - count);
      // The balance is shared with the shop, so a purchase here lowers what AnswerShop lets the
      // role spend.
      ShopMoney -= count * kStallGoodPrice;
      SendShort(0xBD, StallAnswer(timed ? 49 : 29, a));
      std::string money(1, 60);
      money.push_back(0);
      StallPutLong(money, ShopMoney);
      SendShort(0x7B, money);
      // The last piece is gone, so the stall is taken away with the message that also answers a
      // timed close, here with the keeper's id.
      if (StallGoodLeft == 0) {
        std::string gone;
        StallPutLong(gone, static_cast<uint32_t>(kStallKeeper));
        SendShort(0xBD, StallAnswer(47, gone));
      }
      return true;
    }
    default:
      // The other stall requests are only recorded; other 0xA0 requests are
      // the advanced skills'.
      return (sub >= 20 && sub <= 27) || (sub >= 41 && sub <= 50);
  }
}

}  // namespace loopback
