// The recipe window's list of its largest opener: a full table of 17,000
// recipes scanned for the smelting opener 41001 (every record tested for its
// skill, its tier, its item-table flags and the excluded items; 1,700 fit,
// the first 256 are kept and the scan stops there), as the share of the
// 20 ms frame budget one fill takes; beside it a plain std::vector scan of
// the same records by skill index, stopping at 256 rows too.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "base/qm_frameclock.h"
#include "features/crafting/mib_comchooseform2.h"
#include "features/crafting/mib_listboxes.h"
#include "gamedata/compos_table.h"
#include "gamedata/item_table.h"
#include "ratio_table.h"
#include "support/views/crafting_view.h"

namespace {

constexpr double kRecipeFrameBudgetUs = 20000.0;

// Recipes of every kind: one in ten of smelting (skill index 6).
TMib_ComPos& FullTable() {
  static TMib_ComPos table{std::string_view()};
  static bool filled = [] {
    for (int n = 0; n < TMib_ComPos::kMaxRecords; ++n) {
      ComPosRecipe c;
      c.ProductId = static_cast<uint16_t>(11000 + n * 3);
      c.Materials[0] = {44008, static_cast<uint32_t>(1 + n % 4)};
      c.SeriesCode = n % 10 == 0 ? 190061 : 190081 + 10 * (n % 3);
      c.NeedSkillLevel = static_cast<uint16_t>(n % 50);
      table.Add(c);
    }
    return true;
  }();
  (void)filled;
  return table;
}

void Report(benchmark::State& state) {
  state.counters["budget_pct"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kRecipeFrameBudgetUs / 100.0 / 1e6,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_FillRecipeList(benchmark::State& state) {
  CraftingView().PlaceRecipeTable(std::make_unique<TMib_ComPos>(FullTable()));
  TMib_ComChooseForm2 form;
  for (auto _ : state) {
    form.FillRecipeList(41001);
    benchmark::DoNotOptimize(form.ProductIds.data());
  }
  Report(state);
}

void BM_PlainVectorScan(benchmark::State& state) {
  const TMib_ComPos& table = FullTable();
  std::vector<ComPosRecipe> records;
  for (int n = 1; n <= table.Count(); ++n) records.push_back(table.Record(n));
  std::vector<uint16_t> rows;
  rows.reserve(256);
  for (auto _ : state) {
    rows.clear();
    for (const ComPosRecipe& c : records) {
      if ((c.SeriesCode % 1000) / 10 != 6 || c.Materials[0].ItemId == 0) continue;
      rows.push_back(c.ProductId);
      if (rows.size() == 256) break;
    }
    benchmark::DoNotOptimize(rows.data());
  }
  Report(state);
}

}  // namespace

BENCHMARK(BM_FillRecipeList)->Name("RecipeList17000/FillRecipeList_41001")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainVectorScan)->Name("RecipeList17000/plain_vector_scan")->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return bench::RunWithRatios(argc, argv); }
