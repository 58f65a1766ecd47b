// The loopback server's game tables: the hall of a game kind with a rival's
// table, the own private or public table set up and joined by the rival,
// the start, and a scripted Go game against the rival.
#include <string>
#include <string_view>
#include <vector>

#include "loopback/loopback_players.h"
#include "loopback/loopback_server.h"

namespace loopback {

namespace {

std::string TablesBytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

std::string TablesLong(uint32_t v) {
  return TablesBytes({static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>((v >> 16) & 0xFF),
                      static_cast<int>(v >> 24)});
}

std::string TablesWord(uint16_t v) { return TablesBytes({v & 0xFF, v >> 8}); }

std::string TablesNote(std::string_view note) { return TablesBytes({static_cast<int>(note.size())}) + std::string(note); }

uint8_t TablesSeats(uint8_t kind) { return kind == 3 || kind == 5 || kind == 6 ? 4 : kind >= 1 && kind <= 6 ? 2 : 0; }

// The currency and stake fields of a record of the kind.
std::string TablesStakeFields(uint8_t kind, uint8_t currency, uint32_t stake) {
  if (kind == 5 || kind == 6) return TablesBytes({currency, static_cast<int>(stake & 0xFF)});
  if (kind == 1 || kind == 2 || kind == 4) return TablesBytes({currency}) + TablesLong(stake);
  return "";
}

// The rival's stones, in order.
constexpr uint8_t kTablesRivalStones[][2] = {{3, 15}, {15, 3}, {15, 15}, {9, 3}};

}  // namespace

bool LoopbackServer::AnswerTables(const Message& m) {
  if (m.code != 0x98 || m.payload.empty()) return false;
  const std::string_view p = m.payload;
  const uint8_t sub = static_cast<uint8_t>(p[0]);
  auto at = [&](size_t i) { return i < p.size() ? static_cast<uint8_t>(p[i]) : uint8_t{0}; };
  const uint32_t own = static_cast<uint32_t>(OwnRoleId());
  switch (sub) {
    case 22: {  // a hall page (page 0 leaves the hall; kind 5 page 0 leaves a board)
      const uint8_t kind = at(1), page = at(2);
      if (page == 0) return true;
      TablesKind = kind;
      std::vector<PlayerLook> looks(3);
      looks[0].id = own;
      looks[0].name = "Keeper";
      looks[1].id = kTablesRival;
      looks[1].name = "Rival";
      looks[1].face = 128;
      looks[1].figure = 129;
      looks[2].id = kTablesGuest;
      looks[2].name = "Guest";
      looks[2].face = 2;
      looks[2].figure = 3;
      SendShort(0x40, Players(looks));
      std::string list(1, static_cast<char>(32));
      if (page == 1) {
        list += TablesBytes({2, 2, 10}) + TablesStakeFields(kind, 1, 500) + TablesNote("welcome") +
                TablesLong(kTablesRival);
        for (int s = 2; s <= TablesSeats(kind); ++s) list += TablesLong(0);
        list += TablesBytes({5, 1, 0}) + TablesStakeFields(kind, 1, 0) + TablesNote("") + TablesLong(kTablesGuest);
        for (int s = 2; s <= TablesSeats(kind); ++s) list += TablesLong(0);
      }
      SendShort(0xB8, list);
      SendShort(0xB8, TablesBytes({41, kind}) + TablesLong(kTablesGuest) + TablesLong(kTablesRival));
      return true;
    }
    case 193:  // the stake of kinds 1..4: kind, table, currency, stake
      TablesCurrency = at(3);
      TablesStake = static_cast<uint32_t>(at(4)) | static_cast<uint32_t>(at(5)) << 8 |
                    static_cast<uint32_t>(at(6)) << 16 | static_cast<uint32_t>(at(7)) << 24;
      return true;
    case 182:
    case 188:  // the stake choice of kinds 5 and 6: table, choice, currency
      TablesStake = at(2);
      TablesCurrency = at(3);
      return true;
    case 25: {  // the set-up: kind, table, pass (6), time, note
      const uint8_t kind = at(1), table = at(2);
      if (p.size() < 10) return true;
      const std::string_view pass = p.substr(3, 6);
      const bool privateTable = pass.find_first_not_of(' ') != std::string_view::npos;
      TablesTable = table;
      TablesTime = at(9);
      const std::string_view note = p.substr(10);
      SendShort(0xB8, TablesBytes({35, 1, kind, table, privateTable ? 3 : 2, TablesTime}) +
                          TablesStakeFields(kind, TablesCurrency, TablesStake) + TablesNote(note) + TablesLong(own));
      SendShort(0xB8, TablesBytes({37, kind, table}) + TablesLong(kTablesRival));
      return true;
    }
    case 27:  // the owner starts the full table
      SendShort(0xB8, TablesBytes({39, at(1), at(2)}));
      if (at(1) == 1) {
        TablesStones = 0;
        SendShort(0xB8, TablesBytes({100, 1}) + TablesLong(1200) + TablesLong(800));
      }
      return true;
    case 0x50: {  // a Go stone: table, seat, colour, x, y
      const uint8_t seat = at(2), colour = at(3), x = at(4), y = at(5);
      SendShort(0xB8, TablesBytes({101, seat, colour, x, y}) + TablesWord(3));
      const int n = TablesStones++;
      if (n < 4) {
        const uint8_t* rival = kTablesRivalStones[n];
        SendShort(0xB8, TablesBytes({101, seat == 1 ? 2 : 1, colour == 1 ? 2 : 1, rival[0], rival[1]}) + TablesWord(5));
      }
      if (n == 1) {
        SendShort(0xB8, TablesBytes({102, kTablesRivalX, kTablesRivalY}));
        SendShort(0xB8, TablesBytes({106, kTablesRivalX, kTablesRivalY}));
      }
      if (n == 2) {
        SendShort(0xB8, TablesBytes({104, seat == 1 ? 2 : 1, 1}));
        SendShort(0xB8, TablesBytes({105}));
      }
      return true;
    }
    default:
      return false;
  }
}

}  // namespace loopback
