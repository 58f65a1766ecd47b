// The map's weather: the heaviest kind and level, 700 snow flakes (kind 1 at
// level 3), and 700 rain streaks (kind 3), stepped and drawn for one frame
// onto the 800 x 600 work picture from the sample weather pictures, against
// the 20 ms frame budget (the aim is under 0.5 ms a frame).
//
//   Weather/snow700   one frame (step and draw) of 700 flakes
//   Weather/sine700   its peer: the same frame with the sway's sine computed
//                     for every flake instead of read from the table
//   Rain/rain700      one frame of 700 streaks (no sway, fast cycles)
//   Step/step700      the step alone of 700 flakes
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <memory>
#include <string>

#include "base/qm_frameclock.h"
#include "features/map/b_weather.h"
#include "gendata/generator.h"
#include "graphics/mem8bit.h"
#include "graphics/memsur.h"
#include "graphics/mrgfile.h"
#include "ratio_table.h"

namespace {

struct Sky {
  std::string root;
  Tqm_PlainPic screen{800, 600};
  Sky() {
    char tmpl[] = "/tmp/bench_weather_XXXXXX";
    root = mkdtemp(tmpl);
    gendata::GenerateFamilies(root, "weather");
    ShareFolder = root + "/";
    qm_NowTime = 100000;
  }
  ~Sky() { std::filesystem::remove_all(root); }
};

Sky& TheSky() {
  static Sky sky;
  return sky;
}

void RunFrames(benchmark::State& state, uint8_t kind, bool draw) {
  Sky& s = TheSky();
  TB_WeatherManager weather;
  weather.SetWeather(kind, 3);
  TWeatherFrame f{qm_NowTime, 0, 0, false};
  for (auto _ : state) {
    f.Now += 20;
    weather.StepElements(f);
    if (draw) weather.DrawElements(s.screen, f);
    benchmark::DoNotOptimize(s.screen.Pixels);
  }
  state.counters["elements"] = static_cast<double>(weather.Elements.size());
}

void BM_Snow(benchmark::State& state) { RunFrames(state, 1, true); }

void BM_Sine(benchmark::State& state) {
  Sky& s = TheSky();
  TB_WeatherManager weather;
  weather.SetWeather(1, 3);
  uint32_t now = qm_NowTime;
  for (auto _ : state) {
    now += 20;
    for (TB_WeatherElement& e : weather.Elements) {
      double p = static_cast<double>(now - e.CycleStart) / e.CycleDuration;
      if (p > 1.0) e.CycleStart = now, p = 0, e.StartY = e.Y;
      e.X = e.StartX + static_cast<int32_t>(std::nearbyint(std::sin(p * 2 * std::numbers::pi) * e.SwayAmplitude));
      e.Y = e.StartY + static_cast<int32_t>(std::nearbyint(e.FallPerCycle * p));
      if (const Tqm_Mem8bit* picture = weather.Picture(e.Group, e.Frame)) s.screen.Draw(e.X, e.Y, *picture, true);
    }
    benchmark::DoNotOptimize(s.screen.Pixels);
  }
  state.counters["elements"] = static_cast<double>(weather.Elements.size());
}
void BM_Rain(benchmark::State& state) { RunFrames(state, 3, true); }
void BM_WeatherStep(benchmark::State& state) { RunFrames(state, 1, false); }

}  // namespace

int main(int argc, char** argv) {
  benchmark::RegisterBenchmark("Weather/snow700", BM_Snow)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("Weather/sine700", BM_Sine)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("Rain/rain700", BM_Rain)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("Step/step700", BM_WeatherStep)->Unit(benchmark::kMicrosecond);
  return bench::RunWithRatios(argc, argv);
}
