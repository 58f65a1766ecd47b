// The loopback server's four-player tables of the hall: a scripted chess
// mahjong round that the own player wins on kPyaEast's discard, and a
// scripted climbing card round that kPyaWest wins.
#include <string>
#include <string_view>
#include <vector>

#include "base/qm_bytes.h"
#include "loopback/loopback_players.h"
#include "loopback/loopback_server.h"

namespace loopback {

namespace {

std::string PyaBytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

uint8_t PyaCard(int suit, int rank) { return static_cast<uint8_t>(13 * (suit - 1) + rank); }

}  // namespace

namespace {

// The three scripted players as the players' list announces them.
std::string PyaTablePlayers() {
  std::vector<PlayerLook> looks(3);
  const uint32_t ids[3] = {LoopbackServer::kPyaEast, LoopbackServer::kPyaWest, LoopbackServer::kPyaNorth};
  const char* const names[3] = {"East", "West", "North"};
  const uint8_t figures[3] = {128, 12, 200};
  for (size_t i = 0; i < 3; ++i) {
    looks[i].id = ids[i];
    looks[i].name = names[i];
    looks[i].figure = figures[i];
  }
  return Players(looks);
}

}  // namespace

void LoopbackServer::SeatChessMahjong() {
  const uint32_t own = static_cast<uint32_t>(OwnRoleId());
  SendShort(0x40, PyaTablePlayers());
  // West, the own player, East, North: the own id takes seat 1.
  SendShort(0xB8, PyaBytes({186}) + PackLong(kPyaWest) + PackLong(own) + PackLong(kPyaEast) + PackLong(kPyaNorth) +
                      PackLong(20) + PyaBytes({1}) + PackLong(100) + PackLong(10) + PyaBytes({kPyaChessTable}));
  SendShort(0xB8, PyaBytes({187}));
}

void LoopbackServer::SeatCardTable() {
  const uint32_t own = static_cast<uint32_t>(OwnRoleId());
  PyaCardAcks = 0;
  SendShort(0x40, PyaTablePlayers());
  SendShort(0xB8, PyaBytes({199}) + PackLong(kPyaEast) + PackLong(kPyaWest) + PackLong(kPyaNorth) + PackLong(own) +
                      PackLong(20) + PyaBytes({2}) + PackLong(50) + PyaBytes({kPyaCardTable}));
  SendShort(0xB8, PyaBytes({200, 1}));
}

bool LoopbackServer::AnswerPyaTables(const Message& m) {
  const std::string_view p = m.payload;
  if (m.code != 0x98 || p.size() < 2) return false;
  const auto sub = static_cast<uint8_t>(p[0]);
  const auto table = static_cast<uint8_t>(p[1]);
  const uint8_t what = p.size() >= 3 ? static_cast<uint8_t>(p[2]) : 0;
  const uint32_t own = static_cast<uint32_t>(OwnRoleId());
  const auto send = [this](int s, const std::string& fields) { SendShort(0xB8, PyaBytes({s}) + fields); };
  if (table == kPyaChessTable && sub >= 0xB7 && sub <= 0xBA) {
    if (sub == 0xB7) {  // dealt
      send(190, PyaBytes({9, 1, 3, 2}));
      send(188, PackLong(own));
      send(189, PackLong(kPyaEast) + PackLong(2500) + PackLong(0));
      send(191, PackLong(own));
    } else if (sub == 0xB8 && what == 2) {  // the own draw
      send(193, PackLong(own) + PyaBytes({2}));
      send(194, PyaBytes({7}));
    } else if (sub == 0xB9) {  // the own discard
      send(195, PackLong(own) + PyaBytes({what}));
    } else if (sub == 0xB8 && what == 6) {  // the discard seen: East's turn
      send(191, PackLong(kPyaEast));
      send(195, PackLong(kPyaEast) + PyaBytes({7}));
    } else if (sub == 0xB8 && what == 4) {  // the win claimed
      send(192, PackLong(own) + PackLong(kPyaEast) + PyaBytes({0x41, 3}));
      send(196, PackLong(kPyaEast) + PyaBytes({4, 4, 10, 11, 12}));
    }
    return true;
  }
  if (table == kPyaCardTable && sub >= 0xBD && sub <= 0xBF) {
    if (sub == 0xBD && what == 1) {  // ready: the cut card and the own thirteen
      send(202, PyaBytes({PyaCard(2, 2), PyaCard(1, 4), PyaCard(1, 3), PyaCard(2, 4), PyaCard(1, 5), PyaCard(2, 5),
                          PyaCard(3, 5), PyaCard(4, 5), PyaCard(1, 6), PyaCard(1, 7), PyaCard(1, 8), PyaCard(1, 9),
                          PyaCard(1, 10), PyaCard(1, 11)}));
    } else if (sub == 0xBD && what == 2) {  // dealt
      send(200, PyaBytes({2}));
      send(203, PackLong(own));
    } else if (sub == 0xBE && what == 1) {  // the own play, then East passes and West plays higher
      send(205, PackLong(own) + PyaBytes({1, 0, 1, 1, PyaCard(1, 3)}));
      send(205, PackLong(kPyaEast) + PyaBytes({7, 0, 0, 0}));
      send(205, PackLong(kPyaWest) + PyaBytes({1, 0, 13, 4, PyaCard(4, 2)}));
    } else if (sub == 0xBE && what == 4) {
      if (++PyaCardAcks == 3) send(203, PackLong(own));
    } else if (sub == 0xBE && what == 2) {  // the own pass: West has won
      send(204, PackLong(kPyaWest) + PackLong(300) + PackLong(own) + PyaBytes({12, 2}) + PackLong(100) +
                    PackLong(kPyaEast) + PyaBytes({13, 4}) + PackLong(200) + PackLong(kPyaNorth) + PyaBytes({13, 1}) +
                    PackLong(100));
    }
    return true;
  }
  return false;
}

}  // namespace loopback
