// Large tables that cost only the pages in use: zeroing a block hands its
// whole pages back to the system, which gives them back as zero pages on the
// next touch, and a ZeroPageArray takes its pages from the system on its
// first use, so a table that is never used, or cleared before a load, costs
// only the pages written. (Memory of the system's own, outside the heap and
// the program's data: it holds no pointers and is not scanned for them.)
#pragma once
#include <cstddef>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace platform {

// Sets the n bytes at p to zero. p must point into private anonymous memory
// (globals, the heap, the stack): a block in a file mapping would read the
// file's bytes back.
void ZeroBlock(void* p, std::size_t n);

// Maps in at once the whole pages of a block that is about to be written in
// full (one system call instead of a page fault per page); the contents stay
// as they are. Where the system cannot, the pages come as they are written.
void PrefaultBlock(void* p, std::size_t n);

// n bytes of fresh zero pages (throws std::bad_alloc when the system has
// none), and their return (nullptr: nothing to return).
void* MapZeroPages(std::size_t n);
void UnmapPages(void* p, std::size_t n);

// n zeroed records of a trivial type from the system's zeroing allocator:
// a large block comes as fresh zero pages that cost nothing until touched
// (value-initialising an array writes, and so maps, every page of it).
// (A block from MakeZeroedFrame is handed back to the large pages it lies on.)
struct FreeDeleter {
  std::size_t mapped = 0;  // bytes taken on large pages; 0: from the allocator
  void operator()(void* p) const noexcept;
};
template <class T>
using ZeroedArray = std::unique_ptr<T[], FreeDeleter>;
void* AllocateZeroed(std::size_t count, std::size_t size);  // throws std::bad_alloc
template <class T>
ZeroedArray<T> MakeZeroed(std::size_t count) {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);
  return ZeroedArray<T>(static_cast<T*>(AllocateZeroed(count, sizeof(T))));
}

// As MakeZeroed, for pixels written over in full every frame: a block of
// three eighths of a large page or more lies on large pages, where the
// system gives them (a mapping aligned to the large page, the system asked
// for large pages): frames of up to half a large page are cut two from one
// large page, zeroed once by the system for both, and a larger block starts
// a mapping of its own. A large page holds a frame contiguously, so it
// spreads evenly over the processor's cache sets (small pages scattered at
// random leave some sets with more lines than they hold, which then miss
// each frame) and takes one address-translation entry. Every block comes as
// zero pages never handed out before; a large page goes back to the system
// with the last block on it.
void* AllocateZeroedFrame(std::size_t bytes, std::size_t& mapped);  // throws std::bad_alloc
template <class T>
ZeroedArray<T> MakeZeroedFrame(std::size_t count) {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);
  std::size_t mapped = 0;
  void* p = AllocateZeroedFrame(count * sizeof(T), mapped);
  return ZeroedArray<T>(static_cast<T*>(p), FreeDeleter{mapped});
}

// A fixed-size table of N zero-initialised records (records whose all-zero
// bytes are their empty value) in pages of its own, mapped on the first
// access: until then it costs nothing, and it reads as zeros whenever it is
// first read. Indexing past the end throws std::out_of_range.
template <class T, std::size_t N>
class ZeroPageArray {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

 public:
  constexpr ZeroPageArray() = default;
  ~ZeroPageArray() { UnmapPages(records_, Bytes()); }
  // A copy of a table not yet used is not used either.
  ZeroPageArray(const ZeroPageArray& other) {
    if (other.records_) std::memcpy(Pages(), other.records_, Bytes());
  }
  ZeroPageArray& operator=(const ZeroPageArray& other) {
    if (this == &other) return *this;
    if (other.records_)
      std::memcpy(Pages(), other.records_, Bytes());
    else
      Clear();
    return *this;
  }
  ZeroPageArray(ZeroPageArray&& other) noexcept { std::swap(records_, other.records_); }
  ZeroPageArray& operator=(ZeroPageArray&& other) noexcept {
    std::swap(records_, other.records_);
    return *this;
  }

  static constexpr std::size_t size() { return N; }
  static constexpr std::size_t Bytes() { return N * sizeof(T); }
  T* data() { return Pages(); }
  const T* data() const { return Pages(); }
  T* begin() { return Pages(); }
  T* end() { return Pages() + N; }
  const T* begin() const { return Pages(); }
  const T* end() const { return Pages() + N; }
  T& operator[](std::size_t i) { return Pages()[Checked(i)]; }
  const T& operator[](std::size_t i) const { return Pages()[Checked(i)]; }
  // Every record back to zero.
  void Clear() {
    if (records_) ZeroBlock(records_, Bytes());
  }
  // Every record set to value (Clear for the empty record).
  void fill(const T& value) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
    bool zero = true;
    for (std::size_t i = 0; i < sizeof(T); ++i) zero = zero && bytes[i] == 0;
    if (zero) {
      Clear();
      return;
    }
    T* p = Pages();
    for (std::size_t i = 0; i < N; ++i) p[i] = value;
  }

 private:
  T* Pages() const {
    if (!records_) records_ = static_cast<T*>(MapZeroPages(Bytes()));
    return records_;
  }
  static std::size_t Checked(std::size_t i) {
    if (i >= N) throw std::out_of_range("invalid index");
    return i;
  }

  mutable T* records_ = nullptr;
};

}  // namespace platform
