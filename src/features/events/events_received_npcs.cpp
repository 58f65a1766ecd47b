// Code 169: the map-event NPCs. The monster hunt (its area, kind, state and
// the counter the control panel shows, and the NPCs it switches), NPC
// placement lists and in-battle marks, the two roaming event NPCs, the
// seven-stage event of map 2806 and six switches that each show one NPC (the
// start of the event mini games is the mini games'). The values the NPC visibility rules read
// go into NpcSwitches; the panel's own values into the control panel. A
// handler that needs an object which does not exist (the NPC table, the
// panel) skips only that part.
#include <array>
#include <string>

#include "base/qm_fieldreader.h"
#include "features/events/events_received.h"
#include "platform/random.h"
#include "ui/qm_controlform.h"
#include "world/npc_hooks.h"
#include "world/qm_hunter.h"
#include "world/qm_npc.h"
#include "world/qm_npcmanager.h"

namespace {

struct HuntPoint {
  int32_t X, Y;
};
// The hunt areas 1..4: the map, the regular NPC (kind 60007) of the map and
// the hunt NPC of the same kind that stands in for it during a hunt.
struct HuntArea {
  uint16_t Map;
  HuntPoint Regular, Hunt;
};
constexpr std::array<HuntArea, 4> kHuntAreas{{
    {3300, {920, 520}, {1000, 480}},
    {1300, {140, 460}, {320, 400}},
    {2800, {420, 1400}, {540, 1420}},
    {8100, {780, 460}, {920, 400}},
}};

constexpr uint16_t kHuntNpc = 60007;
constexpr uint16_t kGoldPigNpc = 60862;

const HuntArea* HuntAreaOfMap(uint16_t map) {
  for (const HuntArea& a : kHuntAreas) {
    if (a.Map == map) return &a;
  }
  return nullptr;
}

// Every NPC of the current map, in slot order.
template <typename Fn>
void ForEachEventNpc(Fn fn) {
  if (!NPCManager) return;
  for (int32_t i = 0; i < NPCManager->HighWater; ++i) {
    if (Tqm_NPC* npc = NPCManager->Items(i)) fn(*npc);
  }
}

Tqm_NPC* EventNpcAt(int32_t slot) { return NPCManager && slot >= 0 ? NPCManager->Items(slot) : nullptr; }

// The kind-60007 NPC standing at the point is shown or hidden.
void ShowHuntNpcAt(const HuntPoint& p, uint8_t shown) {
  ForEachEventNpc([&](Tqm_NPC& npc) {
    if (npc.Number == kHuntNpc && npc.X == p.X && npc.Y == p.Y) npc.SetShownFlag(shown);
  });
}

void PlaceEventNpc(Tqm_NPC& npc, int32_t x, int32_t y) {
  npc.X = npc.HomeX = x;
  npc.Y = npc.HomeY = y;
}

bool EventSpecialScene() { return qm_ControlForm && qm_ControlForm->InSpecialScene(); }

// The spots where the two roaming event NPCs (60234, 60235) appear: map, x,
// y. A spot is found by its position.
struct RoamingSpot {
  uint16_t Map;
  int32_t X, Y;
};
constexpr RoamingSpot kRoamingSpots[104] = {
    {1000, 320, 300}, {1000, 720, 300}, {1000, 1120, 300}, {1000, 1520, 300},
    {1000, 320, 800}, {1000, 720, 800}, {1000, 1120, 800}, {1000, 1520, 800},
    {2000, 400, 320}, {2000, 800, 320}, {2000, 1200, 320}, {2000, 1600, 320},
    {2000, 400, 820}, {2000, 800, 820}, {2000, 1200, 820}, {2000, 1600, 820},
    {3000, 480, 340}, {3000, 880, 340}, {3000, 1280, 340}, {3000, 1680, 340},
    {3000, 480, 840}, {3000, 880, 840}, {3000, 1280, 840}, {3000, 1680, 840},
    {4000, 560, 360}, {4000, 960, 360}, {4000, 1360, 360}, {4000, 1760, 360},
    {4000, 560, 860}, {4000, 960, 860}, {4000, 1360, 860}, {4000, 1760, 860},
    {5000, 640, 380}, {5000, 1040, 380}, {5000, 1440, 380}, {5000, 1840, 380},
    {5000, 640, 880}, {5000, 1040, 880}, {5000, 1440, 880}, {5000, 1840, 880},
    {6000, 720, 400}, {6000, 1120, 400}, {6000, 1520, 400}, {6000, 1920, 400},
    {6000, 720, 900}, {6000, 1120, 900}, {6000, 1520, 900}, {6000, 1920, 900},
    {7000, 800, 420}, {7000, 1200, 420}, {7000, 1600, 420}, {7000, 2000, 420},
    {7000, 800, 920}, {7000, 1200, 920}, {7000, 1600, 920}, {7000, 2000, 920},
    {8000, 880, 440}, {8000, 1280, 440}, {8000, 1680, 440}, {8000, 2080, 440},
    {8000, 880, 940}, {8000, 1280, 940}, {8000, 1680, 940}, {8000, 2080, 940},
    {9000, 960, 460}, {9000, 1360, 460}, {9000, 1760, 460}, {9000, 2160, 460},
    {9000, 960, 960}, {9000, 1360, 960}, {9000, 1760, 960}, {9000, 2160, 960},
    {9151, 1040, 480}, {9151, 1440, 480}, {9151, 1840, 480}, {9151, 2240, 480},
    {9151, 1040, 980}, {9151, 1440, 980}, {9151, 1840, 980}, {9151, 2240, 980},
    {9350, 1120, 500}, {9350, 1520, 500}, {9350, 1920, 500}, {9350, 2320, 500},
    {9350, 1120, 1000}, {9350, 1520, 1000}, {9350, 1920, 1000}, {9350, 2320, 1000},
    {9351, 1200, 520}, {9351, 1600, 520}, {9351, 2000, 520}, {9351, 2400, 520},
    {9351, 1200, 1020}, {9351, 1600, 1020}, {9351, 2000, 1020}, {9351, 2400, 1020},
    {9352, 1280, 540}, {9352, 1680, 540}, {9352, 2080, 540}, {9352, 2480, 540},
    {9352, 1280, 1040}, {9352, 1680, 1040}, {9352, 2080, 1040}, {9352, 2480, 1040},
};

// The roaming NPCs' slots in the server position table the rules read.
constexpr size_t kRoamingSlotBase = 19;

// The six event NPC switches: the switch (1..6), its map and NPC kind.
struct EventNpcSwitch {
  uint8_t Switch;
  uint16_t Map;
  uint16_t Number;
};
constexpr std::array<EventNpcSwitch, 6> kEventNpcSwitches{{
    {1, 66, 60913}, {2, 1300, 60916}, {3, 3300, 60935}, {4, 2800, 60967}, {5, 1300, 60983}, {6, 2801, 38414},
}};

// The NPC of each stage of the event of map 2806: kind and number.
constexpr std::array<std::array<uint16_t, 2>, 7> kSiegeStageNpcs{{
    {41269, 6}, {41270, 9}, {41271, 7}, {41272, 10}, {41273, 11}, {41274, 12}, {41275, 8},
}};

// The NPC each siege mark 13..20 shows: kind and which of that kind.
constexpr std::array<std::array<uint16_t, 2>, 8> kSiegeMarkNpcs{{
    {60777, 1}, {60777, 2}, {60778, 1}, {60779, 1}, {60780, 1}, {60780, 2}, {60781, 1}, {60781, 2},
}};

}  // namespace

// 100: the hunt starts, changes (area 1..4) or ends (0).
void OnMonsterHunt(const std::string& rest) {
  FieldReader r(rest, "monster hunt (169/100)");
  const uint8_t area = r.U8(0, "area");
  const uint16_t map = NpcOwnMap();
  if (area == 0) {
    if (qm_ControlForm) {
      qm_ControlForm->HuntActive = 0;
      qm_ControlForm->HuntKind = 0;
      qm_ControlForm->HuntRemaining = 0;
    }
    NpcSwitches.RegionEventKind = 0;
    NpcSwitches.RegionDisplay = 0;
    if (const HuntArea* a = HuntAreaOfMap(map)) {
      ShowHuntNpcAt(a->Regular, 1);
      ShowHuntNpcAt(a->Hunt, 0);
    }
    const bool special = EventSpecialScene();
    ForEachEventNpc([&](Tqm_NPC& npc) {
      if ((npc.Number >= 60028 && npc.Number <= 60063) || npc.Number == kGoldPigNpc) npc.SetShownFlag(0);
      if (special && npc.Number >= 55001 && npc.Number <= 55004) npc.SetShownFlag(0);
    });
    return;
  }
  if (area > 4) return;
  NpcSwitches.RegionEventOn = 1;
  NpcSwitches.Region = area;
  const uint8_t shown = r.U8(1, "counter shown");
  const uint8_t kind = r.U8(2, "hunt kind");
  NpcSwitches.RegionEventKind = kind;
  NpcSwitches.RegionDisplay = shown;
  if (qm_ControlForm) {
    qm_ControlForm->HuntActive = shown;
    qm_ControlForm->HuntKind = kind;
  }
  if (kind == 3) {
    if (map == 3300 && NPCManager) {
      if (Tqm_NPC* pig = EventNpcAt(NPCManager->FindFirstOfKind(kGoldPigNpc))) pig->SetShownFlag(1);
    }
    return;
  }
  if (EventSpecialScene()) {
    ForEachEventNpc([](Tqm_NPC& npc) {
      if (npc.AltFigure / 1000 != 41 && (npc.Number < 55001 || npc.Number > 55004))
        npc.AltFigure = static_cast<uint16_t>(10664 + platform::Random(4));
    });
    if (HunterManager) {
      for (int32_t i = 0; i < HunterManager->HighWater; ++i) {
        Tqm_Hunter* h = HunterManager->Items(i);
        if (h && h->AltFigure / 1000 != 41 && (h->Number < 55001 || h->Number > 55004))
          h->AltFigure = 10664 + platform::Random(4);
      }
    }
    return;
  }
  if (HuntAreaOfMap(map)) {
    const HuntArea& a = kHuntAreas[static_cast<size_t>(area - 1)];
    ShowHuntNpcAt(a.Regular, 0);
    ShowHuntNpcAt(a.Hunt, 1);
  }
}

// 101: event NPCs placed (action 1) or taken away (action 2).
void OnEventNpcs(const std::string& rest) {
  FieldReader r(rest, "event NPC list (169/101)");
  const uint16_t count = r.NextU16("count");
  for (uint16_t i = 0; i < count; ++i) {
    const uint16_t number = r.NextU16("NPC kind");
    const int32_t x = r.NextU16("x");
    const int32_t y = r.NextU16("y");
    const uint8_t action = r.NextU8("action");
    if (!NPCManager) continue;
    if (EventSpecialScene()) {
      NPCManager->CopyOrRemoveNpc(number, x, action, y);
      continue;
    }
    for (int32_t s = 0; s < NPCManager->HighWater; ++s) {
      Tqm_NPC* npc = NPCManager->Items(s);
      if (!npc || npc->Number != number) continue;
      if (action == 1 && !npc->Visible) {
        PlaceEventNpc(*npc, x, y);
        npc->SetShownFlag(1);
        break;
      }
      if (action == 2 && npc->Visible && npc->X == x && npc->Y == y) {
        npc->InBattle = 0;
        npc->SetShownFlag(0);
        break;
      }
    }
  }
}

// 102: the monsters left.
void OnHuntMonstersLeft(const std::string& rest) {
  const uint16_t left = FieldReader(rest, "hunt counter (169/102)").U16(0, "monsters left");
  if (qm_ControlForm) qm_ControlForm->HuntRemaining = left;
}

// 103: the hunt's area and state.
void OnHuntArea(const std::string& rest) {
  FieldReader r(rest, "hunt area (169/103)");
  NpcSwitches.Region = r.U8(0, "area");
  NpcSwitches.RegionEventOn = r.U8(1, "state");
}

// 104: the in-battle marks of event NPCs.
void OnEventNpcBattleMarks(const std::string& rest) {
  FieldReader r(rest, "event NPC battle marks (169/104)");
  const uint16_t count = r.NextU16("count");
  for (uint16_t i = 0; i < count; ++i) {
    const uint16_t number = r.NextU16("NPC kind");
    const int32_t x = r.NextU16("x");
    const int32_t y = r.NextU16("y");
    const uint8_t mark = r.NextU8("mark");
    if (Tqm_NPC* npc = NPCManager ? EventNpcAt(NPCManager->FindNpcByKindAndPlace(number, x, y)) : nullptr) npc->InBattle = mark;
  }
}

// 112: the roaming event NPCs arrive at (1) or leave (2) one of their spots.
void OnRoamingNpcs(const std::string& rest) {
  FieldReader r(rest, "roaming event NPCs (169/112)");
  while (r.Remaining() > 0) {
    const int32_t number = r.NextI32("NPC kind");
    const int32_t x = r.NextU16("x");
    const int32_t y = r.NextU16("y");
    const uint8_t action = r.NextU8("action");
    if (action == 2) {
      for (size_t k = kRoamingSlotBase; k < kRoamingSlotBase + 2; ++k) {
        TNpcSwitches::Position& p = NpcSwitches.ServerPositions[k];
        if (p.Number == number && static_cast<int32_t>(p.X) == x && static_cast<int32_t>(p.Y) == y) {
          p = TNpcSwitches::Position{};
          break;
        }
      }
    }
    const RoamingSpot* spot = nullptr;
    for (const RoamingSpot& s : kRoamingSpots) {
      if (s.X == x && s.Y == y) {
        spot = &s;
        break;
      }
    }
    if (!spot) continue;
    // Only the two roaming NPCs have a slot.
    if (number != 60234 && number != 60235) continue;
    if (action == 1) {
      NpcSwitches.ServerPositions[kRoamingSlotBase + static_cast<size_t>(number - 60234)] = {
          static_cast<uint16_t>(number), spot->Map, static_cast<uint32_t>(x), static_cast<uint32_t>(y)};
    }
    if (spot->Map == NpcOwnMap() && (action == 1 || action == 2) && NPCManager) {
      if (Tqm_NPC* npc = EventNpcAt(NPCManager->FindFirstOfKind(static_cast<uint16_t>(number)))) {
        PlaceEventNpc(*npc, x, y);
        npc->SetShownFlag(action == 1 ? 1 : 0);
      }
    }
  }
}

// 173: a mark of the event of map 2806: the plot it shows on the plot maps.
void OnSiegeEvent(const std::string& rest) {
  const uint8_t v = FieldReader(rest, "siege mark (169/173)").U8(0, "mark");
  const uint8_t stage = NpcSwitches.ChosenSide;
  if (qm_ControlForm) {
    auto& marks = qm_ControlForm->PlotFlags;
    if (stage >= 1 && stage <= 7 && stage != 5 && v >= 1 && v <= 22) marks[v] = 1;
    // Stage 5 marks the first two and the one two places on; beyond the
    // marks there is nothing to set.
    if (stage == 5) {
      marks[1] = marks[2] = 1;
      if (v + 2 <= 22) marks[static_cast<size_t>(v + 2)] = 1;
    }
  }
  if (v >= 13 && v <= 20 && NPCManager) {
    const auto& which = kSiegeMarkNpcs[static_cast<size_t>(v - 13)];
    if (Tqm_NPC* npc = EventNpcAt(NPCManager->FindNthNpcOfKind(which[0], which[1]))) npc->SetShownFlag(1);
  }
}

// 174: the stage of the event of map 2806.
void OnSiegeEventEnd(const std::string& rest) {
  const uint8_t v = FieldReader(rest, "siege stage (169/174)").U8(0, "stage");
  if (v < 1 || v > 7) return;
  NpcSwitches.ChosenSide = v;
  if (NpcOwnMap() != 2806) return;
  const auto& pair = kSiegeStageNpcs[static_cast<size_t>(v - 1)];
  ForEachEventNpc([&pair, done = false](Tqm_NPC& npc) mutable {
    if (done || npc.Number != pair[0] || npc.MapId != pair[1]) return;
    npc.SetShownFlag(1);
    done = true;
  });
}

namespace {

void ApplyEventNpcSwitch(const std::string& rest, size_t index, const char* what) {
  const EventNpcSwitch& sw = kEventNpcSwitches[index];
  const uint8_t s = FieldReader(rest, what).U8(0, "switch");
  uint8_t& value = NpcSwitches.CommandSwitches[sw.Switch];
  if (s == 1) value = 1;
  else if (s == 2 && sw.Switch != 6) value = 0;
  if (NpcOwnMap() != sw.Map || !NPCManager) return;
  if (Tqm_NPC* npc = EventNpcAt(NPCManager->FindFirstOfKind(sw.Number))) npc->SetShownFlag(value);
}

}  // namespace

// 183, 185, 198, 203, 205, 213: the six event NPC switches.
void OnEventNpcSwitch1(const std::string& rest) { ApplyEventNpcSwitch(rest, 0, "NPC switch (169/183)"); }
void OnEventNpcSwitch2(const std::string& rest) { ApplyEventNpcSwitch(rest, 1, "NPC switch (169/185)"); }
void OnEventNpcSwitch3(const std::string& rest) { ApplyEventNpcSwitch(rest, 2, "NPC switch (169/198)"); }
void OnEventNpcSwitch4(const std::string& rest) { ApplyEventNpcSwitch(rest, 3, "NPC switch (169/203)"); }
void OnEventNpcSwitch5(const std::string& rest) { ApplyEventNpcSwitch(rest, 4, "NPC switch (169/205)"); }
void OnEventNpcSwitch6(const std::string& rest) { ApplyEventNpcSwitch(rest, 5, "NPC switch (169/213)"); }
