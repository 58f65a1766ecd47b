/*
 * Keeps the headquarters buildings in layers of numbered slots, where kind 0 marks a free slot,
 * and answers the fixed facts of a kind from small range tables. A building added to a zone goes
 * into the zone's layer and into ZoneCopy at the same slot number, so both must be changed
 * together. The working and saved layers are separate from the zones. The current zone is worked
 * out at each call from the battle or the own man's map, and ZoneCopy is reloaded when it belongs
 * to another zone.
 */
#include "features/building/mib_kbuildingnpc.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "base/qm_filelog.h"
#include "battle/qo_fight.h"
#include "features/building/mib_npcmodule.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"

namespace {

// Both ends belong to the run: {33, 34, 45003} serves kinds 33 and 34. The table is searched from
// the top and the first match wins, so runs need no order but must not overlap.
struct MibCodeRun {
  uint16_t First, Last, Code;
};

// The building code of each kind that has one; a run of kinds shares it.
constexpr MibCodeRun kMibCodes[] = {
    {1, 1, 45001},    {2, 2, 45002},    {33, 34, 45003},  {3, 3, 45004},    {35, 35, 45004},  {4, 5, 45005},
    {29, 30, 45005},  {46, 49, 45005},  {12, 12, 45006},  {31, 32, 45006},  {13, 13, 45007},  {14, 25, 45008},
    {26, 28, 45009},  {42, 43, 45010},  {44, 45, 45011},  {6, 8, 45012},    {38, 39, 45012},  {50, 58, 45012},
    {91, 91, 45012},  {59, 62, 45013},  {63, 64, 45014},  {36, 37, 45015},  {65, 65, 45015},  {67, 67, 45015},
    {92, 92, 45015},  {40, 41, 45016},  {66, 66, 45016},  {68, 71, 45016},  {72, 72, 45017},  {80, 80, 45017},
    {73, 74, 45018},  {75, 76, 45019},  {77, 78, 45020},  {103, 103, 45023}, {104, 104, 45024}, {100, 100, 45025},
    {101, 101, 45026}, {102, 102, 45027}, {98, 98, 45028},  {155, 155, 45028}, {99, 99, 45029},  {156, 156, 45029},
    {79, 79, 46001},  {85, 85, 46002},  {87, 87, 46003},  {93, 93, 44003},  {94, 94, 44004},  {95, 95, 44005},
    {96, 96, 44006},  {97, 97, 44007},  {160, 160, 41391}, {161, 161, 41392}, {162, 162, 41393},
};

struct MibExtentRun {
  uint16_t First, Last;
  uint32_t Extent;
};

constexpr MibExtentRun kMibExtents[] = {
    {1, 2, 6},   {12, 12, 9}, {13, 13, 12}, {36, 37, 5},  {42, 43, 5},  {75, 76, 11},   {77, 78, 15},   {79, 86, 1},
    {93, 93, 7}, {95, 95, 7}, {97, 97, 7},  {161, 162, 7}, {94, 94, 8}, {96, 96, 8}, {160, 160, 8},
};

// These kinds get a module in the constructor; ModuleOfKind answers null for the others.
bool MibHasModule(int32_t kind) {
  switch (kind) {
    case 3: case 33: case 34: case 35: case 72: case 73: case 74: case 80:
    case 93: case 94: case 95: case 96: case 97: case 160: case 161: case 162: return true;
    default: return false;
  }
}

}  // namespace

// The array has kKinds + 1 places so that a kind is its own index; place 0 stays null.
TMib_KBuildingNPC::TMib_KBuildingNPC() {
  for (int32_t kind = 1; kind <= kKinds; ++kind) {
    if (!MibHasModule(kind)) continue;
    auto module = std::make_unique<TMib_NPCModule>();
    module->Kind = static_cast<uint16_t>(kind);
    modules_[static_cast<size_t>(kind)] = std::move(module);
  }
}

// Defined here because the header only declares TMib_NPCModule, and deleting through unique_ptr
// needs the full type.
TMib_KBuildingNPC::~TMib_KBuildingNPC() = default;

int32_t TMib_KBuildingNPC::ZoneOfMap(int32_t map) {
  int32_t zone = 0;
  // Map 9606 gives 12 and 9706 gives 13. Map 9713 gives 27, the last zone; 9614 would give 28 and
  // so falls back to 0.
  if (map / 100 == 96) zone = map % 100 * 2;
  else if (map / 100 == 97) zone = map % 100 * 2 + 1;
  return zone < static_cast<int32_t>(kZones) ? zone : 0;
}

uint16_t TMib_KBuildingNPC::BuildingCodeOfKind(int32_t kind) {
  for (const MibCodeRun& r : kMibCodes)
    if (kind >= r.First && kind <= r.Last) return r.Code;
  return 0;
}

uint32_t TMib_KBuildingNPC::ExtentOfKind(int32_t kind) {
  for (const MibExtentRun& r : kMibExtents)
    if (kind >= r.First && kind <= r.Last) return r.Extent;
  return 0;
}

// On false, width and height keep the values the caller passed in.
bool TMib_KBuildingNPC::FixedFootprint(int32_t kind, uint32_t& width, uint32_t& height) {
  switch (kind) {
    case 94: width = height = 1; return true;
    case 96: case 160: width = height = 2; return true;
    case 93: case 95: case 97: case 161: case 162: width = 3, height = 2; return true;
    default: return false;
  }
}

TMib_NPCModule* TMib_KBuildingNPC::ModuleOfKind(int32_t kind) const {
  return kind >= 1 && kind <= kKinds ? modules_[static_cast<size_t>(kind)].get() : nullptr;
}

namespace {

// The cells are cut to 16 bits here without a range test, so callers must check them first.
LayoutEntryRd MibEntry(uint16_t kind, int32_t a, int32_t b, uint32_t width, uint32_t height, uint8_t blocks) {
  LayoutEntryRd e;
  e.Kind = kind;
  e.A = static_cast<uint16_t>(a);
  e.B = static_cast<uint16_t>(b);
  e.Blocks = blocks;
  e.Width = width;
  e.Height = height;
  e.Code = TMib_KBuildingNPC::BuildingCodeOfKind(kind);
  e.Extent = TMib_KBuildingNPC::ExtentOfKind(kind);
  return e;
}

}  // namespace

int32_t TMib_KBuildingNPC::AddZoneEntry(uint16_t kind, int32_t a, int32_t b, uint32_t width, uint32_t height,
                                        uint8_t blocks) {
  if (a < 0 || a > 299 || b < 0 || b > 299) return -1;
  const int32_t zone = HqCurrentZone();
  Layer& layer = Zones[static_cast<size_t>(zone)];
  // The copy must show this zone before the new entry goes in, or the slot number and count would
  // mix two zones.
  if (Zone != zone) LoadZoneLayer(zone);
  for (size_t slot = 0; slot < kSlots; ++slot) {
    if (layer[slot].Kind != 0) continue;
    // The beasts take their fixed footprints when stored in a zone; kind 94's
    // 1 x 1 holds in the current-zone copy only, the zone keeps its shape.
    LayoutEntryRd e = MibEntry(kind, a, b, width, height, blocks);
    // A kind 93 passed as 1 x 1 is stored as 3 x 2 in both layers. For kind 94 the two layers
    // differ until the next LoadZoneLayer, which copies the zone's shape over the 1 x 1.
    if (kind != 94) FixedFootprint(kind, e.Width, e.Height);
    layer[slot] = e;
    FixedFootprint(kind, e.Width, e.Height);
    ZoneCopy[slot] = e;
    ++Counts[static_cast<size_t>(zone)];
    ++ZoneCopyCount;
    return static_cast<int32_t>(slot);
  }
  return -1;
}

int32_t TMib_KBuildingNPC::AddWorkEntry(uint16_t kind, int32_t a, int32_t b, uint32_t width, uint32_t height,
                                        uint8_t blocks) {
  // Slots 1400..1499 are not filled here, though the rebuilds still walk all 1500.
  for (size_t slot = 0; slot < kUsableSlots; ++slot) {
    if (Working[slot].Kind != 0) continue;
    Working[slot] = MibEntry(kind, a, b, width, height, blocks);
    ++WorkingCount;
    return static_cast<int32_t>(slot);
  }
  return -1;
}

void TMib_KBuildingNPC::RemoveWorkEntry(int32_t slot) {
  if (slot < 0 || slot >= static_cast<int32_t>(kSlots)) return;
  // Only the kind is cleared and the other fields keep old values, so readers must test Kind
  // before anything else. A later add overwrites the whole entry.
  Working[static_cast<size_t>(slot)].Kind = 0;
}

void TMib_KBuildingNPC::ClearZone() {
  const int32_t zone = HqCurrentZone();
  for (LayoutEntryRd& e : Zones[static_cast<size_t>(zone)]) e.Kind = 0;
  for (LayoutEntryRd& e : ZoneCopy) e.Kind = 0;
  Counts.fill(0);
  ZoneCopyCount = 0;
  Zone = zone;
}

void TMib_KBuildingNPC::LoadZoneLayer(int32_t zone) {
  if (zone < 0 || zone >= static_cast<int32_t>(kZones)) {
    LogWarning("headquarters layout: zone " + std::to_string(zone) + " (zones are 0..27) has no layer; ignored");
    return;
  }
  // This is a full copy, so a later change to the zone's layer does not reach ZoneCopy by itself.
  ZoneCopy = Zones[static_cast<size_t>(zone)];
  ZoneCopyCount = Counts[static_cast<size_t>(zone)];
  Zone = zone;
}

void TMib_KBuildingNPC::ClearSlotFlag(int32_t slot, uint8_t state) {
  // Zone is the zone the copy was loaded from, which can differ from HqCurrentZone() once the man
  // has changed maps. It is a public field, so it is checked along with the slot.
  if (slot < 0 || slot >= static_cast<int32_t>(kSlots) || Zone < 0 || Zone >= static_cast<int32_t>(kZones))
    throw std::out_of_range("invalid index");
  ZoneCopy[static_cast<size_t>(slot)].State = state;
  Zones[static_cast<size_t>(Zone)][static_cast<size_t>(slot)].State = state;
}

uint16_t TMib_KBuildingNPC::KindAtSlot(int32_t slot) const {
  if (slot < 0 || slot >= static_cast<int32_t>(kSlots)) throw std::out_of_range("invalid index");
  return ZoneCopy[static_cast<size_t>(slot)].Kind;
}

void TMib_KBuildingNPC::SwapWithSaved() {
  // The vectors trade buffers without copying entries, and a second call brings back the first
  // state.
  std::swap(Working, Saved);
  std::swap(WorkingCount, SavedCount);
}

bool HqBattleZoneActive() {
  if (!QoFight) return false;
  const uint8_t mode = QoFight->BattleMode;
  const int32_t map = QoFight->BattleMap;
  return mode == 11 || mode == 13 || mode == 15 || (mode == 12 && map >= 9601 && map <= 9603);
}

int32_t HqCurrentMap() {
  if (HqBattleZoneActive()) return QoFight->BattleMap;
  const Tqm_Man* own = OwnMan();
  return own ? own->MapNo : 0;
}

int32_t HqCurrentZone() {
  if (HqBattleZoneActive()) {
    // A battle zone is even: battle map 9602 gives 4. Unlike ZoneOfMap, this looks only at the
    // last two digits of the map.
    const int32_t zone = QoFight->BattleMap % 100 * 2;
    return zone >= 0 && zone < static_cast<int32_t>(TMib_KBuildingNPC::kZones) ? zone : 0;
  }
  return TMib_KBuildingNPC::ZoneOfMap(HqCurrentMap());
}
