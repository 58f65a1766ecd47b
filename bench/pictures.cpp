// Pictures beside their library peers: an information page (800 x 600 JPEG)
// decoded through TIJL_JpgToBmp, whole and by a 120 x 120 rectangle, against
// a plain whole-picture decode with libjpeg-turbo; the picture pool's Compact
// against one memmove of the bytes it moves; and drawing a cached picture
// (through its surface, and by the direct copy) against the raw keyed blit of
// the same pixels.
#include <benchmark/benchmark.h>
#include <unistd.h>

// clang-format off
#include <cstdio>
#include <jpeglib.h>
// clang-format on

#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "datawriter/datawriter.h"
#include "graphics/cachepicdb.h"
#include "graphics/jpgtobmp.h"
#include "graphics/kernels.h"
#include "graphics/mrgfile.h"

namespace {

// Times three jobs on pictures, each next to a plainer way of doing the same work: decoding a
// JPEG, closing the gaps in the picture pool, and drawing one cached picture. All input is made
// here from fixed seeds: PageFile builds the JPEG in memory once, and Folder writes an archive to
// a temporary folder once and points the global ShareFolder at it. Benchmarks that open the
// archive must therefore call Folder before they build a path. Those that use the cache share the
// globals PicDB and PictureBudget, so each sets them itself and resets PicDB at its end.
const datawriter::Bytes& PageFile() {
  static const datawriter::Bytes file = [] {
    // A page with detail, as the game's pages have.
    std::vector<uint8_t> rgb = datawriter::BlendRgb(800, 600, 0x203050, 0xE0C080, 0xFFFFFF);
    std::mt19937 rng(7);
    // The step of 97 leaves remainder 1 when divided by 3, so the changed channel rotates: bytes
    // 0, 97 and 194 are the first, second and third channel of their pixels.
    for (size_t i = 0; i < rgb.size(); i += 97) rgb[i] = static_cast<uint8_t>(rng());
    return datawriter::JpegPicture(800, 600, rgb, datawriter::JpegColour::Rgb, 85);
  }();
  return file;
}

void BM_JpegPage_Ours(benchmark::State& state) {
  TIJL_JpgToBmp jpeg;
  std::vector<uint8_t> out(800 * 600 * 3);
  for (auto _ : state) {
    jpeg.LoadFromBytes(PageFile().data(), PageFile().size());
    jpeg.DecodeRect(out.data(), out.size(), TRect{0, 0, 800, 600});
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_JpegPage_Ours)->Unit(benchmark::kMillisecond);

void BM_JpegRect120_Ours(benchmark::State& state) {
  TIJL_JpgToBmp jpeg;
  std::vector<uint8_t> out(120 * 120 * 3);
  for (auto _ : state) {
    jpeg.LoadFromBytes(PageFile().data(), PageFile().size());
    // The rectangle is centred, (800 - 120) / 2 = 340 and (600 - 120) / 2 = 240, with right and
    // bottom exclusive. The output holds just its 120 x 120 x 3 = 43,200 bytes, not a whole page.
    jpeg.DecodeRect(out.data(), out.size(), TRect{340, 240, 460, 360});
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_JpegRect120_Ours)->Unit(benchmark::kMillisecond);

void BM_JpegPage_LibjpegTurbo(benchmark::State& state) {
  std::vector<uint8_t> out(800 * 600 * 3);
  jpeg_decompress_struct cinfo;
  jpeg_error_mgr err;
  // The error manager must be in place before the decompressor is created, since creation itself
  // can report errors.
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_decompress(&cinfo);
  for (auto _ : state) {
    jpeg_mem_src(&cinfo, PageFile().data(), static_cast<unsigned long>(PageFile().size()));
    jpeg_read_header(&cinfo, TRUE);
    // Must stand between the two calls around it: reading the header resets the output colour
    // space to a default, and starting the decompression fixes it.
    cinfo.out_color_space = JCS_EXT_BGR;
    jpeg_start_decompress(&cinfo);
    while (cinfo.output_scanline < cinfo.output_height) {
      // A row is 800 x 3 = 2400 bytes. jpeg_read_scanlines advances output_scanline, which both
      // moves the row pointer and ends the loop.
      JSAMPROW row = out.data() + static_cast<size_t>(cinfo.output_scanline) * 2400;
      jpeg_read_scanlines(&cinfo, &row, 1);
    }
    // Returns the decompressor to its idle state, so that the next pass can give the same object a
    // new source.
    jpeg_finish_decompress(&cinfo);
    benchmark::DoNotOptimize(out.data());
  }
  jpeg_destroy_decompress(&cinfo);
}
BENCHMARK(BM_JpegPage_LibjpegTurbo)->Unit(benchmark::kMillisecond);

// ---- the picture pool ------------------------------------------------------------

constexpr int kPoolPictures = 240;  // 64 x 64 each: 1,966,080 bytes of a 2,000,000-byte pool

struct PoolFolder {
  PoolFolder() {
    // The process id keeps two runs at the same time from writing and deleting each other's
    // folder.
    dir = std::filesystem::temp_directory_path() / ("falrenne_bench_pictures_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "pic");
    datawriter::MrgWriter menu;
    std::mt19937 rng(3);
    for (int i = 0; i < kPoolPictures; ++i) {
      std::vector<uint16_t> px(64 * 64);
      // The mask clears bits 0, 5 and 11, the lowest bit of each channel in a 5-6-5 pixel.
      for (auto& p : px) p = static_cast<uint16_t>(rng() & 0xF7DE);
      char name[16];
      // Names run from p000 to p239 in the order of adding; FillPool draws these pictures by
      // number, while the sprite is looked up by name.
      std::snprintf(name, sizeof name, "p%03d", i);
      menu.Add(name, datawriter::MenuPicture(64, 64, px));
    }
    // A sprite with transparent surroundings for the drawing benchmarks.
    std::vector<uint16_t> sprite(64 * 96, 0);
    for (int y = 0; y < 96; ++y)
      for (int x = 0; x < 64; ++x) {
        const int dx = x - 32, dy = y - 48;
        // An ellipse with half-axes 32 and 48 around (32, 48). Inside it the colour lies between
        // 0x0841 = 2113 and 2113 + 63 * 33 + 95 = 4287, so no body pixel becomes 0, the key of the
        // raw blit.
        if (dx * dx * 9 + dy * dy * 4 < 9 * 32 * 32) sprite[static_cast<size_t>(y) * 64 + x] = static_cast<uint16_t>(0x0841 + x * 33 + y);
      }
    menu.Add("sprite", datawriter::MenuPicture(64, 96, sprite));
    menu.WriteFile((dir / "pic" / "menu.mrg").string());
    // The closing slash is needed because callers append the rest of the path directly.
    ShareFolder = dir.string() + "/";
  }
  ~PoolFolder() {
    PicDB.reset();
    std::filesystem::remove_all(dir);
  }
  std::filesystem::path dir;
};

PoolFolder& Folder() {
  static PoolFolder folder;
  return folder;
}

// Loads every pool picture and makes every other one evictable.
void FillPool(Tqm_CachePicDB& db, TDirectDrawSurface& target) {
  for (int i = 0; i < kPoolPictures; ++i) db.DrawPicture(i, target, 0, 0, false);
  // Even pictures are drawn again before each ageing, while odd ones go through three ageings
  // undrawn. That leaves a gap after every kept picture.
  for (int frame = 0; frame < 3; ++frame) {
    for (int i = 0; i < kPoolPictures; i += 2) db.DrawPicture(i, target, 0, 0, false);
    db.AgePictures();
  }
}

void BM_CompactFullPool_Ours(benchmark::State& state) {
  Folder();
  PictureBudget = 1000000;
  TDirectDrawSurface target(800, 600);
  int64_t moved = 0;
  for (auto _ : state) {
    // Compact uses up the gaps it closes, so each pass needs a newly filled pool, built while the
    // clock is stopped.
    state.PauseTiming();
    PicDB = std::make_unique<Tqm_CachePicDB>(ShareFolder + "pic\\menu.mrg");
    PicDB->DirectDrawMode = true;
    PicDB->SurfaceLimit = 0;
    FillPool(*PicDB, target);
    state.ResumeTiming();
    PicDB->Compact();
    // Of the 120 kept pictures the first lies before any gap and stays put; the other 119 give 119
    // * 8192 = 974,848 bytes.
    moved += (kPoolPictures / 2 - 1) * 64 * 64 * 2;
  }
  state.SetBytesProcessed(moved);
  PicDB.reset();
}
BENCHMARK(BM_CompactFullPool_Ours)->Unit(benchmark::kMicrosecond);

void BM_CompactFullPool_Memmove(benchmark::State& state) {
  // The bytes Compact moves: every kept picture after the first dropped one,
  // each one picture towards the start, here in one move.
  std::vector<uint8_t> pool(2000008, 1);
  const size_t picture = 64 * 64 * 2;
  const size_t bytes = (kPoolPictures / 2 - 1) * picture;
  int64_t moved = 0;
  for (auto _ : state) {
    // Source and target overlap, being only 8192 bytes apart, so memcpy would not do here.
    std::memmove(pool.data() + picture, pool.data() + 2 * picture, bytes);
    benchmark::DoNotOptimize(pool.data());
    moved += static_cast<int64_t>(bytes);
  }
  state.SetBytesProcessed(moved);
}
BENCHMARK(BM_CompactFullPool_Memmove)->Unit(benchmark::kMicrosecond);

// ---- drawing a cached picture ------------------------------------------------------

void DrawCached(benchmark::State& state, bool direct) {
  Folder();
  PictureBudget = 1000000;
  PicDB = std::make_unique<Tqm_CachePicDB>(ShareFolder + "pic\\menu.mrg");
  PicDB->DirectDrawMode = direct;
  PicDB->SurfaceLimit = direct ? 0 : 5242880;
  const int32_t sprite = PicDB->FindPicture("sprite");
  TDirectDrawSurface target(800, 600);
  int x = 0;
  for (auto _ : state) {
    // The left edge runs from 100 to 355, so the 64-pixel sprite ends at 419 at most and is never
    // clipped.
    PicDB->DrawPicture(sprite, target, 100 + (x & 255), 200, true);
    ++x;
    if ((x & 1023) == 0) PicDB->AgePictures();
  }
  benchmark::DoNotOptimize(target.Bits());
  PicDB.reset();
}

void BM_DrawCachedPicture_Surface(benchmark::State& state) { DrawCached(state, false); }
BENCHMARK(BM_DrawCachedPicture_Surface);

void BM_DrawCachedPicture_DirectCopy(benchmark::State& state) { DrawCached(state, true); }
BENCHMARK(BM_DrawCachedPicture_DirectCopy);

void BM_DrawCachedPicture_RawKeyedBlit(benchmark::State& state) {
  Folder();
  Tqm_MrgFile menu(ShareFolder + "pic\\menu.mrg");
  const int32_t e = menu.FindEntry("sprite");
  std::vector<uint16_t> px(64 * 96);
  menu.ReadAt(e, px.data(), 12, 64 * 96 * 2);
  std::vector<uint16_t> target(800 * 600);
  const TRect rect{0, 0, 64, 96};
  int x = 0;
  for (auto _ : state) {
    // Same positions as in DrawCached. The pitches are in bytes: 64 * 2 = 128 for the sprite and
    // 800 * 2 = 1600 for the target.
    BlitKeyed(px.data(), target.data(), &rect, 100 + (x & 255), 200, 0, 128, 1600);
    ++x;
  }
  benchmark::DoNotOptimize(target.data());
}
BENCHMARK(BM_DrawCachedPicture_RawKeyedBlit);

}  // namespace

BENCHMARK_MAIN();
