// The pixel kernels beside their library peers, at a sprite size (64 x 96),
// a full screen (800 x 600) and a glow's size (150 x 150): our fast form
// (AVX-512, AVX2 or SSE2), the scalar reference, and SDL2 / pixman / memcpy /
// memset; the run-length and LZSS
// decoders beside memcpy of their output and zlib's inflate of the same data.
// At the end a table gives, per kernel, the time of each other entry divided
// by the time of the fast form (above 1: ours is faster).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "datawriter/datawriter.h"
#include "graphics/dxsurface.h"
#include "graphics/kernel_pixel.h"
#include "graphics/kernels.h"
#include "graphics/lzss.h"
#include "graphics/mem8bit.h"
#include "ratio_table.h"

#ifdef HAVE_PIXMAN
#include <pixman.h>
#endif

namespace {

struct Size {
  int w, h;
  const char* name;
};
// The last: a glow's size, whose rows end in a partial vector group (150 is
// nine groups of 16 pixels and six, eighteen of 8 and six).
const Size kSizes[] = {{64, 96, "64x96"}, {800, 600, "800x600"}, {150, 150, "150x150"}};
constexpr int kDstW = 800, kDstH = 600;

// A sprite: runs of key (0) pixels around coloured ones, as pictures are.
std::vector<uint16_t> Sprite(int w, int h, uint32_t seed) {
  std::mt19937 rng(seed);
  std::vector<uint16_t> p(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int dx = x - w / 2, dy = y - h / 2;
      const bool inside = dx * dx * h * h + dy * dy * w * w < (w * h / 2) * (w * h / 2);
      p[static_cast<size_t>(y) * w + x] = inside ? static_cast<uint16_t>(rng() | 0x0821) : 0;
    }
  return p;
}

std::vector<uint16_t> Noise(size_t n, uint32_t seed) {
  std::mt19937 rng(seed);
  std::vector<uint16_t> p(n);
  for (auto& v : p) v = static_cast<uint16_t>(rng());
  return p;
}

struct Pictures {
  std::vector<uint16_t> src, dst, light;
  int w, h;
  TRect rect;
  int dstX, dstY;
  explicit Pictures(const Size& s)
      : src(Sprite(s.w, s.h, 1)), dst(Noise(static_cast<size_t>(kDstW) * kDstH, 2)), w(s.w), h(s.h) {
    rect = TRect{0, 0, w, h};
    dstX = (kDstW - w) / 2;
    dstY = (kDstH - h) / 2;
    light.resize(static_cast<size_t>(kDstW) * kDstH);
    std::mt19937 rng(3);
    for (auto& l : light) l = static_cast<uint16_t>(rng() % 160);
  }
};

void SetPixels(benchmark::State& state, int w, int h) {
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(w) * h);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(w) * h * 2);
}

// ---- our kernels ----------------------------------------------------------------

enum class Kernel { Keyed, Keyed555, Add, Tint, Alpha, Bright, Checker, CheckerTint, Max, MaxDoubled, Opaque };

const char* KernelName(Kernel k) {
  switch (k) {
    case Kernel::Keyed: return "BlitKeyed";
    case Kernel::Keyed555: return "BlitKeyed555";
    case Kernel::Add: return "BlitAddKeyed";
    case Kernel::Tint: return "BlitTintKeyed";
    case Kernel::Alpha: return "BlitAlphaKeyed";
    case Kernel::Bright: return "BlitBrightKeyed";
    case Kernel::Checker: return "BlitChecker";
    case Kernel::CheckerTint: return "BlitCheckerTint";
    case Kernel::Max: return "BlitMax";
    case Kernel::MaxDoubled: return "BlitMaxDoubled";
    case Kernel::Opaque: return "OpaqueCopy";
  }
  return "?";
}

void RunKernel(const KernelTable& t, Kernel k, Pictures& p) {
  const int sp = p.w * 2, dp = kDstW * 2;
  const uint16_t* s = p.src.data();
  uint16_t* d = p.dst.data();
  switch (k) {
    case Kernel::Keyed: t.blitKeyed(s, d, &p.rect, p.dstX, p.dstY, 0, sp, dp); break;
    case Kernel::Keyed555: t.blitKeyed555(s, d, &p.rect, p.dstX, p.dstY, 0, sp, dp); break;
    case Kernel::Add: t.blitAddKeyed(s, d, &p.rect, p.dstX, p.dstY, 0, sp, dp); break;
    case Kernel::Tint: t.blitTintKeyed(s, d, &p.rect, p.dstX, p.dstY, 0, 0x0841, sp, dp); break;
    case Kernel::Alpha: t.blitAlphaKeyed(s, d, &p.rect, p.dstX, p.dstY, 128, 0, sp, dp); break;
    case Kernel::Bright: t.blitBrightKeyed(s, d, &p.rect, p.dstX, p.dstY, 96, 0, sp, dp); break;
    case Kernel::Checker: t.blitChecker(s, d, &p.rect, p.dstX, p.dstY, 0, sp, dp, 0); break;
    case Kernel::CheckerTint: t.blitCheckerTint(s, d, &p.rect, p.dstX, p.dstY, 0, 0x0841, sp, dp, 0); break;
    case Kernel::Max: t.blitMax(s, d, &p.rect, p.dstX, p.dstY, sp, dp); break;
    case Kernel::MaxDoubled: t.blitMaxDoubled(s, d, &p.rect, p.dstX, p.dstY, sp, dp); break;
    case Kernel::Opaque:
      for (int y = 0; y < p.h; ++y)
        std::memmove(d + static_cast<size_t>(p.dstY + y) * kDstW + p.dstX, s + static_cast<size_t>(y) * p.w, sp);
      break;
  }
}

void BM_Kernel(benchmark::State& state, Kernel k, Size size, KernelLevel level) {
  Pictures p(size);
  const KernelTable& t = *KernelTableFor(level);
  for (auto _ : state) {
    RunKernel(t, k, p);
    benchmark::ClobberMemory();
  }
  SetPixels(state, size.w, size.h);
}

// The fills write a frame surface of the client's own (the view picture
// that the frame loop clears), and their peers write the very same one: a
// fill is bound by its stores, and how the surface's pages fall in the
// caches moved a peer's time by a tenth from one program start to the next.
struct FrameSurface {
  TDirectDrawSurface surface{kDstW, kDstH};
  uint16_t* bits = nullptr;
  FrameSurface() {
    TDDSurfaceDesc d;
    if (surface.Lock(d)) bits = d.Bits;
  }
};

FrameSurface& TheFrameSurface() {
  static FrameSurface frame;
  return frame;
}

void BM_Compose(benchmark::State& state, int which, KernelLevel level) {
  Pictures p(kSizes[1]);
  std::vector<uint16_t> out(static_cast<size_t>(kDstW) * kDstH);
  FrameSurface& frame = TheFrameSurface();
  const KernelTable& t = *KernelTableFor(level);
  for (auto _ : state) {
    switch (which) {
      case 0: t.composeLit(p.dst.data(), out.data(), p.light.data(), 0x0841, kDstH, kDstW * 2); break;
      case 1: t.composeLit555(p.dst.data(), out.data(), p.light.data(), 0x0841, kDstH, kDstW * 2); break;
      case 2: t.fillRows(frame.bits, 0x0841, kDstH); break;  // bytes differ: no memset shortcut
      case 3: t.fillDither(frame.bits, 64, kDstH); break;
      // One level for the whole frame: the town's day level, which
      // brightens, and a night level, which only darkens.
      case 4: t.composeLitLevel(p.dst.data(), out.data(), 70, 0, kDstH, kDstW * 2); break;
      case 5: t.composeLitLevel(p.dst.data(), out.data(), 40, 0, kDstH, kDstW * 2); break;
    }
    benchmark::ClobberMemory();
  }
  SetPixels(state, kDstW, kDstH);
}

// A rectangle fill of the back buffer (a window's face, the whole screen) in a
// colour whose two bytes differ; its peers fill the same rectangle of the
// same frame surface: SDL_FillRect, and memset of the same rows.
enum class FillBy { Ours, Sdl, Memset };

void BM_FillRect(benchmark::State& state, Size size, FillBy by) {
  constexpr uint16_t kColour = 0x3943;
  const int x0 = (kDstW - size.w) / 2, y0 = (kDstH - size.h) / 2;
  FrameSurface& frame = TheFrameSurface();
  SDL_Surface* sdl = SDL_CreateRGBSurfaceWithFormatFrom(frame.bits, kDstW, kDstH, 16, kDstW * 2,
                                                        SDL_PIXELFORMAT_RGB565);
  if (!sdl) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  const TRect rect{x0, y0, x0 + size.w, y0 + size.h};
  SDL_Rect at{x0, y0, size.w, size.h};
  for (auto _ : state) {
    switch (by) {
      case FillBy::Ours: frame.surface.FillRect(rect, kColour); break;
      case FillBy::Sdl: SDL_FillRect(sdl, &at, kColour); break;
      case FillBy::Memset:
        for (int y = y0; y < y0 + size.h; ++y)
          std::memset(frame.bits + static_cast<size_t>(y) * kDstW + x0, 0x39, static_cast<size_t>(size.w) * 2);
        break;
    }
    benchmark::ClobberMemory();
  }
  SDL_FreeSurface(sdl);
  SetPixels(state, size.w, size.h);
}

// ---- peers ------------------------------------------------------------------------

void BM_Memcpy(benchmark::State& state, Size size) {
  Pictures p(size);
  for (auto _ : state) {
    for (int y = 0; y < p.h; ++y)
      std::memcpy(p.dst.data() + static_cast<size_t>(p.dstY + y) * kDstW + p.dstX,
                  p.src.data() + static_cast<size_t>(y) * p.w, static_cast<size_t>(p.w) * 2);
    benchmark::ClobberMemory();
  }
  SetPixels(state, size.w, size.h);
}

// The whole-frame fill's peer: memset of the same frame surface with a
// non-zero byte (zeros are cheaper to write on some processors, so they would
// flatter the peer). Ours stores a colour whose two bytes differ, memset one
// byte value over the same number of bytes; beside the dither fill, whose
// pattern memset cannot store, it is shown for information.
void BM_Memset(benchmark::State& state) {
  FrameSurface& frame = TheFrameSurface();
  for (auto _ : state) {
    std::memset(frame.bits, 0x41, static_cast<size_t>(kDstW) * kDstH * 2);
    benchmark::ClobberMemory();
  }
  SetPixels(state, kDstW, kDstH);
}

// The dither fill's peer doing the same work: its pattern is four rows that
// repeat down the frame, so the peer lays those four rows once, outside the
// timing (which favours it), and copies them down the same frame surface with
// memcpy, four rows at a time.
void BM_DitherRowsMemcpy(benchmark::State& state) {
  FrameSurface& frame = TheFrameSurface();
  std::vector<uint16_t> pattern(static_cast<size_t>(kDstW) * 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < kDstW; ++x) pattern[static_cast<size_t>(y) * kDstW + x] = pixel::Dither(64, y, x);
  for (auto _ : state) {
    for (int y = 0; y < kDstH; y += 4)
      std::memcpy(frame.bits + static_cast<size_t>(y) * kDstW, pattern.data(), pattern.size() * 2);
    benchmark::ClobberMemory();
  }
  SetPixels(state, kDstW, kDstH);
}

// The composition reads two pictures and writes one: memcpy of the same
// bytes as its ceiling.
void BM_MemcpyFrame(benchmark::State& state) {
  Pictures p(kSizes[1]);
  std::vector<uint16_t> out(static_cast<size_t>(kDstW) * kDstH);
  for (auto _ : state) {
    std::memcpy(out.data(), p.dst.data(), out.size() * 2);
    benchmark::ClobberMemory();
  }
  SetPixels(state, kDstW, kDstH);
}

enum class SdlMode { Key, KeyRle, AlphaMod, Add, Copy };

void BM_SdlPixels(benchmark::State& state, Size size, SdlMode mode) {
  Pictures p(size);
  SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(p.src.data(), p.w, p.h, 16, p.w * 2, SDL_PIXELFORMAT_RGB565);
  SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormatFrom(p.dst.data(), kDstW, kDstH, 16, kDstW * 2,
                                                        SDL_PIXELFORMAT_RGB565);
  if (!src || !dst) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  SDL_SetColorKey(src, SDL_TRUE, 0);
  switch (mode) {
    case SdlMode::Key: SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE); break;
    case SdlMode::KeyRle:
      SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
      SDL_SetSurfaceRLE(src, 1);
      break;
    case SdlMode::AlphaMod:
      SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
      SDL_SetSurfaceAlphaMod(src, 128);
      break;
    case SdlMode::Add: SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_ADD); break;
    case SdlMode::Copy:  // no key, no blending: SDL's plain copy
      SDL_SetColorKey(src, SDL_FALSE, 0);
      SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
      break;
  }
  SDL_Rect at{p.dstX, p.dstY, p.w, p.h};
  for (auto _ : state) {
    SDL_Rect r = at;
    SDL_BlitSurface(src, nullptr, dst, &r);
    benchmark::ClobberMemory();
  }
  SDL_FreeSurface(src);
  SDL_FreeSurface(dst);
  SetPixels(state, size.w, size.h);
}

#ifdef HAVE_PIXMAN
void BM_PixmanOver(benchmark::State& state, Size size) {
  Pictures p(size);
  pixman_image_t* src = pixman_image_create_bits(PIXMAN_r5g6b5, p.w, p.h, reinterpret_cast<uint32_t*>(p.src.data()),
                                                 p.w * 2);
  pixman_image_t* dst = pixman_image_create_bits(PIXMAN_r5g6b5, kDstW, kDstH,
                                                 reinterpret_cast<uint32_t*>(p.dst.data()), kDstW * 2);
  const pixman_color_t half{0, 0, 0, 0x8000};
  pixman_image_t* mask = pixman_image_create_solid_fill(&half);
  for (auto _ : state) {
    pixman_image_composite(PIXMAN_OP_OVER, src, mask, dst, 0, 0, 0, 0, static_cast<int16_t>(p.dstX),
                           static_cast<int16_t>(p.dstY), static_cast<uint16_t>(p.w), static_cast<uint16_t>(p.h));
    benchmark::ClobberMemory();
  }
  pixman_image_unref(mask);
  pixman_image_unref(src);
  pixman_image_unref(dst);
  SetPixels(state, size.w, size.h);
}
#endif

// ---- decoders -----------------------------------------------------------------------

struct DecodeData {
  datawriter::Bytes rle, lzss, deflated, raw;  // raw: what the LZSS stream unpacks to
  std::vector<uint16_t> pixels;                 // what the picture decodes to
  datawriter::Bytes deflatedPixels;
  std::vector<uint8_t> idx;          // the picture's index bytes
  std::vector<uint16_t> palette;
  int w, h;
  explicit DecodeData(const Size& s) : w(s.w), h(s.h) {
    // Sprite-like indices: transparent margins around a body (an ellipse)
    // made of runs of 1 to 40 pixels of one colour, now and then a few
    // single pixels.
    std::mt19937 rng(9);
    idx.assign(static_cast<size_t>(w) * h, 0);
    for (int y = 0; y < h; ++y) {
      int x = 0;
      while (x < w) {
        const int run = rng() % 4 == 0 ? 1 : 1 + static_cast<int>(rng() % 40);
        const uint8_t colour = static_cast<uint8_t>(1 + rng() % 60);
        for (int k = 0; k < run && x < w; ++k, ++x) {
          const int dx = x - w / 2, dy = y - h / 2;
          const bool inside = int64_t{dx} * dx * h * h + int64_t{dy} * dy * w * w < int64_t{w * h / 2} * (w * h / 2);
          idx[static_cast<size_t>(y) * w + x] = inside ? colour : 0;
        }
      }
    }
    palette.resize(64);
    for (auto& c : palette) c = static_cast<uint16_t>(rng());
    palette[0] = 0;
    rle = datawriter::RlePicture(w, h, 0, 0, palette, idx);
    pixels.resize(idx.size());
    for (size_t i = 0; i < idx.size(); ++i) pixels[i] = palette[idx[i]];
    // Map-like data for LZSS: rows of small records with repeats.
    raw.resize(static_cast<size_t>(w) * h * 2);
    for (size_t i = 0; i < raw.size(); ++i) raw[i] = static_cast<uint8_t>((i % 24 < 12) ? (i / 97) % 13 : rng() % 4);
    lzss = datawriter::LzssEncode(raw, true);
    deflated = Deflate(raw.data(), raw.size());
    deflatedPixels = Deflate(reinterpret_cast<const uint8_t*>(pixels.data()), pixels.size() * 2);
  }
  static datawriter::Bytes Deflate(const uint8_t* data, size_t size) {
    uLongf len = compressBound(size);
    datawriter::Bytes out(len);
    compress2(out.data(), &len, data, size, 6);
    out.resize(len);
    return out;
  }
};

void Inflate(const datawriter::Bytes& in, uint8_t* out, size_t outSize) {
  uLongf len = outSize;
  uncompress(out, &len, in.data(), in.size());
}

void BM_RleDecode(benchmark::State& state, Size size) {
  DecodeData d(size);
  Tqm_Mem8bit pic;
  for (auto _ : state) {
    pic.LoadFromBytes(d.rle.data(), d.rle.size());
    benchmark::DoNotOptimize(pic.Pixels);
  }
  SetPixels(state, size.w, size.h);
}

// SDL's blit of the same index bytes (an 8-bit surface with the same
// palette) into an RGB565 surface: the lookups without the run-length coding.
void BM_RleSdlIndex8(benchmark::State& state, Size size) {
  DecodeData d(size);
  std::vector<uint16_t> out(d.pixels.size());
  SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(d.idx.data(), d.w, d.h, 8, d.w, SDL_PIXELFORMAT_INDEX8);
  SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormatFrom(out.data(), d.w, d.h, 16, d.w * 2, SDL_PIXELFORMAT_RGB565);
  if (!src || !dst) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  std::vector<SDL_Color> colours(256, SDL_Color{0, 0, 0, 255});
  for (size_t c = 0; c < d.palette.size(); ++c) {
    const uint16_t p = d.palette[c];
    colours[c] = SDL_Color{static_cast<uint8_t>((p >> 11) << 3), static_cast<uint8_t>(((p >> 5) & 63) << 2),
                           static_cast<uint8_t>((p & 31) << 3), 255};
  }
  SDL_SetPaletteColors(src->format->palette, colours.data(), 0, 256);
  SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
  for (auto _ : state) {
    SDL_BlitSurface(src, nullptr, dst, nullptr);
    benchmark::ClobberMemory();
  }
  SDL_FreeSurface(src);
  SDL_FreeSurface(dst);
  SetPixels(state, size.w, size.h);
}

void BM_RleMemcpy(benchmark::State& state, Size size) {
  DecodeData d(size);
  std::vector<uint16_t> out(d.pixels.size());
  for (auto _ : state) {
    std::memcpy(out.data(), d.pixels.data(), out.size() * 2);
    benchmark::ClobberMemory();
  }
  SetPixels(state, size.w, size.h);
}

void BM_RleInflate(benchmark::State& state, Size size) {
  DecodeData d(size);
  std::vector<uint16_t> out(d.pixels.size());
  for (auto _ : state) {
    Inflate(d.deflatedPixels, reinterpret_cast<uint8_t*>(out.data()), out.size() * 2);
    benchmark::ClobberMemory();
  }
  SetPixels(state, size.w, size.h);
}

void BM_LzssDecode(benchmark::State& state, Size size) {
  DecodeData d(size);
  std::vector<uint8_t> out(d.raw.size());
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        LzssDecode(static_cast<int32_t>(d.lzss.size()), d.lzss.data(), out.data(), static_cast<int32_t>(out.size())));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(out.size()));
}

void BM_LzssMemcpy(benchmark::State& state, Size size) {
  DecodeData d(size);
  std::vector<uint8_t> out(d.raw.size());
  for (auto _ : state) {
    std::memcpy(out.data(), d.raw.data(), out.size());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(out.size()));
}

void BM_LzssInflate(benchmark::State& state, Size size) {
  DecodeData d(size);
  std::vector<uint8_t> out(d.raw.size());
  for (auto _ : state) {
    Inflate(d.deflated, out.data(), out.size());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(out.size()));
}

// ---- registration and the ratio table -------------------------------------------------

const char* PixelLevelName(KernelLevel l) {
  return l == KernelLevel::Avx512 ? "avx512" : l == KernelLevel::Avx2 ? "avx2" : l == KernelLevel::Sse2 ? "sse2" : "scalar";
}

std::vector<KernelLevel> Levels() {
  std::vector<KernelLevel> v;
  for (KernelLevel l : {KernelLevel::Avx512, KernelLevel::Avx2, KernelLevel::Sse2, KernelLevel::Scalar})
    if (KernelTableFor(l)) v.push_back(l);
  return v;
}

// Names are "<group>/<entry>"; the first entry of a group is the fast form.
void RegisterPixelBenchmarks() {
  const KernelLevel best = BestKernelLevel();
  for (const Size& s : kSizes) {
    for (Kernel k : {Kernel::Keyed, Kernel::Keyed555, Kernel::Add, Kernel::Tint, Kernel::Alpha, Kernel::Bright,
                     Kernel::Checker, Kernel::CheckerTint, Kernel::Max, Kernel::MaxDoubled}) {
      const std::string group = std::string(KernelName(k)) + "." + s.name;
      benchmark::RegisterBenchmark((group + "/fast-" + PixelLevelName(best)).c_str(), BM_Kernel, k, s, best);
      for (KernelLevel l : Levels())
        if (l != best) benchmark::RegisterBenchmark((group + "/" + PixelLevelName(l)).c_str(), BM_Kernel, k, s, l);
      switch (k) {
        case Kernel::Keyed:
          benchmark::RegisterBenchmark((group + "/SDL_colourkey").c_str(), BM_SdlPixels, s, SdlMode::Key);
          benchmark::RegisterBenchmark((group + "/SDL_colourkey_RLE").c_str(), BM_SdlPixels, s, SdlMode::KeyRle);
          break;
        case Kernel::Alpha:
#ifdef HAVE_PIXMAN
          benchmark::RegisterBenchmark((group + "/pixman_OVER_50").c_str(), BM_PixmanOver, s);
#endif
          benchmark::RegisterBenchmark((group + "/SDL_alphamod").c_str(), BM_SdlPixels, s, SdlMode::AlphaMod);
          break;
        case Kernel::Add:
          benchmark::RegisterBenchmark((group + "/SDL_add").c_str(), BM_SdlPixels, s, SdlMode::Add);
          break;
        default:
          break;
      }
    }
    const std::string opaque = std::string("OpaqueCopy.") + s.name;
    benchmark::RegisterBenchmark((opaque + "/fast-rows").c_str(), BM_Kernel, Kernel::Opaque, s, best);
    benchmark::RegisterBenchmark((opaque + "/memcpy").c_str(), BM_Memcpy, s);
    benchmark::RegisterBenchmark((opaque + "/SDL_copy").c_str(), BM_SdlPixels, s, SdlMode::Copy);

    const std::string rle = std::string("RleDecode.") + s.name;
    benchmark::RegisterBenchmark((rle + "/fast").c_str(), BM_RleDecode, s);
    benchmark::RegisterBenchmark((rle + "/SDL_INDEX8_blit").c_str(), BM_RleSdlIndex8, s);
    benchmark::RegisterBenchmark((rle + "/memcpy_output").c_str(), BM_RleMemcpy, s);
    benchmark::RegisterBenchmark((rle + "/zlib_inflate").c_str(), BM_RleInflate, s);
    const std::string lz = std::string("LzssDecode.") + s.name;
    benchmark::RegisterBenchmark((lz + "/fast").c_str(), BM_LzssDecode, s);
    benchmark::RegisterBenchmark((lz + "/memcpy_output").c_str(), BM_LzssMemcpy, s);
    benchmark::RegisterBenchmark((lz + "/zlib_inflate").c_str(), BM_LzssInflate, s);
  }
  for (const Size& s : {Size{260, 150, "260x150"}, kSizes[1]}) {
    const std::string group = std::string("FillRect.") + s.name;
    benchmark::RegisterBenchmark((group + "/fast").c_str(), BM_FillRect, s, FillBy::Ours);
    benchmark::RegisterBenchmark((group + "/SDL_FillRect").c_str(), BM_FillRect, s, FillBy::Sdl);
    benchmark::RegisterBenchmark((group + "/memset_rows").c_str(), BM_FillRect, s, FillBy::Memset);
  }
  const char* rows[] = {"ComposeLit", "ComposeLit555", "FillRows", "FillDither", "ComposeLitLevel70", "ComposeLitLevel40"};
  for (int i = 0; i < 6; ++i) {
    const std::string group = std::string(rows[i]) + ".800x600";
    benchmark::RegisterBenchmark((group + "/fast-" + PixelLevelName(best)).c_str(), BM_Compose, i, best);
    for (KernelLevel l : Levels())
      if (l != best) benchmark::RegisterBenchmark((group + "/" + PixelLevelName(l)).c_str(), BM_Compose, i, l);
    if (i < 2 || i > 3)
      benchmark::RegisterBenchmark((group + "/memcpy").c_str(), BM_MemcpyFrame);
    else
      benchmark::RegisterBenchmark((group + "/memset").c_str(), BM_Memset);
    if (i == 3) benchmark::RegisterBenchmark((group + "/pattern_rows_memcpy").c_str(), BM_DitherRowsMemcpy);
  }
}

}  // namespace

int main(int argc, char** argv) {
  RegisterPixelBenchmarks();
  return bench::RunWithRatios(argc, argv);
}
