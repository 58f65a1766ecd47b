// A full element scene frame (the generated arena: ground tiles, the four
// layers, animated banners, additive torches) beside SDL blitting the same
// pictures: the ground's 64 x 64 tiles opaque, each element's frame keyed,
// the additive ones with SDL's additive blend.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "ratio_table.h"
#include "gendata/generator.h"
#include "graphics/memsur.h"
#include "graphics/mrgfile.h"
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

}  // namespace

int main(int argc, char** argv) {
  benchmark::RegisterBenchmark("SceneFrame/ours", BM_SceneFrame_Ours)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("SceneFrame/SDL_blits", BM_SceneFrame_SDL)->Unit(benchmark::kMicrosecond);
  return bench::RunWithRatios(argc, argv);
}
