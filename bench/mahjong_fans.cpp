// The mahjong table's win test: Decompose with the fan count over 10,000
// seeded hands (random deals, complete and near-complete hands of 2 to 14
// tiles) beside a brute-force partitioner that tries every multiset of
// candidate groups for a hand (stopping at its first partition).
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "../tests/support/mahjong_hands.h"
#include "features/minigames/zor_mj.h"
#include "ratio_table.h"

namespace {

const std::vector<std::vector<uint8_t>>& MahjongBenchHands() {
  static const std::vector<std::vector<uint8_t>> hands = [] {
    mahjong_hands::HandSource source(7);
    std::vector<std::vector<uint8_t>> out;
    for (int i = 0; i < 10000; ++i) out.push_back(source.Next());
    return out;
  }();
  return hands;
}

void BM_DecomposeAndCount(benchmark::State& state) {
  const std::array<uint8_t, TZOR_Mj::kMeldSlots> none{};
  std::vector<std::string> fans;
  fans.reserve(64);
  for (auto _ : state) {
    int wins = 0;
    for (const std::vector<uint8_t>& hand : MahjongBenchHands()) {
      fans.clear();
      int points = 0;
      // The melds of a short hand are left empty: the decomposition and the
      // rules run on the hand's own groups.
      wins += TZOR_Mj::CountFansOf(hand.data(), static_cast<int>(hand.size()), 0, none, none, fans, points);
    }
    benchmark::DoNotOptimize(wins);
  }
}

void BM_DecomposeOnly(benchmark::State& state) {
  for (auto _ : state) {
    int wins = 0;
    for (const std::vector<uint8_t>& hand : MahjongBenchHands()) {
      MjGroups groups{};
      wins += Decompose(hand.data(), static_cast<int>(hand.size()), 0, groups);
    }
    benchmark::DoNotOptimize(wins);
  }
}

void BM_BruteForce(benchmark::State& state) {
  for (auto _ : state) {
    int wins = 0;
    for (const std::vector<uint8_t>& hand : MahjongBenchHands()) wins += !mahjong_hands::AllPartitions(hand, true).empty();
    benchmark::DoNotOptimize(wins);
  }
}

}  // namespace

BENCHMARK(BM_DecomposeAndCount)->Name("WinTest10000/Decompose_and_CountFans")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecomposeOnly)->Name("WinTest10000/Decompose")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BruteForce)->Name("WinTest10000/brute_force_partitioner")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return bench::RunWithRatios(argc, argv); }
