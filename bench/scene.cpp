// A full element scene frame (the generated arena: ground tiles, the four
// layers, animated banners, additive torches) beside SDL blitting the same
// pictures: the ground's 64 x 64 tiles opaque, each element's frame keyed,
// the additive ones with SDL's additive blend.
//
// And the ground's first frame after a scroll (by a column, a row, both, or
// far enough that the whole view is new), beside the same ground drawn the
// way a lone tile is decoded: a cache of the same shape scrolled the same
// way, each stale tile decoded by itself from the same picture (every such
// decode reads the picture from its top down to the tile's rows). Both
// decode the same tiles and draw the same view; the screens are compared
// before timing.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "gendata/generator.h"
#include "graphics/jpgtobmp.h"
#include "graphics/memsur.h"
#include "graphics/mrgfile.h"
#include "graphics/widgets/qm_cachearray.h"
#include "ratio_table.h"
#include "scene/scene_ground.h"
#include "scene/wex_scenehandle.h"

namespace {

constexpr int32_t kViewX = 200, kViewY = 150;

Wex_SceneHandle& Scene() {
  static Wex_SceneHandle* scene = [] {
    const std::string root =
        (std::filesystem::temp_directory_path() / ("falrenne_bench_scene_" + std::to_string(getpid()))).string();
    gendata::GenerateFamilies(root, "scenes_");
    ShareFolder = root + "/";
    auto* s = new Wex_SceneHandle();
    s->LoadScene("3300");
    std::filesystem::remove_all(root);
    return s;
  }();
  return *scene;
}

void DrawFrame(Wex_SceneHandle& scene, Tqm_PlainPic& screen) {
  int32_t count = 0;
  static std::vector<Wex_SceneHandle::SortedItem> list;
  scene.DrawBase(kViewX, kViewY, count, list, screen);
  std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.Key < b.Key; });
  for (const auto& item : list) scene.DrawElement(kViewX, kViewY, item.Slot, 0, 0, screen);
  scene.DrawTopLayers(kViewX, kViewY, screen);
}

void BM_SceneFrame_Ours(benchmark::State& state) {
  Wex_SceneHandle& scene = Scene();
  Tqm_PlainPic screen(800, 600);
  DrawFrame(scene, screen);  // the ground tiles are decoded once
  for (auto _ : state) {
    DrawFrame(scene, screen);
    benchmark::DoNotOptimize(screen.Pixels);
  }
}

SDL_Surface* Surface(const Tqm_MemSur& pic) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, pic.Width, pic.Height, 16, SDL_PIXELFORMAT_RGB565);
  for (int32_t y = 0; y < pic.Height; ++y) std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, pic.Row(y), pic.Width * 2);
  return s;
}

void BM_SceneFrame_SDL(benchmark::State& state) {
  Wex_SceneHandle& scene = Scene();
  struct Item {
    SDL_Surface* surface;
    SDL_Rect src;
    int32_t x, y;
    bool additive;
  };
  std::vector<Item> items;
  // The ground tiles the view shows, opaque.
  TGroundHandle& ground = scene.Ground;
  Tqm_PlainPic scratch(800, 600);
  ground.Draw(kViewX, kViewY, scratch);
  for (int32_t i = 0; i < ground.ViewCols; ++i)
    for (int32_t j = 0; j < ground.ViewRows; ++j) {
      const int32_t c = ground.TileCol + i, r = ground.TileRow + j;
      if (c < 0 || c >= ground.GroundCols || r < 0 || r >= ground.GroundRows) continue;
      TileCell cell;
      ground.Cache.GetCell(i, j, cell);
      SDL_Surface* s = Surface(static_cast<TGroundTile*>(cell.Picture)->Pic);
      items.push_back({s, SDL_Rect{0, 0, 64, 64}, c * 64 - ground.OriginX, r * 64 - ground.OriginY, false});
    }
  for (int32_t layer = 2; layer <= 5; ++layer)
    for (int32_t i = 0; i < scene.ElementCount(layer); ++i) {
      const TElmHandle& e = scene.Element(layer, i);
      if (e.Picture.Width == 0) continue;
      SDL_Surface* s = Surface(e.Picture);
      SDL_SetColorKey(s, SDL_TRUE, 0);
      if (e.Kind == 2) SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_ADD);
      items.push_back({s, SDL_Rect{0, 0, e.Width, e.Kind ? e.Height : e.Picture.Height}, e.X - kViewX, e.Y - kViewY,
                       e.Kind == 2});
    }
  SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 16, SDL_PIXELFORMAT_RGB565);
  int frame = 0;
  for (auto _ : state) {
    for (Item& it : items) {
      SDL_Rect src = it.src;
      if (it.src.h < it.surface->h) src.y = (frame % std::max(1, it.surface->h / it.src.h)) * it.src.h;
      SDL_Rect dst{it.x, it.y, 0, 0};
      SDL_BlitSurface(it.surface, &src, screen, &dst);
    }
    ++frame;
    benchmark::DoNotOptimize(screen->pixels);
  }
  for (Item& it : items) SDL_FreeSurface(it.surface);
  SDL_FreeSurface(screen);
}

// The ground as it is drawn when each stale tile is decoded alone.
struct TileByTile {
  Tqm_CacheArray cache;
  std::vector<std::unique_ptr<TGroundTile>> tiles;
  TIJL_JpgToBmp jpeg;
  std::vector<uint8_t> buffer = std::vector<uint8_t>(TGroundHandle::kBufferSize);
  int32_t lastCol = 0, lastRow = 0;
  int64_t decoded = 0;

  explicit TileByTile(const TGroundHandle& g) {
    cache.Init(TGroundHandle::kCacheCols, TGroundHandle::kCacheRows);
    for (int32_t c = 0; c < TGroundHandle::kCacheCols; ++c)
      for (int32_t r = 0; r < TGroundHandle::kCacheRows; ++r) {
        tiles.push_back(std::make_unique<TGroundTile>());
        cache.SetCellPicture(c, r, tiles.back().get());
      }
    cache.ResetAll(0, 0);
    jpeg.LoadFromBytes(g.Decoder.Data.data(), g.Decoder.Data.size());
  }

  void Draw(const TGroundHandle& g, int32_t x, int32_t y, Tqm_MemSur& screen) {
    const int32_t col = x / 64, row = y / 64;
    if (col != lastCol || row != lastRow) {
      cache.ScrollAndClear(col, row);
      lastCol = col;
      lastRow = row;
    }
    TileCell cell;
    for (int32_t i = 0; i < g.ViewCols; ++i)
      for (int32_t j = 0; j < g.ViewRows; ++j) {
        const int32_t c = col + i, r = row + j;
        if (c >= g.GroundCols || r >= g.GroundRows) continue;
        cache.GetCell(i, j, cell);
        auto* tile = static_cast<TGroundTile*>(cell.Picture);
        if (!cell.Valid) {
          if (!jpeg.DecodeRect(buffer.data(), buffer.size(), TRect{c * 64, r * 64, (c + 1) * 64, (r + 1) * 64}))
            std::fill(buffer.begin(), buffer.end(), 0);
          tile->Pic.FromBgr24(buffer.data());
          cache.SetCellValid(i, j, 1);
          ++decoded;
        }
        screen.Draw(c * 64 - x, r * 64 - y, tile->Pic, false);
      }
  }
};

// Each iteration scrolls the view by (dx, dy) tiles and back: two first
// frames after a scroll.
void BM_GroundScroll(benchmark::State& state, int32_t dx, int32_t dy, bool ours) {
  TGroundHandle& g = Scene().Ground;
  const int32_t bx = kViewX + dx * 64, by = kViewY + dy * 64;
  Tqm_PlainPic screen(800, 600), check(800, 600);
  TileByTile peer(g);
  g.Draw(kViewX, kViewY, screen);
  peer.Draw(g, kViewX, kViewY, check);
  g.Draw(bx, by, screen);
  peer.Draw(g, bx, by, check);
  for (int32_t y = 0; y < 600; ++y)
    if (std::memcmp(screen.Row(y), check.Row(y), 800 * 2) != 0) {
      state.SkipWithError("the two grounds differ");
      return;
    }
  g.Draw(kViewX, kViewY, screen);
  peer.Draw(g, kViewX, kViewY, check);
  const int64_t before = ours ? g.DecodedTiles : peer.decoded;
  for (auto _ : state) {
    if (ours) {
      g.Draw(bx, by, screen);
      g.Draw(kViewX, kViewY, screen);
    } else {
      peer.Draw(g, bx, by, screen);
      peer.Draw(g, kViewX, kViewY, screen);
    }
    benchmark::DoNotOptimize(screen.Pixels);
  }
  const int64_t decoded = (ours ? g.DecodedTiles : peer.decoded) - before;
  state.counters["tiles_a_frame"] = static_cast<double>(decoded) / static_cast<double>(2 * state.iterations());
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::RegisterBenchmark("SceneFrame/ours", BM_SceneFrame_Ours)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("SceneFrame/SDL_blits", BM_SceneFrame_SDL)->Unit(benchmark::kMicrosecond);
  const struct {
    const char* name;
    int32_t dx, dy;
  } scrolls[] = {{"column", 1, 0}, {"row", 0, 1}, {"diagonal", 1, 1}, {"whole_view", 16, 0}};
  for (const auto& s : scrolls) {
    const std::string group = std::string("GroundScroll_") + s.name;
    benchmark::RegisterBenchmark((group + "/ours").c_str(), BM_GroundScroll, s.dx, s.dy, true)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((group + "/tile_by_tile").c_str(), BM_GroundScroll, s.dx, s.dy, false)
        ->Unit(benchmark::kMicrosecond);
  }
  return bench::RunWithRatios(argc, argv);
}
