// The headquarters (zone) points ranking of 700 organisations: reading the list
// into the ranking window and painting it, beside sorting the same 700
// keys with std::sort (the order the server sends is kept, not made).
//
//   HqRanking/show700    reading 700 entries into the window
//   HqRanking/sort700    std::sort of the same 700 points
//   HqRankingPaint/paint700   one paint of the window (rows below it are skipped)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/qm_bytes.h"
#include "features/org/drel_orgfightday.h"
#include "graphics/widgets/qm_canvas.h"
#include "ratio_table.h"
#include "world/qm_orgmanager.h"

namespace {

// A canvas that draws nothing: the window's own work is measured.
class HqRankingCanvas : public Tqm_WidgetCanvas {
 public:
  int32_t FindPicture(std::string_view) override { return -1; }
  void DrawPicture(int32_t, int32_t, int32_t, bool) override {}
  int32_t DrawText(int, int32_t, int32_t y, uint8_t, int32_t, int32_t, int32_t, int32_t step, std::string_view text,
                   bool) override {
    benchmark::DoNotOptimize(text.data());
    return y + step;
  }
};

std::vector<uint32_t> HqRankingPoints() {
  std::vector<uint32_t> points;
  for (uint32_t i = 0; i < TDrel_IntegrationRankOrg::kEntries; ++i) points.push_back((i * 7919u + 13u) % 100000u);
  return points;
}

std::string HqRankingPayload() {
  std::vector<uint32_t> points = HqRankingPoints();
  std::sort(points.begin(), points.end(), std::greater<>());
  std::string p;
  for (size_t i = 0; i < points.size(); ++i) p += PackLong(static_cast<uint32_t>(i + 1)) + PackLong(points[i]);
  return p;
}

void BM_HqRankingShow(benchmark::State& state) {
  HqRankingCanvas canvas;
  Tqm_WidgetCanvas* saved = SetWidgetCanvas(&canvas);
  const std::string payload = HqRankingPayload();
  TDrel_IntegrationRankOrg window;
  for (auto _ : state) {
    window.ShowRanking(payload);
    benchmark::DoNotOptimize(window.Entries.back().Points);
  }
  SetWidgetCanvas(saved);
}

void BM_HqRankingSort(benchmark::State& state) {
  const std::vector<uint32_t> points = HqRankingPoints();
  for (auto _ : state) {
    std::vector<uint32_t> keys = points;
    std::sort(keys.begin(), keys.end(), std::greater<>());
    benchmark::DoNotOptimize(keys.back());
  }
}

void BM_HqRankingPaint(benchmark::State& state) {
  HqRankingCanvas canvas;
  Tqm_WidgetCanvas* saved = SetWidgetCanvas(&canvas);
  Tqm_OrgManager orgs;
  Tqm_OrgManager* savedOrgs = qm_OrgManager;
  qm_OrgManager = &orgs;
  for (uint16_t id = 1; id <= Tqm_OrgManager::kCapacity; ++id) orgs.Items(orgs.AddSlot(id))->Name = "org" + std::to_string(id);
  TDrel_IntegrationRankOrg window;
  window.ShowRanking(HqRankingPayload());
  for (auto _ : state) window.Paint();
  qm_OrgManager = savedOrgs;
  SetWidgetCanvas(saved);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::RegisterBenchmark("HqRanking/show700", BM_HqRankingShow)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("HqRanking/sort700", BM_HqRankingSort)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("HqRankingPaint/paint700", BM_HqRankingPaint)->Unit(benchmark::kMicrosecond);
  return bench::RunWithRatios(argc, argv);
}
