// Code 169: the horse race. Seven riders, players or the server's own
// horses (ids of 100000000 and more), race at the speed the server gives
// them; the own role keeps the riders' entries for the race display.
#include <cstdio>
#include <string>

#include "base/qm_fieldreader.h"
#include "features/competitions/competitions_received.h"
#include "gamedata/const_texts.h"
#include "platform/clock.h"
#include "ui/qm_noteform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

namespace {

constexpr int32_t kServerRiderBase = 100000000;

Tqm_Man* RaceRider(int32_t id) { return ManManager ? ManManager->FindMan(static_cast<uint32_t>(id)) : nullptr; }

// The rider's new speed; the part of the walk already run keeps the old one.
void RaceChangeSpeed(Tqm_Man& rider, uint8_t level) {
  rider.RebaseMove();
  rider.SetSpeed(level);
}

// The next opening time's line: "yyyy/m/d , hh:mm:ss".
std::string RaceOpeningTime(double when) {
  const platform::LocalDateTime t = platform::FromDateTime(when);
  char text[48];
  std::snprintf(text, sizeof text, "%d/%d/%d , %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
  return text;
}

// Sub-codes 39, 71 and 80: an 8-byte date-time, the next opening time.
void RaceRefused(const std::string& rest, const char* what, bool horsesResting) {
  const double when = FieldReader(rest, what).F64(0, "opening time");
  const std::string time = RaceOpeningTime(when);
  AddNote("启动与加入时间不对", 0);
  AddNote(std::string(horsesResting ? "马匹正在休息中.." : "") + "下次开启时间为: " + time, 0);
}

}  // namespace

void OnEventStartRefused(const std::string& rest) { RaceRefused(rest, "start refused (169/39)", false); }
void OnEventJoinRefused(const std::string& rest) { RaceRefused(rest, "join refused (169/71)", false); }
void OnHorsesResting(const std::string& rest) { RaceRefused(rest, "horses resting (169/80)", true); }

// Sub-code 81: seven records {i32 rider id, u8 speed, u8 place 1..}: the
// riders' entries and speeds.
void OnRaceRiders(const std::string& rest) {
  const FieldReader r(rest, "race riders (169/81)");
  for (int32_t k = 1; k <= 7; ++k) {
    const size_t at = static_cast<size_t>(6 * (k - 1));
    const int32_t id = r.NonNegativeI32(at, "rider id");
    const uint8_t speed = r.U8(at + 4, "speed");
    const uint8_t place = r.U8(at + 5, "place");
    if (place == 0) r.BadValue(at + 5, place, "place");
    Tqm_Role::RaceEntry entry{id, speed, static_cast<uint8_t>(place - 1)};
    bool keep = true;
    if (id < kServerRiderBase) {
      Tqm_Man* rider = RaceRider(id);
      if (rider) RaceChangeSpeed(*rider, speed);
      else keep = false;
    } else {
      entry.RiderId = k % 2 == 1 ? 100020708 : 100020709;
    }
    if (!qm_Role1) continue;
    if (keep) qm_Role1->RaceEntries[static_cast<size_t>(k)] = entry;
    qm_Role1->RaceActive = 1;
    qm_Role1->RaceStateA = 0;
  }
  if (qm_Role1 && qm_Role1->RaceRoleValue >= 300) qm_Role1->RaceRoleValue -= 300;
}

// Sub-code 82: u8, the race display's second state.
void OnRaceState1(const std::string& rest) {
  const uint8_t value = FieldReader(rest, "race state (169/82)").U8(0, "state");
  if (qm_Role1) qm_Role1->RaceStateB = value;
}

// Sub-code 83: u8: the race starts.
void OnRaceState2(const std::string& rest) {
  const uint8_t value = FieldReader(rest, "race start (169/83)").U8(0, "state");
  if (!qm_Role1) return;
  Tqm_Role& role = *qm_Role1;
  role.RaceStateC = value;
  role.RaceActive = 1;
  role.RaceFlagD = role.RaceFlagE = 1;
  role.Sprinting = 0;
}

// Sub-code 84: i32 rider id, u8 speed level: a rider's new speed; the own
// rider sprints when it is faster than its entry says.
void OnRiderSpeed(const std::string& rest) {
  const FieldReader r(rest, "rider speed (169/84)");
  const int32_t id = r.NonNegativeI32(0, "rider id");
  const uint8_t level = r.U8(4, "speed level");
  if (id >= kServerRiderBase) return;
  Tqm_Man* rider = RaceRider(id);
  if (!rider) return;
  if (rider == OwnMan() && qm_Role1) {
    Tqm_Role& role = *qm_Role1;
    // Without an entry of its own the rider's stored speed counts as 0.
    uint8_t stored = 0;
    for (size_t k = 1; k < role.RaceEntries.size(); ++k)
      if (role.RaceEntries[k].RiderId == id) {
        stored = role.RaceEntries[k].Speed;
        break;
      }
    if (level > stored) {
      role.Sprinting = 1;
      role.RaceStateB = 0;
      AddNote(rider->Name + "加速冲刺", 0);
    } else {
      role.Sprinting = 0;
      AddNote(rider->Name + "恢复一般速度", 0);
    }
  }
  RaceChangeSpeed(*rider, level);
}

// Sub-code 85: the riders of places 1..3 (i32 each), then u8 own place.
void OnRaceLeaders(const std::string& rest) {
  const FieldReader r(rest, "race leaders (169/85)");
  std::string text = "赛马目前领先名次:";
  for (int32_t p = 1; p <= 3; ++p) {
    const int32_t id = r.NonNegativeI32(static_cast<size_t>(4 * (p - 1)), "rider id");
    std::string name;
    if (id >= kServerRiderBase) {
      name = gamedata::HeroNames[static_cast<size_t>(p)];
    } else if (qm_PlayerManager) {
      if (const Tqm_Player* player = qm_PlayerManager->Find(id)) name = player->GetName();
    }
    text += ' ';
    text += std::to_string(p);
    text += '.';
    text += name;
  }
  const uint8_t own = r.U8(12, "own place");
  AddNote(text, 0);
  if (own >= 1 && own <= 7) AddNote("您目前排名第" + std::string(gamedata::ChineseNumerals[own]), 2);
}

// Sub-code 86: i32 rider id, u16 x1, y1, x2, y2: another rider's run.
void OnRiderRun(const std::string& rest) {
  const FieldReader r(rest, "rider run (169/86)");
  const int32_t id = r.NonNegativeI32(0, "rider id");
  const uint16_t x1 = r.U16(4, "x1");
  const uint16_t y1 = r.U16(6, "y1");
  const uint16_t x2 = r.U16(8, "x2");
  const uint16_t y2 = r.U16(10, "y2");
  if (id >= kServerRiderBase) return;
  Tqm_Man* rider = RaceRider(id);
  if (!rider || rider == OwnMan()) return;
  rider->WalkFromTo(x1, y1, x2, y2);
}
