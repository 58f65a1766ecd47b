/*
 * Keeps the pet's items in two grids of different shape and applies each change to View and then
 * Bag. Each grid is searched on its own, so an item's page and place in one say nothing about the
 * other. View has 3 x 34 = 102 places and Bag 4 x 25 = 100, so an item may find room in View
 * alone.
 */
#include "features/pets/qm_petbag.h"

template <int Pages, int Places>
PetBagEntry* PetBagGrid<Pages, Places>::FirstEmpty() {
  for (int place = 0; place < Places; ++place)
    for (int page = 0; page < Pages; ++page) {
      PetBagEntry& e = Entries[static_cast<size_t>(page)][static_cast<size_t>(place)];
      if (e.ItemId == 0) return &e;
    }
  return nullptr;
}

template <int Pages, int Places>
PetBagEntry* PetBagGrid<Pages, Places>::FirstMatch(uint16_t id, uint16_t word, int byte) {
  for (int place = 0; place < Places; ++place)
    for (int page = 0; page < Pages; ++page) {
      PetBagEntry& e = Entries[static_cast<size_t>(page)][static_cast<size_t>(place)];
      if (e.ItemId == id && e.Word == word && (byte < 0 || e.Byte == byte)) return &e;
    }
  return nullptr;
}

// The member bodies stand in this source file, so another grid shape needs its own instantiation
// here to link.
template struct PetBagGrid<4, 25>;
template struct PetBagGrid<3, 34>;

namespace {

template <class Grid>
void PetGridPut(Grid& grid, uint16_t id, uint16_t word, uint8_t byte) {
  if (PetBagEntry* e = grid.FirstEmpty()) *e = PetBagEntry{id, word, byte};
}

template <class Grid>
void PetGridEmpty(Grid& grid, uint16_t id, uint16_t word, uint8_t byte) {
  if (PetBagEntry* e = grid.FirstMatch(id, word, byte)) {
    e->ItemId = 0;
    e->Word = 0;
    e->Byte = 0;
  }
}

}  // namespace

void Tqm_PetBag::Add(uint16_t id, uint16_t word, uint8_t byte) {
  PetGridPut(View, id, word, byte);
  PetGridPut(Bag, id, word, byte);
}

void Tqm_PetBag::Remove(uint16_t id, uint16_t word, uint8_t byte) {
  PetGridEmpty(View, id, word, byte);
  PetGridEmpty(Bag, id, word, byte);
}

void Tqm_PetBag::SetByte(uint16_t id, uint16_t word, uint8_t byte) {
  // -1 leaves the byte out of the match, since it is the value being replaced.
  if (PetBagEntry* e = View.FirstMatch(id, word, -1)) e->Byte = byte;
  if (PetBagEntry* e = Bag.FirstMatch(id, word, -1)) e->Byte = byte;
}

void Tqm_PetBag::Clear() {
  Bag.Clear();
  View.Clear();
  Load = 0;
}
