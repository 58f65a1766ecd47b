// The checked tables of the battle object. Every index is tested: a bad one
// raises std::out_of_range ("invalid index") instead of touching memory
// outside the table. FixedTable keeps its entries inside the owner;
// HeapTable holds its entries in one zero-filled block allocated with the
// owner (the battle object is far too large for a stack), HeapGrid in zero
// pages of its own.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>

#include "platform/zeroblock.h"

[[noreturn]] inline void BattleIndexError() { throw std::out_of_range("invalid index"); }

template <class T, std::size_t N, std::ptrdiff_t First = 0>
struct FixedTable {
  std::array<T, N> Items{};
  T& operator[](std::ptrdiff_t i) { return Items[Slot(i)]; }
  const T& operator[](std::ptrdiff_t i) const { return Items[Slot(i)]; }
  static constexpr std::size_t size() { return N; }
  auto begin() { return Items.begin(); }
  auto end() { return Items.end(); }
  auto begin() const { return Items.begin(); }
  auto end() const { return Items.end(); }
  void Clear() { Items.fill(T{}); }

 private:
  static std::size_t Slot(std::ptrdiff_t i) {
    if (i < First || i >= First + static_cast<std::ptrdiff_t>(N)) BattleIndexError();
    return static_cast<std::size_t>(i - First);
  }
};

template <class T, std::size_t N>
class HeapTable {
 public:
  HeapTable() : items_(std::make_unique<T[]>(N)) {}
  HeapTable(const HeapTable&) = delete;
  HeapTable& operator=(const HeapTable&) = delete;
  T& operator[](std::ptrdiff_t i) { return items_[Slot(i)]; }
  const T& operator[](std::ptrdiff_t i) const { return items_[Slot(i)]; }
  static constexpr std::size_t size() { return N; }
  T* begin() { return items_.get(); }
  T* end() { return items_.get() + N; }
  void Clear() {
    for (std::size_t i = 0; i < N; ++i) items_[i] = T{};
  }

 private:
  static std::size_t Slot(std::ptrdiff_t i) {
    if (i < 0 || i >= static_cast<std::ptrdiff_t>(N)) BattleIndexError();
    return static_cast<std::size_t>(i);
  }
  std::unique_ptr<T[]> items_;
};

// A square table of N by N entries, first index the row. Its records are
// zero-initialised records whose all-zero bytes are their empty value: the
// table lies in zero pages of its own, so a battle pays only for the cells
// its field touches, and clearing it hands the pages back.
template <class T, std::size_t N>
class HeapGrid {
 public:
  HeapGrid() = default;
  HeapGrid(const HeapGrid&) = delete;
  HeapGrid& operator=(const HeapGrid&) = delete;
  T& operator()(std::ptrdiff_t row, std::ptrdiff_t col) { return items_[Slot(row, col)]; }
  const T& operator()(std::ptrdiff_t row, std::ptrdiff_t col) const { return items_[Slot(row, col)]; }
  static constexpr std::size_t Side() { return N; }
  void Clear() { items_.Clear(); }

 private:
  static std::size_t Slot(std::ptrdiff_t row, std::ptrdiff_t col) {
    const auto n = static_cast<std::ptrdiff_t>(N);
    if (row < 0 || row >= n || col < 0 || col >= n) BattleIndexError();
    return static_cast<std::size_t>(row) * N + static_cast<std::size_t>(col);
  }
  platform::ZeroPageArray<T, N * N> items_;
};
