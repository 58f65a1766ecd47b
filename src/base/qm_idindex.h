// A hash index from 32-bit ids to the slots of a fixed table
// (base/qm_slotindex.h): each cell is the id and its slot, eight bytes. Ids
// that differ in their low bits only land in near cells, so a run of near
// ids stays in the cache.
#pragma once
#include <cstdint>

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
