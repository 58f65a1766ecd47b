// The items the own Q-pet carries: the bag (4 pages of 25 places), the same
// items laid out for the pet windows (3 pages of 34 places) and the load
// they weigh. Every search walks the places place-major: place 0 of every
// page, then place 1 of every page, and so on.
#pragma once
#include <array>
#include <cstdint>

struct PetBagEntry {
  uint16_t ItemId = 0;  // 0 = empty place
  uint16_t Word = 0;
  uint8_t Byte = 0;
};

template <int Pages, int Places>
struct PetBagGrid {
  static constexpr int kPages = Pages;
  static constexpr int kPlaces = Places;
  std::array<std::array<PetBagEntry, Places>, Pages> Entries{};

  // The first empty place in search order, or null.
  PetBagEntry* FirstEmpty();
  // The first entry matching the id and word (and the byte when byte >= 0).
  PetBagEntry* FirstMatch(uint16_t id, uint16_t word, int byte);
  void Clear() { Entries = {}; }
};

class Tqm_PetBag {
 public:
  PetBagGrid<4, 25> Bag;
  PetBagGrid<3, 34> View;
  // Sum of the item weights on the pet.
  int32_t Load = 0;

  // The view's first empty place, then the bag's; a full grid stays as it is.
  void Add(uint16_t id, uint16_t word, uint8_t byte);
  // The first entry matching all three in the view, then in the bag, is emptied.
  void Remove(uint16_t id, uint16_t word, uint8_t byte);
  // The first entry of the id and word in the view, then in the bag, takes the byte.
  void SetByte(uint16_t id, uint16_t word, uint8_t byte);
  // Both grids empty and no load.
  void Clear();
};

// Any place of the pet's bag (the 4 x 25 grid) holds an item: such a pet can
// be neither abandoned nor put into storage.
bool PetCarriesItems(const Tqm_PetBag& bag);
