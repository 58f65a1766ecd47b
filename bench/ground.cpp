// The map view's ground of the demo country map: the ground pass (cached
// terrain tiles, coasts, mountains, ground decorations) and the standing,
// overlay and top decoration passes over a full 800 x 600 view scrolled by a
// few pixels each frame, beside SDL_BlitSurface of the same tiles, pieces and
// decoration pictures (colour key where the picture is keyed; plain and with
// SDL's run-length acceleration). Before timing, one frame of each is drawn
// and compared pixel for pixel: the peer does the same work. The ratio table
// at the end gives peer time / our time.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/qm_frameclock.h"
#include "gendata/generator.h"
#include "graphics/memsur.h"
#include "graphics/mrgfile.h"
#include "ratio_table.h"
#include "scene/mib_cahpic.h"
#include "scene/mib_draw.h"

namespace {

struct World {
  std::string root;
  std::unique_ptr<TMib_Draw> draw;
  Tqm_PlainPic screen{800, 600};
  bool ok = false;

  World() {
    root = (std::filesystem::temp_directory_path() / ("falrenne_bench_ground_" + std::to_string(getpid()))).string();
    gendata::GenerateFamilies(root, "maps_");
    ShareFolder = root + "/";
    draw = std::make_unique<TMib_Draw>();
    draw->PrepareForScene();
    ok = draw->TryLoadMap("1002");
  }
  ~World() { std::filesystem::remove_all(root); }
};

World& TheWorld() {
  static World w;
  return w;
}

// Three views of the demo country map (origins on whole cells): the
// mountain range, the farmstead by the road, the shore where the road ends.
struct View {
  const char* name;
  int32_t column, row;
};
constexpr View kViews[] = {{"mountains", 8, 6}, {"farm", 39, 11}, {"coast", 56, 23}};

// The view origin of frame i: a few pixels a frame, within the view's cell
// (the tiles in view stay those of the cache; walking across cells is the
// GroundWalk entry).
void Origin(const View& v, int64_t i, int32_t& x, int32_t& y) {
  x = v.column * 48 + static_cast<int32_t>((i * 3) % 48);
  y = v.row * 48 + static_cast<int32_t>((i * 2) % 48);
}

void OurFrame(TMib_Draw& d, Tqm_PlainPic& screen, int32_t x, int32_t y) {
  TMib_ComArray standing;
  d.DrawGround(x, y, screen, standing);
  for (size_t n = 0; n < standing.size(); ++n)
    d.DrawStandingDecoration(x, y, standing[n], static_cast<int32_t>(n), screen);
  d.DrawOverlayDecorations(screen);
  d.DrawTopDecorations(screen);
}

// SDL surfaces over our pictures' pixels (no copies), made once per picture.
class SdlPeer {
 public:
  SdlPeer(Tqm_PlainPic& screen, bool rle) : rle_(rle) { target_ = Wrap(screen, false); }
  ~SdlPeer() {
    for (auto& [pic, s] : surfaces_) SDL_FreeSurface(s);
    SDL_FreeSurface(target_);
  }

  void Blit(const Tqm_MemSur& source, const TRect& r, int32_t x, int32_t y, bool keyed) {
    SDL_Rect src{r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top};
    SDL_Rect dst{x, y, 0, 0};
    SDL_BlitSurface(Surface(source, keyed), &src, target_, &dst);
  }

  // One frame: the same windows and pieces as the ground pass and the
  // decoration passes.
  void Frame(TMib_Draw& d, int32_t viewX, int32_t viewY) {
    const int32_t vc = viewX / 48, vr = viewY / 48;
    // Fourteen rows: the last one reaches the screen's lower edge when the
    // view stands low in its cell.
    for (int32_t r = 1; r <= 14; ++r)
      for (int32_t c = 1; c <= 18; ++c) {
        const TMib_CahPic* tile = d.Tile(vc - 1 + c, vr - 1 + r);
        if (tile)
          Blit(tile->Layers[tile->ShownLayer], TRect{0, 0, 48, 48}, (c + vc - 1) * 48 - viewX, (r + vr - 1) * 48 - viewY,
               false);
      }
    MibPiece piece;
    for (int32_t y = std::max(vr - 2, 0); y <= std::min(vr + d.VisibleRows + 3, d.MapHeight - 1); ++y)
      for (int32_t x = std::max(vc - 2, 0); x <= std::min(vc + d.VisibleColumns + 3, d.MapWidth - 1); ++x)
        if (TMib_Draw::CoastPiece(d.Cell(x, y).Coast, piece))
          Blit(d.CoastSheet, piece.Source, x * 48 - viewX + piece.OffsetX, y * 48 - viewY, true);
    for (int32_t y = std::max(vr - 4, 0); y <= std::min(vr + d.VisibleRows + 1, d.MapHeight - 1); ++y)
      for (int32_t x = std::max(vc, 0); x <= std::min(vc + d.VisibleColumns + 1, d.MapWidth - 1); ++x) {
        const uint8_t below = y + 2 < d.MapHeight ? d.Cell(x, y + 2).Mountain : 0;
        if (TMib_Draw::MountainPiece(d.Cell(x, y).Mountain, below, piece))
          Blit(d.MountainSheet, piece.Source, x * 48 - viewX + piece.OffsetX, y * 48 - viewY + piece.OffsetY, true);
      }
    List(d, TMib_Draw::kGroundDecos, vc, vr, viewX, viewY, 4, 4, 4, 4);
    List(d, TMib_Draw::kStandingDecos, vc, vr, viewX, viewY, 5, 12, 10, 10);
    List(d, TMib_Draw::kOverlayDecos, vc, vr, viewX, viewY, 4, 4, 4, 4);
    List(d, TMib_Draw::kTopDecos, vc, vr, viewX, viewY, 4, 4, 4, 4);
  }

 private:
  void List(TMib_Draw& d, TMib_Draw::DecoList list, int32_t vc, int32_t vr, int32_t viewX, int32_t viewY, int32_t up,
            int32_t down, int32_t left, int32_t right) {
    const MapDecoRec* decos = d.Decorations(list);
    for (int32_t i = 0; i < d.DecoCount[list]; ++i) {
      const MapDecoRec& rec = decos[i];
      if (rec.Row < vr - up || rec.Row > vr + d.VisibleRows + down || rec.Column < vc - left ||
          rec.Column > vc + d.VisibleColumns + right)
        continue;
      TMib_Com* kind = d.Kind(TMib_Draw::DecorationIndex(rec.Id));
      if (!kind || kind->Id < 0) continue;
      const Tqm_Mem8bit* pic = d.CachedPicture(*kind);
      if (pic && pic->Width > 0)
        Blit(*pic, kind->Source, rec.Column * 48 - kind->AnchorX - viewX, rec.Row * 48 - kind->AnchorY - viewY, true);
    }
  }

  SDL_Surface* Wrap(const Tqm_MemSur& pic, bool keyed) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pic.Pixels, pic.Width, pic.Height, 16, pic.Pitch,
                                                        SDL_PIXELFORMAT_RGB565);
    if (keyed) SDL_SetColorKey(s, SDL_TRUE, 0);
    if (keyed && rle_) SDL_SetSurfaceRLE(s, 1);
    return s;
  }
  SDL_Surface* Surface(const Tqm_MemSur& pic, bool keyed) {
    auto it = surfaces_.find(&pic);
    if (it != surfaces_.end()) return it->second;
    return surfaces_[&pic] = Wrap(pic, keyed);
  }

  bool rle_;
  SDL_Surface* target_ = nullptr;
  std::map<const Tqm_MemSur*, SDL_Surface*> surfaces_;
};

void BM_Ours(benchmark::State& state, View v) {
  World& w = TheWorld();
  if (!w.ok) {
    state.SkipWithError("the demo map did not load");
    return;
  }
  int64_t i = 0;
  for (auto _ : state) {
    int32_t x, y;
    Origin(v, i++, x, y);
    OurFrame(*w.draw, w.screen, x, y);
    benchmark::DoNotOptimize(w.screen.Pixels[0]);
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_Sdl(benchmark::State& state, View v, bool rle) {
  World& w = TheWorld();
  if (!w.ok) {
    state.SkipWithError("the demo map did not load");
    return;
  }
  // Our pass at the view fills the tile cache and the picture cache that
  // the peer blits from.
  OurFrame(*w.draw, w.screen, v.column * 48, v.row * 48);
  SdlPeer peer(w.screen, rle);
  int64_t i = 0;
  for (auto _ : state) {
    int32_t x, y;
    Origin(v, i++, x, y);
    peer.Frame(*w.draw, x, y);
    benchmark::DoNotOptimize(w.screen.Pixels[0]);
  }
  state.SetItemsProcessed(state.iterations());
}

// Walking across the map: the view moves 3 pixels right and 2 down a frame
// from the mountains to the shore, composing the tiles that come into view.
void BM_Walk(benchmark::State& state) {
  World& w = TheWorld();
  if (!w.ok) {
    state.SkipWithError("the demo map did not load");
    return;
  }
  int64_t i = 0;
  for (auto _ : state) {
    const int32_t x = 400 + static_cast<int32_t>((i * 3) % 2400), y = 300 + static_cast<int32_t>((i * 2) % 1600);
    ++i;
    OurFrame(*w.draw, w.screen, x, y);
    benchmark::DoNotOptimize(w.screen.Pixels[0]);
  }
  state.SetItemsProcessed(state.iterations());
}

// Draws frames of each view with both and compares them; false (and a
// message) when a pixel differs.
bool SameWork() {
  World& w = TheWorld();
  if (!w.ok) {
    std::fprintf(stderr, "ground bench: the demo map did not load\n");
    return false;
  }
  Tqm_PlainPic ours(800, 600), theirs(800, 600);
  for (const View& v : kViews)
    for (int64_t i : {0, 7, 23}) {
      int32_t x, y;
      Origin(v, i, x, y);
      std::memset(ours.Pixels, 0, 800 * 600 * 2);
      std::memset(theirs.Pixels, 0, 800 * 600 * 2);
      OurFrame(*w.draw, ours, x, y);
      SdlPeer peer(theirs, i == 7);
      peer.Frame(*w.draw, x, y);
      if (std::memcmp(ours.Pixels, theirs.Pixels, 800 * 600 * 2) != 0) {
        std::fprintf(stderr, "ground bench: the SDL frame of %s at %d,%d differs from ours\n", v.name, x, y);
        return false;
      }
    }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  qm_NowTime = 1000;
  if (!SameWork()) return 1;
  for (const View& v : kViews) {
    const std::string g = std::string("GroundFrame.") + v.name;
    benchmark::RegisterBenchmark((g + "/ours").c_str(), BM_Ours, v)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((g + "/SDL_BlitSurface").c_str(), BM_Sdl, v, false)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((g + "/SDL_BlitSurface_RLE").c_str(), BM_Sdl, v, true)
        ->Unit(benchmark::kMicrosecond);
  }
  benchmark::RegisterBenchmark("GroundWalk/ours", BM_Walk)->Unit(benchmark::kMicrosecond);
  return bench::RunWithRatios(argc, argv);
}
