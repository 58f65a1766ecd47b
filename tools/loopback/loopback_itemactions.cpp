// The item actions: the belt bag's contents, store and take-out; recycling,
// repairs and treasure digs are kept for the tests; treasure spots and bag
// items are sent on request.
#include "loopback/loopback_server.h"

namespace loopback {

namespace {

// Appends the low byte first: 13001 is 0x32C9 and goes out as C9 32.
void ItemActPutWord(std::string& s, uint16_t v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>(v >> 8));
}

// The bytes go through uint8_t because a signed char of 0x80 or more would otherwise fill the
// upper bits. Nothing is checked here, so the caller must make sure that at + 1 lies inside the
// string.
uint16_t ItemActWordAt(const std::string& s, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(s[at]) | (static_cast<uint8_t>(s[at + 1]) << 8));
}

}  // namespace

// Six bytes: the id, three zero bytes for the item's data, then the count, as in
// SendSpareMedicine.
void LoopbackServer::GiveItems(uint16_t id, uint8_t count) {
  std::string p;
  ItemActPutWord(p, id);
  p += std::string(3, '\0');
  p.push_back(static_cast<char>(count));
  SendShort(0x77, p);
}

void LoopbackServer::SendTreasureSpot(uint16_t map, uint16_t x, uint16_t y) {
  std::string p(1, '\x0B');
  ItemActPutWord(p, map);
  ItemActPutWord(p, x);
  ItemActPutWord(p, y);
  SendShort(0xB8, p);
}

// True means the message was taken, even if nothing is sent back. Code 0x98 is shared with
// AnswerMahjong, whose sub-codes 41 to 53 reach the default here and give false.
bool LoopbackServer::AnswerItemActions(const Message& m) {
  if (m.payload.empty()) return false;
  const uint8_t sub = static_cast<uint8_t>(m.payload[0]);
  if (m.code == 0x99 && sub == 0x23) {
    Recycled.push_back(m.payload.substr(1));
    return true;
  }
  if (m.code == 0x9B && sub == 0x1D) {
    Repairs.push_back(m.payload.substr(1));
    return true;
  }
  // The tests for 0x99 and 0x9B must stay above this line, which turns away every other code.
  if (m.code != 0x98) return false;
  switch (sub) {
    case 0x09:
      Digs.push_back(m.payload.substr(1));
      return true;
    // Five bytes per entry follow the 177, in the layout that the store and take-out requests use.
    // An empty bag is answered with the 177 alone.
    case 0xAF: {
      std::string contents(1, static_cast<char>(177));
      for (const BeltBagEntry& e : BeltBag) {
        ItemActPutWord(contents, e.id);
        ItemActPutWord(contents, e.count);
        contents.push_back(static_cast<char>(e.itemByte));
      }
      // With 50 entries the contents take 251 bytes and still go short; the 51st makes 256 and
      // needs the long form.
      if (contents.size() + 4 > 255) SendLong(0xB8, contents);
      else SendShort(0xB8, contents);
      return true;
    }
    case 0xAD:
    case 0xAE:
      // Starts behind the sub-code and reads whole records only. In a payload of 12 bytes the
      // records at 1 and 6 are read and the last byte is ignored.
      for (size_t at = 1; at + 5 <= m.payload.size(); at += 5) {
        const BeltBagEntry e{ItemActWordAt(m.payload, at), ItemActWordAt(m.payload, at + 2),
                             static_cast<uint8_t>(m.payload[at + 4])};
        // Stored records are never merged, so storing the same one twice gives two entries.
        if (sub == 0xAD) {
          BeltBag.push_back(e);
          continue;
        }
        // A take-out must match id, count and item byte together: asking for 2 out of an entry of
        // 5 removes nothing. Of equal entries just the first goes.
        for (auto it = BeltBag.begin(); it != BeltBag.end(); ++it)
          if (it->id == e.id && it->count == e.count && it->itemByte == e.itemByte) {
            // Erasing makes the iterator invalid, so the loop has to end right after it.
            BeltBag.erase(it);
            break;
          }
      }
      return true;
    default:
      return false;
  }
}

}  // namespace loopback
