// The loopback server's scripted mahjong round: the own player at seat 1
// deals; the three scripted players draw and discard so that the own player
// reports a flower, pongs, passes, chis, discards and wins on a discard.
#include <string>
#include <vector>

#include "base/qm_bytes.h"
#include "loopback/loopback_players.h"
#include "loopback/loopback_server.h"

namespace loopback {

namespace {

std::string MahjongBytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

// A table message: 184, the sub-code, then the fields.
std::string MahjongMsg(int sub, const std::string& fields) { return MahjongBytes({sub}) + fields; }

}  // namespace

bool LoopbackServer::AnswerMahjong(const Message& m) {
  if (m.code != 0x98 || m.payload.size() < 3 || static_cast<uint8_t>(m.payload[1]) != 3) return false;
  const uint8_t sub = static_cast<uint8_t>(m.payload[0]);
  if (sub < 41 || sub > 53) return false;
  const auto at = [&](size_t i) { return i < m.payload.size() ? static_cast<uint8_t>(m.payload[i]) : uint8_t{0}; };
  const uint32_t own = static_cast<uint32_t>(OwnRoleId());
  const auto send = [&](int s, const std::string& fields) { SendShort(0xB8, MahjongMsg(s, fields)); };
  // The next seat's draw (its tile hidden, not sent) and discard, with the turn.
  const auto nextSeatDiscards = [&](int seat, int wall, int tile) {
    send(61, MahjongBytes({seat, wall}));
    send(58, MahjongBytes({1, seat}));
    send(59, MahjongBytes({1, seat, tile}));
  };
  switch (sub) {
    case 41: {  // the start: players, dice and the deal (the own player deals)
      std::vector<PlayerLook> looks(3);
      const uint32_t ids[3] = {kMahjongSouth, kMahjongWest, kMahjongNorth};
      const char* const names[3] = {"South", "West", "North"};
      const uint8_t figures[3] = {128, 4, 131};
      for (int i = 0; i < 3; ++i) {
        looks[static_cast<size_t>(i)].id = ids[i];
        looks[static_cast<size_t>(i)].name = names[i];
        looks[static_cast<size_t>(i)].figure = figures[i];
      }
      SendShort(0x40, Players(looks));
      MahjongDiscards = MahjongPasses = 0;
      send(51, MahjongBytes({3, 4, 5}));
      send(52, PackLong(own) + MahjongBytes({1}) + PackLong(0) + PackLong(61000) + PackLong(60000) + PackLong(59500) +
                   PackLong(59500) + MahjongBytes({41, 7, 7, 22, 23, 1, 2, 3, 31, 31, 35, 35, 11, 19}));
      return true;
    }
    case 43:  // the flower is replaced; the dealer's turn
      send(53, MahjongBytes({at(3), 1, 28, at(4)}));
      send(61, MahjongBytes({1, 70}));
      return true;
    case 49: {  // an own discard: echoed, then the next seat plays
      send(59, MahjongBytes({1, 1, at(3)}));
      static const int kNext[3] = {7, 17, 35};
      if (MahjongDiscards < 3) nextSeatDiscards(2, 68 - 3 * MahjongDiscards, kNext[MahjongDiscards]);
      ++MahjongDiscards;
      return true;
    }
    case 47:  // the pong of 7 is granted
      send(57, MahjongBytes({1, 1, at(3)}));
      send(61, MahjongBytes({1, 67}));
      return true;
    case 52:  // a pass: seat 3 discards, then seat 4 discards the 24 to chi
      if (MahjongPasses++ == 0) {
        nextSeatDiscards(3, 64, 18);
      } else {
        send(61, MahjongBytes({4, 63}));
        send(58, MahjongBytes({1, 4}));
        send(61, MahjongBytes({1, 62}));
        send(59, MahjongBytes({1, 4, 24}));
      }
      return true;
    case 50:  // the chi is granted
      send(60, MahjongBytes({1, 1, at(3), at(4), at(5)}));
      send(61, MahjongBytes({1, 62}));
      return true;
    case 44:  // the win: the result and the round's points
      send(54, MahjongBytes({1, 3, 3, 0, 4, 3}) + MahjongBytes({1, 35, 5, 1, 2, 3, 31, 31}) +
                   MahjongBytes({0, 5, 4, 5, 6, 12, 12}) + MahjongBytes({1, 33, 4, 14, 15, 16, 29}) +
                   MahjongBytes({0, 7, 21, 21, 25, 26, 27, 36, 37}));
      send(64, PackLong(63000) + PackLong(57000) + PackLong(60000) + PackLong(60000));
      return true;
    case 51:  // ready (1) or leaving (2, 3)
      if (at(4) == 2 || at(4) == 3) send(62, MahjongBytes({2}));
      return true;
    default:
      return true;  // the other table requests need no answer here
  }
}

}  // namespace loopback
