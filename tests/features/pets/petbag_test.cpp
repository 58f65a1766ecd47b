// The pet's bag: whether the pet carries items (its view grid does not count).
#include <gtest/gtest.h>

#include "features/pets/qm_petbag.h"

namespace petbag_test {

TEST(PetBag, CarriesItemsOnlyWithAnItemInItsBagGrid) {
  struct Case {
    int grid;  // 0 none, 1 the bag, 2 the view
    int page, place;
    bool carries;
  };
  const Case cases[] = {{0, 0, 0, false}, {1, 0, 0, true}, {1, 3, 24, true}, {2, 0, 0, false}, {2, 2, 33, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.grid << " " << c.page << " " << c.place);
    Tqm_PetBag bag;
    if (c.grid == 1) bag.Bag.Entries[static_cast<size_t>(c.page)][static_cast<size_t>(c.place)].ItemId = 58205;
    if (c.grid == 2) bag.View.Entries[static_cast<size_t>(c.page)][static_cast<size_t>(c.place)].ItemId = 58205;
    EXPECT_EQ(PetCarriesItems(bag), c.carries);
  }
  // A place with only a word or a byte holds no item.
  Tqm_PetBag bag;
  bag.Bag.Entries[1][1].Word = 5;
  bag.Bag.Entries[1][1].Byte = 5;
  EXPECT_FALSE(PetCarriesItems(bag));
}

}  // namespace petbag_test
