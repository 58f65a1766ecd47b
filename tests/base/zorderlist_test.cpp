/*
 * Checks the ordered widget list: adding, finding, removing and moving an entry to the end. The
 * list stores bare pointers and may hold one twice. Reading or moving at a bad index is harmless,
 * while deleting at one throws.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "base/qm_zorderlist.h"

namespace zorderlist_test {

// Distinct addresses stand for widgets: the list never looks at them.
char storage[4];
// These pointers must never be dereferenced, since no widget lives there; only their being
// different matters.
Tqm_GrBasic* const A = reinterpret_cast<Tqm_GrBasic*>(&storage[0]);
Tqm_GrBasic* const B = reinterpret_cast<Tqm_GrBasic*>(&storage[1]);
Tqm_GrBasic* const C = reinterpret_cast<Tqm_GrBasic*>(&storage[2]);
Tqm_GrBasic* const D = reinterpret_cast<Tqm_GrBasic*>(&storage[3]);

Tqm_ZOrderList Abc() {
  Tqm_ZOrderList l;
  l.Add(A);
  l.Add(B);
  l.Add(C);
  return l;
}

// Entries behind the moved one shift down by one, so moving index 0 of A, B, C gives B, C, A. The
// last index and indexes outside the list change nothing.
TEST(ZOrderList, MoveToEnd) {
  const struct {
    int32_t index;
    std::vector<Tqm_GrBasic*> after;
  } cases[] = {
      {0, {B, C, A}}, {1, {A, C, B}}, {2, {A, B, C}}, {5, {A, B, C}}, {3, {A, B, C}}, {-1, {A, B, C}},
  };
  for (const auto& c : cases) {
    Tqm_ZOrderList l = Abc();
    l.MoveToEnd(c.index);
    EXPECT_EQ(l.Entries, c.after) << c.index;
  }
}

TEST(ZOrderList, ItemsOutsideAreNil) {
  Tqm_ZOrderList l = Abc();
  EXPECT_EQ(l.Items(-1), nullptr);
  EXPECT_EQ(l.Items(l.Count()), nullptr);
  EXPECT_EQ(l.Items(0), A);
  EXPECT_EQ(l.Items(2), C);
  EXPECT_EQ(Tqm_ZOrderList().Items(0), nullptr);
}

// Searches run from the front, so Remove(A) on A, B, A takes index 0 and leaves B, A.
TEST(ZOrderList, AddRemoveIndexOfWithDuplicates) {
  Tqm_ZOrderList l;
  EXPECT_EQ(l.Add(A), 0);
  EXPECT_EQ(l.Add(B), 1);
  EXPECT_EQ(l.Add(A), 2);
  EXPECT_EQ(l.IndexOf(A), 0);
  EXPECT_EQ(l.IndexOf(D), -1);
  EXPECT_EQ(l.Remove(D), -1);
  EXPECT_EQ(l.Count(), 3);
  EXPECT_EQ(l.Remove(A), 0);  // the first occurrence
  EXPECT_EQ(l.Entries, (std::vector<Tqm_GrBasic*>{B, A}));
  EXPECT_EQ(l.IndexOf(A), 1);
}

TEST(ZOrderList, DeleteNeedsAValidIndex) {
  Tqm_ZOrderList l = Abc();
  l.Delete(1);
  EXPECT_EQ(l.Entries, (std::vector<Tqm_GrBasic*>{A, C}));
  try {
    l.Delete(2);
    // Reports a Delete that returns normally, which the catch alone would let pass.
    FAIL() << "no error";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "List index out of bounds (2)");
  }
  EXPECT_THROW(l.Delete(-1), std::out_of_range);
  EXPECT_EQ(l.Count(), 2);
}

}  // namespace zorderlist_test
