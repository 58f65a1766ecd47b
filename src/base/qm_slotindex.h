// A hash index over the slots of a fixed table: it finds the slot entered
// under a key (64 bits and 32 more) without looking through the table. The
// table keeps its entries; the index keeps the keys and the slot numbers
// (open addressing, linear probing, at most half full). Near keys land in
// near cells, so a run of near keys stays in the cache.
#pragma once
#include <cstdint>
#include <vector>

class Tqm_SlotIndex {
 public:
  // An index for slots 0 .. slots - 1.
  explicit Tqm_SlotIndex(int32_t slots);

  // The slot entered first under the key, or -1.
  int32_t Find(uint64_t key, uint32_t extra = 0) const {
    for (uint32_t i = Home(key, extra);; i = (i + 1) & mask_) {
      const Cell& cell = cells_[i];
      if (cell.slot < 0) return -1;
      if (cell.key == key && cell.extra == extra) return cell.slot;
    }
  }
  // Enters the slot under the key.
  void Insert(uint64_t key, uint32_t extra, int32_t slot);
  // Takes the slot entered under the key out; false when it is not there.
  bool Erase(uint64_t key, uint32_t extra, int32_t slot);
  // Takes every slot out.
  void Clear();

 private:
  struct Cell {
    uint64_t key = 0;
    uint32_t extra = 0;
    int32_t slot = -1;  // -1: empty
  };
  // The key's bits folded onto its low bits: keys that differ in their low
  // bits only stay apart and in order, keys that differ higher up are spread.
  uint32_t Home(uint64_t key, uint32_t extra) const {
    const uint64_t x = key ^ (uint64_t{extra} * 0x9E3779B97F4A7C15ULL);
    return static_cast<uint32_t>(x ^ (x >> 13) ^ (x >> 26) ^ (x >> 39) ^ (x >> 52)) & mask_;
  }

  std::vector<Cell> cells_;
  uint32_t mask_ = 0;
};
