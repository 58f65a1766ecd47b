// One frame of the widget toolkit: DrawAll of 30 stacked windows, each with
// two measured labels, a fixed label and three picture buttons, drawn into
// the 800 x 600 back buffer (pictures from the picture database, text from
// the bitmap font) with the hover found on the way; reported in microseconds
// and as a share of the 20 ms frame budget. Beside it SDL2 draws the same
// rectangles, button pictures and text runs as plain fills and keyed blits
// (the pixel work without a toolkit), and the toolkit's own walk over the
// same windows with a canvas that draws nothing (the toolkit's overhead).
// us_per_frame and budget_pct are inverted rates, which the library prints
// with an "s" after the number.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "base/qm_frameclock.h"
#include "graphics/cachepicdb.h"
#include "graphics/dxsurface.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "widget_demo/demo_kit.h"

namespace {

constexpr int kWidgetWindows = 30;
constexpr double kFrameBudgetUs = 20000.0;

void EnsureData() {
  static bool done = [] {
    const auto root = std::filesystem::temp_directory_path() / "falrenne_bench_widgets";
    widgetdemo::WriteData(root.string());
    widgetdemo::OpenData(root.string());
    return true;
  }();
  (void)done;
}

// The 30 windows, stacked 12 pixels apart, registered with a manager.
struct Stack {
  Stack() {
    EnsureData();
    DXDraw = &dx;
    qm_MenuHandler = &handler;
    for (int i = 0; i < kWidgetWindows; ++i) {
      Tqm_Form* w = widgetdemo::MakeButtonWindow(10 + (i % 15) * 30, 10 + (i % 20) * 20, i);
      handler.AddForm(w);
      windows.emplace_back(w);
    }
    handler.SetMousePos(300, 250);
  }
  ~Stack() {
    for (auto& w : windows) handler.RemoveForm(w.get());
    windows.clear();
    qm_MenuHandler = nullptr;
    DXDraw = nullptr;
  }
  void Frame() {
    handler.HoverTransition();
    dx.Surface.Fill(0x2104);
    handler.DrawAll();
    if (PicDB) PicDB->AgePictures();
  }
  TDXDraw dx;
  Tqm_MenuHandler handler;
  std::vector<std::unique_ptr<Tqm_Form>> windows;
};

void ReportWidgets(benchmark::State& state) {
  state.counters["us_per_frame"] = benchmark::Counter(static_cast<double>(state.iterations()) / 1e6,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["budget_pct"] = benchmark::Counter(static_cast<double>(state.iterations()) * kFrameBudgetUs / 100.0 / 1e6,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.SetItemsProcessed(state.iterations() * kWidgetWindows);
}

void BM_Toolkit_DrawAll30Windows(benchmark::State& state) {
  Stack stack;
  stack.Frame();
  for (auto _ : state) {
    stack.Frame();
    benchmark::DoNotOptimize(stack.handler.Hover);
  }
  ReportWidgets(state);
}
BENCHMARK(BM_Toolkit_DrawAll30Windows)->Unit(benchmark::kMicrosecond);

// The walk alone: every widget's Draw, hit tests and text measuring, with a
// canvas that draws nothing.
class NullCanvas : public Tqm_WidgetCanvas {
 public:
  void DrawPicture(int32_t, int32_t, int32_t, bool) override {}
  void DrawPictureRect(int32_t, int32_t, int32_t, const TRect&, bool) override {}
  bool IsOpaqueAt(int32_t, int32_t, int32_t) override { return true; }
  int32_t DrawText(int, int32_t, int32_t y, uint8_t, int32_t, int32_t, int32_t, int32_t lineStep, std::string_view,
                   bool) override {
    return y + lineStep;
  }
  void FillRect(const TRect&, uint16_t) override {}
  void DrawItem(int32_t, int32_t, uint16_t, bool) override {}
};

void BM_Toolkit_DrawAll30Windows_NoPixels(benchmark::State& state) {
  Stack stack;
  NullCanvas canvas;
  SetWidgetCanvas(&canvas);
  for (auto _ : state) {
    stack.handler.HoverTransition();
    stack.handler.DrawAll();
    benchmark::DoNotOptimize(stack.handler.Hover);
  }
  SetWidgetCanvas(nullptr);
  ReportWidgets(state);
}
BENCHMARK(BM_Toolkit_DrawAll30Windows_NoPixels)->Unit(benchmark::kMicrosecond);

// SDL2: the same pixel work as fills and keyed blits of prepared pictures
// (window face, title bar, client area, three 80 x 24 buttons, five text runs).
void BM_SDL_SameFillsAndBlits(benchmark::State& state) {
  SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 16, SDL_PIXELFORMAT_RGB565);
  SDL_Surface* button = SDL_CreateRGBSurfaceWithFormat(0, 80, 24, 16, SDL_PIXELFORMAT_RGB565);
  SDL_Surface* text = SDL_CreateRGBSurfaceWithFormat(0, 240, 15, 16, SDL_PIXELFORMAT_RGB565);
  if (!screen || !button || !text) {
    state.SkipWithError("SDL surfaces");
    return;
  }
  SDL_FillRect(button, nullptr, 0xC300);
  SDL_SetColorKey(button, SDL_TRUE, 0);
  // Glyph-like text: a third of the pixels set.
  SDL_LockSurface(text);
  auto* px = static_cast<uint16_t*>(text->pixels);
  for (int i = 0; i < 240 * 15; ++i) px[i] = (i * 7 % 3 == 0) ? 0xFFFF : 0;
  SDL_UnlockSurface(text);
  SDL_SetColorKey(text, SDL_TRUE, 0);
  for (auto _ : state) {
    SDL_FillRect(screen, nullptr, 0x2104);
    for (int i = 0; i < kWidgetWindows; ++i) {
      const int x = 10 + (i % 15) * 30, y = 10 + (i % 20) * 20;
      SDL_Rect outer{x, y, 260, 150}, title{x + 1, y + 1, 258, 21}, client{x + 2, y + 22, 256, 126};
      SDL_FillRect(screen, &outer, 0xEE92);
      SDL_FillRect(screen, &title, 0x6983);
      SDL_FillRect(screen, &client, 0x3943);
      for (int b = 0; b < 3; ++b) {
        SDL_Rect at{x + 8 + b * 84, y + 106, 80, 24};
        SDL_BlitSurface(button, nullptr, screen, &at);
      }
      const int runs[5][3] = {{8, 4, 120}, {12, 28, 160}, {12, 54, 240}, {196, 74, 40}, {40, 110, 200}};
      for (const auto& r : runs) {
        SDL_Rect src{0, 0, r[2], 15}, at{x + r[0], y + r[1], r[2], 15};
        SDL_BlitSurface(text, &src, screen, &at);
      }
    }
    benchmark::DoNotOptimize(screen->pixels);
  }
  SDL_FreeSurface(text);
  SDL_FreeSurface(button);
  SDL_FreeSurface(screen);
  ReportWidgets(state);
}
BENCHMARK(BM_SDL_SameFillsAndBlits)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
