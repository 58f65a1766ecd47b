// What the pet windows ask of the pet's bag.
#include <algorithm>

#include "features/pets/qm_petbag.h"

bool PetCarriesItems(const Tqm_PetBag& bag) {
  return std::any_of(bag.Bag.Entries.begin(), bag.Bag.Entries.end(), [](const auto& page) {
    return std::any_of(page.begin(), page.end(), [](const PetBagEntry& e) { return e.ItemId != 0; });
  });
}
