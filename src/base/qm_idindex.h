// Hash indexes from 32-bit ids to the slots of a fixed table.
//
// Tqm_IdIndex (base/qm_slotindex.h): each cell is the id and its slot, eight
// bytes, for a table of any size; an id's home folds its high bits onto its
// low bits.
// Tqm_FixedIdIndex: for a table of a size known when compiling, kept inside
// its owner (no pointer to load); each cell is a slot number only (two bytes
// below 65,534 slots) and the id a slot was entered under is kept by slot,
// so the cells of a full table take a quarter of the room. An id's home is
// a multiplicative hash of all its bits.
#pragma once
#include <array>
#include <bit>
#include <cstddef>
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
//
// The home of an id is the top bits of the id times the golden-ratio
// constant (Fibonacci hashing): ids that differ only above the cells' bits,
// as the battle's monster ids do (100000 apart: 256 low-bit homes for 2,800
// of them), spread over the cells as evenly as ids that run near one another.
//
// An empty cell holds one of two marks past the last slot, whose ids are 0
// and 1: cell 0 (the home of id 0, never that of id 1) holds the mark of
// id 1, every other cell the mark of id 0. An empty home cell then never
// holds the mark of the id looked for, so the home cell is taken without a
// test for empty.
template <int32_t kSlots>
class Tqm_FixedIdIndex {
  static_assert(kSlots > 0 && kSlots <= (1 << 28));

 public:
  Tqm_FixedIdIndex() {
    static_assert(Home(0) == 0 && Home(1) != 0, "the marks' ids have homes of their own");
    keys_[kMarkOfId1] = 1;
    Clear();
  }

  // The slot entered first under the id, or -1.
  int32_t Find(uint32_t id) const {
    for (uint32_t i = Home(id);; i = (i + 1) & kMask) {
      const uint32_t slot = cells_[i];
      if (IsMark(slot)) return -1;
      if (keys_[slot] == id) return static_cast<int32_t>(slot);
    }
  }
  // Find's first step: the slot in the id's home cell when it was entered
  // under the id, else -1 (Find may find it further on). Nearly every id is
  // in its home cell at half load; an owner's inline lookup takes this step
  // and leaves the rest to an out-of-line Find.
  int32_t FindAtHome(uint32_t id) const {
    const uint32_t slot = cells_[Home(id)];
    return keys_[slot] == id ? static_cast<int32_t>(slot) : -1;
  }
  // For a hint ahead of a lookup: where the id's home cell lies, the slot
  // that cell holds (-1 for an empty cell), entered under the id or not, and
  // where the id a slot was entered under lies.
  const void* HomeCellOf(uint32_t id) const { return &cells_[Home(id)]; }
  int32_t HomeSlotOf(uint32_t id) const {
    const uint32_t slot = cells_[Home(id)];
    return IsMark(slot) ? -1 : static_cast<int32_t>(slot);
  }
  const void* KeyOf(int32_t slot) const { return &keys_[static_cast<uint32_t>(slot)]; }
  // Enters the slot (0 .. kSlots - 1, not entered) under the id.
  void Insert(uint32_t id, int32_t slot) {
    keys_[static_cast<uint32_t>(slot)] = id;
    uint32_t i = Home(id);
    while (!IsMark(cells_[i])) i = (i + 1) & kMask;
    cells_[i] = static_cast<Slot>(slot);
  }
  // Takes the slot entered under the id out; false when it is not there.
  bool Erase(uint32_t id, int32_t slot) {
    uint32_t i = Home(id);
    for (;; i = (i + 1) & kMask) {
      const uint32_t s = cells_[i];
      if (IsMark(s)) return false;
      if (s == static_cast<uint32_t>(slot) && keys_[s] == id) break;
    }
    // The cells after the hole move back into it when their home lies at or
    // before it, so that no probe stops short of them.
    for (uint32_t j = (i + 1) & kMask; !IsMark(cells_[j]); j = (j + 1) & kMask) {
      const uint32_t home = Home(keys_[cells_[j]]);
      if (((j - home) & kMask) >= ((j - i) & kMask)) {
        cells_[i] = cells_[j];
        i = j;
      }
    }
    cells_[i] = EmptyMark(i);
    return true;
  }
  // The id the slot was entered under (a slot that is entered).
  uint32_t EnteredId(int32_t slot) const { return keys_[static_cast<uint32_t>(slot)]; }
  // Takes every slot out.
  void Clear() {
    cells_.fill(EmptyMark(1));
    cells_[0] = EmptyMark(0);
  }

 private:
  using Slot = std::conditional_t<(kSlots <= 65533), uint16_t, uint32_t>;
  static constexpr uint32_t kMarkOfId0 = kSlots, kMarkOfId1 = kSlots + 1;
  static constexpr uint32_t CellCount() {
    uint32_t size = 16;
    while (size < 2 * static_cast<uint32_t>(kSlots)) size *= 2;
    return size;
  }
  static constexpr uint32_t kMask = CellCount() - 1;
  static constexpr int kShift = 32 - std::bit_width(kMask);
  static constexpr uint32_t Home(uint32_t id) { return (id * 0x9E3779B1u) >> kShift; }
  static bool IsMark(uint32_t cell) { return cell >= kMarkOfId0; }
  static Slot EmptyMark(uint32_t cell) { return static_cast<Slot>(cell == 0 ? kMarkOfId1 : kMarkOfId0); }

  std::array<Slot, CellCount()> cells_;
  // The ids by slot, then the two marks' ids.
  std::array<uint32_t, static_cast<std::size_t>(kSlots) + 2> keys_{};
};
