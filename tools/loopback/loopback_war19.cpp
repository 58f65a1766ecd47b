// The loopback server's recorded battle of mode 19: the battle start on the
// arena, then the server's code-252 messages that fill the team slots,
// place the heroes and the side-2 units on the field and put a marking war
// effect on the mate.
#include "gendata/battle_fields.h"
#include "loopback/loopback_server.h"

namespace loopback {

namespace {

void War19Word(std::string& s, uint16_t v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>(v >> 8));
}

void War19Long(std::string& s, int32_t value) {
  const auto v = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

std::string War19Sub(uint8_t sub) { return std::string(1, static_cast<char>(sub)); }

// A roster entry: id, hero block (level, hero, camp, speed, then money and
// skill levels), stats block (life, maximum, inner force and its maximum),
// cell block.
void War19Entry(std::string& s, int32_t id, uint8_t hero, uint8_t camp, int32_t life, uint16_t row, uint16_t col) {
  War19Long(s, id);
  std::string block(48, '\0');
  block[0] = 3;  // level
  block[1] = static_cast<char>(hero);
  block[2] = static_cast<char>(camp);
  block[3] = 4;  // speed
  block[8] = 30, block[10] = 45, block[12] = 7, block[14] = 20, block[16] = 18, block[18] = 25;
  block[20] = 5;                                   // damage bonus
  block[38] = static_cast<char>(0xE8), block[39] = 3;  // 1,000 money
  block[42] = 1, block[43] = 2, block[44] = 1;     // skill levels
  block[47] = 2;                                   // unspent points
  s += block;
  War19Long(s, life);
  War19Long(s, 800);
  War19Long(s, 150);
  War19Long(s, 200);
  War19Word(s, row);
  War19Word(s, col);
  War19Long(s, 0);
}

std::string War19Unit(int32_t id, uint8_t camp, uint8_t row, uint8_t col, int32_t life) {
  std::string s = War19Sub(35);
  War19Long(s, id);
  s.push_back(static_cast<char>(camp));
  s.push_back(static_cast<char>(row));
  s.push_back(static_cast<char>(col));
  s.push_back(2);  // direction
  s.push_back(0);
  s.push_back(3);  // speed
  War19Long(s, 0);  // no owner
  War19Long(s, life);
  War19Long(s, 0);
  War19Long(s, life);
  War19Long(s, 0);
  War19Long(s, 0);
  return s;
}

}  // namespace

std::vector<Message> LoopbackServer::War19Script(int32_t ownId) {
  std::vector<Message> script;
  auto add = [&script](uint8_t code, std::string payload) { script.push_back({code, std::move(payload), false}); };
  add(0xD1, BattleStartPayload(19, gendata::kArenaBattleMap));
  add(0xFC, War19Sub(47));
  std::string teams = War19Sub(3);
  teams.push_back(3);
  teams.push_back(2);
  War19Long(teams, ownId);
  teams.push_back(3);
  War19Long(teams, kWar19MateId);
  teams.push_back(17);
  teams.push_back(1);
  War19Long(teams, kWar19FoeId);
  teams.push_back(51);
  add(0xFC, teams);
  std::string roster = War19Sub(4);
  roster.push_back(0);  // the battle is running
  War19Entry(roster, ownId, 3, 1, 600, 10, 6);
  War19Entry(roster, kWar19MateId, 17, 1, 500, 12, 6);
  War19Entry(roster, kWar19FoeId, 51, 2, 700, 10, 14);
  add(0xFC, roster);
  add(0xFC, War19Unit(MonsterId(0), 2, 12, 14, 300));
  add(0xFC, War19Unit(MonsterId(1), 2, 14, 14, 300));
  std::string move = War19Sub(22);
  War19Long(move, kWar19MateId);
  War19Word(move, 12);
  War19Word(move, 6);
  War19Word(move, 13);
  War19Word(move, 8);
  add(0xFC, move);
  std::string life = War19Sub(8);
  War19Long(life, kWar19FoeId);
  War19Long(life, 650);
  add(0xFC, life);
  // The mate's war effects: twelve entries of 6 bytes, the first the
  // active mark 4153 (the mark stands over its figure).
  std::string effects = War19Sub(6);
  War19Long(effects, kWar19MateId);
  std::string entries(72, '\0');
  entries[0] = 1;
  entries[1] = static_cast<char>(kWar19MarkEffect & 0xFF);
  entries[2] = static_cast<char>(kWar19MarkEffect >> 8);
  effects += entries;
  add(0xFC, effects);
  return script;
}

void LoopbackServer::PlayWar19Script() {
  for (const Message& m : War19Script(static_cast<int32_t>(OwnRoleId()))) SendShort(m.code, m.payload);
  ++BattlesStarted;
}

}  // namespace loopback
