// Drawing 200 characters with their names and one speech bubble each into an
// 800 x 600 frame: the figures through the character compositor and the map
// view's overlay pass through the widget canvas (bitmap font, glyph cache),
// beside SDL's colour-keyed blit of pre-converted RGB565 sprites of the same
// sizes (the shadow, body and robe of the sample figures at the three
// quarters the map view draws them) plus
// SDL2_ttf rendering the same strings and SDL_FillRect for the bubble boxes.
#include <SDL.h>
#include <SDL2/SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/qm_frameclock.h"
#include "datawriter/datawriter.h"
#include "gamedata/gb_big5.h"
#include "gendata/generator.h"
#include "gendata/pictures_roles.h"
#include "graphics/dxsurface.h"
#include "graphics/memsur.h"
#include "graphics/mrgfile.h"
#include "graphics/qm_tpu_chin.h"
#include "graphics/widgets/qm_canvas.h"
#include "platform/codepage.h"
#include "platform/paths.h"
#include "ratio_table.h"
#include "world/mainrole.h"
#include "world/mapview_hooks.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"

namespace {

constexpr int kDrawnMen = 200;
const char* const kMenDrawTtf = "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc";
const char* const kSayUtf8 = "今天天气真好，一起去城外练功吧？";

std::string NameOf(int i) { return "Man" + std::to_string(i + 1); }
int32_t XOf(int i) { return 40 + (i % 20) * 38; }
int32_t YOf(int i) { return 140 + (i / 20) * 46; }

// The sample figures and fonts, generated once; the compositor and font.
struct MenDrawWorld {
  std::unique_ptr<Tqm_Chinese> font;
  std::unique_ptr<Tqm_ManManager> men;
  std::unique_ptr<Tqm_MapCtrl> view;
  Tqm_PlainPic screen{800, 600};
  TDirectDrawSurface back{800, 600};
  Tqm_WidgetCanvas canvas;
  MenDrawWorld() {
    const auto root = std::filesystem::temp_directory_path() / "falrenne_bench_men_draw";
    std::filesystem::remove_all(root);
    gendata::GenerateFamilies(root.string(), "pictures_roles");
    gendata::GenerateFamilies(root.string(), "fonts");
    datawriter::WriteFileBytes(platform::ResolvePath(root.string(), "dat\\item3.dat"), {});
    ShareFolder = root.string() + "/";
    ResetConversionTables();
    FontSet = 0;
    LoadFontData();
    SetupGlyphCaches(2);
    font = std::make_unique<Tqm_Chinese>();
    ChineseFont = font.get();
    MainRole = std::make_unique<Tmainrole>();
    // The frame-set budgets the program gives a machine of today.
    MainRole->SetBudgetsForMemoryClass(3);
    MapViewHooks.SceneKind = [] { return uint8_t{0}; };
    men = std::make_unique<Tqm_ManManager>();
    view = std::make_unique<Tqm_MapCtrl>();
    ManManager = men.get();
    qm_MapCtrl = view.get();
    qm_NowTime = 100000;
    static const uint8_t kFigures[] = {1, 2, 3, 4, 5, 128, 129, 130, 131, 132};
    const std::string say = platform::Utf8ToGbk(kSayUtf8);
    for (int i = 0; i < kDrawnMen; ++i) {
      Tqm_Man* m = men->Items(men->AddMan(20001 + static_cast<uint32_t>(i)));
      m->X = XOf(i);
      m->Y = YOf(i);
      m->Dir = static_cast<uint8_t>(i % 8);
      m->Figure = kFigures[i % 10];
      m->Name = NameOf(i);
      m->GoodEvil = (i % 5) * 400 - 800;
      m->Say(say);
    }
    canvas.Target = &back;
    SetWidgetCanvas(&canvas);
  }
};

MenDrawWorld& TheMenDrawWorld() {
  static MenDrawWorld w;
  return w;
}

void BM_MenDraw_Compositor(benchmark::State& state) {
  MenDrawWorld& w = TheMenDrawWorld();
  for (auto _ : state) {
    w.view->Draw(w.screen);
    w.view->DrawOverlays();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kDrawnMen);
}

SDL_Surface* SolidSprite(int w, int h, uint16_t colour) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 16, SDL_PIXELFORMAT_RGB565);
  SDL_FillRect(s, nullptr, colour);
  // A keyed border, as the figures have around them.
  SDL_Rect edge{0, 0, w, 1};
  SDL_FillRect(s, &edge, 0);
  SDL_SetColorKey(s, SDL_TRUE, 0);
  return s;
}

void BM_MenDraw_SdlBlitAndTtf(benchmark::State& state) {
  if (TTF_WasInit() == 0 && TTF_Init() != 0) {
    state.SkipWithError("TTF_Init failed");
    return;
  }
  TTF_Font* font = TTF_OpenFont(kMenDrawTtf, 15);
  if (!font) {
    state.SkipWithError("no CJK TrueType font");
    return;
  }
  SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 16, SDL_PIXELFORMAT_RGB565);
  // What the map view draws of a sample figure at three quarters: the shadow,
  // the body (26 x 88) and the robe over it.
  SDL_Surface* shadow = SolidSprite(30, 9, gendata::kRoleShadow);
  SDL_Surface* body = SolidSprite(26, 88, gendata::kRoleSkin);
  SDL_Surface* robe = SolidSprite(20, 55, gendata::kRoleClothes[0]);
  std::vector<std::string> names;
  for (int i = 0; i < kDrawnMen; ++i) names.push_back(NameOf(i));
  const SDL_Color white{255, 255, 255, 255}, yellow{255, 255, 0, 255};
  const auto text = [&](const char* s, SDL_Color c, int x, int y) {
    SDL_Surface* t = TTF_RenderUTF8_Solid(font, s, c);
    if (!t) return;
    SDL_Rect at{x, y, 0, 0};
    SDL_BlitSurface(t, nullptr, screen, &at);
    SDL_FreeSurface(t);
  };
  for (auto _ : state) {
    for (int i = 0; i < kDrawnMen; ++i) {
      SDL_Rect s{XOf(i) - 15, YOf(i) - 7, 0, 0}, b{XOf(i) - 13, YOf(i) - 88, 0, 0}, r{XOf(i) - 10, YOf(i) - 68, 0, 0};
      SDL_BlitSurface(shadow, nullptr, screen, &s);
      SDL_BlitSurface(body, nullptr, screen, &b);
      SDL_BlitSurface(robe, nullptr, screen, &r);
    }
    for (int i = 0; i < kDrawnMen; ++i) {
      const int bx = XOf(i) - 83, by = YOf(i) - 118;
      SDL_Rect outer{bx, by, 180, 66}, inner{bx + 1, by + 1, 178, 64};
      SDL_FillRect(screen, &outer, 0x8C71);
      SDL_FillRect(screen, &inner, 0x10A3);
      text(names[static_cast<size_t>(i)].c_str(), yellow, bx + 10, by + 8);
      text(kSayUtf8, white, bx + 6, by + 26);
      text(names[static_cast<size_t>(i)].c_str(), yellow, XOf(i) - 40, YOf(i) - 118);
    }
    benchmark::ClobberMemory();
  }
  SDL_FreeSurface(robe);
  SDL_FreeSurface(body);
  SDL_FreeSurface(shadow);
  SDL_FreeSurface(screen);
  TTF_CloseFont(font);
  state.SetItemsProcessed(state.iterations() * kDrawnMen);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::RegisterBenchmark("men_draw_200/compositor_and_overlays", BM_MenDraw_Compositor);
  benchmark::RegisterBenchmark("men_draw_200/SDL_blit_and_ttf", BM_MenDraw_SdlBlitAndTtf);
  return bench::RunWithRatios(argc, argv);
}
