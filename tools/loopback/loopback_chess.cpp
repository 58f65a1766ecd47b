// The loopback server's scripted chess game at a game table, the own player
// moving second: the rival opens with its central cannon; the own move is
// answered with the clocks, the rival's cannon taking the own central
// soldier, check and a draw offer; the refused offer with the rival's
// resignation and the question whether to play on.
#include <string>

#include "base/qm_bytes.h"
#include "loopback/loopback_server.h"

namespace loopback {

void LoopbackServer::SendChessMessage(uint8_t sub, const std::string& fields) {
  SendShort(0xB8, std::string(1, static_cast<char>(sub)) + fields);
}

void LoopbackServer::StartChessGame() {
  ChessMoves = 0;
  // The rival moves first; the chips of the table's first seat (the rival)
  // and of its second (the own player).
  SendChessMessage(76, PackLong(kChessRival) + PackLong(500) + PackLong(300));
  // Its cannon (piece 11) from 71 to 68, in the first mover's orientation,
  // without a captured piece.
  SendChessMessage(70, std::string{11, 71, 68});
  SendChessMessage(75, PackWord(5) + std::string{1} + PackWord(0) + std::string{0});
}

bool LoopbackServer::AnswerChess(const Message& m) {
  if (m.code != 0x98 || m.payload.size() < 2) return false;
  const uint8_t sub = static_cast<uint8_t>(m.payload[0]);
  if (sub < 0x3C || sub > 0x42 || static_cast<uint8_t>(m.payload[1]) != kChessTable) return false;
  switch (sub) {
    case 0x3C:  // an own move: the clocks, the cannon takes soldier 30 on 32, check, a draw offer
      ++ChessMoves;
      SendChessMessage(75, PackWord(8) + std::string{1} + PackWord(3) + std::string{1});
      SendChessMessage(70, std::string{11, 68, 32, 30});
      SendChessMessage(78, "");
      SendChessMessage(72, "");
      return true;
    case 0x3E:  // the draw answered: the rival resigns, another game?
      SendChessMessage(74, PackLong(kChessRival) + std::string{3});
      SendChessMessage(77, "");
      return true;
    default:
      return true;  // the other chess requests need no answer here
  }
}

}  // namespace loopback
