// Drawing a 40-character GBK line with the bitmap font (glyph cache hits and
// misses) beside SDL2_ttf rendering the same line with a CJK TrueType font
// plus a blit; and the glyph cache lookup of the client beside a hash index
// (std::unordered_map) and a scan over the entries that find the same ones.
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "genfont/genfont.h"
#include "graphics/memsur.h"
#include "graphics/mrgfile.h"
#include "graphics/qm_tpu_chin.h"
#include "platform/codepage.h"
#include "ratio_table.h"

namespace {

// A u8 literal stays UTF-8 whatever the execution character set (the
// project compiles narrow literals to GBK): the line is made GBK at run time.
constexpr char8_t kLineU8[] = u8"江湖儿女行侠仗义，爱国后来发个这里的门派掌门说：ABC 123 走！天下武功少林";
const char* const kLineUtf8 = reinterpret_cast<const char*>(kLineU8);
const char* const kTtf = "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc";

// Fonts generated once into a temporary data folder.
void EnsureFonts() {
  static bool done = [] {
    const auto root = std::filesystem::temp_directory_path() / "falrenne_bench_font";
    genfont::WriteFontFiles(root.string());
    ShareFolder = root.string() + "/";
    FontSet = 1;
    LoadFontData();
    SetupGlyphCaches(2);
    return true;
  }();
  (void)done;
}

// The line in GBK; a line that did not convert (question marks in place of
// the characters) would measure the font's fallback, not Chinese glyphs.
std::string Line() {
  const std::string line = platform::Utf8ToGbk(kLineUtf8);
  int doubleByte = 0;
  for (size_t i = 0; i < line.size(); ++i)
    if (static_cast<uint8_t>(line[i]) >= 0x81 && i + 1 < line.size()) ++doubleByte, ++i;
  if (doubleByte < 30) throw std::runtime_error("the benchmark line is not Chinese text in GBK");
  return line;
}

void BM_BitmapFont_Line_CacheHits(benchmark::State& state) {
  EnsureFonts();
  Tqm_Chinese font;
  Tqm_PlainPic screen(800, 600);
  const std::string line = Line();
  font.DrawTextToMem(10, 10, 1, 0xFFFF, 0, 790, 16, line, screen, true);
  for (auto _ : state) {
    benchmark::DoNotOptimize(font.DrawTextToMem(10, 10, 1, 0xFFFF, 0, 790, 16, line, screen, true));
  }
  state.SetItemsProcessed(state.iterations() * 40);
}
BENCHMARK(BM_BitmapFont_Line_CacheHits)->Name("FontLine.cache_hits/ours");

void BM_BitmapFont_Line_CacheMisses(benchmark::State& state) {
  EnsureFonts();
  Tqm_Chinese font;
  Tqm_PlainPic screen(800, 600);
  const std::string line = Line();
  int32_t colour = 1;
  for (auto _ : state) {
    // A new text colour every time: every glyph is rendered again.
    colour = colour % 65000 + 1;
    benchmark::DoNotOptimize(font.DrawTextToMem(10, 10, 1, colour, 0, 790, 16, line, screen, true));
  }
  state.SetItemsProcessed(state.iterations() * 40);
}
BENCHMARK(BM_BitmapFont_Line_CacheMisses)->Name("FontLine.cache_misses/ours");

void BM_SdlTtf_Line_RenderAndBlit(benchmark::State& state) {
  if (TTF_WasInit() == 0 && TTF_Init() != 0) {
    state.SkipWithError("TTF_Init failed");
    return;
  }
  TTF_Font* font = TTF_OpenFont(kTtf, 15);
  if (!font) {
    state.SkipWithError("no CJK TrueType font");
    return;
  }
  SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 16, SDL_PIXELFORMAT_RGB565);
  const SDL_Color white{255, 255, 255, 255};
  for (auto _ : state) {
    SDL_Surface* text = TTF_RenderUTF8_Solid(font, kLineUtf8, white);
    if (!text) {
      state.SkipWithError("TTF_RenderUTF8_Solid failed");
      break;
    }
    SDL_Rect at{10, 10, 0, 0};
    SDL_BlitSurface(text, nullptr, screen, &at);
    SDL_FreeSurface(text);
  }
  SDL_FreeSurface(screen);
  TTF_CloseFont(font);
  state.SetItemsProcessed(state.iterations() * 40);
}
// The same peer run beside each of our two cases.
BENCHMARK(BM_SdlTtf_Line_RenderAndBlit)->Name("FontLine.cache_hits/SDL_ttf_render_blit");
BENCHMARK(BM_SdlTtf_Line_RenderAndBlit)->Name("FontLine.cache_misses/SDL_ttf_render_blit");

// ---- cache lookup ----------------------------------------------------------
struct Probe {
  uint16_t key, back, text, set;
  uint8_t mode;
};

uint64_t PackKey(uint16_t key, uint8_t mode, uint16_t back, uint16_t text, uint16_t set) {
  return (uint64_t(key) << 48) ^ (uint64_t(mode) << 40) ^ (uint64_t(back) << 24) ^ (uint64_t(text) << 8) ^
         (uint64_t(set) << 4);
}

struct LookupFixture {
  Tqm_Chinese font;
  std::vector<Probe> probes;
  std::unordered_map<uint64_t, int32_t> index;
  int32_t capacity = 0;

  LookupFixture() {
    EnsureFonts();
    Tqm_PlainPic screen(64, 64);
    capacity = GlyphCacheCapacity[3];
    // Fill the small full-width cache (800 entries at tier 2).
    for (int32_t g = 0; g < capacity; ++g) font.DrawFullCharToMem(0, 0, true, screen, 1, static_cast<uint16_t>(g * 7));
    const auto& cache = font.Cache[3];
    for (int32_t i = 0; i < capacity; ++i)
      index.emplace(PackKey(cache[i].Key, cache[i].Mode, cache[i].BackColor, cache[i].TextColor, cache[i].FontSet), i);
    for (int i = 0; i < 4096; ++i) {
      const auto& e = cache[(i * 2654435761u) % capacity];
      probes.push_back({e.Key, e.BackColor, e.TextColor, e.FontSet, e.Mode});
    }
    // Both lookups agree on every probe.
    for (const auto& p : probes)
      if (Scan(p) != Hash(p)) throw std::logic_error("the hash index disagrees with the scan");
  }
  int32_t Scan(const Probe& p) const {
    const auto& cache = font.Cache[3];
    for (int32_t i = 0; i < capacity; ++i) {
      const GlyphCacheEntry& e = cache[i];
      if (e.Key == p.key && e.Mode == p.mode && e.BackColor == p.back && e.TextColor == p.text && e.FontSet == p.set)
        return i;
    }
    return -1;
  }
  int32_t Hash(const Probe& p) const {
    auto it = index.find(PackKey(p.key, p.mode, p.back, p.text, p.set));
    return it == index.end() ? -1 : it->second;
  }
};

LookupFixture& Fixture() {
  static LookupFixture f;
  return f;
}

// The client's own lookup, in the colours the cache was filled with.
void BM_GlyphCache_Lookup_Ours(benchmark::State& state) {
  auto& f = Fixture();
  const Probe& first = f.probes[0];
  f.font.Mode = first.mode;
  f.font.BackColor = first.back;
  f.font.TextColor = first.text;
  const uint64_t renders = f.font.Renders;
  size_t i = 0;
  int32_t slot = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(&f.font.Lookup(3, f.probes[i++ & 4095].key, &slot));
    benchmark::DoNotOptimize(slot);
  }
  if (f.font.Renders != renders) state.SkipWithError("the lookup rendered glyphs: it measured misses");
}
BENCHMARK(BM_GlyphCache_Lookup_Ours)->Name("GlyphCacheLookup/ours");

void BM_GlyphCache_Lookup_Scan(benchmark::State& state) {
  auto& f = Fixture();
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(f.Scan(f.probes[i++ & 4095]));
}
BENCHMARK(BM_GlyphCache_Lookup_Scan)->Name("GlyphCacheLookup/scan");

void BM_GlyphCache_Lookup_HashIndex(benchmark::State& state) {
  auto& f = Fixture();
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(f.Hash(f.probes[i++ & 4095]));
}
BENCHMARK(BM_GlyphCache_Lookup_HashIndex)->Name("GlyphCacheLookup/hash_index");

// Like for like: the client's lookup gives the cache entry, whose picture it
// makes sure of; this peer finds the slot through the same unordered_map and
// then reads the entry's picture as well.
void BM_GlyphCache_Lookup_HashIndexEntry(benchmark::State& state) {
  auto& f = Fixture();
  const auto& cache = f.font.Cache[3];
  size_t i = 0;
  for (auto _ : state) {
    const int32_t slot = f.Hash(f.probes[i++ & 4095]);
    const GlyphCacheEntry* e = slot < 0 ? nullptr : &cache[static_cast<size_t>(slot)];
    if (e && !e->Picture) state.SkipWithError("an entry without its picture");
    benchmark::DoNotOptimize(e);
  }
}
BENCHMARK(BM_GlyphCache_Lookup_HashIndexEntry)->Name("GlyphCacheLookup/hash_index_and_entry");

}  // namespace

int main(int argc, char** argv) { return bench::RunWithRatios(argc, argv); }
