// The character compositor's conversion of 8-bit palette frames into RGB565
// (full size, with a tint, checkerboard, three-quarter size) through each
// kernel form, beside SDL2's blit of an 8-bit indexed surface into an RGB565
// one (the palette already holding the tinted colours: the same lookups) and
// a memcpy of the converted bytes.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "graphics/kernels.h"
#include "ratio_table.h"
#include "world/astmem8bit.h"
#include "world/role_tints.h"

namespace {

constexpr int32_t kW = 64, kH = 96;  // a large character frame

// A made-up picture and its colours, the same for every converter, so the times differ only by the
// code that does the conversion.
struct Frame {
  std::vector<uint8_t> indices;
  std::vector<uint16_t> palette;
  Frame() : indices(static_cast<size_t>(kW) * kH), palette(256) {
    // Adding the row number shifts the pattern from line to line. Pixel 64, the first of row 1,
    // gets (448 + 1) % 40 = 9. Only the indices 0 to 39 occur.
    for (size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<uint8_t>((i * 7 + i / kW) % 40);
    // The factor adds 1 to red, 2 to green and 1 to blue in RGB565, which makes a grey ramp up to
    // entry 31. From entry 32 the product exceeds 16 bits and the cast keeps the low part.
    for (int c = 0; c < 256; ++c) palette[static_cast<size_t>(c)] = static_cast<uint16_t>(c * 0x0841);
  }
};

const Frame& TheFrame() {
  static const Frame f;
  return f;
}

Tastmem8bit& Buffer() {
  static Tastmem8bit b;
  // A size of 0 marks the first call, so the tint tables and the buffer are set up once and stay
  // out of later calls.
  if (b.BufferSize == 0) {
    BuildTintTables();
    b.SetSize(700, 700);
  }
  return b;
}

enum class Form { Plain, Tint, Checker, Small };

void BM_Convert(benchmark::State& state, Form form, KernelLevel level) {
  const Frame& f = TheFrame();
  Tastmem8bit& b = Buffer();
  // The kernel level is a global setting, not one of this buffer. It is put back to the best level
  // after the loop so that the next benchmark does not inherit a slower one.
  SetKernelLevel(level);
  for (auto _ : state) {
    switch (form) {
      case Form::Plain: b.Convert(0, 0, 0, kW, kH, f.indices.data(), f.indices.size(), f.palette.data(), 0); break;
      case Form::Tint: b.Convert(0, 0, 0, kW, kH, f.indices.data(), f.indices.size(), f.palette.data(), 7); break;
      case Form::Checker: b.Convert(0, 0, 1, kW, kH, f.indices.data(), f.indices.size(), f.palette.data(), 0); break;
      case Form::Small:
        b.ConvertSmall(0, 0, 0, kW, kH, f.indices.data(), f.indices.size(), f.palette.data(), 0);
        break;
    }
    benchmark::DoNotOptimize(b.Buffer());
    benchmark::ClobberMemory();
  }
  SetKernelLevel(BestKernelLevel());
  // Counts source pixels, 6144 per pass, for ConvertSmall too, although its output is smaller.
  state.SetItemsProcessed(state.iterations() * kW * kH);
}

void BM_SdlIndex8ToRgb565(benchmark::State& state) {
  const Frame& f = TheFrame();
  std::vector<uint8_t> indices = f.indices;
  std::vector<uint16_t> out(static_cast<size_t>(kW) * kH);
  // Both surfaces use the vectors' memory directly, so the vectors have to outlive them. The pitch
  // is in bytes: 64 for a row of indices, 128 for a row of 16-bit pixels.
  SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(indices.data(), kW, kH, 8, kW, SDL_PIXELFORMAT_INDEX8);
  SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormatFrom(out.data(), kW, kH, 16, kW * 2, SDL_PIXELFORMAT_RGB565);
  if (!src || !dst) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  std::array<SDL_Color, 256> colours{};
  for (int c = 0; c < 256; ++c) {
    const uint16_t p = f.palette[static_cast<size_t>(c)];
    // Widens each channel to 8 bits by filling the low bits with zeros. The colour 0x0841 becomes
    // 8, 8, 8, and dropping those bits again gives back the same RGB565 value.
    colours[static_cast<size_t>(c)] = SDL_Color{static_cast<uint8_t>((p >> 11) << 3),
                                                static_cast<uint8_t>(((p >> 5) & 63) << 2),
                                                static_cast<uint8_t>((p & 31) << 3), 255};
  }
  SDL_SetPaletteColors(src->format->palette, colours.data(), 0, 256);
  // Without blending the blit is a plain lookup and store, the same job as the own conversion.
  SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
  for (auto _ : state) {
    SDL_BlitSurface(src, nullptr, dst, nullptr);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kW * kH);
  SDL_FreeSurface(src);
  SDL_FreeSurface(dst);
}

void BM_MemcpyConverted(benchmark::State& state) {
  // Copies 12288 bytes, the size of a converted frame, with no lookups at all.
  std::vector<uint16_t> a(static_cast<size_t>(kW) * kH, 0x1234), b(a.size());
  for (auto _ : state) {
    std::memcpy(b.data(), a.data(), a.size() * 2);
    benchmark::DoNotOptimize(b.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kW * kH);
}

const char* LevelName(KernelLevel l) {
  return l == KernelLevel::Avx512 ? "avx512" : l == KernelLevel::Avx2 ? "avx2" : l == KernelLevel::Sse2 ? "sse2" : "scalar";
}

void Register() {
  const KernelLevel best = BestKernelLevel();
  const std::pair<Form, const char*> forms[] = {
      {Form::Plain, "Convert.plain"}, {Form::Tint, "Convert.tint7"}, {Form::Checker, "Convert.checkerboard"},
      {Form::Small, "ConvertSmall"}};
  for (const auto& [form, name] : forms) {
    const std::string g = name;
    // The best level is registered first, and the loop after it skips that level so that it is not
    // measured twice. Levels for which KernelTableFor gives nothing are left out.
    benchmark::RegisterBenchmark((g + "/fast-" + LevelName(best)).c_str(), BM_Convert, form, best);
    for (KernelLevel l : {KernelLevel::Avx512, KernelLevel::Avx2, KernelLevel::Sse2, KernelLevel::Scalar})
      if (l != best && KernelTableFor(l))
        benchmark::RegisterBenchmark((g + "/" + LevelName(l)).c_str(), BM_Convert, form, l);
    // The two peers do not depend on the form, so the same functions are registered again under
    // each group's name.
    benchmark::RegisterBenchmark((g + "/SDL_INDEX8_to_RGB565").c_str(), BM_SdlIndex8ToRgb565);
    benchmark::RegisterBenchmark((g + "/memcpy_output").c_str(), BM_MemcpyConverted);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // The benchmarks have to be registered before the run starts, or there would be nothing to
  // measure.
  Register();
  return bench::RunWithRatios(argc, argv);
}
