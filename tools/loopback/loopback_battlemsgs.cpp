// The writers of the battle messages the loopback server sends, and a
// scripted battle made of them.
#include "loopback/loopback_server.h"

namespace loopback {

namespace {

// Low byte first, so 0x0102 goes out as 02 01.
void BattleWord(std::string& s, uint16_t v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>(v >> 8));
}

// The cast to unsigned comes before the shifts, so a negative value goes out as its two's
// complement bytes: -1 becomes FF FF FF FF.
void BattleLong(std::string& s, int32_t value) {
  const auto v = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

}  // namespace

// Fixed layout of 24 bytes. The byte numbers in the comments below count from 1: the battle number
// fills bytes 1 and 2, the id 3 to 6, the mode is byte 10 and the map 13 to 16. A field added or
// dropped shifts everything behind it.
std::string LoopbackServer::BattleStartPayload(uint8_t mode, int32_t map) {
  std::string start;
  BattleWord(start, kBattleNumber);
  BattleLong(start, static_cast<int32_t>(kBattleId));
  start.push_back(0);  // side flag: camp 1
  start.push_back(0);  // byte 8
  start.push_back(1);  // byte 9, the side kind: the roster brings every opponent
  start.push_back(static_cast<char>(mode));
  start.push_back(0);  // byte 11
  start.push_back(1);  // byte 12
  BattleLong(start, map);
  BattleLong(start, 0);
  BattleWord(start, 0);  // a new battle
  BattleWord(start, 0);
  return start;
}

// A 16-bit count, then 20 bytes per fighter, so the script's four fighters make 82 bytes. An empty
// list still sends its count of zero.
std::string LoopbackServer::BattleRosterPayload(const std::vector<BattleFighter>& fighters) {
  std::string r;
  BattleWord(r, static_cast<uint16_t>(fighters.size()));
  for (const BattleFighter& f : fighters) {
    BattleLong(r, f.id);
    r.push_back(static_cast<char>(f.camp));
    r.push_back(static_cast<char>(f.row));
    r.push_back(static_cast<char>(f.col));
    r.push_back(static_cast<char>(f.dir));
    BattleLong(r, f.life);
    BattleWord(r, 0);  // event object
    r.push_back(0);    // status bits
    r.push_back(0);    // on the grid
    BattleLong(r, 0);  // no owner
  }
  return r;
}

// A 16-bit count, then six bytes per entry.
std::string LoopbackServer::BattleWaitsPayload(const std::vector<BattleWait>& waits) {
  std::string r;
  BattleWord(r, static_cast<uint16_t>(waits.size()));
  for (const BattleWait& w : waits) {
    BattleLong(r, w.id);
    r.push_back(static_cast<char>(w.wait));
    r.push_back(static_cast<char>(w.range));
  }
  return r;
}

std::string LoopbackServer::BattleWalkPayload(int32_t id, uint8_t row, uint8_t col) {
  std::string r;
  BattleLong(r, id);
  r.push_back(static_cast<char>(row));
  r.push_back(static_cast<char>(col));
  return r;
}

// Carries no count, unlike the roster and the waits: the number of eight-byte entries follows from
// the payload's length. Two entries give 1 + 2 * 8 = 17 bytes.
std::string LoopbackServer::BattleLifePayload(const std::vector<BattleLife>& lives) {
  std::string r(1, '\0');  // the leading byte
  for (const BattleLife& l : lives) {
    BattleLong(r, l.id);
    BattleLong(r, l.life);
  }
  return r;
}

std::string LoopbackServer::BattleLeavePayload(int32_t id) {
  std::string r;
  BattleLong(r, id);
  return r;
}

// Builds the messages without sending them. The order matters: the roster brings in the four ids
// that the later messages refer to, and wolf1 leaves last, after its entry in the waits.
std::vector<Message> LoopbackServer::BattleScript(int32_t ownId) {
  const int32_t wolf0 = MonsterId(0), wolf1 = MonsterId(1);
  std::vector<Message> script;
  auto add = [&script](uint8_t code, std::string payload) { script.push_back({code, std::move(payload), false}); };
  add(0xD1, BattleStartPayload(1, gendata::kArenaBattleMap));
  add(0xEB, std::string(1, '\x01'));
  add(0xDC, BattleRosterPayload({{ownId, 1, 10, 6, 2, 300},
                                 {kBattleMateId, 1, 12, 6, 2, 260},
                                 {wolf0, 2, 10, 14, 6, 120},
                                 {wolf1, 2, 12, 14, 6, 120}}));
  add(0xD5, BattleWaitsPayload({{ownId, 20, 4}, {kBattleMateId, 22, 3}, {wolf0, 30, 5}, {wolf1, 30, 5}}));
  add(0xD3, BattleWalkPayload(kBattleMateId, 12, 8));
  // Life values are the new totals, not the losses: the own fighter falls from 300 to 280 and
  // wolf0 from 120 to 70.
  add(0xD8, BattleLifePayload({{ownId, 280}, {wolf0, 70}}));
  add(0xE6, BattleLeavePayload(wolf1));
  return script;
}

// Sends the whole script in one go, without waiting for the client between messages; the counter
// rises only after the last one.
void LoopbackServer::PlayBattleScript() {
  for (const Message& m : BattleScript(static_cast<int32_t>(OwnRoleId()))) SendShort(m.code, m.payload);
  ++BattlesStarted;
}

}  // namespace loopback
