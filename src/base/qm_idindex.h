// Hash indexes from 32-bit ids to the slots of a fixed table. Ids that
// differ in their low bits only land in near cells, so a run of near ids
// stays in the cache.
//
// Tqm_IdIndex (base/qm_slotindex.h): each cell is the id and its slot, eight
// bytes, for a table of any size.
// Tqm_FixedIdIndex: for a table of a size known when compiling, kept inside
// its owner; each cell is a slot number only (two bytes below 32,768 slots)
// and the id a slot was entered under is kept by slot, so the cells of a
// full table take a quarter of the room.
#pragma once
#include <array>
#include <cstdint>
#include <type_traits>

#include "base/qm_slotindex.h"

struct Tqm_IdCell {
  using Key = uint32_t;
  Key key = 0;
  int32_t slot = -1;  // -1: empty
  bool Holds(Key id) const { return key == id; }
  void Enter(Key id, int32_t s) { key = id, slot = s; }
  uint32_t Home() const { return Home(key); }
  static uint32_t Home(Key id) { return id ^ (id >> 13) ^ (id >> 26); }
};

using Tqm_IdIndex = Tqm_SlotIndexOf<Tqm_IdCell>;

// Open addressing with linear probing, at most half full. A slot is entered
// under one id at a time.
template <int32_t kSlots>
class Tqm_FixedIdIndex {
  static_assert(kSlots > 0);

 public:
  Tqm_FixedIdIndex() { cells_.fill(-1); }

  // The slot entered first under the id, or -1. An id in its home cell
  // (nearly every id at half load) is found in straight code; the probe on
  // from there is out of line.
  int32_t Find(uint32_t id) const {
    const uint32_t home = Tqm_IdCell::Home(id) & kMask;
    const int32_t slot = cells_[home];
    if (slot >= 0 && keys_[static_cast<uint32_t>(slot)] == id) [[likely]]
      return slot;
    return slot < 0 ? -1 : FindPast(id, home);
  }
  // Enters the slot (0 .. kSlots - 1, not entered) under the id.
  void Insert(uint32_t id, int32_t slot) {
    keys_[static_cast<uint32_t>(slot)] = id;
    uint32_t i = Tqm_IdCell::Home(id) & kMask;
    while (cells_[i] >= 0) i = (i + 1) & kMask;
    cells_[i] = static_cast<Slot>(slot);
  }
  // Takes the slot entered under the id out; false when it is not there.
  bool Erase(uint32_t id, int32_t slot) {
    uint32_t i = Tqm_IdCell::Home(id) & kMask;
    for (;; i = (i + 1) & kMask) {
      const int32_t s = cells_[i];
      if (s < 0) return false;
      if (s == slot && keys_[static_cast<uint32_t>(s)] == id) break;
    }
    // The cells after the hole move back into it when their home lies at or
    // before it, so that no probe stops short of them.
    for (uint32_t j = (i + 1) & kMask; cells_[j] >= 0; j = (j + 1) & kMask) {
      const uint32_t home = Tqm_IdCell::Home(keys_[static_cast<uint32_t>(cells_[j])]) & kMask;
      if (((j - home) & kMask) >= ((j - i) & kMask)) {
        cells_[i] = cells_[j];
        i = j;
      }
    }
    cells_[i] = -1;
    return true;
  }
  // The id the slot was entered under (a slot that is entered).
  uint32_t EnteredId(int32_t slot) const { return keys_[static_cast<uint32_t>(slot)]; }
  // Takes every slot out.
  void Clear() { cells_.fill(-1); }

 private:
  [[gnu::noinline]] int32_t FindPast(uint32_t id, uint32_t home) const {
    for (uint32_t i = (home + 1) & kMask;; i = (i + 1) & kMask) {
      const int32_t slot = cells_[i];
      if (slot < 0) return -1;
      if (keys_[static_cast<uint32_t>(slot)] == id) return slot;
    }
  }

  using Slot = std::conditional_t<(kSlots <= 32767), int16_t, int32_t>;  // -1: empty
  static constexpr uint32_t CellCount() {
    uint32_t size = 16;
    while (size < 2 * static_cast<uint32_t>(kSlots)) size *= 2;
    return size;
  }
  static constexpr uint32_t kMask = CellCount() - 1;

  std::array<Slot, CellCount()> cells_;
  std::array<uint32_t, static_cast<size_t>(kSlots)> keys_{};
};
