// The ships at sea and the installations of the sea zone.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "features/sea/drel_boat.h"
#include "features/sea/pelk_seazoneequ.h"

class TDrel_BoatManager {
 public:
  static constexpr int32_t kEquipmentMax = 1000;
  static constexpr size_t kBoatMax = 2400;

  int32_t OwnShipId = 0;  // the own ship's id, sent with a cannon shot
  uint8_t SeaFlag = 0;    // the own ship sails the open sea
  // The state byte of the ship the own role is aboard (7: the hunters on the
  // map do not chase).
  uint8_t OwnShipState = 0;
  // Where the own ship was sent (on a map with ports and quays).
  int32_t TargetX = 0, TargetY = 0;
  void SailTo(int32_t x, int32_t y) {
    TargetX = x;
    TargetY = y;
  }

  // ---- the sea zone's installations (numbers 1..1000 at 0..999) -----------
  std::array<std::unique_ptr<TPelk_SeaZoneEqu>, kEquipmentMax> Equipment;
  int32_t EquipmentCount = 0;
  std::unique_ptr<TPelk_SeaZoneMark> ZoneMark;
  // The installation of a number, null for an empty slot or another number.
  TPelk_SeaZoneEqu* EquipmentOf(int32_t number) const {
    return number >= 1 && number <= kEquipmentMax ? Equipment[static_cast<size_t>(number - 1)].get() : nullptr;
  }
  void ClearEquipment() {
    for (auto& e : Equipment) e.reset();
    EquipmentCount = 0;
  }

  // ---- the ships (at most 2400) --------------------------------------------
  std::vector<std::unique_ptr<TDrel_Boat>> Boats;
  TDrel_Boat* FindBoat(int32_t id) const {
    for (const auto& b : Boats) {
      if (b && b->Id == id) return b.get();
    }
    return nullptr;
  }
};

// The manager; null while no ship is on the map.
extern TDrel_BoatManager* qm_BoatManager;
