// The character compositor's conversion of 8-bit palette frames into RGB565
// (full size, with a tint, checkerboard, three-quarter size) beside SDL2's
// blit of an 8-bit indexed surface into an RGB565 one and a memcpy of the
// converted bytes.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <array>
#include <cstring>
#include <vector>

#include "world/astmem8bit.h"
#include "world/role_tints.h"

namespace {

constexpr int32_t kW = 64, kH = 96;  // a large character frame

struct Frame {
  std::vector<uint8_t> indices;
  std::vector<uint16_t> palette;
  Frame() : indices(static_cast<size_t>(kW) * kH), palette(256) {
    for (size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<uint8_t>((i * 7 + i / kW) % 40);
    for (int c = 0; c < 256; ++c) palette[static_cast<size_t>(c)] = static_cast<uint16_t>(c * 0x0841);
  }
};

const Frame& TheFrame() {
  static const Frame f;
  return f;
}

Tastmem8bit& Buffer() {
  static Tastmem8bit b;
  if (b.BufferSize == 0) {
    BuildTintTables();
    b.SetSize(700, 700);
  }
  return b;
}

void BM_Convert(benchmark::State& state, int32_t mode, int32_t tint) {
  const Frame& f = TheFrame();
  Tastmem8bit& b = Buffer();
  for (auto _ : state) {
    b.Convert(0, 0, mode, kW, kH, f.indices.data(), f.indices.size(), f.palette.data(), tint);
    benchmark::DoNotOptimize(b.Buffer());
  }
  state.SetItemsProcessed(state.iterations() * kW * kH);
}

void BM_ConvertSmall(benchmark::State& state) {
  const Frame& f = TheFrame();
  Tastmem8bit& b = Buffer();
  for (auto _ : state) {
    b.ConvertSmall(0, 0, 0, kW, kH, f.indices.data(), f.indices.size(), f.palette.data(), 0);
    benchmark::DoNotOptimize(b.Buffer());
  }
  state.SetItemsProcessed(state.iterations() * kW * kH);
}

void BM_SdlIndex8ToRgb565(benchmark::State& state) {
  const Frame& f = TheFrame();
  std::vector<uint8_t> indices = f.indices;
  std::vector<uint16_t> out(static_cast<size_t>(kW) * kH);
  SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(indices.data(), kW, kH, 8, kW, SDL_PIXELFORMAT_INDEX8);
  SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormatFrom(out.data(), kW, kH, 16, kW * 2, SDL_PIXELFORMAT_RGB565);
  if (!src || !dst) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  std::array<SDL_Color, 256> colours{};
  for (int c = 0; c < 256; ++c) {
    const uint16_t p = f.palette[static_cast<size_t>(c)];
    colours[static_cast<size_t>(c)] = SDL_Color{static_cast<uint8_t>((p >> 11) << 3),
                                                static_cast<uint8_t>(((p >> 5) & 63) << 2),
                                                static_cast<uint8_t>((p & 31) << 3), 255};
  }
  SDL_SetPaletteColors(src->format->palette, colours.data(), 0, 256);
  SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
  for (auto _ : state) {
    SDL_BlitSurface(src, nullptr, dst, nullptr);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * kW * kH);
  SDL_FreeSurface(src);
  SDL_FreeSurface(dst);
}

void BM_MemcpyConverted(benchmark::State& state) {
  std::vector<uint16_t> a(static_cast<size_t>(kW) * kH, 0x1234), b(a.size());
  for (auto _ : state) {
    std::memcpy(b.data(), a.data(), a.size() * 2);
    benchmark::DoNotOptimize(b.data());
  }
  state.SetItemsProcessed(state.iterations() * kW * kH);
}

BENCHMARK_CAPTURE(BM_Convert, plain, 0, 0);
BENCHMARK_CAPTURE(BM_Convert, tint7, 0, 7);
BENCHMARK_CAPTURE(BM_Convert, checkerboard, 1, 0);
BENCHMARK(BM_ConvertSmall);
BENCHMARK(BM_SdlIndex8ToRgb565);
BENCHMARK(BM_MemcpyConverted);

}  // namespace

BENCHMARK_MAIN();
