// The lottery's wheel expansion: the 13,983,816 groups of a 49-number full
// wheel listed by the wheel enumerator beside six plain nested loops (the
// enumerator must stay within 1.5x of them); the same wheel through the
// builder thread drained as fast as the main thread can take it; one
// frame's drain of a full batch (under 1 ms); and a stop of a running
// builder (under 20 ms).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <thread>
#include <vector>

#include "features/lottery/b_composenums.h"
#include "ratio_table.h"

namespace {

using lotto::Group;

std::vector<uint8_t> FortyNine() {
  std::vector<uint8_t> all(49);
  for (uint8_t i = 0; i < 49; ++i) all[i] = static_cast<uint8_t>(i + 1);
  return all;
}

void BM_Enumerator(benchmark::State& state) {
  const lotto::Wheel wheel = lotto::WheelOf(lotto::kKindFullWheel, FortyNine(), {}, 0);
  std::vector<Group> out(wheel.GroupCount());
  for (auto _ : state) {
    lotto::WheelEnumerator e(wheel);
    size_t n = 0;
    while (size_t got = e.Fill(out.data() + n, 4096)) n += got;
    benchmark::DoNotOptimize(out.data());
  }
}

void BM_NestedLoops(benchmark::State& state) {
  const std::vector<uint8_t> nums = FortyNine();
  std::vector<Group> out(13983816);
  for (auto _ : state) {
    size_t n = 0;
    for (size_t a = 0; a < 49; ++a)
      for (size_t b = a + 1; b < 49; ++b)
        for (size_t c = b + 1; c < 49; ++c)
          for (size_t d = c + 1; d < 49; ++d)
            for (size_t e = d + 1; e < 49; ++e)
              for (size_t f = e + 1; f < 49; ++f) out[n++] = Group{nums[a], nums[b], nums[c], nums[d], nums[e], nums[f]};
    benchmark::DoNotOptimize(out.data());
  }
}

void BM_BuilderDrainedFlatOut(benchmark::State& state) {
  for (auto _ : state) {
    lotto::TB_GroupStore out;
    lotto::TB_AddComposeNums b;
    b.Numbers = FortyNine();
    b.Start();
    while (!b.Ended()) {
      std::vector<Group> batch = b.Drain();
      if (batch.empty()) std::this_thread::yield();
      out.Append(std::move(batch));
    }
    benchmark::DoNotOptimize(out.Size());
  }
}

// One frame's drain when the builder has filled its batch to the limit.
void BM_FrameDrain(benchmark::State& state) {
  lotto::TB_AddComposeNums b;
  b.Numbers = FortyNine();
  b.Start();
  lotto::TB_GroupStore out;
  for (auto _ : state) {
    state.PauseTiming();
    if (out.Size() > 10000000) out.Clear();
    // A frame's time for the builder to fill its batch.
    ::usleep(20000);  // (<chrono> does not compile with the GBK literals)
    state.ResumeTiming();
    out.Append(b.Drain());
  }
  b.Stop();
}

void BM_StopRunningBuilder(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    lotto::TB_AddComposeNums b;
    b.Numbers = FortyNine();
    b.Start();
    while (b.Drain().empty()) std::this_thread::yield();
    state.ResumeTiming();
    b.Stop();
  }
}

}  // namespace

BENCHMARK(BM_Enumerator)->Name("FullWheel49/WheelEnumerator")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NestedLoops)->Name("FullWheel49/nested_loops")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuilderDrainedFlatOut)->Name("FullWheel49/builder_thread")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FrameDrain)->Name("Builder/frame_drain")->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(100);
BENCHMARK(BM_StopRunningBuilder)->Name("Builder/stop")->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(100);

int main(int argc, char** argv) { return bench::RunWithRatios(argc, argv); }
