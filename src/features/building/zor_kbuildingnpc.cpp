#include "features/building/zor_kbuildingnpc.h"

#include <stdexcept>

TZOR_KBuildingNPC* ZorKBuildingNPC = nullptr;

int32_t TZOR_KBuildingNPC::FloorOfMap(int32_t map) {
  const int32_t n = map % 100;
  if (map >= 23000 && map <= 23999) return n * 2;
  if (map >= 24000 && map <= 24999) return n * 2 + 1;
  return 0;
}

void TZOR_KBuildingNPC::ClearFloor() {
  Layer& floor = Floors.at(CurrentFloor);
  for (LayoutEntryRd& e : floor) e.Kind = 0;
  for (LayoutEntryRd& e : Floors[0]) e.Kind = 0;
  Counts[CurrentFloor] = 0;
  Counts[0] = 0;
}

void TZOR_KBuildingNPC::PlaceFurniture(uint16_t kind, uint16_t a, uint16_t b) {
  if (a > 299 || b > 299) return;
  Layer& floor = Floors.at(CurrentFloor);
  for (size_t slot = 0; slot < kSlots; ++slot) {
    if (floor[slot].Kind != 0) continue;
    const uint8_t blocks = kind >= 69 && kind <= 74 ? 0 : 1;  // rugs do not block
    floor[slot] = LayoutEntryRd{kind, a, b, blocks, 0};
    ++Counts[CurrentFloor];
    Floors[0][slot] = floor[slot];
    if (CurrentFloor != 0) ++Counts[0];
    return;
  }
}

void TZOR_KBuildingNPC::StoreFloorValue() { Counts.at(CurrentFloor) = Counts[0]; }

void TZOR_KBuildingNPC::BeginEdit() {
  Working = Floors.at(CurrentFloor);
  WorkingCount = Counts[CurrentFloor];
}

void TZOR_KBuildingNPC::CommitEdit() {
  Layer& floor = Floors.at(CurrentFloor);
  int32_t count = 0;
  for (size_t slot = 0; slot < kSlots; ++slot) {
    floor[slot] = LayoutEntryRd{};
    if (Working[slot].Kind == 0) continue;
    floor[slot] = Working[slot];
    ++count;
  }
  Counts[CurrentFloor] = count;
}

uint16_t TZOR_KBuildingNPC::KindOfSlot(int32_t slot) const {
  if (slot < 1 || slot > static_cast<int32_t>(kSlots) || CurrentFloor >= kFloors) throw std::out_of_range("invalid index");
  return Floors[CurrentFloor][static_cast<size_t>(slot - 1)].Kind;
}

void TZOR_KBuildingNPC::LoadZoneLayer(int32_t zone) {
  if (zone < 0 || zone >= static_cast<int32_t>(kHqZones)) throw std::out_of_range("invalid index");
  HqWorking = HqZoneLayers[static_cast<size_t>(zone)];
  HqWorkingCount = HqZoneCounts[static_cast<size_t>(zone)];
  HqZone = zone;
}

void TZOR_KBuildingNPC::ClearSlotFlag(int32_t slot, uint8_t state) {
  if (slot < 0 || slot >= static_cast<int32_t>(kHqBuildings) || HqZone < 0 || HqZone >= static_cast<int32_t>(kHqZones))
    throw std::out_of_range("invalid index");
  HqWorking[static_cast<size_t>(slot)].State = state;
  HqZoneLayers[static_cast<size_t>(HqZone)][static_cast<size_t>(slot)].State = state;
}

void PlaceHomeFurniture(uint16_t kind, uint16_t a, uint16_t b) {
  if (ZorKBuildingNPC) ZorKBuildingNPC->PlaceFurniture(kind, a, b);
}
