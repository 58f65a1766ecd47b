// The loopback server's demo world: the own character's map after the
// enter-game message, the clock, the scene changes the client asks for and
// the answers to its map event requests.
#include <algorithm>
#include <cmath>
#include <tuple>

#include "gendata/events_scripts.h"
#include "loopback/loopback_server.h"
#include "platform/clock.h"

namespace loopback {

namespace {

void WorldPutWord(std::string& s, uint16_t v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>(v >> 8));
}

void WorldPutLong(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

uint16_t WorldWordAt(const std::string& s, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(s[at]) | (static_cast<uint8_t>(s[at + 1]) << 8));
}

// The own character walks 260 pixels in 2000 ms.
constexpr double kPixelsPerMs = 260.0 / 2000.0;

}  // namespace

std::string LoopbackServer::DemoManRecord(uint32_t id, const std::string& name, uint16_t map, uint16_t x, uint16_t y) {
  std::string r;
  WorldPutLong(r, id);
  const size_t n = std::min<size_t>(name.size(), 16);
  r.push_back(static_cast<char>(n));
  r.append(name, 0, n);
  r.resize(21, '\0');
  r.push_back('\0');  // no second name
  r.resize(38, '\0');
  WorldPutWord(r, map);
  WorldPutWord(r, 0);
  WorldPutWord(r, x);
  WorldPutWord(r, 0);
  WorldPutWord(r, y);
  r.resize(50, '\0');
  return r;
}

void LoopbackServer::MoveOwnTo(uint16_t map, uint16_t x, uint16_t y, uint8_t dir) {
  OwnMap = map, OwnX = x, OwnY = y;
  walking_ = false;
  std::string p;
  WorldPutWord(p, map);
  WorldPutWord(p, x);
  WorldPutWord(p, y);
  p.push_back(static_cast<char>(dir));
  SendShort(0x08, p);
  SendShort(0x31, "");
  if (map / 100 == 96 || map / 100 == 97) SendHqLayout(HqLayout);
  SendMapObjects(map);
  ++MapChanges;
  SendOwnPet();
  if (GiveDemoChild) SendOwnChildRecord(OwnRoleId());
}

void LoopbackServer::SendOwnPet() {
  // Once: the client keeps the walking pet over its map changes.
  if (petListed_) return;
  petListed_ = true;
  // One pet: a spare byte, kind, name, tameness, growth, satiety, fatigue,
  // learning, strength, stamina, speed, mood, sickness, growth points,
  // fostering time, profession and six life-skill proficiencies.
  const std::string name = "旺财";
  std::string p;
  p.push_back(22);
  p.push_back(1);
  p.push_back(0);
  WorldPutWord(p, kDemoPetKind);
  p.push_back(static_cast<char>(name.size()));
  p += name;
  p.push_back(60);
  WorldPutLong(p, 12000);
  for (uint8_t v : {PetSatiety, uint8_t{20}, uint8_t{30}, uint8_t{40}, uint8_t{35}, uint8_t{25}, uint8_t{70},
                    uint8_t{0}, uint8_t{3}})
    p.push_back(static_cast<char>(v));
  WorldPutLong(p, 0);
  WorldPutLong(p, 400);
  for (int i = 0; i < 6; ++i) WorldPutLong(p, 15 * (i + 1));
  SendShort(0xB7, p);
  p.clear();
  p.push_back(14);
  p.push_back(1);
  SendShort(0xB7, p);
}

void LoopbackServer::EnterWorld() {
  inWorld_ = true;
  MoveOwnTo(RoleStart.map, RoleStart.x, RoleStart.y, 4);
  if (GiveOwnHouse) SendOwnHouseLand();
  clockStart_ = ServerNow();
  ClockUpdates = 0;
  SendGameClock();
}

uint64_t LoopbackServer::ServerNow() const { return ServerClock ? ServerClock() : platform::MonotonicMs(); }

void LoopbackServer::SendGameClock() {
  std::string clock;
  WorldPutLong(clock, DemoClock + ClockUpdates);
  WorldPutLong(clock, ClockUpdates);
  SendShort(0x33, clock);
  ++ClockUpdates;
}

bool LoopbackServer::AnswerEvent(const Message& m) {
  if (m.code != 0x6B) return false;
  // Checksum (4), map (2), serial (4), event (2), value (5), condition
  // count n (1), n condition words, then the effect words.
  if (m.payload.size() < 18) return true;
  const uint16_t event = WorldWordAt(m.payload, 10);
  const size_t conditions = static_cast<uint8_t>(m.payload[17]);
  std::string answer;
  WorldPutLong(answer, event);
  const bool chest = OwnMap == kTownMap && event == gendata::kChestEvent;
  if (!chest || ChestOpenings++ == 0)
    for (size_t at = 18 + 2 * conditions; at + 1 < m.payload.size(); at += 2) answer.append(m.payload, at, 2);
  SendShort(0x7D, answer);
  // The strong-box keeper's answers: the store window, the box's list.
  if (OwnMap == kTownMap && event == gendata::kStrongBoxStoreEvent) SendShort(0xB9, std::string(1, '\x28'));
  if (OwnMap == kTownMap && event == gendata::kStrongBoxTakeEvent) SendStrongBoxList();
  if (chest && answer.size() > 4) {
    std::string item;
    WorldPutWord(item, gendata::kChestItem);
    WorldPutWord(item, 0);
    item.push_back(0);
    item.push_back(1);
    SendShort(0x77, item);
  }
  return true;
}

void LoopbackServer::AnswerWorld(const Message& m) {
  if (AnswerBattle(m)) return;
  if (AnswerWorkday(m)) return;
  if (AnswerShop(m)) return;
  if (AnswerBank(m)) return;
  if (AnswerTrade(m)) return;
  if (AnswerAuction(m)) return;
  if (AnswerStall(m)) return;
  if (AnswerObjects(m)) return;
  if (AnswerPets(m)) return;
  if (AnswerSkillSwitch(m)) return;
  if (AnswerPractice(m)) return;
  if (AnswerPetTrade(m)) return;
  if (AnswerHouses(m)) return;
  if (AnswerHeadquarters(m)) return;
  if (AnswerHome(m)) return;
  if (AnswerItemUse(m)) return;
  if (AnswerChildren(m)) return;
  if (AnswerItemActions(m)) return;
  if (AnswerCraft(m)) return;
  if (AnswerServices(m)) return;
  if (AnswerExchange(m)) return;
  if (AnswerRewards(m)) return;
  if (AnswerEvent(m)) return;
  if (AnswerDocks(m)) return;
  if (AnswerSea(m)) return;
  if (AnswerSailing(m)) return;
  if (AnswerCarts(m)) return;
  if (AnswerMiniGameDemo(m)) return;
  if (AnswerLottery(m)) return;
  if (AnswerMahjong(m)) return;
  if (AnswerChess(m)) return;
  if (AnswerWeather(m)) return;
  if (AnswerSeasonal(m)) return;
  if (AnswerTables(m)) return;
  if (AnswerDice(m)) return;
  if (AnswerContests(m)) return;
  if (AnswerCompetitions(m)) return;
  if (AnswerMidwife(m)) return;
  if (AnswerSlots(m)) return;
  if (AnswerSharks(m)) return;
  if (AnswerPyaTables(m)) return;
  if (m.code == 0x08 && m.payload.size() >= 11) {
    // A scene change to another map group: serial, map, x, y, direction.
    const uint16_t map = WorldWordAt(m.payload, 4);
    if (map == kHouseVillage && OwnMap == HouseMap) {
      // The way out of the own house: its door stands in the demo town, so
      // the role comes out in front of it.
      MoveOwnTo(kTownMap, kOwnHouseStepX, kOwnHouseStepY, 1);
      return;
    }
    MoveOwnTo(map, WorldWordAt(m.payload, 6), WorldWordAt(m.payload, 8), static_cast<uint8_t>(m.payload[10]));
    return;
  }
  if (m.code == 0x5D && m.payload.size() >= 7) {
    // A scene change within a map group: map, x, y, direction, serial.
    MoveOwnTo(WorldWordAt(m.payload, 0), WorldWordAt(m.payload, 2), WorldWordAt(m.payload, 4), static_cast<uint8_t>(m.payload[6]));
    return;
  }
  if (m.code == 0x06 && m.payload.size() >= 8) {
    // A walk from (x0, y0) to (x1, y1): the character arrives after the
    // walking time.
    const uint16_t x0 = WorldWordAt(m.payload, 0), y0 = WorldWordAt(m.payload, 2);
    walkX_ = WorldWordAt(m.payload, 4), walkY_ = WorldWordAt(m.payload, 6);
    const double d = std::hypot(static_cast<double>(walkX_) - x0, static_cast<double>(walkY_) - y0);
    walking_ = true;
    walkDue_ = platform::MonotonicMs() + static_cast<uint64_t>(d / kPixelsPerMs);
    OwnX = x0, OwnY = y0;
  } else if (m.code == 0x9F && m.payload.size() >= 9 && m.payload[0] == 0x07) {
    // A light-body leap from (x0, y0) to (x1, y1): the character leaps
    // there (code 172 sub-code 11: id, from, target y, target x and the
    // inner force left).
    ++Leaps;
    const uint16_t x0 = WorldWordAt(m.payload, 1), y0 = WorldWordAt(m.payload, 3);
    const uint16_t x1 = WorldWordAt(m.payload, 5), y1 = WorldWordAt(m.payload, 7);
    std::string p{11};
    WorldPutLong(p, static_cast<uint32_t>(OwnRoleId()));
    WorldPutWord(p, x0);
    WorldPutWord(p, y0);
    WorldPutWord(p, y1);
    WorldPutWord(p, x1);
    WorldPutLong(p, kDemoForce);
    SendShort(0xAC, p);
    walking_ = false;
    OwnX = x1, OwnY = y1;
  } else if (m.code == 0x82 && m.payload.size() >= 2) {
    // A hunting monster asks leave to chase: it chases the own character.
    SendShort(0xA2, m.payload.substr(0, 2));
    if (OwnMap == kCountryMap) chasingWolf_ = WorldWordAt(m.payload, 0);
  } else if (m.code == 0x83 && m.payload.size() >= 2) {
    // A monster gives up: it returns to its home point. The country's wolf
    // that chased the own character starts a battle.
    std::string p = m.payload.substr(0, 2);
    p.push_back(4);
    WorldPutLong(p, 0);
    SendShort(0xA1, p);
    if (ServeBattles && OwnMap == kCountryMap && chasingWolf_ == WorldWordAt(m.payload, 0) &&
        platform::MonotonicMs() >= restUntil_) {
      chasingWolf_ = -1;
      StartDemoBattle();
    }
  } else if (m.code == 0x7A) {
    // The world map's marks: the town's square and the country's gate.
    std::string marks;
    for (const auto& [map, x, y] : {std::tuple<uint16_t, uint16_t, uint16_t>{kTownMap, 700, 700},
                                    std::tuple<uint16_t, uint16_t, uint16_t>{kCountryMap, 168, 1464}}) {
      WorldPutWord(marks, map);
      WorldPutWord(marks, x);
      WorldPutWord(marks, y);
    }
    SendShort(0x95, marks);
  } else if (m.code == 0x15 && m.payload.size() >= 6) {
    // Putting on equipment: the own character's equipment list confirms the
    // slot (slot, item, word, byte), as the server answers.
    std::string worn;
    WorldPutLong(worn, static_cast<uint32_t>(OwnRoleId()));
    worn += m.payload.substr(0, 6);
    SendShort(0x17, worn);
    const uint8_t slot = static_cast<uint8_t>(m.payload[0]);
    if (slot < WornGear.size()) WornGear[slot] = WorldWordAt(m.payload, 1);
    SendGearAttributes();
  } else if (m.code == 0x16 && m.payload.size() >= 1) {
    // Taking equipment off: the take-off list confirms the slot.
    std::string removed;
    WorldPutLong(removed, static_cast<uint32_t>(OwnRoleId()));
    removed.push_back(m.payload[0]);
    SendShort(0x18, removed);
    const uint8_t slot = static_cast<uint8_t>(m.payload[0]);
    if (slot < WornGear.size()) WornGear[slot] = 0;
    SendGearAttributes();
  } else if (m.code == 0x0D && m.payload.size() >= 9) {
    // Dropping items (per item: item, word, byte, x, y): each lies on the
    // own map (to be picked up again) and the items-dropped notice from the
    // own character puts them on the ground for everyone.
    std::string dropped;
    for (size_t at = 0; at + 9 <= m.payload.size(); at += 9) {
      GroundItems.push_back(GroundItem{OwnMap, WorldWordAt(m.payload, at), WorldWordAt(m.payload, at + 2),
                                       WorldWordAt(m.payload, at + 5), WorldWordAt(m.payload, at + 7),
                                       static_cast<uint8_t>(m.payload[at + 4])});
      WorldPutLong(dropped, static_cast<uint32_t>(OwnRoleId()));
      dropped += m.payload.substr(at, 9);
    }
    if (dropped.size() + 4 > 255) SendLong(0x0D, dropped);
    else SendShort(0x0D, dropped);
  } else if (m.code == 0x56 && !m.payload.empty() && m.payload[0] == 0x01) {
    ++NoticeBoardRequests;
    SendShort(0x14, std::string(1, '\x01') + "告示：西门外野狼伤人，出城务必结伴而行。");
  } else if (m.code == 0x07 && m.payload.size() >= 5 && m.payload[0] == 1) {
    // A position report: the character stands there now.
    walking_ = false;
    OwnX = WorldWordAt(m.payload, 1), OwnY = WorldWordAt(m.payload, 3);
  }
}

void LoopbackServer::StepWorld() {
  if (inWorld_ && ServerNow() - clockStart_ >= ClockUpdates * kClockPeriodMs) SendGameClock();
  if (!inWorld_ || !walking_ || platform::MonotonicMs() < walkDue_) return;
  walking_ = false;
  OwnX = walkX_, OwnY = walkY_;
}

// The server reckons the role's attack (41), defence (42) and alertness (35)
// from what it wears: the demo gear adds its table effect (the saber 30
// attack, the helmet 12 defence, the boots 2 alertness) to the role's own.
void LoopbackServer::SendGearAttributes() {
  uint32_t attack = 0, defence = 0, alertness = kDemoAlertness;
  for (const uint16_t item : WornGear) {
    if (item == 11001) attack += 30;
    if (item == 13001) defence += 12;
    if (item == 22001) alertness += 2;
  }
  SendRoleAttributes({{41, attack}, {42, defence}, {35, alertness}});
}

}  // namespace loopback
