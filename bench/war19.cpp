// Battle mode 19: a burst of code-252 movement messages, one per fighter,
// for 250 heroes and 250 units on a full 251 x 251 field, each message
// through the handler as the frame tick hands it over. The per-message time
// is reported beside the limit of 2 ms a message.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "base/qm_bytes.h"
#include "battle/qo_fight.h"
#include "handlers/handlers.h"
#include "ratio_table.h"

namespace {

constexpr int kWar19Side = 251;

struct War19Burst {
  std::unique_ptr<TQo_Fight> f = std::make_unique<TQo_Fight>();
  std::vector<std::string> there, back;
  War19Burst() {
    TQo_Fight& b = *f;
    b.BattleMode = 19;
    b.FieldHeight = 16 * 250;
    b.FieldWidth = 96 * 250;
    b.ComputeCellPositions();
    b.CampCount = 2;
    std::mt19937 rng(19);
    for (int r = 0; r < kWar19Side; ++r)
      for (int c = 0; c < kWar19Side; ++c) {
        b.Grid(r, c).Usable = 1;
        b.Grid(r, c).CellFlag = rng() % 100 < 10 ? 2 : 1;
      }
    for (int i = 0; i < 500; ++i) {
      const bool player = i < 250;
      const int slot = i % 250;
      Human& h = player ? b.Players[slot] : b.Npcs[slot];
      const int32_t id = player ? 1000 + slot : 100000000 + slot * 100000 + 40001;
      h.Present = 1;
      h.CharId = id;
      h.KindId = player ? id : 40001;
      h.Camp = player ? 1 : 2;
      h.War19Speed = 6;
      const uint16_t r = static_cast<uint16_t>(rng() % 248), c = static_cast<uint16_t>(rng() % 248);
      h.Row = static_cast<uint8_t>(r);
      h.Col = static_cast<uint8_t>(c);
      auto move = [id](uint16_t fr, uint16_t fc, uint16_t tr, uint16_t tc) {
        return std::string(1, '\x16') + PackLong(static_cast<uint32_t>(id)) + PackWord(fr) + PackWord(fc) +
               PackWord(tr) + PackWord(tc);
      };
      there.push_back(move(r, c, r + 2, c + 1));
      back.push_back(move(r + 2, c + 1, r, c));
    }
    b.PlayerCount = 250;
    b.NpcCount = 250;
  }
};

void BM_War19MoveBurst(benchmark::State& state) {
  War19Burst burst;
  QoFight = burst.f.get();
  bool forth = true;
  for (auto _ : state) {
    for (const std::string& m : forth ? burst.there : burst.back) HandleWarKind19Message(m);
    forth = !forth;
  }
  QoFight = nullptr;
  // Seconds per message (shown with its prefix, e.g. "26u") beside the
  // limit of 2 ms ("2m").
  const double messages = static_cast<double>(state.iterations()) * 500.0;
  state.counters["per_message"] = benchmark::Counter(messages, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["limit"] = 0.002;
}

}  // namespace

BENCHMARK(BM_War19MoveBurst)->Name("War19MoveBurst500/HandleWarKind19Message")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return bench::RunWithRatios(argc, argv); }
