// The demo bank: money and items kept for the role, and the collection
// backpack's waiting items. The server decides every move; the role's money
// is the shop's record of it.
#include <algorithm>

#include "loopback/loopback_server.h"

namespace loopback {

namespace {

// Answers the client's bank and collection backpack requests from balances and lists held on the
// server. The helpers pack and read fields low byte first; AnswerBank checks a message's code and
// least length before reading it, changes the state, then replies with the resulting money. It
// returns true for a request it recognises, even one it refuses without a reply, and false for
// anything else.
void BankPutWord(std::string& s, uint16_t v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>(v >> 8));
}

void BankPutLong(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// Reads without a bounds check, so the caller must have made sure that at + 1 lies inside the
// payload.
uint16_t BankWordAt(const std::string& s, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(s[at]) | (static_cast<uint8_t>(s[at + 1]) << 8));
}

// Starts at the highest byte and shifts down to the lowest: bytes 10 27 00 00 (hex) give 10000.
uint32_t BankLongAt(const std::string& s, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(s[at + static_cast<size_t>(i)]);
  return v;
}

// Code 38: kind, amount, the money carried, the other player's name.
std::string BankMoneyResult(uint8_t kind, uint32_t amount, uint32_t money, const std::string& name) {
  std::string r(1, static_cast<char>(kind));
  BankPutLong(r, amount);
  BankPutLong(r, money);
  return r + name;
}

// Code 39: kind, id, word, count, the money carried, the item byte.
std::string BankItemResult(uint8_t kind, uint16_t id, uint16_t word, uint16_t count, uint32_t money, uint8_t itemByte) {
  std::string r(1, static_cast<char>(kind));
  BankPutWord(r, id);
  BankPutWord(r, word);
  BankPutWord(r, count);
  BankPutLong(r, money);
  r.push_back(static_cast<char>(itemByte));
  return r;
}

}  // namespace

bool LoopbackServer::AnswerBank(const Message& m) {
  const std::string& p = m.payload;
  if (m.code == 0x21 && p.size() >= 9) {
    const auto sub = static_cast<uint8_t>(p[0]);
    const uint32_t amount = BankLongAt(p, 1);
    // Amounts are unsigned, so the comparison has to come before the subtraction: taking 50 from
    // 30 would wrap to a huge balance.
    if (sub == 0 && amount <= ShopMoney) {
      ShopMoney -= amount;
      BankMoney += static_cast<int32_t>(amount);
    } else if (sub == 1 && amount <= static_cast<uint32_t>(BankMoney)) {
      ShopMoney += amount;
      BankMoney -= static_cast<int32_t>(amount);
    } else if (sub == 2 && amount <= ShopMoney) {
      // A transfer only lowers the role's money; the recipient's name is echoed in the reply and
      // no other balance changes.
      ShopMoney -= amount;
    } else {
      return true;
    }
    // The name starts at byte 9, which the length check guarantees is a valid start; a payload of
    // exactly nine bytes gives an empty name.
    SendShort(0x26, BankMoneyResult(sub, amount, ShopMoney, sub == 2 ? p.substr(9) : std::string()));
    return true;
  }
  if (m.code == 0x23 && p.empty()) {
    ++BankQueries;
    std::string contents;
    BankPutLong(contents, static_cast<uint32_t>(BankMoney));
    // Seven bytes per stored item follow the four-byte balance, so two items make an 18-byte
    // reply.
    for (const BankStored& b : BankItems) {
      BankPutWord(contents, b.id);
      BankPutWord(contents, b.word);
      contents.push_back(static_cast<char>(b.itemByte));
      BankPutWord(contents, b.count);
    }
    SendShort(0x28, contents);
    return true;
  }
  if (m.code == 0x71 && p.size() >= 5) {
    std::string fee = p.substr(0, 5);
    BankPutLong(fee, kBankFee);
    SendShort(0x88, fee);
    return true;
  }
  if (m.code == 0x22 && p.size() >= 8) {
    const auto sub = static_cast<uint8_t>(p[0]);
    const uint16_t id = BankWordAt(p, 1), word = BankWordAt(p, 3), count = BankWordAt(p, 6);
    const auto itemByte = static_cast<uint8_t>(p[5]);
    // A store merges only with an entry whose item byte also matches, while a take finds the first
    // entry with the id and word, whatever its item byte.
    auto it = std::find_if(BankItems.begin(), BankItems.end(), [&](const BankStored& b) {
      return b.id == id && b.word == word && (sub == 1 || b.itemByte == itemByte);
    });
    if (sub == 0) {
      // The fee is charged per unit, so storing three costs three fees; a take is free.
      if (count == 0 || ShopMoney < kBankFee * count) return true;
      ++BankStores;
      ShopMoney -= kBankFee * count;
      if (it == BankItems.end()) BankItems.push_back({id, word, itemByte, count});
      else it->count = static_cast<uint16_t>(it->count + count);
      SendShort(0x27, BankItemResult(0, id, word, count, ShopMoney, itemByte));
      return true;
    }
    if (sub == 1) {
      if (it == BankItems.end() || count == 0 || it->count < count) return true;
      ++BankTakes;
      // Copied before the erase below, which invalidates the iterator; the reply reports this
      // byte, not the one requested.
      const uint8_t storedByte = it->itemByte;
      it->count = static_cast<uint16_t>(it->count - count);
      // An emptied entry is dropped, so the contents reply doesn't list it with a count of zero.
      if (it->count == 0) BankItems.erase(it);
      SendShort(0x27, BankItemResult(1, id, word, count, ShopMoney, storedByte));
      SendShort(0xB4, std::string(1, '\x0C'));
      return true;
    }
    return false;
  }
  if (m.code == 0xC1 && p.size() >= 3 && p[0] == 1 && p[1] == 3) {
    std::string list("\x01\x01\x01", 3);
    // The entry count goes ahead of the entries, which take 16 bytes each.
    BankPutWord(list, static_cast<uint16_t>(BackItems.size()));
    for (const BackWaiting& w : BackItems) {
      BankPutLong(list, w.key);
      BankPutLong(list, 0);
      BankPutLong(list, w.id);
      BankPutLong(list, w.count);
    }
    SendShort(0x5D, list);
    return true;
  }
  if (m.code == 0xC1 && p.size() >= 7 && p[0] == 1 && p[1] == 2) {
    const uint32_t key = BankLongAt(p, 2);
    const auto it = std::find_if(BackItems.begin(), BackItems.end(), [key](const BackWaiting& w) { return w.key == key; });
    // A key already collected is no longer found, so a repeated request gets no reply and isn't
    // counted again.
    if (it == BackItems.end()) return true;
    ++BackCollects;
    BackItems.erase(it);
    std::string done("\x01\x03", 2);
    BankPutLong(done, key);
    done.push_back(0);
    SendShort(0x5D, done);
    return true;
  }
  return false;
}

}  // namespace loopback
