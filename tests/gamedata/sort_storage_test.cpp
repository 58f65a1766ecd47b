/*
 * Checks how storage pages are sorted in place: by ascending id, with empty records last and only
 * as many records as the page's count covers. The cases write records in a short form, Page builds
 * a stored page from them, SortStoragePages works on the store, and Read and Same bring the result
 * back for comparison. A tag kept in two bytes of each record shows whether whole records moved,
 * not just their ids.
 */
#include <gtest/gtest.h>

#include "gamedata/storage_sort.h"

namespace {

struct Rec {
  uint16_t id;
  uint8_t kind;
  uint8_t tag;  // a data byte that must travel with its record
};

std::vector<StorageItemRec> Page(const std::vector<Rec>& recs) {
  std::vector<StorageItemRec> page;
  for (const Rec& r : recs) {
    StorageItemRec rec;
    rec.SetItemId(r.id);
    rec.SetKind(r.kind);
    rec.bytes[2] = r.tag;
    rec.bytes[8] = r.tag;
    page.push_back(rec);
  }
  return page;
}

// The two tag bytes must still agree after sorting; a difference would mean that a record was only
// partly moved.
std::vector<Rec> Read(const std::vector<StorageItemRec>& page) {
  std::vector<Rec> out;
  for (const StorageItemRec& r : page) {
    EXPECT_EQ(r.bytes[2], r.bytes[8]);
    out.push_back({r.ItemId(), r.Kind(), r.bytes[2]});
  }
  return out;
}

bool Same(const std::vector<Rec>& a, const std::vector<Rec>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].id != b[i].id || a[i].kind != b[i].kind || a[i].tag != b[i].tag) return false;
  return true;
}

// True means that the pair changes places. Id 0 counts as larger than any other, so (5, 0) stays
// and (0, 5) is exchanged; equal ids stay, except two zeros. Kind 17 on the first record forces an
// exchange even for 3 and 5, while on the second it changes nothing.
TEST(StorageRecordBefore, Table) {
  struct Case {
    uint16_t a, b;
    uint8_t ka, kb;
    bool swap;
  } cases[] = {
      {5, 3, 0, 0, true},    {3, 5, 0, 0, false},  {5, 0, 0, 0, false},  {0, 5, 0, 0, true},
      {0, 0, 0, 0, true},    {3, 5, 17, 0, true},  {3, 5, 0, 17, false}, {4, 4, 0, 0, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(StorageRecordBefore(c.a, c.b, c.ka, c.kb), c.swap) << c.a << " " << c.b << " " << int(c.ka);
}

TEST(SortStoragePages, SortTable) {
  struct Case {
    const char* name;
    std::vector<Rec> in;
    uint16_t count;
    std::vector<Rec> out;
  } cases[] = {
      {"ids", {{5, 0, 1}, {3, 0, 2}, {0, 0, 3}, {4, 0, 4}}, 4, {{3, 0, 2}, {4, 0, 4}, {5, 0, 1}, {0, 0, 3}}},
      {"count 0", {{5, 0, 1}, {3, 0, 2}}, 0, {{5, 0, 1}, {3, 0, 2}}},
      {"count 1", {{5, 0, 1}, {3, 0, 2}}, 1, {{5, 0, 1}, {3, 0, 2}}},
      // Two empty records change places with each other.
      {"empties", {{0, 0, 1}, {0, 0, 2}}, 2, {{0, 0, 2}, {0, 0, 1}}},
      // A kind-17 record is exchanged with every later record in turn.
      {"kind 17", {{1, 17, 1}, {2, 0, 2}, {3, 0, 3}}, 3, {{2, 0, 2}, {3, 0, 3}, {1, 17, 1}}},
      // Only the counted records are sorted.
      {"counted part", {{9, 0, 1}, {8, 0, 2}, {1, 0, 3}}, 2, {{8, 0, 2}, {9, 0, 1}, {1, 0, 3}}},
  };
  for (const Case& c : cases) {
    StorageItemStore store;
    store.PageCounts = {c.count};
    store.Pages = {Page(c.in)};
    SortStoragePages(store);
    EXPECT_TRUE(Same(Read(store.Pages[0]), c.out)) << c.name;
  }
}

// A count is only an upper limit: 10 on a page of two records sorts those two, and the count of 3
// that has no page is passed over.
TEST(SortStoragePages, CountsBeyondTheRecordsStayInside) {
  StorageItemStore store;
  store.PageCounts = {10, 3};  // the first page has only two records; no second page
  store.Pages = {Page({{7, 0, 1}, {2, 0, 2}})};
  SortStoragePages(store);
  EXPECT_TRUE(Same(Read(store.Pages[0]), {{2, 0, 2}, {7, 0, 1}}));
}

TEST(SortStoragePages, EveryPageIsSorted) {
  StorageItemStore store;
  store.PageCounts = {2, 2};
  // The second page starts with an empty record, so it also shows that the rule for id 0 holds
  // beyond the first page.
  store.Pages = {Page({{2, 0, 1}, {1, 0, 2}}), Page({{0, 0, 3}, {6, 0, 4}})};
  SortStoragePages(store);
  EXPECT_TRUE(Same(Read(store.Pages[0]), {{1, 0, 2}, {2, 0, 1}}));
  EXPECT_TRUE(Same(Read(store.Pages[1]), {{6, 0, 4}, {0, 0, 3}}));
}

}  // namespace
