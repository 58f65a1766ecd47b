// Clan battles, the tournament menu's pages and the cross-server battle
// rooms: the windows' requests are kept and answered with the messages that
// move the windows on (see loopback_server.h).
#include <cstring>
#include <string>

#include "loopback/loopback_server.h"

namespace loopback {

namespace {

// Low byte first, so 65 goes out as 41 00.
std::string CompWord(uint16_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }

std::string CompLong(uint32_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  return s;
}

// Takes ints and keeps the low byte of each, so callers can mix literals and uint8_t values in one
// list without casts.
std::string CompBytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

// A short string: length byte, text, padded to the capacity.
std::string CompShort(size_t capacity, const std::string& text) {
  // The length byte counts bytes, not characters, and the text has to fit the capacity, since the
  // resize cuts as well as pads. "East" with capacity 15 gives 04, the four letters and 11 zeros:
  // 16 bytes.
  std::string s(1, static_cast<char>(text.size()));
  s += text;
  s.resize(capacity + 1, '\0');
  return s;
}

struct CompSlot {
  uint32_t id;
  uint8_t camp, confirmed, closed;
};

// A 153-byte room record: options, host, server, game, counts, 16 slots.
std::string CompRoom(uint8_t options, uint32_t host, const std::string& server, const std::string& game,
                     uint8_t count, std::initializer_list<std::pair<int, CompSlot>> slots) {
  // The head takes 2 + 4 + 16 + 17 + 2 = 41 bytes and the 16 slots seven each, 112, which makes
  // the 153. The count is written as passed, not worked out from the slots.
  std::string r = CompBytes({0, options}) + CompLong(host) + CompShort(15, server) + CompShort(16, game) +
                  CompBytes({count, 16});
  // One entry more than is sent: slots are numbered from 1, and entry 0 stays out of the record.
  // Keys in the list must therefore lie in 1 to 16.
  CompSlot all[17] = {};
  // Slots the caller doesn't list go out with id 0, in camp 1, neither confirmed nor closed.
  for (int k = 1; k <= 16; ++k) all[k] = {0, 1, 0, 0};
  for (const auto& [k, slot] : slots) all[k] = slot;
  for (int k = 1; k <= 16; ++k) r += CompLong(all[k].id) + CompBytes({all[k].camp, all[k].confirmed, all[k].closed});
  return r;
}

// Fixed 59 bytes per row, whatever the names, because both are padded.
std::string CompRank(uint32_t present, const std::string& server, uint32_t rank, const std::string& player,
                     uint32_t wins, uint32_t losses) {
  return CompLong(present) + std::string(2, '\0') + CompShort(15, server) + CompLong(rank) + CompShort(16, player) +
         CompLong(wins) + CompLong(losses) + std::string(8, '\0');
}

}  // namespace

// False leaves the message to other handlers. True means it was taken and kept in
// CompetitionRequests, even where it was too short to be answered or its sub-code has no answer.
bool LoopbackServer::AnswerCompetitions(const Message& m) {
  if (m.payload.empty()) return false;
  const uint8_t sub = static_cast<uint8_t>(m.payload[0]);
  const std::string& p = m.payload;
  const uint32_t own = static_cast<uint32_t>(OwnRoleId());
  if (m.code == 0x9B && (sub == 0x1C || sub == 0x1A)) {
    // The message code is put in front of the payload, so that kept requests of 0x9B and 0x31 can
    // be told apart.
    CompetitionRequests.push_back(std::string(1, '\x9B') + p);
    return true;
  }
  if (m.code != 0x31) return false;
  // Two sub-codes inside the ranges are left out: 0x2A, and 0x1C when its second byte is 5.
  const bool ours = (sub >= 0x16 && sub <= 0x1C && !(sub == 0x1C && p.size() >= 2 && p[1] == 0x05)) ||
                    (sub >= 0x21 && sub <= 0x2D && sub != 0x2A && sub != 0x2E && sub != 0x2F) ||
                    sub == 0x43 || sub == 0x5A;
  if (!ours) return false;
  CompetitionRequests.push_back(std::string(1, '\x31') + p);
  // Picks the long form above 200 bytes, sub-code included. A room answer has 1 + 153 = 154 bytes
  // and goes short; the five-row ranking has 1 + 2 + 5 * 59 = 298 and goes long.
  const auto send50 = [this](uint8_t s, const std::string& body) {
    const std::string payload = std::string(1, static_cast<char>(s)) + body;
    if (payload.size() > 200) SendLong(0x32, payload);
    else SendShort(0x32, payload);
  };
  switch (sub) {
    case 0x16:
      send50(32, CompBytes({1, 3}) + CompWord(65));
      break;
    case 0x17:
      if (p.size() >= 2) send50(33, std::string(1, p[1]) + CompWord(65) + CompLong(kCompetitionMate) + CompBytes({3}));
      break;
    case 0x18:
      if (p.size() >= 3) send50(34, CompBytes({1}) + CompLong(own) + std::string(1, p[2]));
      break;
    case 0x5A:
      if (p.size() < 2) break;
      if (p[1] == 1) {
        // The date travels as the eight raw bytes of a double counting days, here a quarter of a
        // day past kContestDay. The name behind it has no length byte and runs to the end of the
        // payload.
        double day = kContestDay + 0.25;
        std::string date(8, '\0');
        std::memcpy(date.data(), &day, 8);
        send50(86, CompBytes({1}) + date + "Rival");
      } else if (p[1] == 2) {
        std::string names;
        // Each name gets its length in front, "Ace" as 03 and three letters; the char plus string
        // prepends one byte, it adds no numbers.
        for (const char* n : {"Ace", "Bo", "Cy", "Di", "Ed", "Fa", "Gu", "Hu"}) names += static_cast<char>(std::strlen(n)) + std::string(n);
        send50(86, CompBytes({2}) + names);
      } else if (p[1] == 3) {
        // The edition asked for is echoed, or 0 if the request doesn't carry both of its bytes.
        // The 5 and 6 are the lengths of the names after them and must change with the texts.
        send50(86, CompBytes({3}) + CompWord(12) + CompWord(p.size() >= 4 ? static_cast<uint16_t>(static_cast<uint8_t>(p[2]) | static_cast<uint8_t>(p[3]) << 8) : 0) +
                       CompBytes({5}) + "Champ" + CompBytes({6}) + "Second");
      }
      break;
    case 0x2B:
      if (p.size() >= 2 && static_cast<uint8_t>(p[1]) == 0x64) {
        std::string table;
        const char* players[] = {"Ace", "Bo", "Cy", "Di", "Ed"};
        // Rows have ranks 1 to 5, wins 50, 43, 36, 29, 22 and losses 0 to 4, with East and North
        // taking turns from East on. The leading word of the answer must match the number of rows.
        for (uint32_t i = 0; i < 5; ++i) table += CompRank(1, i % 2 ? "North" : "East", i + 1, players[i], 50 - 7 * i, i);
        send50(59, CompWord(5) + table);
      } else if (p.size() >= 2 && p[1] == 0) {
        send50(68, CompWord(2) + CompRank(1, "East", 7, "me", 12, 3) + CompRank(1, "North", 0, "me", 1, 1));
      }
      break;
    case 0x21: {
      if (p.size() < 5) break;
      // The top byte is widened to unsigned before its shift, as a value of 0x80 or more would not
      // fit an int there.
      const uint32_t host = static_cast<uint8_t>(p[1]) | static_cast<uint8_t>(p[2]) << 8 | static_cast<uint8_t>(p[3]) << 16 |
                            static_cast<uint32_t>(static_cast<uint8_t>(p[4])) << 24;
      // The own id as host opens the own room, with slot 3 closed and the mate in camp 2. For
      // another id that id becomes the host, and the own player sits unconfirmed in slot 2.
      if (host == own)
        send50(47, CompRoom(11, own, "East", "Mine", 2,
                            {{1, {own, 1, 1, 0}}, {3, {0, 1, 0, 1}}, {4, {kCompetitionMate, 2, 1, 0}}}));
      else
        send50(47, CompRoom(0, host, "东方(一)", "Duel", 4, {{1, {host, 1, 1, 0}}, {2, {own, 2, 0, 0}}}));
      break;
    }
    case 0x22:
      if (p.size() >= 2) send50(49, CompLong(own) + std::string(1, p[1]));
      break;
    case 0x23:
      // The two request bytes go back in reverse order: 23 03 01 is answered with the own id, then
      // 01 03.
      if (p.size() >= 3) send50(50, CompLong(own) + std::string(1, p[2]) + std::string(1, p[1]));
      break;
    case 0x2C:
    case 0x2D:
      if (p.size() >= 2) send50(sub == 0x2C ? 60 : 61, CompLong(own) + std::string(1, p[1]));
      break;
    default:
      break;
  }
  return true;
}

void LoopbackServer::OfferClanSlots() {
  const uint32_t own = static_cast<uint32_t>(OwnRoleId());
  // Two nine-byte entries follow the sub-code, led by 3 and 5, each with a role id and four more
  // bytes; no count is sent.
  SendShort(0x32, CompBytes({31, 3}) + CompLong(own) + CompBytes({2, 1, 0, 0}) + CompBytes({5}) +
                      CompLong(kCompetitionMate) + CompBytes({1, 1, 1, 1}));
}

void LoopbackServer::SendClanFunds(uint16_t funds) { SendShort(0x32, CompBytes({39}) + CompWord(funds)); }

void LoopbackServer::FillCrossServerLobby() {
  const uint32_t own = static_cast<uint32_t>(OwnRoleId());
  SendShort(0x32, CompBytes({66}));
  SendShort(0x32, CompBytes({56}) + CompWord(1) + CompLong(own) + CompLong(12) + CompLong(3) + CompLong(7) +
                      CompWord(5) + CompShort(15, "East"));
  const std::string list = CompBytes({57}) + CompWord(1) + CompLong(kCompetitionMate) + CompShort(15, "东方(一)") +
                           CompShort(16, "Duel") + CompBytes({3, 16});
  SendShort(0x32, list);
  SendShort(0x32, list);  // a repeated list keeps one room
  // "Mine" has no length byte, so it must stay the last field.
  SendShort(0x32, CompBytes({54}) + CompLong(own) + CompBytes({1}) + "Mine");
  SendShort(0x32, CompBytes({65}) + CompLong(kCompetitionMate) + CompBytes({4, 16}));
}

void LoopbackServer::SendMazeRooms(const std::string& rooms) { SendShort(0xA9, CompBytes({98}) + rooms); }

void LoopbackServer::TellTaskStory(uint8_t kind) { SendShort(0xBC, CompBytes({61, kind, 1})); }

}  // namespace loopback
