#include "platform/zeroblock.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

namespace platform {

void ZeroBlock(void* p, std::size_t n) {
  // Below this, writing the zeros is cheaper than the system call.
  constexpr std::size_t kHandBackFrom = 256 * 1024;
  auto* bytes = static_cast<unsigned char*>(p);
  const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  if (n < kHandBackFrom || page == 0 || (page & (page - 1)) != 0) {
    std::memset(bytes, 0, n);
    return;
  }
  const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(bytes);
  const std::uintptr_t first = (begin + page - 1) & ~(page - 1);  // first whole page
  const std::uintptr_t last = (begin + n) & ~(page - 1);          // end of the last whole page
  // The partial pages at either end are shared with neighbouring objects
  // (the first one possibly with a file-backed data page): written, not
  // handed back.
  std::memset(bytes, 0, first - begin);
  std::memset(reinterpret_cast<unsigned char*>(last), 0, begin + n - last);
  if (madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED) != 0)
    std::memset(reinterpret_cast<void*>(first), 0, last - first);
}

void PrefaultBlock(void* p, std::size_t n) {
#ifdef MADV_POPULATE_WRITE
  const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  if (page == 0 || (page & (page - 1)) != 0) return;
  const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(p);
  const std::uintptr_t first = (begin + page - 1) & ~(page - 1);
  const std::uintptr_t last = (begin + n) & ~(page - 1);
  if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_POPULATE_WRITE);
#else
  (void)p;
  (void)n;
#endif
}

void* MapZeroPages(std::size_t n) {
  void* p = mmap(nullptr, n == 0 ? 1 : n, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) throw std::bad_alloc();
  return p;
}

void UnmapPages(void* p, std::size_t n) {
  if (p) munmap(p, n == 0 ? 1 : n);
}

}  // namespace platform

namespace platform {

void FreeDeleter::operator()(void* p) const noexcept {
  if (mapped)
    UnmapPages(p, mapped);
  else
    std::free(p);
}

void* AllocateZeroedFrame(std::size_t bytes, std::size_t& mapped) {
  mapped = 0;
#ifdef MADV_HUGEPAGE
  // Blocks from three eighths of a large page: a frame of 800 x 600 pixels
  // (960,000 bytes) fills nearly half of one.
  constexpr std::size_t kLargePage = std::size_t{2} << 20;
  constexpr std::size_t kFrom = kLargePage * 3 / 8;
  if (bytes >= kFrom) {
    const std::size_t size = (bytes + kLargePage - 1) & ~(kLargePage - 1);
    // A mapping a large page longer, cut to the aligned block inside it.
    void* raw = mmap(nullptr, size + kLargePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw != MAP_FAILED) {
      const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(raw);
      const std::uintptr_t aligned = (begin + kLargePage - 1) & ~(kLargePage - 1);
      if (aligned > begin) munmap(raw, aligned - begin);
      const std::uintptr_t tail = aligned + size, end = begin + size + kLargePage;
      if (end > tail) munmap(reinterpret_cast<void*>(tail), end - tail);
      void* p = reinterpret_cast<void*>(aligned);
      madvise(p, size, MADV_HUGEPAGE);  // a request: small pages where refused
      mapped = size;
      return p;
    }
  }
#endif
  return AllocateZeroed(bytes, 1);
}

void* AllocateZeroed(std::size_t count, std::size_t size) {
  void* p = std::calloc(count > 0 ? count : 1, size > 0 ? size : 1);
  if (!p) throw std::bad_alloc();
  return p;
}

}  // namespace platform
