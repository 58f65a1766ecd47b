// Hands GCC's coverage hooks to libFuzzer (scripts/fuzz links it into every
// fuzz target in place of the replay driver).
//
// Clang cannot build the client (it refuses -fexec-charset=GBK), so the
// targets are built by GCC with -fsanitize-coverage=trace-pc,trace-cmp. GCC
// calls __sanitizer_cov_trace_pc() at the start of every basic block; libFuzzer
// reads a table of 8-bit counters. Each step from one block to the next (an
// edge, the two blocks' addresses hashed together) counts in one slot of a
// table registered with libFuzzer at start-up, with a made-up address table of
// the same length so that libFuzzer reports the slots reached as "cov". The
// comparison hooks (trace-cmp) go to libFuzzer as they are; GCC's
// floating-point ones have no use there and do nothing.
#include <cstddef>
#include <cstdint>

namespace {

constexpr size_t kSlots = size_t{1} << 18;

struct PcEntry {
  uintptr_t Pc;
  uintptr_t Flags;
};

alignas(4096) uint8_t Counters[kSlots];
PcEntry Pcs[kSlots];
uintptr_t PreviousBlock = 0;

}  // namespace

extern "C" {

void __sanitizer_cov_8bit_counters_init(uint8_t* start, uint8_t* stop);
void __sanitizer_cov_pcs_init(const uintptr_t* start, const uintptr_t* stop);

__attribute__((no_sanitize_coverage, no_sanitize("address", "undefined"))) void __sanitizer_cov_trace_pc() {
  const uintptr_t pc = reinterpret_cast<uintptr_t>(__builtin_return_address(0));
  const uintptr_t block = static_cast<uintptr_t>((static_cast<uint64_t>(pc) * 0x9E3779B97F4A7C15ull) >> 40);
  ++Counters[(block ^ PreviousBlock) & (kSlots - 1)];
  PreviousBlock = block >> 1;
}

__attribute__((no_sanitize_coverage)) void __sanitizer_cov_trace_cmpf(float, float) {}
__attribute__((no_sanitize_coverage)) void __sanitizer_cov_trace_cmpd(double, double) {}

}  // extern "C"

namespace {

__attribute__((constructor, no_sanitize_coverage)) void RegisterCoverage() {
  for (size_t i = 0; i < kSlots; ++i) Pcs[i] = PcEntry{i + 1, 0};
  __sanitizer_cov_8bit_counters_init(Counters, Counters + kSlots);
  __sanitizer_cov_pcs_init(reinterpret_cast<const uintptr_t*>(Pcs),
                           reinterpret_cast<const uintptr_t*>(Pcs + kSlots));
}

}  // namespace
