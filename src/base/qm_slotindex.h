// A hash index over the slots of a fixed table: it finds the slot entered
// under a key without looking through the table. The table keeps its
// entries; the index keeps the keys and the slot numbers in cells (open
// addressing, linear probing, at most half full). Near keys land in near
// cells, so a run of near keys stays in the cache.
//
// The cell type says what a key is and how it is kept: a Cell has
// `int32_t slot` (-1: empty), `Holds(key)`, `Enter(key, slot)`, `Home()` of
// the key it holds and `static Home(key)`, the key's home before it is
// masked to the table. Two cells:
// Tqm_KeyCell (64 bits and 32 more, 16 bytes) for Tqm_SlotIndex, and
// Tqm_IdCell (a 32-bit id, 8 bytes) for Tqm_IdIndex (base/qm_idindex.h).
#pragma once
#include <cstdint>
#include <vector>

template <class Cell>
class Tqm_SlotIndexOf {
 public:
  using Key = typename Cell::Key;

  // An index for slots 0 .. slots - 1.
  explicit Tqm_SlotIndexOf(int32_t slots);

  // The slot entered first under the key, or -1.
  int32_t Find(const Key& key) const {
    for (uint32_t i = Cell::Home(key) & mask_;; i = (i + 1) & mask_) {
      const Cell& cell = cells_[i];
      if (cell.slot < 0) return -1;
      if (cell.Holds(key)) return cell.slot;
    }
  }
  // Enters the slot under the key.
  void Insert(const Key& key, int32_t slot);
  // Takes the slot entered under the key out; false when it is not there.
  bool Erase(const Key& key, int32_t slot);
  // Takes every slot out.
  void Clear();

 private:
  std::vector<Cell> cells_;
  uint32_t mask_ = 0;
};

// A key of 64 bits and 32 more.
struct Tqm_WideKey {
  uint64_t key = 0;
  uint32_t extra = 0;
};

struct Tqm_KeyCell {
  using Key = Tqm_WideKey;
  uint64_t key = 0;
  uint32_t extra = 0;
  int32_t slot = -1;  // -1: empty
  bool Holds(const Key& k) const { return key == k.key && extra == k.extra; }
  void Enter(const Key& k, int32_t s) { key = k.key, extra = k.extra, slot = s; }
  uint32_t Home() const { return Home(Key{key, extra}); }
  // The key's bits folded onto its low bits (the extra key's above the
  // key's lowest 13): keys that differ in their low bits only stay apart and
  // in order, keys that differ higher up are spread. Six operations: a probe
  // costs little more than the cell it reads.
  static uint32_t Home(const Key& k) {
    const uint64_t x = k.key ^ (uint64_t{k.extra} << 13);
    return static_cast<uint32_t>(x ^ (x >> 24) ^ (x >> 40));
  }
};

using Tqm_SlotIndex = Tqm_SlotIndexOf<Tqm_KeyCell>;
