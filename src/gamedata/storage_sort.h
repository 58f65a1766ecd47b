// The sort button of the belt-bag storage window: reorders the item records
// of every storage page in place by item id, moving empty records and records
// of item kind 17 towards the end.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// One 9-byte storage record: item id (u16, 0 = empty) at 0, item kind at 5;
// the other bytes are item data moved unchanged.
struct StorageItemRec {
  std::array<uint8_t, 9> bytes{};

  uint16_t ItemId() const { return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8)); }
  uint8_t Kind() const { return bytes[5]; }
  void SetItemId(uint16_t id) {
    bytes[0] = static_cast<uint8_t>(id);
    bytes[1] = static_cast<uint8_t>(id >> 8);
  }
  void SetKind(uint8_t kind) { bytes[5] = kind; }
};

// The item store of the storage window: the record count of each page and
// the records of each page.
struct StorageItemStore {
  std::vector<uint16_t> PageCounts;
  std::vector<std::vector<StorageItemRec>> Pages;
};

// Whether the record at the earlier position A must be exchanged with the
// record at the later position B.
bool StorageRecordBefore(uint16_t idA, uint16_t idB, uint8_t kindA, uint8_t kindB);

// Sorts the first n records of one page in place: for each position i, every
// later record j for which StorageRecordBefore(i, j) holds is exchanged with
// it, reading the records as they are at that moment. IdOf and KindOf read a
// record's item id and kind.
template <class Page, class IdOf, class KindOf>
void SortStoragePage(Page& page, std::size_t n, IdOf idOf, KindOf kindOf) {
  if (n > page.size()) n = page.size();
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = i + 1; j < n; ++j)
      if (StorageRecordBefore(idOf(page[i]), idOf(page[j]), kindOf(page[i]), kindOf(page[j]))) std::swap(page[i], page[j]);
}

// Sorts every page; a page's count beyond its records, or a count without a
// page, sorts only the records that exist.
void SortStoragePages(StorageItemStore& store);
