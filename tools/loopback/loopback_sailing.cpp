// The loopback server's voyage: the own character boards its ship at sea,
// takes a guest aboard, gives the crew their posts, sets out, steers, fires
// an aimed shot and lands (code 186 answers to 0x9C).
#include <string>

#include "loopback/loopback_server.h"

namespace loopback {

namespace {

std::string SailSub(uint8_t sub, std::initializer_list<int> bytes = {}) {
  std::string s(1, static_cast<char>(sub));
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

void SailPutWord(std::string& s, uint16_t v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>(v >> 8));
}

void SailPutLong(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

}  // namespace

void LoopbackServer::StartSailing() {
  const uint32_t own = static_cast<uint32_t>(OwnRoleId());
  MoveOwnTo(kSeaMap, kSailX, kSailY, 4);
  // The own ship: id, kind 3, name, then its parts (slot, part id,
  // durability): a mast, a gun deck, a repair room.
  std::string board = SailSub(30);
  SailPutLong(board, own);
  const std::string name = "海燕号";
  board.push_back(3);
  board.push_back(static_cast<char>(name.size()));
  board += name + SailSub(4, {10, 100, 10, 20, 90, 20, 50, 80});
  SendShort(0xBA, board);
  std::string wind = SailSub(61);
  SailPutWord(wind, 90);
  SendShort(0xBA, wind);
  // The departure supplies: food 200, sailors 50, shells of kind 1: 20.
  std::string supplies = SailSub(33);
  for (const auto& [index, amount] : {std::pair<int, uint16_t>{1, 200}, {2, 50}, {3, 20}}) {
    supplies.push_back(static_cast<char>(index));
    SailPutWord(supplies, amount);
  }
  SendShort(0xBA, supplies);
  std::string guest = SailSub(18);
  SailPutLong(guest, kSailMate);
  SendShort(0xBA, guest);
  SailingRunning = true;
  SailingRequests.clear();
}

bool LoopbackServer::AnswerSailing(const Message& m) {
  if ((m.code == 0x02 || m.code == 0x04) && m.payload.find("/sail") != std::string::npos) {
    StartSailing();
    return true;
  }
  if (m.code != 0x9C || m.payload.empty() || !SailingRunning) return false;
  const std::string& p = m.payload;
  const uint8_t sub = static_cast<uint8_t>(p[0]);
  switch (sub) {
    case 0x0F:
      SailingRequests.push_back(p);
      SendShort(0xBA, SailSub(20, {1}) + p.substr(1));
      SendShort(0xBA, SailSub(50, {1, 1}));
      return true;
    case 0x11:
    case 0x2E:
      SailingRequests.push_back(p);
      return true;
    case 0x12:
      if (p.size() < 2) return false;
      SailingRequests.push_back(p);
      if (p[1] == 1) SendShort(0xBA, SailSub(25, {1}));
      return true;
    case 0x28:
    case 0x29:
      if (p.size() < 2) return false;
      SailingRequests.push_back(p);
      SendShort(0xBA, SailSub(sub == 0x28 ? 70 : 71, {p[1] == 1 ? 1 : 2}));
      return true;
    case 0x1F: {
      if (p.size() < 12) return false;
      SailingRequests.push_back(p);
      // The shot: shooter, gun, shot id, target, elevation, shell kind 1,
      // gun class.
      std::string shot = SailSub(51);
      shot.append(p, 1, 5);
      SailPutWord(shot, 1);
      shot.append(p, 6, 5);
      shot.push_back(1);
      shot.push_back(p[11]);
      SendShort(0xBA, shot);
      return true;
    }
    case 0x34:
      SailingRequests.push_back(p);
      SendShort(0xBA, SailSub(25, {2}));
      SailingRunning = false;
      return true;
    default:
      return false;
  }
}

}  // namespace loopback
