#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "base/module_slot.h"

// The NPC services: what an NPC does for the player after its talk.
// Depends on: bank, building, competitions, escort, items, lists, lottery, minigames, npctalk, org, pets, sea, skills,
// trade

// What the services read of the stage controller and the main window (the
// shell fills them when the game stage begins; an unset hook reads 0).
struct TNpcServiceHooks {
  // The stage controller's online-time counter.
  std::function<uint32_t()> OnlineCounter;
  // The raised-weapon table (entries 1..4): the weapon serial, 0 free.
  std::function<uint16_t(int32_t entry)> RaisedWeaponSerial;
  // The ancient-weapon table (entries 1..40): (weapon serial, weapon id).
  std::function<std::pair<uint16_t, uint16_t>(int32_t entry)> AncientWeapon;
  // The shark record: owned, and its hunger byte.
  std::function<bool()> SharkOwned;
  std::function<uint8_t()> SharkHunger;
  // A guardian deity entry (1..2) that holds a deity: its value above 0
  // and its flag byte set.
  std::function<bool(int32_t entry)> GuardianDeityHeld;
  // The main window's four flag bytes (0..3).
  std::function<uint8_t(int32_t index)> MainFlag;
  // The pet bag of the stage controller holds an item.
  std::function<bool()> PetCarriesItems;
  // The exit of the current home map (false when the map is no home).
  std::function<bool(uint16_t& map, uint16_t& x, uint16_t& y, uint8_t& dir)> HomeExit;
  // The own organisation holds the sea headquarters (headquarters 9).
  std::function<bool()> HoldsSeaHeadquarters;
};
extern TNpcServiceHooks NpcServiceHooks;

// The feature's windows and state: one object, built by the shell at start-up
// (BuildModules) in the listed order.
class NpcServicesModule : public ModuleSlot<NpcServicesModule> {
 public:
  NpcServicesModule();
  ~NpcServicesModule();

  // The services' hooks read the weapon tables the server fills.
  void WireWeaponTables();

 private:
};
