// Items gushing out of a spot: the largest burst, 1,999 flights, stepped for
// one frame (every flight moving on its 50 ms step), against the 20 ms frame
// budget.
//
//   GushItems/step1999   one frame of 1,999 flights in the air
//   GushLoad/load1999    reading a burst of 1,999 records and starting them
#include <benchmark/benchmark.h>

#include <string>

#include "base/qm_bytes.h"
#include "base/qm_frameclock.h"
#include "features/map/pya_gushitem.h"
#include "ratio_table.h"

namespace {

std::string LargeBurst() {
  std::string p(1, '\0');
  p += PackWord(2000) + PackWord(2000);
  for (int i = 0; i < TPya_GushItemMrg::kSlots; ++i)
    p += PackWord(1001) + PackWord(1) + std::string(1, '\0') + PackWord(static_cast<uint16_t>(1000 + (i * 37) % 2000)) +
         PackWord(static_cast<uint16_t>(1000 + (i * 53) % 2000));
  return p;
}

void BM_Step(benchmark::State& state) {
  const std::string burst = LargeBurst();
  qm_NowTime = 100000;
  TPya_GushItemMrg m;
  m.LoadFromText(burst);
  for (auto _ : state) {
    qm_NowTime += 50;
    for (int32_t i = 0; i < m.Count; ++i) m.Items[static_cast<size_t>(i)]->Step(qm_NowTime);
    // The flights start again once they have all landed.
    if (m.Items[0]->Landed) {
      state.PauseTiming();
      m.Clear();
      m.LoadFromText(burst);
      state.ResumeTiming();
    }
  }
  state.counters["flights"] = static_cast<double>(m.Count);
}

void BM_Load(benchmark::State& state) {
  const std::string burst = LargeBurst();
  qm_NowTime = 100000;
  for (auto _ : state) {
    TPya_GushItemMrg m;
    m.LoadFromText(burst);
    benchmark::DoNotOptimize(m.Count);
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::RegisterBenchmark("GushItems/step1999", BM_Step)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("GushLoad/load1999", BM_Load)->Unit(benchmark::kMicrosecond);
  return bench::RunWithRatios(argc, argv);
}
