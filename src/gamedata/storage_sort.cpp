/*
 * Sorts each storage page by pairwise exchanges, with StorageRecordBefore deciding when the
 * earlier record gives way.
 */
#include "gamedata/storage_sort.h"

#include <algorithm>
#include <utility>

bool StorageRecordBefore(uint16_t idA, uint16_t idB, uint8_t kindA, uint8_t /*kindB*/) {
  // Ids 7 and 3 are exchanged because 3 < 7; an empty later record (id 0) does not count as
  // smaller.
  return (idB != 0 && idB < idA) || idA == 0 || kindA == 17;
}

void SortStoragePages(StorageItemStore& store) {
  const size_t pages = std::min(store.PageCounts.size(), store.Pages.size());
  for (size_t p = 0; p < pages; ++p)
    SortStoragePage(store.Pages[p], store.PageCounts[p], [](const StorageItemRec& r) { return r.ItemId(); },
                    [](const StorageItemRec& r) { return r.Kind(); });
}
