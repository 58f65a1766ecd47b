// The loopback server's demo sea: the own ship, two scripted ships that sail
// a round and exchange shots until one sinks, and an NPC ship; the answers
// to the own ship's course requests, landing reports and the NPC ship's
// decisions.
#include <cmath>

#include "loopback/loopback_server.h"
#include "platform/clock.h"

namespace loopback {

namespace {

void SeaPutWord(std::string& s, uint16_t v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>(v >> 8));
}

void SeaPutLong(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

uint16_t SeaWordAt(const std::string& s, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(s[at]) | static_cast<uint8_t>(s[at + 1]) << 8);
}

uint32_t SeaLongAt(const std::string& s, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(s[at + static_cast<size_t>(i)]);
  return v;
}

std::string SeaFamily(uint8_t sub) { return std::string(1, static_cast<char>(sub)); }

// A move record (sub-code 27): id, velocity + 30000, a word, position,
// destination and direction code. The velocity points at the destination
// with the given speed (one 100 ms step moves 0.1259 x velocity pixels).
std::string SeaMove(uint32_t id, int32_t x, int32_t y, int32_t tx, int32_t ty, int32_t speed) {
  const double dx = tx - x, dy = ty - y, d = std::max(1.0, std::hypot(dx, dy));
  const int32_t vx = static_cast<int32_t>(std::lround(dx / d * speed)), vy = static_cast<int32_t>(std::lround(dy / d * speed));
  std::string p = SeaFamily(27);
  SeaPutLong(p, id);
  SeaPutWord(p, static_cast<uint16_t>(vx + 30000));
  SeaPutWord(p, static_cast<uint16_t>(vy + 30000));
  SeaPutWord(p, 0);
  SeaPutWord(p, static_cast<uint16_t>(x));
  SeaPutWord(p, static_cast<uint16_t>(y));
  SeaPutWord(p, static_cast<uint16_t>(tx));
  SeaPutWord(p, static_cast<uint16_t>(ty));
  // The eight-way code (0 up, counter-clockwise) of the course.
  const double a = std::atan2(-dy, dx);  // 0 right, counter-clockwise
  const int32_t sector = static_cast<int32_t>(std::lround(a / (M_PI / 4))) & 7;  // 0 right
  p.push_back(static_cast<char>((sector + 6) % 8));
  return p;
}

// The scripted ships' round: four corners they sail between.
constexpr int32_t kSeaRound[4][2] = {{2600, 2000}, {3200, 2000}, {3200, 2400}, {2600, 2400}};

}  // namespace

void LoopbackServer::StartDemoSea() {
  const uint32_t own = static_cast<uint32_t>(OwnRoleId());
  MoveOwnTo(kSeaMap, 2000, 2700, 4);
  // The ships at sea: id, kind, name, max durability, durability, x, y.
  std::string list = SeaFamily(60);
  for (const auto& [id, kind, name, x, y] :
       {std::tuple<uint32_t, uint8_t, std::string, uint16_t, uint16_t>{kSeaShipA, 3, "破浪号", 2600, 2000},
        std::tuple<uint32_t, uint8_t, std::string, uint16_t, uint16_t>{kSeaShipB, 5, "镇海号", 3200, 2400}}) {
    SeaPutLong(list, id);
    list.push_back(static_cast<char>(kind));
    list.push_back(static_cast<char>(name.size()));
    list += name;
    SeaPutWord(list, kSeaShipBDurability);
    SeaPutWord(list, kSeaShipBDurability);
    SeaPutWord(list, x);
    SeaPutWord(list, y);
  }
  SendShort(0xBA, list);
  // The own ship: id, kind, name.
  std::string board = SeaFamily(30);
  SeaPutLong(board, own);
  board.push_back(1);
  const std::string ownName = "飞鱼号";
  board.push_back(static_cast<char>(ownName.size()));
  board += ownName;
  SendShort(0xBA, board);
  // An NPC ship at its home, not chasing.
  std::string npc = SeaFamily(101);
  SeaPutLong(npc, kSeaNpc);
  SendShort(0xBA, npc);
  SeaRunning = true;
  SeaShipBLife = kSeaShipBDurability;
  SeaStep = 0;
  SeaNextStep = platform::MonotonicMs() + SeaStepMs;
}

void LoopbackServer::StepSea() {
  if (!SeaRunning || !client_ || platform::MonotonicMs() < SeaNextStep) return;
  SeaNextStep = platform::MonotonicMs() + SeaStepMs;
  const int step = SeaStep++;
  // Every fourth step the two ships take the next leg of their round.
  if (step % 4 == 0) {
    const int leg = (step / 4) % 4;
    const auto& a0 = kSeaRound[leg];
    const auto& a1 = kSeaRound[(leg + 1) % 4];
    const auto& b0 = kSeaRound[(leg + 2) % 4];
    const auto& b1 = kSeaRound[(leg + 3) % 4];
    SendShort(0xBA, SeaMove(kSeaShipA, a0[0], a0[1], a1[0], a1[1], 300));
    if (SeaShipBLife > 0) SendShort(0xBA, SeaMove(kSeaShipB, b0[0], b0[1], b1[0], b1[1], 250));
    SeaAimX = static_cast<uint16_t>(b0[0]);
    SeaAimY = static_cast<uint16_t>(b0[1]);
  }
  if (SeaShipBLife == 0) return;
  // The first ship fires at the second; the hit follows two steps later.
  if (step % 4 == 1) {
    std::string shot = SeaFamily(51);
    SeaPutLong(shot, kSeaShipA);
    shot.push_back(1);  // gun slot
    SeaPutWord(shot, ++SeaShotId);
    SeaPutWord(shot, SeaAimX);
    SeaPutWord(shot, SeaAimY);
    shot.push_back(30);  // elevation
    shot.push_back(1);   // projectile kind
    shot.push_back(1);   // gun class
    SendShort(0xBA, shot);
    ++SeaShotsFired;
  } else if (step % 4 == 3) {
    std::string hit = SeaFamily(52);
    SeaPutWord(hit, SeaShotId);
    SeaPutWord(hit, static_cast<uint16_t>(SeaAimX + 30000));
    SeaPutWord(hit, static_cast<uint16_t>(SeaAimY + 30000));
    SeaPutLong(hit, kSeaShipB);
    hit.push_back(5);  // hull size
    hit.push_back(0);  // an explosion
    SendShort(0xBA, hit);
    ++SeaHits;
    SeaShipBLife = static_cast<uint16_t>(SeaShipBLife > 250 ? SeaShipBLife - 250 : 0);
    std::string life = SeaFamily(53);
    SeaPutLong(life, kSeaShipB);
    SeaPutWord(life, SeaShipBLife);
    SendShort(0xBA, life);
    if (SeaShipBLife == 0) {
      std::string sunk = SeaFamily(77);
      SeaPutLong(sunk, kSeaShipB);
      sunk.push_back(0);
      sunk.push_back(0);  // no name
      SeaPutWord(sunk, SeaAimX);
      SeaPutWord(sunk, SeaAimY);
      sunk.push_back(0);
      SendShort(0xBA, sunk);
    }
  }
}

bool LoopbackServer::AnswerSea(const Message& m) {
  const uint32_t own = static_cast<uint32_t>(OwnRoleId());
  if (m.code == 0x9B && m.payload.size() >= 3 && static_cast<uint8_t>(m.payload[0]) == 0x39 &&
      SeaWordAt(m.payload, 1) == kSeaMap) {
    StartDemoSea();
    return true;
  }
  if (m.code != 0x9C || m.payload.empty() || !SeaRunning) return false;
  const uint8_t sub = static_cast<uint8_t>(m.payload[0]);
  const std::string& p = m.payload;
  if (sub == 0x10 && p.size() >= 8) {
    // The own ship's course: from where it is toward the point.
    ++SeaCourses;
    const uint16_t tx = SeaWordAt(p, 3), ty = SeaWordAt(p, 5);
    SendShort(0xBA, SeaMove(own, OwnX, OwnY, tx, ty, 200));
    OwnX = tx, OwnY = ty;
  } else if ((sub == 0x20 || sub == 0x40) && p.size() >= 8) {
    // A landing report: the shot splashes where it came down.
    ++SeaLandings;
    const uint8_t k = static_cast<uint8_t>(p[7]);
    std::string hit = SeaFamily(52);
    SeaPutWord(hit, SeaWordAt(p, 1));
    SeaPutWord(hit, static_cast<uint16_t>(SeaWordAt(p, 3) - k + 30000));
    SeaPutWord(hit, static_cast<uint16_t>(SeaWordAt(p, 5) - k + 30000));
    SeaPutLong(hit, 0);
    hit.push_back(0);
    hit.push_back(0);
    SendShort(0xBA, hit);
  } else if (sub == 0x3C && p.size() >= 12) {
    // An NPC ship's course, passed on as its move.
    const uint32_t id = SeaLongAt(p, 1);
    SendShort(0xBA, SeaMove(id, 2600, 2200, SeaWordAt(p, 7), SeaWordAt(p, 9), 150));
  } else if (sub == 0x3E && p.size() >= 10) {
    // An NPC ship's shot, passed on as fired.
    std::string shot = SeaFamily(51);
    SeaPutLong(shot, SeaLongAt(p, 1));
    shot.push_back(1);
    SeaPutWord(shot, ++SeaShotId);
    shot.append(p, 5, 4);
    shot.push_back(p[9]);
    shot.push_back(1);
    shot.push_back(1);
    SendShort(0xBA, shot);
  } else if (sub == 0x3F && p.size() >= 6) {
    // A chase starts (1) or ends (2).
    std::string chase = SeaFamily(102);
    SeaPutLong(chase, SeaLongAt(p, 1));
    SeaPutLong(chase, p[5] == 1 ? own : 0);
    SendShort(0xBA, chase);
  } else {
    return false;
  }
  return true;
}

}  // namespace loopback
