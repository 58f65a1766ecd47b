// A hash index from 32-bit ids to the slots of a fixed table: it finds the
// slot entered under an id without looking through the table. Each cell is
// the id and its slot, eight bytes (open addressing, linear probing, at most
// half full). Ids that differ in their low bits only land in near cells, so
// a run of near ids stays in the cache.
#pragma once
#include <cstdint>
#include <vector>

class Tqm_IdIndex {
 public:
  // An index for slots 0 .. slots - 1.
  explicit Tqm_IdIndex(int32_t slots);

  // The slot entered first under the id, or -1.
  int32_t Find(uint32_t id) const {
    for (uint32_t i = Home(id);; i = (i + 1) & mask_) {
      const Cell cell = cells_[i];
      if (cell.slot < 0) return -1;
      if (cell.id == id) return cell.slot;
    }
  }
  // Enters the slot under the id.
  void Insert(uint32_t id, int32_t slot);
  // Takes the slot entered under the id out; false when it is not there.
  bool Erase(uint32_t id, int32_t slot);
  // Takes every slot out.
  void Clear();

 private:
  struct Cell {
    uint32_t id = 0;
    int32_t slot = -1;  // -1: empty
  };
  uint32_t Home(uint32_t id) const { return (id ^ (id >> 13) ^ (id >> 26)) & mask_; }

  std::vector<Cell> cells_;
  uint32_t mask_ = 0;
};
