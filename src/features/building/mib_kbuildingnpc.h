// The building layouts of an organisation's headquarters: 28 zones (maps
// 96xx and 97xx) of 1500 buildings each, the copy of the zone shown (which
// the headquarters battles read), the working layer of the arranging mode
// and the saved layer it can go back to, and the clickable buildings (beds,
// cabinets, guardian beasts and their shrines).
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "features/building/zor_kbuildingnpc.h"
#include "world/layout_entry.h"

class TMib_NPCModule;

class TMib_KBuildingNPC {
 public:
  static constexpr size_t kZones = 28;
  static constexpr size_t kSlots = kHqLayoutSlots;
  static constexpr size_t kUsableSlots = 1400;  // the working layer's slots a placement may take
  static constexpr int32_t kKinds = 162;
  using Layer = std::vector<LayoutEntryRd>;

  TMib_KBuildingNPC();
  ~TMib_KBuildingNPC();
  TMib_KBuildingNPC(const TMib_KBuildingNPC&) = delete;
  TMib_KBuildingNPC& operator=(const TMib_KBuildingNPC&) = delete;

  // The zone of a map: 2 (map mod 100) for 96xx, 2 (map mod 100) + 1 for
  // 97xx, 0 for any other map (and for a 96xx/97xx map past zone 27).
  static int32_t ZoneOfMap(int32_t map);
  // The building code of a kind 1..162 (0 for the kinds without one and
  // for any other number) and its extent for the view test.
  static uint16_t BuildingCodeOfKind(int32_t kind);
  static uint32_t ExtentOfKind(int32_t kind);
  // The fixed footprint of a guardian beast or shrine stored in a zone;
  // false for the other kinds.
  static bool FixedFootprint(int32_t kind, uint32_t& width, uint32_t& height);

  // The clickable building object of a kind (beds 3, 33..35, cabinets 72..74
  // and 80, beasts 93..97 and shrines 160..162); null for the others.
  TMib_NPCModule* ModuleOfKind(int32_t kind) const;

  // Stores a building in the current zone and its copy, in the first empty
  // slot, with its code, extent and footprint; answers the slot, -1 for a
  // cell outside 0..299 or a full zone.
  int32_t AddZoneEntry(uint16_t kind, int32_t a, int32_t b, uint32_t width, uint32_t height, uint8_t blocks);
  // The first empty slot of the first 1400 of the working layer takes the
  // building; -1 (nothing stored) when they are all used.
  int32_t AddWorkEntry(uint16_t kind, int32_t a, int32_t b, uint32_t width, uint32_t height, uint8_t blocks);
  // Empties a working slot (the count is recounted by the redraw).
  void RemoveWorkEntry(int32_t slot);
  // The current zone and its copy emptied; every zone count 0.
  void ClearZone();
  // The copy takes the zone's 1500 buildings and its count; a zone outside
  // 0..27 is ignored (logged).
  void LoadZoneLayer(int32_t zone);
  // The state byte of a slot of the copy and of the zone it was taken from;
  // a slot outside 0..1499 raises "invalid index".
  void ClearSlotFlag(int32_t slot, uint8_t state = 0);
  // The kind of a slot of the zone copy; raises "invalid index" outside
  // 0..1499.
  uint16_t KindAtSlot(int32_t slot) const;
  // Working and saved layers change places (undo).
  void SwapWithSaved();

  // The screen point of the building whose label is drawn.
  int32_t LabelX = 0, LabelY = 0;
  std::array<int32_t, kZones> Counts{};
  int32_t WorkingCount = 0;
  int32_t SavedCount = 0;
  std::vector<Layer> Zones = std::vector<Layer>(kZones, Layer(kSlots));
  // The zone shown (or fought over) and its copy.
  int32_t Zone = 0;
  Layer ZoneCopy = Layer(kSlots);
  int32_t ZoneCopyCount = 0;
  Layer Working = Layer(kSlots);
  Layer Saved = Layer(kSlots);

 private:
  std::array<std::unique_ptr<TMib_NPCModule>, kKinds + 1> modules_;
};

// A headquarters battle is under way (battle mode 11, 13 or 15, or 12 on a
// battle map 9601..9603): its battle map replaces the own man's map.
bool HqBattleZoneActive();
// The headquarters map in use: the battle map in a headquarters battle,
// else the own man's map (0 without one).
int32_t HqCurrentMap();
// The zone of that map (battle: 2 (battle map mod 100)).
int32_t HqCurrentZone();
