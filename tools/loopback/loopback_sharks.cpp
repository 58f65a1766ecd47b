// The loopback server's pet shark: its record, the race lobby with the
// host's table, the room and a race of the host's shark and the own one.
#include <cstring>
#include <string>
#include <string_view>

#include "loopback/loopback_server.h"

namespace loopback {

namespace {

std::string SharkBytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

std::string SharkWord(uint16_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }

std::string SharkLong(uint32_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  return s;
}

std::string SharkDouble(double v) {
  std::string s(8, '\0');
  std::memcpy(s.data(), &v, 8);
  return s;
}

// A room seat: id, the runner's name (a length byte, 16 bytes), the wins,
// the losses and the ready byte.
std::string SharkSeat(uint32_t id, const std::string& runner, uint16_t wins, uint16_t losses, uint8_t ready) {
  std::string seat = SharkLong(id) + SharkBytes({static_cast<int>(runner.size())}) + runner;
  seat.resize(21, '\0');
  return seat + SharkWord(wins) + SharkWord(losses) + SharkBytes({ready});
}

std::string SharkRunner(uint8_t lane, uint32_t id, uint8_t colour, double speed) {
  return SharkBytes({lane}) + SharkLong(id) + SharkBytes({colour}) + SharkDouble(speed);
}

std::string SharkProgress(uint32_t id, double speed, uint8_t stage, uint16_t covered) {
  return SharkLong(id) + SharkDouble(speed) + SharkBytes({stage}) + SharkWord(covered);
}

}  // namespace

void LoopbackServer::GiveShark() {
  std::string record(74, '\0');
  record[0] = 4;
  record.replace(1, 4, "Blue");
  const uint8_t attributes[] = {40, 35, 30, 25};
  for (size_t i = 0; i < 4; ++i) record[21 + i] = static_cast<char>(attributes[i]);
  record[25] = 50;  // satiety
  record[26] = 2;   // blue
  record[29] = 2;   // free points
  SendShort(0xAC, SharkBytes({14}) + record);
}

void LoopbackServer::FinishSharkRace() {
  const uint32_t own = static_cast<uint32_t>(OwnRoleId());
  SendShort(0xAC, SharkBytes({33}) + SharkLong(999) + SharkWord(0) + SharkWord(0) + SharkLong(kSharkHost) +
                      SharkWord(5) + SharkWord(1) + SharkLong(own) + SharkWord(0) + SharkWord(3));
}

// The shark's requests of code 0x9F: adopting one (0x08), the care
// window's actions, the training and feeding games (0x09 .. 0x12), the race
// lobby and room (0x13 .. 0x1B), and the item uses (0x1C, 0x1D). Other
// 0x9F requests (horses, the mall, equipment) are not the shark's.
namespace {
bool IsSharkRequest(uint8_t subCode) { return subCode >= 0x08 && subCode <= 0x1D; }
}  // namespace

bool LoopbackServer::AnswerSharks(const Message& m) {
  if (m.code != 0x9F || m.payload.empty() || !IsSharkRequest(static_cast<uint8_t>(m.payload[0]))) return false;
  SharkRequests.push_back(std::string(1, '\x9F') + m.payload);
  const uint32_t own = static_cast<uint32_t>(OwnRoleId());
  switch (static_cast<uint8_t>(m.payload[0])) {
    case 0x13:  // the lobby
      SendShort(0xAC, SharkBytes({23}) + SharkWord(1) + SharkWord(1) + SharkBytes({0}) + SharkLong(kSharkHost) +
                          SharkBytes({1, 3, 1}) + SharkLong(1000));
      break;
    case 0x19: {  // joining table 1
      std::string room = SharkWord(1) + std::string(6, '\0') + SharkBytes({2, 1}) + SharkLong(1000) +
                         SharkSeat(kSharkHost, "Fin", 4, 1, 1) + SharkSeat(own, "Blue", 0, 2, 0);
      room.resize(144, '\0');
      SendShort(0xAC, SharkBytes({29}) + room);
      break;
    }
    case 0x17:  // ready: the host starts at once
      SendShort(0xAC, SharkBytes({28, 0, 1, 3}) + SharkRunner(1, kSharkHost, 1, 40.0) + SharkRunner(2, own, 2, 42.0));
      SendShort(0xAC, SharkBytes({32}) + SharkProgress(kSharkHost, 40.0, 1, 30) + SharkProgress(own, 42.0, 1, 0));
      break;
    default:
      break;
  }
  return true;
}

}  // namespace loopback
