// The loopback server's mini-game starter for the demo: a chat line
// "/game N" (N 1..4) puts the region event into its game mode (169/100)
// and starts its game (169/180) with event values whose second and third
// sum to N - 1 modulo 4: 1 picks game 61, 2 game 62, 3 game 63, 4 game 64.
#include <string>
#include <string_view>

#include "base/qm_bytes.h"
#include "loopback/loopback_server.h"

namespace loopback {

bool LoopbackServer::AnswerMiniGameDemo(const Message& m) {
  if (m.code != 0x02 && m.code != 0x04) return false;  // a channel line or a line to those nearby
  const std::string_view p = m.payload;
  const size_t at = p.find("/game ");
  if (at == std::string_view::npos || at + 6 >= p.size()) return false;
  const int n = p[at + 6] - '0';
  if (n < 1 || n > 4) return false;
  std::string mode;
  for (int b : {100, 1, 1, 3, 0, 0}) mode.push_back(static_cast<char>(b));
  SendShort(0xA9, mode);
  SendShort(0xA9, std::string(1, static_cast<char>(180)) + PackWord(0x0203) + PackWord(static_cast<uint16_t>(n - 1)) +
                      PackWord(0));
  return true;
}

}  // namespace loopback
