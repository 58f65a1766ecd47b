// The NPC services: what an NPC does for the player when a map event's
// service effect names a service code (0..237): the gates before the code,
// then the service of the code, which refuses with a message-log line, asks
// yes or no, sends a request, lets the player pick a character or opens a
// feature window. Every service ends the scene controller's head action in
// the same call, except those that wait for their window or answer.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

class TObject;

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
// The weapon tables the server fills (code 50), as the hooks read them: the
// raised weapons (sub-codes 74, 75, 77, 83) by their word, the ancient
// weapons (105..108) by their word and item id.
void WireNpcServiceWeaponTables();

// Carries out the NPC service of code for the head action's raising object
// (an NPC or an event object; may be null) and ends the head action, or
// leaves it waiting for the window or answer that ends it.
void NpcService(int32_t code, TObject* source);

// The answer of the wedding questions (dialog kind 0: book the wedding;
// 1: pick the partner on the map); answer 1 is yes.
void WeddingChoice(int32_t answer, int32_t dialogKind);
