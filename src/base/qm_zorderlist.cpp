/*
 * Keeps widget pointers in a vector whose order is the stacking order; searches compare pointers,
 * not widget contents, and removing an entry shifts the later indices down by one.
 */
#include "base/qm_zorderlist.h"

#include <algorithm>
#include <stdexcept>
#include <string>

Tqm_GrBasic* Tqm_ZOrderList::Items(int32_t index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return Entries[static_cast<size_t>(index)];
}

int32_t Tqm_ZOrderList::Add(Tqm_GrBasic* item) {
  Entries.push_back(item);
  return Count() - 1;
}

int32_t Tqm_ZOrderList::Remove(Tqm_GrBasic* item) {
  const int32_t index = IndexOf(item);
  if (index >= 0) Entries.erase(Entries.begin() + index);
  return index;
}

void Tqm_ZOrderList::Delete(int32_t index) {
  if (index < 0 || index >= Count()) throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
  Entries.erase(Entries.begin() + index);
}

void Tqm_ZOrderList::MoveToEnd(int32_t index) {
  if (index < 0 || index >= Count()) return;
  // Rotating by one place keeps the order of the others: index 1 of A B C D gives A C D B, and the
  // last index changes nothing.
  std::rotate(Entries.begin() + index, Entries.begin() + index + 1, Entries.end());
}

int32_t Tqm_ZOrderList::IndexOf(const Tqm_GrBasic* item) const {
  const auto it = std::find(Entries.begin(), Entries.end(), item);
  return it == Entries.end() ? -1 : static_cast<int32_t>(it - Entries.begin());
}
