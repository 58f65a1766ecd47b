// The banned-word test of a typed text (200 bytes) against a list of 2,000
// words, beside a plain std::string::find loop over the same words.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "gamedata/dirty_word.h"

namespace {

std::vector<std::string> Words() {
  // Two-character GBK words, deterministic, none of which occurs in the text.
  std::vector<std::string> words;
  for (int i = 0; words.size() < 2000; ++i) {
    std::string w;
    w += static_cast<char>(0xB0 + (i * 7) % 0x30);
    w += static_cast<char>(0xA1 + (i * 13) % 0x5E);
    w += static_cast<char>(0xC0 + (i * 11) % 0x30);
    w += static_cast<char>(0xA1 + (i * 5) % 0x5E);
    words.push_back(w);
  }
  return words;
}

std::string Text() {
  std::string t;
  while (t.size() < 200) t += "\xC4\xE3\xBA\xC3 hello ";  // "你好 hello "
  t.resize(200);
  return t;
}

void BM_DirtyWordContains(benchmark::State& state) {
  gamedata::NJL_DirtyWord list;
  for (const auto& w : Words()) list.Add(w);
  const std::string text = Text();
  for (auto _ : state) benchmark::DoNotOptimize(list.Contains(text));
}
BENCHMARK(BM_DirtyWordContains);

void BM_DirtyWordMaskText(benchmark::State& state) {
  gamedata::NJL_DirtyWord list;
  for (const auto& w : Words()) list.Add(w);
  const std::string text = Text();
  for (auto _ : state) benchmark::DoNotOptimize(list.MaskText(text));
}
BENCHMARK(BM_DirtyWordMaskText);

void BM_PlainStringFindLoop(benchmark::State& state) {
  const std::vector<std::string> words = Words();
  const std::string text = Text();
  for (auto _ : state) {
    bool found = false;
    for (const auto& w : words)
      if (text.find(w) != std::string::npos) {
        found = true;
        break;
      }
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_PlainStringFindLoop);

}  // namespace

BENCHMARK_MAIN();
