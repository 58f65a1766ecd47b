// Skill effects beside SDL: 20 running effects of the sample skill data (every
// kind, moving from casters on the left to targets on the right) drawn over a
// full 800 x 600 frame through the skill data manager (path, frame timing,
// picture cache and additive drawing), against SDL2 blitting the same picture
// cells at the same path points with additive blending and the colour key.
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
#include "graphics/memsur.h"
#include "graphics/mrgfile.h"
#include "graphics/wex_cachepictures.h"
#include "graphics/wex_kfmanager.h"
#include "ratio_table.h"

namespace {

constexpr int kEffects = 20;
const int kKinds[] = {0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 98, 99, 1, 2, 3, 5, 9, 10, 4};

struct EffectScene {
  std::string root;
  std::unique_ptr<Wex_KFManager> manager;
  Tqm_CachePictures cache;
  std::vector<int32_t> players;
  std::vector<int32_t> sx, sy, tx, ty;

  EffectScene() {
    root = (std::filesystem::temp_directory_path() / ("falrenne_bench_kf_" + std::to_string(getpid()))).string();
    gendata::GenerateFamilies(root, "skills_");
    ShareFolder = root + "/";
    CachePictures = &cache;
    manager = std::make_unique<Wex_KFManager>();
    manager->SpeedGrade = 0;
    for (int i = 0; i < kEffects; ++i) {
      int32_t kind = 0;
      players.push_back(manager->NewEffect(700000 + kKinds[i], kind, i, 0));
      sx.push_back(60 + (i % 4) * 30);
      sy.push_back(80 + i * 25);
      tx.push_back(560 + (i % 3) * 60);
      ty.push_back(560 - i * 24);
    }
  }
  ~EffectScene() {
    manager.reset();
    CachePictures = nullptr;
    std::filesystem::remove_all(root);
  }
};

EffectScene& EffectSceneOf() {
  static EffectScene scene;
  return scene;
}

void BM_Effects_Ours(benchmark::State& state) {
  EffectScene& s = EffectSceneOf();
  Tqm_PlainPic screen;
  screen.SetSize(800, 600);
  for (auto _ : state) {
    std::memset(screen.Pixels, 0, static_cast<size_t>(screen.Pitch) * screen.Height);
    for (int i = 0; i < kEffects; ++i) s.manager->PlayEffect(s.sx[i], s.sy[i], s.tx[i], s.ty[i], s.players[i], &screen);
    benchmark::DoNotOptimize(screen.Pixels);
  }
}

// The peer's work: per effect, its frames' cells (surface and source
// rectangle) and the points they are drawn at, taken from the players after
// a run of ours.
struct PeerCell {
  SDL_Surface* surface;
  SDL_Rect from;
  int dx, dy;
};

void BM_Effects_Sdl(benchmark::State& state) {
  EffectScene& s = EffectSceneOf();
  std::vector<std::vector<std::vector<PeerCell>>> frames(kEffects);
  std::vector<std::vector<SDL_Point>> points(kEffects);
  std::vector<SDL_Surface*> owned;
  std::vector<int> kinds;
  for (int i = 0; i < kEffects; ++i) {
    for (int f = 0; f < 12; ++f) s.manager->PlayEffect(s.sx[i], s.sy[i], s.tx[i], s.ty[i], s.players[i], nullptr);
    Wex_KFHandle& h = *s.manager->Player(s.players[i]);
    kinds.push_back(h.Kind);
    for (size_t p = 0; p < h.PathX.size(); ++p) points[i].push_back({s.sx[i] + h.PathX[p], s.sy[i] + h.PathY[p]});
    if (points[i].empty()) points[i].push_back({h.Kind == 6 || h.Kind == 11 || h.Kind >= 98 ? s.tx[i] : s.sx[i],
                                                h.Kind == 6 || h.Kind == 11 || h.Kind >= 98 ? s.ty[i] : s.sy[i]});
    for (const KFFrame& fr : h.Frames) {
      std::vector<PeerCell> cells;
      for (const KFLayer& l : fr.Layers) {
        if (l.Descriptor >= h.Descriptors.size() || h.Descriptors[l.Descriptor].Key == 0) continue;
        PictureDescriptor& d = h.Descriptors[l.Descriptor];
        Tqm_Mem8bit* pic = s.cache.GetPicture(d);
        if (!pic || !pic->Pixels) continue;
        SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, pic->Width, pic->Height, 16, SDL_PIXELFORMAT_RGB565);
        for (int32_t y = 0; y < pic->Height; ++y)
          std::memcpy(static_cast<uint8_t*>(surf->pixels) + y * surf->pitch, pic->Row(y),
                      static_cast<size_t>(pic->Width) * 2);
        SDL_SetColorKey(surf, SDL_TRUE, 0);
        SDL_SetSurfaceBlendMode(surf, SDL_BLENDMODE_ADD);
        owned.push_back(surf);
        cells.push_back({surf, SDL_Rect{l.Left, l.Top, l.Right - l.Left, l.Bottom - l.Top},
                         l.X - d.Width / 2, l.Y - (l.Bottom - l.Top) / 2});
      }
      frames[i].push_back(std::move(cells));
    }
  }
  SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 16, SDL_PIXELFORMAT_RGB565);
  size_t step = 0;
  for (auto _ : state) {
    SDL_FillRect(screen, nullptr, 0);
    for (int i = 0; i < kEffects; ++i) {
      if (frames[i].empty()) continue;
      const std::vector<PeerCell>& cells = frames[i][step % frames[i].size()];
      // As many points a step as the kind draws: one for kind 1, a window of
      // four (kind 3) or six (fans), every point for kinds 2 and 4.
      const size_t n = points[i].size();
      const size_t shown = kinds[i] == 1 ? 1 : kinds[i] == 3 ? 4 : (kinds[i] == 5 || kinds[i] == 9 || kinds[i] == 10) ? 6 : n;
      for (size_t k = 0; k < std::min(shown, n); ++k)
        for (const PeerCell& c : cells) {
          const SDL_Point& p = points[i][(step * std::max<size_t>(shown / 2, 1) + k) % n];
          SDL_Rect from = c.from, to{p.x + c.dx, p.y + c.dy, 0, 0};
          SDL_BlitSurface(c.surface, &from, screen, &to);
        }
    }
    ++step;
    benchmark::DoNotOptimize(screen->pixels);
  }
  SDL_FreeSurface(screen);
  for (SDL_Surface* o : owned) SDL_FreeSurface(o);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::RegisterBenchmark("Effects20/ours", BM_Effects_Ours)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("Effects20/sdl_blit", BM_Effects_Sdl)->Unit(benchmark::kMicrosecond);
  return bench::RunWithRatios(argc, argv);
}
