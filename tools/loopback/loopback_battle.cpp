// The loopback server's small battle: the battle start and the roster of
// the own fighter against two wolves on a sample battle field. The battle's rules stay the client's.
#include "loopback/loopback_server.h"

#include "protocol/battle_keys.h"

namespace loopback {

namespace {

void PutWord(std::string& s, uint16_t v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>(v >> 8));
}

void PutLong(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// A 20-byte roster record (the short form).
std::string Fighter(uint32_t id, uint8_t camp, uint8_t row, uint8_t col, uint8_t dir, uint32_t life) {
  std::string r;
  PutLong(r, id);
  r.push_back(static_cast<char>(camp));
  r.push_back(static_cast<char>(row));
  r.push_back(static_cast<char>(col));
  r.push_back(static_cast<char>(dir));
  PutLong(r, life);
  PutWord(r, 0);   // event object
  r.push_back(0);  // status bits
  r.push_back(0);  // on the grid
  PutLong(r, 0);   // no owner
  return r;
}

}  // namespace

void LoopbackServer::StartDemoBattle() {
  std::string start;
  PutWord(start, kBattleNumber);
  PutLong(start, kBattleId);
  start.push_back(0);  // side flag: camp 1
  start.push_back(0);  // byte 8
  start.push_back(0);  // byte 9
  start.push_back(static_cast<char>(DemoBattleMode));
  start.push_back(0);  // byte 11
  start.push_back(1);  // byte 12
  PutLong(start, static_cast<uint32_t>(DemoBattleMap));
  PutLong(start, 0);
  PutWord(start, 0);  // a new battle
  PutWord(start, 0);
  SendShort(0xD1, start);

  std::string roster;
  PutWord(roster, 3);
  roster += Fighter(static_cast<uint32_t>(LoginReply{}.loginId), 1, 10, 6, 2, 300);
  roster += Fighter(static_cast<uint32_t>(MonsterId(0)), 2, 10, 14, 6, 120);
  roster += Fighter(static_cast<uint32_t>(MonsterId(1)), 2, 12, 14, 6, 120);
  SendShort(0xDC, roster);
  if (DemoDrivesNpcs) SendShort(0xEB, std::string(1, '\x01'));
  // The own fighter's gauge is full: the player may give the first command.
  SendShort(0xDF, std::string());
  ++BattlesStarted;
}

int32_t LoopbackServer::DecodeBattleResult(std::string_view payload, int32_t ownId, uint32_t battleId) {
  if (payload.empty()) return -1;
  const uint8_t key = BattleKeys::ResultKey(ownId, BattleKeys::KeyBaseOf(battleId));
  return static_cast<uint8_t>(static_cast<uint8_t>(payload[0]) ^ key);
}

}  // namespace loopback
