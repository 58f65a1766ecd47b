// The ordered list of widget references of the widget toolkit: the children
// of a widget and the stacking order of the top-level forms (the last one is
// on top). The list does not own its entries.
#pragma once
#include <cstdint>
#include <vector>

class Tqm_GrBasic;

class Tqm_ZOrderList {
 public:
  int32_t Count() const { return static_cast<int32_t>(Entries.size()); }
  // The entry at a 0-based index; nullptr outside 0..Count-1.
  Tqm_GrBasic* Items(int32_t index) const;
  // Appends; returns the new entry's index.
  int32_t Add(Tqm_GrBasic* item);
  // Deletes the first occurrence; returns the index it had, -1 when absent.
  int32_t Remove(Tqm_GrBasic* item);
  // Deletes the entry at a valid index; any other index is a list error
  // (std::out_of_range "List index out of bounds (<index>)").
  void Delete(int32_t index);
  // Takes the entry at index out and appends it; nothing for a bad index.
  void MoveToEnd(int32_t index);
  int32_t IndexOf(const Tqm_GrBasic* item) const;

  std::vector<Tqm_GrBasic*> Entries;
};
