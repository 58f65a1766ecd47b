// The checked tables of the battle object. Every index is tested: a bad one
// raises std::out_of_range ("invalid index") instead of touching memory
// outside the table. FixedTable keeps its entries inside the owner;
// HeapTable and HeapGrid hold theirs in one block allocated with the owner
// (the battle object is far too large for a stack), zero-filled.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>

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

// A square table of N by N entries, first index the row.
template <class T, std::size_t N>
class HeapGrid {
 public:
  HeapGrid() : items_(std::make_unique<T[]>(N * N)) {}
  HeapGrid(const HeapGrid&) = delete;
  HeapGrid& operator=(const HeapGrid&) = delete;
  T& operator()(std::ptrdiff_t row, std::ptrdiff_t col) { return items_[Slot(row, col)]; }
  const T& operator()(std::ptrdiff_t row, std::ptrdiff_t col) const { return items_[Slot(row, col)]; }
  static constexpr std::size_t Side() { return N; }
  void Clear() {
    for (std::size_t i = 0; i < N * N; ++i) items_[i] = T{};
  }

 private:
  static std::size_t Slot(std::ptrdiff_t row, std::ptrdiff_t col) {
    const auto n = static_cast<std::ptrdiff_t>(N);
    if (row < 0 || row >= n || col < 0 || col >= n) BattleIndexError();
    return static_cast<std::size_t>(row) * N + static_cast<std::size_t>(col);
  }
  std::unique_ptr<T[]> items_;
};
