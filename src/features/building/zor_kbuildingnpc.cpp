#include "features/building/zor_kbuildingnpc.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "base/qm_filelog.h"
#include "features/building/building_state.h"
#include "features/building/zor_kdraw.h"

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

TZOR_KBuildingNPC::TZOR_KBuildingNPC() {
  for (size_t slot = 0; slot < kSlots; ++slot) Modules[slot].Slot = static_cast<uint16_t>(slot);
}

int32_t TZOR_KBuildingNPC::CheckedFloorOfMap(int32_t map) {
  const int32_t floor = FloorOfMap(map);
  return floor < static_cast<int32_t>(kFloors) ? floor : -1;
}

int32_t TZOR_KBuildingNPC::AddFloorEntry(uint16_t kind, int32_t a, int32_t b, uint32_t width, uint32_t height,
                                         uint8_t blocks) {
  if (a < 0 || a > 299 || b < 0 || b > 299 || CurrentFloor >= kFloors) return -1;
  Layer& floor = Floors[CurrentFloor];
  for (size_t slot = 0; slot < kSlots; ++slot) {
    if (floor[slot].Kind != 0) continue;
    LayoutEntryRd e;
    e.Kind = kind;
    e.A = static_cast<uint16_t>(a);
    e.B = static_cast<uint16_t>(b);
    e.Blocks = blocks;
    e.Width = width;
    e.Height = height;
    floor[slot] = e;
    ++Counts[CurrentFloor];
    Floors[0][slot] = e;
    if (CurrentFloor != 0) ++Counts[0];
    return static_cast<int32_t>(slot);
  }
  return -1;
}

void TZOR_KBuildingNPC::PlaceFurniture(uint16_t kind, uint16_t a, uint16_t b) {
  const uint8_t blocks = kind >= 69 && kind <= 74 ? 0 : 1;  // rugs do not block
  AddFloorEntry(kind, a, b, 1, 1, blocks);
}

int32_t TZOR_KBuildingNPC::AddWorkEntry(uint16_t kind, int32_t a, int32_t b, uint32_t width, uint32_t height) {
  for (size_t slot = 0; slot < kSlots; ++slot) {
    if (Working[slot].Kind != 0) continue;
    LayoutEntryRd e;
    e.Kind = kind;
    e.A = static_cast<uint16_t>(a);
    e.B = static_cast<uint16_t>(b);
    e.Blocks = kind >= 69 && kind <= 74 ? 0 : 1;
    e.Width = width;
    e.Height = height;
    Working[slot] = e;
    ++WorkingCount;
    return static_cast<int32_t>(slot);
  }
  return -1;
}

void TZOR_KBuildingNPC::RemoveWorkEntry(int32_t slot) {
  if (slot < 0 || slot >= static_cast<int32_t>(kSlots) || Working[static_cast<size_t>(slot)].Kind == 0) return;
  Working[static_cast<size_t>(slot)].Kind = 0;
  --WorkingCount;
}

void TZOR_KBuildingNPC::StoreFloorValue() { Counts.at(CurrentFloor) = Counts[0]; }

void TZOR_KBuildingNPC::ApplyWorkLayout() {
  Layer& floor = Floors.at(CurrentFloor);
  int32_t count = 0;
  for (size_t slot = 0; slot < kSlots; ++slot) {
    floor[slot] = LayoutEntryRd{};
    if (Working[slot].Kind == 0) continue;
    floor[slot] = Working[slot];
    floor[slot].State = 0;
    ++count;
  }
  Counts[CurrentFloor] = count;
}

void TZOR_KBuildingNPC::SnapshotFloor() {
  const Layer& floor = Floors.at(CurrentFloor);
  SceneCopy = Layer{};
  for (size_t slot = 0; slot < kSlots; ++slot)
    if (floor[slot].Kind != 0) SceneCopy[slot] = floor[slot];
  SceneCopyCount = Counts[CurrentFloor];
}

void TZOR_KBuildingNPC::UpdateModuleFlags() {
  const Layer& floor = Floors.at(CurrentFloor);
  for (size_t slot = 0; slot < kSlots; ++slot) {
    const uint16_t kind = floor[slot].Kind;
    Modules[slot].Flag = kind != 0 && !(kind >= 69 && kind <= 74) ? 1 : 0;
  }
}

void TZOR_KBuildingNPC::SwapWithSaved() {
  std::swap(Working, Saved);
  std::swap(WorkingCount, SavedCount);
}

uint16_t TZOR_KBuildingNPC::KindOfSlot(int32_t slot) const {
  if (slot < 1 || slot > static_cast<int32_t>(kSlots) || CurrentFloor >= kFloors) throw std::out_of_range("invalid index");
  return Floors[CurrentFloor][static_cast<size_t>(slot - 1)].Kind;
}

void PlaceHomeFurniture(uint16_t kind, uint16_t a, uint16_t b) {
  if (!BuildingState::Of(BuildingModule::Get()).ZorKBuildingNPC) return;
  if (BuildingState::Of(BuildingModule::Get()).ZorKDraw)
    BuildingState::Of(BuildingModule::Get()).ZorKDraw->PlaceHomeFurniture(kind, a, b);
  else
    BuildingState::Of(BuildingModule::Get()).ZorKBuildingNPC->PlaceFurniture(kind, a, b);
}
