// The rules that show and hide an NPC: by the game's double-hour and quarter,
// by the map, by the switches of the panels and the server's position table.
#include "base/qm_frameclock.h"
#include "world/npc_hooks.h"
#include "world/qm_npc.h"
#include "world/qm_npcmanager.h"

namespace {

// Maps on which the server's position table may place an NPC; on other maps IsHiddenByRule hides
// those numbers before it looks at the table.
bool InCitySet(uint16_t map) {
  switch (map) {
    case 1000: case 2000: case 3000: case 4000: case 5000: case 6000: case 7000: case 8000: case 9000:
    case 9151: case 9350: case 9351: case 9352:
      return true;
    default:
      return false;
  }
}

// The NPC numbered 60375: map, x, y.
constexpr int32_t k60375[24][3] = {
    {3301, 702, 808},   {3302, 171, 399},  {3303, 2234, 1250}, {3304, 1536, 594}, {3305, 1074, 410},
    {3307, 1322, 682},  {1301, 1446, 450}, {1302, 2200, 604},  {1303, 2189, 731}, {1304, 1033, 795},
    {1305, 2159, 639},  {1306, 268, 294},  {8101, 1396, 612},  {8102, 948, 930},  {8103, 1507, 889},
    {8104, 1003, 513},  {8105, 719, 673},  {8106, 1293, 103},  {2801, 3455, 2003}, {2802, 1686, 610},
    {2803, 834, 418},   {10702, 1536, 818}, {10703, 729, 455}, {10704, 1495, 765}};

// 39009 lies between the two ranges and does not belong. The full recomputation and OnHourChanged
// both ask this test, so a change here affects both.
bool IsRollCallNumber(uint16_t n) {
  return (n >= 39001 && n <= 39008) || (n >= 39010 && n <= 39019) || n == 39029 || n == 39030;
}

}  // namespace

void Tqm_NPC::KeepHiddenOnMap8000() {
  if (NpcOwnMap() == 8000 && (Number == 39003 || Number == 39007)) Visible = 0;
}

void Tqm_NPC::SetShownFlag(uint8_t shown) {
  Visible = shown;
  // Has to follow the assignment: the call can only clear Visible, so a shown of 1 written after
  // it would undo it.
  KeepHiddenOnMap8000();
}

// The first matching rule decides, and true means hidden. It is not a pure query: several branches
// write Visible or move the NPC. False does not promise visibility, since some branches leave
// Visible as it was; UpdateVisibility therefore sets a starting value before the call.
bool Tqm_NPC::IsHiddenByRule(uint16_t n) {
  const uint16_t map = NpcOwnMap();
  const TNpcSwitches& s = NpcSwitches;
  if (map == 2807 && n == 38708) return true;
  static constexpr uint16_t kSwitchNumbers[6] = {60913, 60916, 60935, 60967, 60983, 38414};
  for (int i = 0; i < 6; ++i) {
    if (n != kSwitchNumbers[i]) continue;
    // Switches count from 1 here: 60913 reads CommandSwitches[1], 38414 reads CommandSwitches[6].
    Visible = s.CommandSwitches[static_cast<size_t>(i + 1)] != 0;
    return !Visible;
  }
  if (n >= 59005 && n <= 59010) {
    Visible = s.ServerFlags[static_cast<size_t>(n - 59004)] != 0;
    return !Visible;
  }
  // Packs three number ranges into one run of entries: 59000..59004 give 0..4, 59011..59024 give
  // 5..18 (59011 - 59006 = 5), 60234 and 60235 give 19 and 20. 59005..59010 have already returned
  // above.
  int32_t entry = -1;
  if (n >= 59000 && n <= 59004) entry = n - 59000;
  else if (n >= 59011 && n <= 59024) entry = n - 59006;
  else if (n == 60234 || n == 60235) entry = 19 + (n - 60234);
  if (entry >= 0) {
    if (!InCitySet(map)) return true;
    const TNpcSwitches::Position& p = s.ServerPositions[static_cast<size_t>(entry)];
    if (p.Number != n || p.Map != map) return true;
    // Home moves with the position. The table's values are taken as pixels, without the cell
    // factor that Place applies.
    X = HomeX = static_cast<int32_t>(p.X);
    Y = HomeY = static_cast<int32_t>(p.Y);
    Visible = 1;
    return false;
  }
  if (n == 60375) {
    if (map != s.Npc60375Map) {
      Visible = 0;
      return true;
    }
    // Map 3301 puts the NPC at 702, 808; a map without a row leaves it where it is, still shown.
    for (const auto& row : k60375) {
      if (row[0] == map) {
        X = HomeX = row[1];
        Y = HomeY = row[2];
        break;
      }
    }
    Visible = 1;
    return false;
  }
  if (n == 60862) {
    if (!s.RegionEventOn) {
      Visible = 0;
      return true;
    }
    if (map == 3300 && s.Region == 1) Visible = 1;
    return false;
  }
  if (n == 60007) {
    if (s.RegionEventOn) return false;
    // These homes are pixels, so Place must have multiplied the cells before this test. The same
    // number with another home stays.
    const bool home = (map == 1300 && HomeX == 320 && HomeY == 400) || (map == 2800 && HomeX == 540 && HomeY == 1420) ||
                      (map == 3300 && HomeX == 1000 && HomeY == 480) || (map == 8100 && HomeX == 920 && HomeY == 400);
    if (home) {
      Visible = 0;
      return true;
    }
    return false;
  }
  if ((n >= 60028 && n <= 60063) || (n >= 55001 && n <= 55004)) {
    Visible = 0;
    return true;
  }
  if (n >= 56660 && n <= 56665) {
    // The range test keeps the index within 1..24; an NPC without a spot counts as 0 and is
    // hidden.
    const int32_t counter = SpotIndex >= 1 && SpotIndex <= 24 ? s.PracticeCounters[SpotIndex] : 0;
    Visible = counter != 0;
    return !Visible;
  }
  return false;
}

// Recomputes Visible from scratch in layers: the default, the number rules, then map and hour
// rules. A later rule that assigns Visible and returns overrides the earlier layers, while one
// that only clears it can hide but not show, so the order matters.
void Tqm_NPC::UpdateVisibility() {
  const uint16_t map = NpcOwnMap();
  const uint8_t h = NpcDoubleHour(), q = NpcQuarter();
  const uint8_t from = ShowFrom[3], until = ShowUntil[3];
  auto window = [&] {
    // Both ends are inclusive, and until <= from wraps past the last double-hour: from 10 until 2
    // covers 10, 11, 0, 1 and 2. Equal ends cover the whole day.
    const bool inside = until > from ? (h >= from && h <= until) : (h >= from || h <= until);
    if (!inside) Visible = 0;
  };
  Visible = (Number / 1000 == 41 && HideNpc41 == 1) ? 0 : 1;
  if (IsHiddenByRule(Number)) Visible = 0;
  if ((map == 3000 || map == 5000 || map == 6000 || map == 8000) && Number == 56483) {
    Visible = h <= 1;
    return;
  }
  if (map == 8000 && (Number == 39003 || Number == 39007)) Visible = 0;
  if ((map == 1304 || map == 3301 || map == 8101 || map == 10702) && Number == 39035) Visible = 0;
  if (map == 2801 && Number == 39003) Visible = 0;
  if (map == 2806 && Number >= 41269 && Number <= 41275) {
    static constexpr uint16_t kPairs[7][2] = {{6, 1}, {9, 2}, {7, 3}, {10, 4}, {11, 5}, {12, 6}, {8, 7}};
    // 41272 takes row 3, {10, 4}: shown when its MapId is 10 and the chosen side is 4.
    const auto& pair = kPairs[Number - 41269];
    Visible = MapId == pair[0] && NpcSwitches.ChosenSide == pair[1];
    return;
  }
  if (map == 3313 && Number == 38536) {
    Visible = h == 0 && q >= 1 && q <= 3;
    return;
  }
  if (map == 9113 && Number == 22085) {
    Visible = h == 0 && q == 0;
    return;
  }
  if (map == 3324 && Number == 23005) {
    Visible = h == 8 && q == 3;
    return;
  }
  // MapId is the id from the NPC's list entry, not the number of the map, which is in map.
  if (map == 2822 && (MapId == 5 || MapId == 6)) {
    Visible = h >= 10;
    return;
  }
  if (map == 5000 && MapId >= 141 && MapId <= 144) {
    Visible = h == 0;
    return;
  }
  if ((map == 5000 && MapId == 145) || (map == 6000 && MapId == 144) || (map == 3000 && MapId == 115)) {
    Visible = h <= 1 || h >= 10;
    return;
  }
  if (map == 15 && Number == 26049) {
    Visible = h == 8;
    return;
  }
  if ((map == 2402 && (MapId == 16 || MapId == 17 || MapId == 21)) || (map == 4000 && MapId == 124)) {
    window();
    return;
  }
  if (Number == 13009 || Number == 15013 || Number == 22026 || Number == 30024) {
    window();
    return;
  }
  if (IsRollCallNumber(Number) && h == 0) Visible = 0;
}

void Tqm_NPCManager::UpdateVisibility() {
  const uint8_t kind = NpcSceneKind();
  if (kind == 6 || kind == 8) return;
  for (int32_t i = 0; i < HighWater; ++i)
    if (Tqm_NPC* n = Slots[static_cast<size_t>(i)]) n->UpdateVisibility();
}

// Applies the change of double-hour to the NPCs matched below and leaves the others alone.
// IsHiddenByRule is not consulted, so its hour conditions have to be kept in step with
// Tqm_NPC::UpdateVisibility by hand.
void Tqm_NPCManager::OnHourChanged(uint8_t h) {
  const uint16_t map = NpcOwnMap();
  const uint32_t now = qm_NowTime;
  for (int32_t i = 0; i < HighWater; ++i) {
    Tqm_NPC* n = Slots[static_cast<size_t>(i)];
    if (!n) continue;
    auto show = [&] {
      n->Visible = 1;
      // Restarts the walk and idle stamps, so that time spent hidden does not count as walking or
      // waiting.
      n->StartTime = n->IdleStart = now;
    };
    auto hide = [&] {
      n->Visible = 0;
      n->Stop();
    };
    auto set = [&](bool on) { on ? show() : hide(); };
    const uint16_t id = n->MapId, num = n->Number;
    const uint8_t from = n->ShowFrom[3], until = n->ShowUntil[3];
    if (map == 2822 && (id == 5 || id == 6)) set(h >= 10);
    else if (map == 5000 && id >= 141 && id <= 144) set(h == 0);
    else if ((map == 5000 && id == 145) || (map == 6000 && id == 144) || (map == 3000 && id == 115))
      set(h <= 1 || h >= 10);
    else if (map == 15 && num == 26049) set(h == 8);
    else if ((map == 4000 && id == 124) || (map == 2402 && (id == 16 || id == 17 || id == 21)) || num == 13009 ||
             num == 15013 || num == 22026 || num == 30024) {
      // Acts only at the edges of the window: from 10 until 2 shows at 10 and hides at 3, and
      // until 11 hides at 0. If both edges fall together, show wins and the NPC stays all day.
      if (h == from) show();
      else if (h == (until + 1) % 12) hide();
    } else if (IsRollCallNumber(num)) {
      if (h == 0) {
        // SetShownFlag instead of hide and show, because 39003 and 39007 are roll call numbers
        // that must stay hidden on map 8000 at double-hour 1 too.
        n->SetShownFlag(0);
        n->Stop();
      } else if (h == 1) {
        n->StartTime = n->IdleStart = now;
        n->SetShownFlag(1);
      }
    } else if (num == 56483) {
      set(h == 0);
    }
  }
}

void Tqm_NPCManager::OnQuarterChanged() {
  const uint16_t map = NpcOwnMap();
  const uint8_t h = NpcDoubleHour(), q = NpcQuarter();
  const uint32_t now = qm_NowTime;
  for (int32_t i = 0; i < HighWater; ++i) {
    Tqm_NPC* n = Slots[static_cast<size_t>(i)];
    if (!n) continue;
    bool on = false;
    if (map == 3313 && n->Number == 38536) on = h == 0 && q >= 1 && q <= 3;
    else if (map == 3324 && n->Number == 23005) on = h == 8 && q == 3;
    else if ((map == 9113 && n->Number == 22085) || (map == 3501 && n->Number == 58021)) on = h == 0 && q == 0;
    else continue;
    // Runs at each quarter change, not just at the first: 38536 is on for quarters 1, 2 and 3, and
    // its stamps restart each time.
    if (on) {
      n->Visible = 1;
      n->StartTime = n->IdleStart = now;
    } else {
      n->Visible = 0;
      n->Stop();
    }
  }
}
