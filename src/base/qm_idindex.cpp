#include "base/qm_idindex.h"

#include <stdexcept>

Tqm_IdIndex::Tqm_IdIndex(int32_t slots) {
  if (slots < 0) throw std::invalid_argument("invalid index size");
  uint32_t size = 16;
  while (size < 2 * static_cast<uint32_t>(slots)) size *= 2;
  cells_.resize(size);
  mask_ = size - 1;
}

void Tqm_IdIndex::Insert(uint32_t id, int32_t slot) {
  uint32_t i = Home(id);
  while (cells_[i].slot >= 0) i = (i + 1) & mask_;
  cells_[i] = Cell{id, slot};
}

bool Tqm_IdIndex::Erase(uint32_t id, int32_t slot) {
  uint32_t i = Home(id);
  for (;; i = (i + 1) & mask_) {
    const Cell& cell = cells_[i];
    if (cell.slot < 0) return false;
    if (cell.id == id && cell.slot == slot) break;
  }
  // The cells after the hole move back into it when their home lies at or
  // before it, so that no probe stops short of them.
  for (uint32_t j = (i + 1) & mask_;; j = (j + 1) & mask_) {
    if (cells_[j].slot < 0) break;
    const uint32_t home = Home(cells_[j].id);
    if (((j - home) & mask_) >= ((j - i) & mask_)) {
      cells_[i] = cells_[j];
      i = j;
    }
  }
  cells_[i] = Cell{};
  return true;
}

void Tqm_IdIndex::Clear() {
  for (Cell& c : cells_) c = Cell{};
}
