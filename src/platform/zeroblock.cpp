#include "platform/zeroblock.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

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

namespace {

// Blocks from three eighths of a large page: a frame of 800 x 600 pixels
// (960,000 bytes) fills nearly half of one.
constexpr std::size_t kLargePage = std::size_t{2} << 20;
constexpr std::size_t kFrameFrom = kLargePage * 3 / 8;
constexpr std::size_t kBlockAlign = 4096;

// A mapping of whole large pages that frame blocks are cut from, front to
// back: two frames share one large page, which the system zeroes once. The
// space of a block that goes is not handed out again (a later block always
// comes as fresh zero pages); the mapping goes with its last block.
struct FrameRegion {
  std::uintptr_t begin = 0;
  std::size_t size = 0, used = 0;
  int blocks = 0;
};

// Both outlive every block: frames held by globals go after the program's
// other statics.
std::mutex& FrameRegionsLock() {
  static std::mutex* const lock = new std::mutex;
  return *lock;
}

std::vector<FrameRegion>& FrameRegions() {
  static std::vector<FrameRegion>* const regions = new std::vector<FrameRegion>;
  return *regions;
}

// size bytes (whole large pages) aligned to a large page, the system asked
// for large pages where it gives them; 0 when it has no memory.
std::uintptr_t MapLargePages(std::size_t size) {
#ifdef MADV_HUGEPAGE
  // A mapping a large page longer, cut to the aligned block inside it.
  void* raw = mmap(nullptr, size + kLargePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) return 0;
  const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(raw);
  const std::uintptr_t aligned = (begin + kLargePage - 1) & ~(kLargePage - 1);
  if (aligned > begin) munmap(raw, aligned - begin);
  const std::uintptr_t tail = aligned + size, end = begin + size + kLargePage;
  if (end > tail) munmap(reinterpret_cast<void*>(tail), end - tail);
  madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE);  // a request: small pages where refused
  return aligned;
#else
  (void)size;
  return 0;
#endif
}

void ReleaseFrame(void* p) noexcept {
  const auto at = reinterpret_cast<std::uintptr_t>(p);
  std::lock_guard<std::mutex> hold(FrameRegionsLock());
  std::vector<FrameRegion>& regions = FrameRegions();
  for (std::size_t i = 0; i < regions.size(); ++i) {
    FrameRegion& r = regions[i];
    if (at < r.begin || at >= r.begin + r.size) continue;
    if (--r.blocks == 0) {
      munmap(reinterpret_cast<void*>(r.begin), r.size);
      regions[i] = regions.back();
      regions.pop_back();
    }
    return;
  }
}

}  // namespace

void FreeDeleter::operator()(void* p) const noexcept {
  if (mapped)
    ReleaseFrame(p);
  else
    std::free(p);
}

void* AllocateZeroedFrame(std::size_t bytes, std::size_t& mapped) {
  mapped = 0;
  if (bytes >= kFrameFrom) {
    const std::size_t need = (bytes + kBlockAlign - 1) & ~(kBlockAlign - 1);
    std::lock_guard<std::mutex> hold(FrameRegionsLock());
    std::vector<FrameRegion>& regions = FrameRegions();
    for (FrameRegion& r : regions) {
      // A block of up to a large page lies within one.
      std::size_t at = r.used;
      if (need <= kLargePage && at % kLargePage + need > kLargePage) at = (at + kLargePage - 1) & ~(kLargePage - 1);
      if (at > r.size || r.size - at < need) continue;
      void* p = reinterpret_cast<void*>(r.begin + at);
      r.used = at + need;
      ++r.blocks;
      mapped = need;
      return p;
    }
    const std::size_t size = (need + kLargePage - 1) & ~(kLargePage - 1);
    if (const std::uintptr_t begin = MapLargePages(size)) {
      try {
        regions.push_back(FrameRegion{begin, size, need, 1});
      } catch (const std::bad_alloc&) {
        munmap(reinterpret_cast<void*>(begin), size);
        throw;
      }
      mapped = need;
      return reinterpret_cast<void*>(begin);
    }
  }
  return AllocateZeroed(bytes, 1);
}

void* AllocateZeroed(std::size_t count, std::size_t size) {
  void* p = std::calloc(count > 0 ? count : 1, size > 0 ? size : 1);
  if (!p) throw std::bad_alloc();
  return p;
}

}  // namespace platform
