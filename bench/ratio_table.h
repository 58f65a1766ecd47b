// The ratio table printed after a benchmark program's console output. Names
// are "<group>/<entry>"; the first entry registered in a group is ours, the
// others its peers. For each peer the table gives peer time / our time (above
// 1.00: ours is faster). With repetitions the medians are used, so the table
// stays when only aggregates are reported. Processor time is compared (the
// programs run on one thread), which a busy machine disturbs least; a group
// named with CompareWallTime (work done by spawned programs) compares wall time.
#pragma once
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace bench {

// The groups whose ratios are taken on wall time.
inline std::set<std::string>& WallTimeGroups() {
  static std::set<std::string> groups;
  return groups;
}
inline void CompareWallTime(const std::string& group) { WallTimeGroups().insert(group); }

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.error_occurred) continue;
      const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
      if (r.run_type != Run::RT_Iteration && !median) continue;
      std::string name = r.run_name.str();
      const size_t slash = name.find('/');
      if (slash == std::string::npos) continue;
      const std::string group = name.substr(0, slash), entry = name.substr(slash + 1);
      if (!groups_.count(group)) order_.push_back(group);
      auto& entries = groups_[group];
      Entry* e = nullptr;
      for (Entry& x : entries)
        if (x.name == entry) e = &x;
      if (!e) {
        entries.push_back({entry, 0, false});
        e = &entries.back();
      }
      // A median replaces single runs; single runs keep the last one.
      if (median || !e->median)
        e->time = WallTimeGroups().count(group) ? r.GetAdjustedRealTime() : r.GetAdjustedCPUTime();
      e->median = e->median || median;
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\nRatios: peer time / our time (above 1.00: ours is faster)\n");
    for (const std::string& g : order_) {
      const auto& entries = groups_[g];
      if (entries.empty()) continue;
      std::printf("%-30s %-16s", g.c_str(), entries[0].name.c_str());
      for (size_t i = 1; i < entries.size(); ++i)
        std::printf("  %s %.2fx", entries[i].name.c_str(), entries[i].time / entries[0].time);
      std::printf("\n");
    }
    std::fflush(stdout);
  }

 private:
  struct Entry {
    std::string name;
    double time;
    bool median;
  };
  std::map<std::string, std::vector<Entry>> groups_;
  std::vector<std::string> order_;
};

// Runs the registered benchmarks with the ratio table at the end.
inline int RunWithRatios(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench
