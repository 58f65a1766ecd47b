// The rewards: the daily login notice and claim, item exchange units, card
// sets, the lottery word list and gifts, and a word trade with a partner the
// server plays.
#include <string>

#include "loopback/loopback_men.h"
#include "loopback/loopback_server.h"

namespace loopback {

namespace {

void RewardsWord(std::string& s, uint16_t v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>(v >> 8));
}

void RewardsLong(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// The casts to uint8_t come before widening because char may be signed; a byte such as 0xF0 would
// otherwise spread ones over the high byte. The caller must have checked that at + 1 is inside the
// string.
uint16_t RewardsWordAt(const std::string& s, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(s[at]) | static_cast<uint8_t>(s[at + 1]) << 8);
}

uint32_t RewardsLongAt(const std::string& s, size_t at) {
  return static_cast<uint32_t>(RewardsWordAt(s, at)) | static_cast<uint32_t>(RewardsWordAt(s, at + 2)) << 16;
}

// Taking ints allows values above 127, such as 151, without a cast at each call, and zero bytes
// are kept as data.
std::string RewardsBytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

}  // namespace

// Day and date are stored because the claim answer in AnswerRewards repeats them. Written as a
// word, a day of 3 gives 03 00; after the claim the same place holds 03 01, so that second byte
// tells the two notices apart.
void LoopbackServer::SendDayLoginNotice(uint8_t day, uint16_t date) {
  DayLoginDay = day;
  DayLoginDate = date;
  std::string p = RewardsBytes({4, 1});
  RewardsWord(p, day);
  RewardsWord(p, date);
  SendShort(0x5D, p);
}

void LoopbackServer::PlaceWordPartner() {
  ManLook partner;
  partner.id = kWordPartner;
  partner.map = kTownMap;
  partner.x = kDemoX + 40;
  partner.y = kDemoY;
  partner.name = "阿青";
  const std::string appear = MenAppear({partner});
  // The short form is used only while payload plus 4 fits in 255, that is up to 251 bytes; a
  // longer appearance goes out with SendLong.
  if (appear.size() + 4 <= 255) SendShort(0x02, appear);
  else SendLong(0x02, appear);
}

// The partner is placed first, so the id in the request belongs to a character that has already
// been sent.
void LoopbackServer::AskWordTrade() {
  PlaceWordPartner();
  std::string ask = RewardsBytes({15});
  RewardsLong(ask, kWordPartner);
  SendShort(0x97, ask);
}

// Returns true once a request is taken, even if nothing is sent back, and false when it belongs
// elsewhere. Each branch tests the size before it reads fields, since the word and long readers do
// not.
bool LoopbackServer::AnswerRewards(const Message& m) {
  const std::string& p = m.payload;
  // Comparing the whole payload means that extra bytes make this no claim.
  if (m.code == 0xC1 && p == RewardsBytes({4, 2})) {
    SendShort(0x5D, RewardsBytes({4, 2, 0}));
    std::string notice = RewardsBytes({4, 1, DayLoginDay, 1});
    RewardsWord(notice, DayLoginDate);
    SendShort(0x5D, notice);
    return true;
  }
  if (m.code == 0x96 && p.size() == 3 && static_cast<uint8_t>(p[0]) == 0x0F) {
    ExchangeUnits.push_back(RewardsWordAt(p, 1));
    return true;
  }
  if (m.code == 0x0C && p.size() >= 3 && (p[0] == 0x04 || p[0] == 0x05)) {
    const uint16_t set = RewardsWordAt(p, 1);
    std::string answer = RewardsBytes({151});
    // Only the four-byte form of 0x05 names a single entry; with any other length it is answered
    // like 0x04, with the set number.
    if (p[0] == 0x05 && p.size() == 4) {
      answer.push_back(53);
      // Sets count from 1 and span 16 numbers each: set 3 with last byte 2 gives (3 - 1) * 16 + 2
      // = 34.
      RewardsWord(answer, static_cast<uint16_t>((set - 1) * 16 + static_cast<uint8_t>(p[3])));
    } else {
      answer.push_back(55);
      RewardsWord(answer, set);
    }
    SendShort(0xA9, answer);
    return true;
  }
  if (m.code != 0xA2 || p.empty()) return false;
  switch (static_cast<uint8_t>(p[0])) {
    case 0x01: SendShort(0x97, RewardsBytes({11}) + WordList); return true;
    case 0x02: SendShort(0x97, RewardsBytes({14, 1})); return true;
    case 0x05: {
      // Without the answer byte it is the own invitation: the partner says
      // yes (151/16) when it is the one asked.
      if (p.size() == 5) {
        // An invitation to anyone else is taken but gets no reply, so no trade starts.
        if (RewardsLongAt(p, 1) != kWordPartner) return true;
        std::string yes = RewardsBytes({16});
        RewardsLong(yes, kWordPartner);
        yes.push_back(1);
        SendShort(0x97, yes);
      } else if (p.size() < 6 || static_cast<uint8_t>(p[5]) != 1) {
        // A payload too short to hold the answer byte counts as a refusal, just like an answer
        // other than 1.
        return true;
      }
      // Both ways into the trade meet here, and the partner puts up its side at once: the offer,
      // then money of 1500.
      std::string offer = RewardsBytes({17, 16});
      RewardsWord(offer, 2);
      SendShort(0x97, offer);
      std::string money = RewardsBytes({22});
      RewardsLong(money, 1500);
      SendShort(0x97, money);
      return true;
    }
    // The partner agrees as soon as the own player does, so two messages go out that differ only
    // in the id, the own one first.
    case 0x07: {
      std::string own = RewardsBytes({20});
      RewardsLong(own, static_cast<uint32_t>(OwnRoleId()));
      SendShort(0x97, own);
      std::string partner = RewardsBytes({20});
      RewardsLong(partner, kWordPartner);
      SendShort(0x97, partner);
      return true;
    }
    // Completion and cancelling share sub-code 19; its second byte is 1 here and 0 for request
    // 0x09.
    case 0x08:
      SendShort(0x97, RewardsBytes({18}));
      SendShort(0x97, RewardsBytes({19, 1}));
      return true;
    case 0x09: SendShort(0x97, RewardsBytes({19, 0})); return true;
    case 0x06:
    case 0x0B: return true;  // offers and money are only recorded
    default: return false;  // the other 0xA2 requests are the number lottery's
  }
}

}  // namespace loopback
