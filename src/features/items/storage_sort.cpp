/*
 * Sorts each storage page in place by exchange, moving lower item ids forward and empty slots (id
 * 0) back.
 */
#include "features/items/storage_sort.h"

#include <algorithm>
#include <utility>

// True means A must give way to B. Two empty slots answer true both ways, so this cannot serve as
// a std::sort comparator.
bool StorageRecordBefore(uint16_t idA, uint16_t idB, uint8_t kindA, uint8_t /*kindB*/) {
  return (idB != 0 && idB < idA) || idA == 0 || kindA == 17;
}

void SortStoragePages(StorageItemStore& store) {
  const size_t pages = std::min(store.PageCounts.size(), store.Pages.size());
  for (size_t p = 0; p < pages; ++p) {
    std::vector<StorageItemRec>& page = store.Pages[p];
    const size_t n = std::min<size_t>(store.PageCounts[p], page.size());
    for (size_t i = 0; i < n; ++i) {
      for (size_t j = i + 1; j < n; ++j) {
        if (StorageRecordBefore(page[i].ItemId(), page[j].ItemId(), page[i].Kind(), page[j].Kind()))
          std::swap(page[i], page[j]);
      }
    }
  }
}
