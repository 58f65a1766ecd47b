#include "base/qm_slotindex.h"

#include <stdexcept>

#include "base/qm_idindex.h"

template <class Cell>
Tqm_SlotIndexOf<Cell>::Tqm_SlotIndexOf(int32_t slots) {
  if (slots < 0) throw std::invalid_argument("invalid index size");
  uint32_t size = 16;
  while (size < 2 * static_cast<uint32_t>(slots)) size *= 2;
  cells_.resize(size);
  mask_ = size - 1;
}

template <class Cell>
void Tqm_SlotIndexOf<Cell>::Insert(const Key& key, int32_t slot) {
  uint32_t i = Cell::Home(key) & mask_;
  while (cells_[i].slot >= 0) i = (i + 1) & mask_;
  cells_[i].Enter(key, slot);
}

template <class Cell>
bool Tqm_SlotIndexOf<Cell>::Erase(const Key& key, int32_t slot) {
  uint32_t i = Cell::Home(key) & mask_;
  for (;; i = (i + 1) & mask_) {
    const Cell& cell = cells_[i];
    if (cell.slot < 0) return false;
    if (cell.Holds(key) && cell.slot == slot) break;
  }
  // The cells after the hole move back into it when their home lies at or
  // before it, so that no probe stops short of them.
  for (uint32_t j = (i + 1) & mask_;; j = (j + 1) & mask_) {
    if (cells_[j].slot < 0) break;
    const uint32_t home = cells_[j].Home() & mask_;
    if (((j - home) & mask_) >= ((j - i) & mask_)) {
      cells_[i] = cells_[j];
      i = j;
    }
  }
  cells_[i] = Cell{};
  return true;
}

template <class Cell>
void Tqm_SlotIndexOf<Cell>::Clear() {
  for (Cell& c : cells_) c = Cell{};
}

template class Tqm_SlotIndexOf<Tqm_KeyCell>;
template class Tqm_SlotIndexOf<Tqm_IdCell>;
