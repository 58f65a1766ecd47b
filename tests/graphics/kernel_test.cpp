#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <random>
#include <vector>

#include "graphics/kernels.h"
#include "graphics/kernels_span.h"
#include "support/saved_environment.h"

namespace {

std::vector<KernelLevel> VectorLevels() {
  std::vector<KernelLevel> levels;
  for (KernelLevel l : {KernelLevel::Sse2, KernelLevel::Avx2, KernelLevel::Avx512})
    if (KernelTableFor(l)) levels.push_back(l);
  return levels;
}

const char* Name(KernelLevel l) {
  return l == KernelLevel::Sse2 ? "SSE2" : l == KernelLevel::Avx2 ? "AVX2" : l == KernelLevel::Avx512 ? "AVX-512" : "scalar";
}

// Pixels with runs of the key (so that whole groups are skipped), channel
// extremes and random values.
void RandomPixels(std::mt19937& rng, std::vector<uint16_t>& v, uint16_t key) {
  static const uint16_t special[] = {0, 0xFFFF, 0x0841, 0xF800, 0x07E0, 0x001F, 0x7FFF, 0x8000, 0x4000};
  size_t i = 0;
  while (i < v.size()) {
    const int kind = static_cast<int>(rng() % 4);
    const size_t run = 1 + rng() % 40;
    for (size_t k = 0; k < run && i < v.size(); ++k, ++i) {
      if (kind == 0)
        v[i] = key;
      else if (kind == 1)
        v[i] = special[rng() % (sizeof special / sizeof special[0])];
      else
        v[i] = static_cast<uint16_t>(rng());
    }
  }
}

struct RectCase {
  int32_t srcW, srcH, srcPitch, dstW, dstH, dstPitch;
  TRect rect;
  int32_t dstX, dstY;
};

RectCase RandomRect(std::mt19937& rng) {
  RectCase c;
  c.srcW = 1 + static_cast<int32_t>(rng() % 70);
  c.srcH = 1 + static_cast<int32_t>(rng() % 12);
  c.srcPitch = (c.srcW + static_cast<int32_t>(rng() % 3)) * 2;
  c.dstW = 1 + static_cast<int32_t>(rng() % 70);
  c.dstH = 1 + static_cast<int32_t>(rng() % 12);
  c.dstPitch = (c.dstW + static_cast<int32_t>(rng() % 3)) * 2;
  const int32_t w = static_cast<int32_t>(rng() % (std::min(c.srcW, c.dstW) + 1));
  const int32_t h = static_cast<int32_t>(rng() % (std::min(c.srcH, c.dstH) + 1));
  // Often flush with the right and bottom edges of both pictures, so that an
  // access past the rectangle runs off the end of the buffer.
  const bool flush = rng() % 2;
  c.rect.Left = flush ? c.srcW - w : static_cast<int32_t>(rng() % (c.srcW - w + 1));
  c.rect.Top = flush ? c.srcH - h : static_cast<int32_t>(rng() % (c.srcH - h + 1));
  c.rect.Right = c.rect.Left + w;
  c.rect.Bottom = c.rect.Top + h;
  c.dstX = flush ? c.dstW - w : static_cast<int32_t>(rng() % (c.dstW - w + 1));
  c.dstY = flush ? c.dstH - h : static_cast<int32_t>(rng() % (c.dstH - h + 1));
  return c;
}

using RectRun = std::function<void(const KernelTable&, const uint16_t*, uint16_t*, const RectCase&)>;

struct NamedRun {
  const char* name;
  RectRun run;
};

// Every rectangle kernel, with the given key and each kernel's own numbers.
std::vector<NamedRun> RectRuns(uint16_t key, uint16_t tint, uint16_t alpha, uint16_t level, int32_t parity) {
  return {
    {"BlitKeyed", [=](const KernelTable& t, const uint16_t* s, uint16_t* d, const RectCase& k) {
       t.blitKeyed(s, d, &k.rect, k.dstX, k.dstY, key, k.srcPitch, k.dstPitch);
     }},
    {"BlitKeyed555", [=](const KernelTable& t, const uint16_t* s, uint16_t* d, const RectCase& k) {
       t.blitKeyed555(s, d, &k.rect, k.dstX, k.dstY, key, k.srcPitch, k.dstPitch);
     }},
    {"BlitAddKeyed", [=](const KernelTable& t, const uint16_t* s, uint16_t* d, const RectCase& k) {
       t.blitAddKeyed(s, d, &k.rect, k.dstX, k.dstY, key, k.srcPitch, k.dstPitch);
     }},
    {"BlitTintKeyed", [=](const KernelTable& t, const uint16_t* s, uint16_t* d, const RectCase& k) {
       t.blitTintKeyed(s, d, &k.rect, k.dstX, k.dstY, key, tint, k.srcPitch, k.dstPitch);
     }},
    {"BlitAlphaKeyed", [=](const KernelTable& t, const uint16_t* s, uint16_t* d, const RectCase& k) {
       t.blitAlphaKeyed(s, d, &k.rect, k.dstX, k.dstY, alpha, key, k.srcPitch, k.dstPitch);
     }},
    {"BlitBrightKeyed", [=](const KernelTable& t, const uint16_t* s, uint16_t* d, const RectCase& k) {
       t.blitBrightKeyed(s, d, &k.rect, k.dstX, k.dstY, level, key, k.srcPitch, k.dstPitch);
     }},
    {"BlitChecker", [=](const KernelTable& t, const uint16_t* s, uint16_t* d, const RectCase& k) {
       t.blitChecker(s, d, &k.rect, k.dstX, k.dstY, key, k.srcPitch, k.dstPitch, parity);
     }},
    {"BlitCheckerTint", [=](const KernelTable& t, const uint16_t* s, uint16_t* d, const RectCase& k) {
       t.blitCheckerTint(s, d, &k.rect, k.dstX, k.dstY, key, tint, k.srcPitch, k.dstPitch, parity);
     }},
    {"BlitMax", [=](const KernelTable& t, const uint16_t* s, uint16_t* d, const RectCase& k) {
       t.blitMax(s, d, &k.rect, k.dstX, k.dstY, k.srcPitch, k.dstPitch);
     }},
    {"BlitMaxDoubled", [=](const KernelTable& t, const uint16_t* s, uint16_t* d, const RectCase& k) {
       t.blitMaxDoubled(s, d, &k.rect, k.dstX, k.dstY, k.srcPitch, k.dstPitch);
     }},
  };
}

}  // namespace

TEST(Kernels, VectorFormsMatchTheReferenceOverRandomRectangles) {
  const auto levels = VectorLevels();
  if (levels.empty()) GTEST_SKIP() << "no vector form on this processor";
  const KernelTable& ref = *KernelTableFor(KernelLevel::Scalar);
  std::mt19937 rng(20261213);
  for (int iter = 0; iter < 400; ++iter) {
    const RectCase c = RandomRect(rng);
    const uint16_t key = (rng() % 2) ? 0 : static_cast<uint16_t>(rng());
    const uint16_t tint = static_cast<uint16_t>(rng());
    const uint16_t alpha = static_cast<uint16_t>(rng() % 320);
    const uint16_t level = static_cast<uint16_t>(rng() % 2 ? rng() % 300 : rng());
    const int32_t parity = static_cast<int32_t>(rng() % 2);
    const std::vector<NamedRun> runs = RectRuns(key, tint, alpha, level, parity);
    // Buffers of exactly pitch x height bytes (the last row only as wide as
    // the picture), so that AddressSanitizer sees any access past them.
    std::vector<uint16_t> src(static_cast<size_t>(c.srcPitch / 2) * (c.srcH - 1) + c.srcW);
    std::vector<uint16_t> dst0(static_cast<size_t>(c.dstPitch / 2) * (c.dstH - 1) + c.dstW);
    RandomPixels(rng, src, key);
    RandomPixels(rng, dst0, key);
    for (const auto& r : runs) {
      std::vector<uint16_t> expect = dst0;
      r.run(ref, src.data(), expect.data(), c);
      for (KernelLevel l : levels) {
        std::vector<uint16_t> got = dst0;
        r.run(*KernelTableFor(l), src.data(), got.data(), c);
        ASSERT_EQ(got, expect) << r.name << " " << Name(l) << " iteration " << iter << " rect " << c.rect.Left
                               << "," << c.rect.Top << "-" << c.rect.Right << "," << c.rect.Bottom;
      }
    }
  }
}

// Every width from 1 to 70 pixels (under, at and past one and several
// groups, so every length of a row's last partial group, which the vector
// forms do as the group ending the row), rectangles starting at odd columns
// of both pictures and ending on the last pixel of both buffers, rows of
// the key, of no key and of both: each rectangle kernel of each vector form
// gives the reference's pixels, and AddressSanitizer sees any access past
// the rectangle's last pixel.
TEST(Kernels, VectorFormsMatchTheReferenceAtEveryWidth) {
  const auto levels = VectorLevels();
  if (levels.empty()) GTEST_SKIP() << "no vector form on this processor";
  const KernelTable& ref = *KernelTableFor(KernelLevel::Scalar);
  std::mt19937 rng(9091);
  for (int32_t w = 1; w <= 70; ++w)
    for (const int32_t left : {1, 3})
      for (const uint16_t key : {uint16_t{0}, uint16_t{0xF81F}}) {
        RectCase c;
        c.srcW = left + w;
        c.srcH = 3;
        c.srcPitch = (c.srcW + 1) * 2;
        c.dstW = left + 2 + w;
        c.dstH = 4;
        c.dstPitch = (c.dstW + 3) * 2;
        c.rect = TRect{left, 0, left + w, c.srcH};
        c.dstX = left + 2;
        c.dstY = 1;
        std::vector<uint16_t> src(static_cast<size_t>(c.srcPitch / 2) * (c.srcH - 1) + c.srcW);
        std::vector<uint16_t> dst0(static_cast<size_t>(c.dstPitch / 2) * (c.dstH - 1) + c.dstW);
        RandomPixels(rng, src, key);
        RandomPixels(rng, dst0, key);
        // The first row all key, the second without the key.
        for (int32_t x = 0; x < c.srcW; ++x) {
          src[static_cast<size_t>(x)] = key;
          uint16_t& p = src[static_cast<size_t>(c.srcPitch / 2 + x)];
          if (p == key) p ^= 1;
        }
        const uint16_t tint = static_cast<uint16_t>(rng()), alpha = static_cast<uint16_t>(rng() % 320);
        const uint16_t level = static_cast<uint16_t>(rng() % 300);
        for (const int32_t parity : {0, 1})
          for (const auto& r : RectRuns(key, tint, alpha, level, parity)) {
            std::vector<uint16_t> expect = dst0;
            r.run(ref, src.data(), expect.data(), c);
            for (KernelLevel l : levels) {
              std::vector<uint16_t> got = dst0;
              r.run(*KernelTableFor(l), src.data(), got.data(), c);
              ASSERT_EQ(got, expect) << r.name << " " << Name(l) << " width " << w << " left " << left << " key "
                                     << key << " parity " << parity;
            }
          }
      }
}

TEST(Kernels, VectorRowKernelsMatchTheReference) {
  const auto levels = VectorLevels();
  if (levels.empty()) GTEST_SKIP() << "no vector form on this processor";
  const KernelTable& ref = *KernelTableFor(KernelLevel::Scalar);
  std::mt19937 rng(7);
  // Then frames of more rows than a fill stores before it copies rows it
  // has stored, whole and cut short.
  const int32_t kLongRows[] = {23, 24, 25, 27, 48, 49, 53, 97, 600, 601};
  for (int iter = 0; iter < 50; ++iter) {
    // Up to six rows: every change of the fills' four-row pattern, and the
    // wrap from the fourth row to the first.
    const int32_t rows = iter < 40 ? static_cast<int32_t>(rng() % 7) : kLongRows[iter - 40];
    const int32_t dstPitch = 1600 + 2 * static_cast<int32_t>(rng() % 5);
    std::vector<uint16_t> screen(static_cast<size_t>(rows) * 800 + 1), light(screen.size());
    RandomPixels(rng, screen, 0);
    for (auto& l : light) l = static_cast<uint16_t>(rng() % 3 == 0 ? rng() : rng() % 257);
    const uint16_t ambient = static_cast<uint16_t>(rng() % 2 ? rng() : 0);
    const int32_t v = static_cast<int32_t>(rng()) % 70000;
    // The fills store whole cache lines: they start at any pixel of a line
    // (the first iterations at each), 32 spare pixels on both sides.
    const uintptr_t lineOffset = iter < 32 ? static_cast<uintptr_t>(iter) : rng() % 32;
    const size_t filled = static_cast<size_t>(rows) * 800;
    auto fillStart = [&](const std::vector<uint16_t>& b) {
      return 32 + static_cast<size_t>(((lineOffset * 2 - reinterpret_cast<uintptr_t>(b.data())) & 63) / 2);
    };
    const size_t dstSize = rows ? static_cast<size_t>(dstPitch / 2) * (rows - 1) + 800 : 1;
    for (int kernel = 0; kernel < 4; ++kernel) {
      auto run = [&](const KernelTable& t, std::vector<uint16_t>& out) {
        switch (kernel) {
          case 0: t.composeLit(screen.data(), out.data(), light.data(), ambient, rows, dstPitch); break;
          case 1: t.composeLit555(screen.data(), out.data(), light.data(), ambient, rows, dstPitch); break;
          case 2: t.fillRows(out.data() + fillStart(out), ambient, rows); break;
          case 3: t.fillDither(out.data() + fillStart(out), v, rows); break;
        }
      };
      // The fills' buffers as seen from the start of the fill.
      auto window = [&](const std::vector<uint16_t>& b) {
        if (kernel < 2) return b;
        const auto from = b.begin() + static_cast<ptrdiff_t>(fillStart(b) - 32);
        return std::vector<uint16_t>(from, from + static_cast<ptrdiff_t>(filled + 64));
      };
      std::vector<uint16_t> expect(kernel < 2 ? dstSize : filled + 96, 0x5A5A);
      run(ref, expect);
      for (KernelLevel l : levels) {
        std::vector<uint16_t> got(expect.size(), 0x5A5A);
        run(*KernelTableFor(l), got);
        ASSERT_EQ(window(got), window(expect))
            << "row kernel " << kernel << " " << Name(l) << " iteration " << iter << " line offset " << lineOffset;
      }
    }
  }
}

// The blend of one light level gives, in every form, the reference blend's
// pixels over a light buffer filled with that level: levels round the full
// light (64) and the 16-bit extremes, ambients of each channel's top, every
// channel extreme among the screen pixels; rows a pitch apart, nothing
// written past the last row.
TEST(Kernels, OneLevelBlendMatchesTheReferenceOverAFilledLightBuffer) {
  std::vector<KernelLevel> levels = VectorLevels();
  levels.insert(levels.begin(), KernelLevel::Scalar);
  const KernelTable& ref = *KernelTableFor(KernelLevel::Scalar);
  std::mt19937 rng(11);
  constexpr int32_t kRows = 5, kPitch = 1600 + 6;
  std::vector<uint16_t> screen(static_cast<size_t>(kRows) * 800);
  RandomPixels(rng, screen, 0);
  const uint16_t extremes[] = {0, 0xFFFF, 0xF800, 0x07E0, 0x001F, 0x0841, 0x7BEF, 0x8410};
  for (size_t i = 0; i < std::size(extremes); ++i) screen[i] = extremes[i];
  const size_t dstSize = static_cast<size_t>(kPitch / 2) * kRows + 40;
  for (uint16_t level : {0, 1, 22, 32, 63, 64, 65, 100, 127, 128, 255, 256, 257, 1023, 1024, 0x7FFF, 0x8000, 0xFFFF})
    for (uint16_t ambient : {0, 0x0841, 0x1234, 0xF800, 0x07E0, 0x001F, 0xFFFF})
      for (bool rgb555 : {false, true}) {
        const std::vector<uint16_t> light(screen.size(), level);
        std::vector<uint16_t> expect(dstSize, 0x5A5A);
        (rgb555 ? ref.composeLit555 : ref.composeLit)(screen.data(), expect.data(), light.data(), ambient, kRows, kPitch);
        for (KernelLevel l : levels) {
          const KernelTable& t = *KernelTableFor(l);
          std::vector<uint16_t> got(dstSize, 0x5A5A);
          (rgb555 ? t.composeLitLevel555 : t.composeLitLevel)(screen.data(), got.data(), level, ambient, kRows, kPitch);
          ASSERT_EQ(got, expect) << Name(l) << " level " << level << " ambient " << ambient << (rgb555 ? " 555" : " 565");
        }
      }
}

// Every one of the 65,536 pixels under one level, in every form, is the
// reference's pixel: each red, green and blue value with every value of the
// other two (a form that looks each channel up in a table of its lit values
// takes its index from that channel's bits alone), under levels that darken,
// keep, brighten and overflow a channel, with and without an ambient; with
// ambients that take a channel under level 48 just to its top (0x4208) and
// one past it (0x4A08, 0x4408, 0x4209), and the levels on either side of
// the forms' bounds (63 and 64, 127 and 128, 2047 and 2048).
TEST(Kernels, OneLevelBlendOfEveryPixelValueMatchesTheReference) {
  std::vector<KernelLevel> forms = VectorLevels();
  const KernelTable& ref = *KernelTableFor(KernelLevel::Scalar);
  constexpr int32_t kRows = 82;  // 65,600 pixels: every 16-bit value
  std::vector<uint16_t> screen(static_cast<size_t>(kRows) * 800);
  for (size_t i = 0; i < screen.size(); ++i) screen[i] = static_cast<uint16_t>(i);
  const std::vector<uint16_t> unlit(screen.size(), 0x5A5A);
  for (uint16_t level : {0, 1, 37, 48, 63, 64, 65, 70, 97, 127, 128, 130, 256, 2047, 2048, 0xFFFF})
    for (uint16_t ambient : {0, 0x0841, 0x18E3, 0x4208, 0x4A08, 0x4408, 0x4209, 0xFFFF}) {
      std::vector<uint16_t> expect = unlit;
      ref.composeLitLevel(screen.data(), expect.data(), level, ambient, kRows, 1600);
      for (KernelLevel l : forms) {
        std::vector<uint16_t> got = unlit;
        KernelTableFor(l)->composeLitLevel(screen.data(), got.data(), level, ambient, kRows, 1600);
        ASSERT_EQ(got, expect) << Name(l) << " level " << level << " ambient " << ambient;
      }
    }
}

// The levels under which the game frame is left unblended: there every form
// gives each of the 65,536 pixels back as it was, and under any other level,
// or with an ambient, some pixel changes. Blended in place (the destination
// is the screen) every form gives the pixels it gives into other rows, over
// one level and over a light buffer.
TEST(Kernels, OnlyTheLevelsThatKeepPixelsGiveEveryPixelBackAndInPlaceIsTheSame) {
  std::vector<KernelLevel> forms = VectorLevels();
  forms.insert(forms.begin(), KernelLevel::Scalar);
  constexpr int32_t kRows = 82;  // 65,600 pixels: every 16-bit value
  std::vector<uint16_t> screen(static_cast<size_t>(kRows) * 800);
  for (size_t i = 0; i < screen.size(); ++i) screen[i] = static_cast<uint16_t>(i);
  struct Blend {
    uint16_t level, ambient;
  };
  std::vector<Blend> blends;
  for (uint16_t level = 0; level <= 130; ++level) blends.push_back({level, 0});
  for (uint16_t level : {255, 256, 1023, 0x8000, 0xFFFF}) blends.push_back({level, 0});
  for (uint16_t level : {64, 65})
    for (uint16_t ambient : {0x0001, 0x0020, 0x0800, 0xFFFF}) blends.push_back({level, ambient});
  std::mt19937 rng(23);
  std::vector<uint16_t> light(screen.size());
  for (uint16_t& l : light) l = static_cast<uint16_t>(rng() % 200);
  for (KernelLevel form : forms) {
    const KernelTable& t = *KernelTableFor(form);
    std::vector<uint16_t> beside(screen.size()), inPlace(screen.size());
    for (const Blend& b : blends) {
      t.composeLitLevel(screen.data(), beside.data(), b.level, b.ambient, kRows, 1600);
      ASSERT_EQ(beside == screen, LitLevelKeepsPixels(b.level, b.ambient))
          << Name(form) << " level " << b.level << " ambient " << b.ambient;
      std::copy(screen.begin(), screen.end(), inPlace.begin());
      t.composeLitLevel(inPlace.data(), inPlace.data(), b.level, b.ambient, kRows, 1600);
      ASSERT_EQ(inPlace, beside) << Name(form) << " in place, level " << b.level << " ambient " << b.ambient;
    }
    t.composeLit(screen.data(), beside.data(), light.data(), 0x0841, kRows, 1600);
    std::copy(screen.begin(), screen.end(), inPlace.begin());
    t.composeLit(inPlace.data(), inPlace.data(), light.data(), 0x0841, kRows, 1600);
    EXPECT_EQ(inPlace, beside) << Name(form) << " in place over a light buffer";
  }
}

TEST(Kernels, VectorSpanFillsMatchTheReferenceAndStayInTheSpan) {
  const auto levels = VectorLevels();
  if (levels.empty()) GTEST_SKIP() << "no vector form on this processor";
  std::mt19937 rng(41);
  for (int iter = 0; iter < 300; ++iter) {
    // Lengths around the group sizes, and long ones, starting at every
    // place within a 64-byte line (the fills align their stores), 32 spare
    // pixels on both sides: a masked store of the first or last line that
    // reaches past the span changes one (AddressSanitizer does not check
    // masked stores).
    const int32_t n = iter < 70 ? iter : static_cast<int32_t>(rng() % 2000);
    const int32_t at = 32 + static_cast<int32_t>(rng() % 32);
    const uint16_t colour = static_cast<uint16_t>(rng() % 3 == 0 ? (rng() & 0xFF) * 0x0101 : rng());
    const uint16_t spare = static_cast<uint16_t>(~colour);
    std::vector<uint16_t> expect(static_cast<size_t>(at + n + 32), spare);
    FillSpanFor(KernelLevel::Scalar)(expect.data() + at, n, colour);
    for (KernelLevel l : levels) {
      std::vector<uint16_t> got(expect.size(), spare);
      FillSpanFor(l)(got.data() + at, n, colour);
      ASSERT_EQ(got, expect) << Name(l) << " length " << n << " at " << at;
    }
  }
}

// A span copy gives what a move gives, whether the two rows lie apart or
// overlap either way, and changes nothing outside its span.
TEST(Kernels, SpanCopiesMoveOverlappingRows) {
  struct Case {
    int from, to, n;
  };
  for (const Case c :
       {Case{0, 40, 30}, Case{40, 0, 30}, Case{10, 15, 30}, Case{15, 10, 30}, Case{5, 5, 8}, Case{0, 1, 0}}) {
    SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to) + ", " + std::to_string(c.n));
    std::vector<uint16_t> got(80), expect(80);
    for (size_t i = 0; i < got.size(); ++i) got[i] = expect[i] = static_cast<uint16_t>(i * 977 + 3);
    std::memmove(expect.data() + c.to, expect.data() + c.from, static_cast<size_t>(c.n) * 2);
    CopySpan(got.data() + c.to, got.data() + c.from, c.n);
    EXPECT_EQ(got, expect);
  }
}

// A copy of rows apart gives every pixel of each row, whatever the width
// (under, at and past the short rows, 8 to 128 pixels moved eight pixels a
// step with SSE2 or 32 to 64 in two parts without, and the long rows), and
// nothing beside the rows.
// Rows that follow one another in the source, in the target or in both (a
// whole frame onto a frame is one move): each row lands at its own row of
// the target, and nothing past the last row is written.
TEST(Kernels, RowCopiesOfRowsThatFollowOneAnotherKeepEachRowInPlace) {
  constexpr int32_t kWidth = 400, kRows = 5;
  struct Pitches {
    int32_t source, target;  // in bytes
  };
  for (const Pitches p : {Pitches{800, 800}, Pitches{800, 840}, Pitches{840, 800}}) {
    SCOPED_TRACE("pitches " + std::to_string(p.source) + " " + std::to_string(p.target));
    std::vector<uint16_t> source(static_cast<size_t>(kRows * p.source / 2)),
        got(static_cast<size_t>(kRows * p.target / 2) + 16, 0x5A5A);
    for (size_t i = 0; i < source.size(); ++i) source[i] = static_cast<uint16_t>(i * 977 + 3);
    std::vector<uint16_t> expect = got;
    for (int32_t y = 0; y < kRows; ++y)
      for (int32_t x = 0; x < kWidth; ++x)
        expect[static_cast<size_t>(y * p.target / 2 + x)] = source[static_cast<size_t>(y * p.source / 2 + x)];
    CopyRows(got.data(), p.target, source.data(), p.source, kWidth, kRows);
    EXPECT_EQ(got, expect);
  }
}

TEST(Kernels, RowCopiesTakeEveryPixelOfEachRowAndNoMore) {
  for (const int32_t w : {1, 7, 8, 9, 15, 17, 31, 33, 48, 63, 64, 65, 100, 127, 128, 129, 400}) {
    SCOPED_TRACE("width " + std::to_string(w));
    constexpr int32_t kRows = 3, kSourcePitch = 1024, kTargetPitch = 1040;  // in bytes
    std::vector<uint16_t> source(kRows * kSourcePitch / 2), got(kRows * kTargetPitch / 2, 0x5A5A);
    for (size_t i = 0; i < source.size(); ++i) source[i] = static_cast<uint16_t>(i * 977 + 3);
    std::vector<uint16_t> expect = got;
    constexpr int32_t kFrom = 5, kTo = 3;  // the pixel each row starts at
    for (int32_t y = 0; y < kRows; ++y)
      for (int32_t x = 0; x < w; ++x)
        expect[static_cast<size_t>(y * kTargetPitch / 2 + kTo + x)] =
            source[static_cast<size_t>(y * kSourcePitch / 2 + kFrom + x)];
    CopyRows(got.data() + kTo, kTargetPitch, source.data() + kFrom, kSourcePitch, w, kRows);
    EXPECT_EQ(got, expect);
  }
}

TEST(Kernels, VectorPaletteConversionsMatchTheReference) {
  const auto levels = VectorLevels();
  if (levels.empty()) GTEST_SKIP() << "no vector form on this processor";
  const KernelTable& ref = *KernelTableFor(KernelLevel::Scalar);
  std::mt19937 rng(424242);
  for (int iter = 0; iter < 300; ++iter) {
    // Widths around the vector groups and the three-quarter chunks, up to a
    // whole screen row and past it.
    const int32_t w = iter % 10 == 0 ? 1200 + static_cast<int32_t>(rng() % 700) : static_cast<int32_t>(rng() % 90);
    const int32_t h = static_cast<int32_t>(rng() % 11);
    const int32_t srcStride = w + static_cast<int32_t>(rng() % 3);
    const int32_t holes = static_cast<int32_t>(rng() % 3) - 1;
    std::vector<uint16_t> colours(256);
    for (auto& c : colours) c = static_cast<uint16_t>(rng());
    // Exact buffers: the last row only as wide as the picture.
    std::vector<uint8_t> src(h ? static_cast<size_t>(srcStride) * (h - 1) + w : 1);
    for (auto& b : src) b = static_cast<uint8_t>(rng() % 4 == 0 ? 255 - rng() % 3 : rng());
    for (int small = 0; small < 2; ++small) {
      const int32_t ow = small ? w - (w + 3) / 4 : w, oh = small ? h - (h + 3) / 4 : h;
      const int32_t dstPitch = (ow + static_cast<int32_t>(rng() % 3)) * 2;
      const size_t dstSize = oh ? static_cast<size_t>(dstPitch / 2) * (oh - 1) + ow : 1;
      auto run = [&](const KernelTable& t, std::vector<uint16_t>& out) {
        if (small)
          t.convertIndexedSmall(src.data(), srcStride, out.data(), dstPitch, w, h, colours.data(), holes);
        else
          t.convertIndexed(src.data(), srcStride, out.data(), dstPitch, w, h, colours.data(), holes);
      };
      std::vector<uint16_t> expect(dstSize, 0x5A5A);
      run(ref, expect);
      for (KernelLevel l : levels) {
        std::vector<uint16_t> got(dstSize, 0x5A5A);
        run(*KernelTableFor(l), got);
        ASSERT_EQ(got, expect) << (small ? "three-quarter" : "full") << " " << Name(l) << " iteration " << iter
                               << " " << w << "x" << h << " holes " << holes;
      }
    }
  }
}

// The reference conversion itself on a small case: colours through the
// table, the checkerboard's holes, the three-quarter reduction's columns.
TEST(Kernels, PaletteConversionReference) {
  std::vector<uint16_t> colours(256);
  for (int i = 0; i < 256; ++i) colours[static_cast<size_t>(i)] = static_cast<uint16_t>(1000 + i);
  const uint8_t src[2 * 5] = {0, 1, 2, 3, 4, 10, 11, 12, 13, 14};
  const KernelTable& t = *KernelTableFor(KernelLevel::Scalar);
  uint16_t out[10] = {};
  t.convertIndexed(src, 5, out, 10, 5, 2, colours.data(), -1);
  EXPECT_EQ(out[4], 1004);
  EXPECT_EQ(out[9], 1014);
  t.convertIndexed(src, 5, out, 10, 5, 2, colours.data(), 1);
  const uint16_t holed[10] = {1000, 0, 1002, 0, 1004, 0, 1011, 0, 1013, 0};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(out[i], holed[i]) << i;
  uint16_t small[3] = {};
  t.convertIndexedSmall(src, 5, small, 6, 5, 2, colours.data(), -1);
  EXPECT_EQ(small[0], 1011);
  EXPECT_EQ(small[1], 1012);
  EXPECT_EQ(small[2], 1013);
}

// The formulas at their edges, through every form.
TEST(Kernels, ChannelArithmetic) {
  std::vector<KernelLevel> levels = VectorLevels();
  levels.insert(levels.begin(), KernelLevel::Scalar);
  for (KernelLevel lv : levels) {
    const KernelTable& t = *KernelTableFor(lv);
    // A 20-pixel row of one source colour onto one destination colour.
    auto one = [&](uint16_t s, uint16_t d, auto&& call) {
      std::vector<uint16_t> src(20, s), dst(20, d);
      const TRect r{0, 0, 20, 1};
      call(src.data(), dst.data(), &r);
      for (uint16_t p : dst) EXPECT_EQ(p, dst[0]);
      return dst[19];
    };
    SCOPED_TRACE(Name(lv));
    EXPECT_EQ(one(0xFFFF, 0xFFFF, [&](auto s, auto d, auto r) { t.blitAddKeyed(s, d, r, 0, 0, 0, 40, 40); }), 0xFFFF);
    EXPECT_EQ(one(0x0841, 0x0841, [&](auto s, auto d, auto r) { t.blitAddKeyed(s, d, r, 0, 0, 0, 40, 40); }), 0x1082);
    EXPECT_EQ(one(0x1234, 9, [&](auto s, auto d, auto r) { t.blitTintKeyed(s, d, r, 0, 0, 0, 0, 40, 40); }), 0x1234);
    EXPECT_EQ(one(0xF800, 0x07E0, [&](auto s, auto d, auto r) { t.blitAlphaKeyed(s, d, r, 0, 0, 0, 0, 40, 40); }), 0x07E0);
    EXPECT_EQ(one(0xF800, 0x07E0, [&](auto s, auto d, auto r) { t.blitAlphaKeyed(s, d, r, 0, 0, 300, 0, 40, 40); }), 0xF800);
    EXPECT_EQ(one(0x1234, 9, [&](auto s, auto d, auto r) { t.blitBrightKeyed(s, d, r, 0, 0, 64, 0, 40, 40); }), 0x1234);
    EXPECT_EQ(one(0x1234, 9, [&](auto s, auto d, auto r) { t.blitBrightKeyed(s, d, r, 0, 0, 0, 0, 40, 40); }), 0);
    EXPECT_EQ(one((20 << 11) | (10 << 5) | 3, 9,
                  [&](auto s, auto d, auto r) { t.blitBrightKeyed(s, d, r, 0, 0, 128, 0, 40, 40); }),
              (31 << 11) | (20 << 5) | 6);
    EXPECT_EQ(one(0x4000, 5, [&](auto s, auto d, auto r) { t.blitMaxDoubled(s, d, r, 0, 0, 40, 40); }), 5);
    EXPECT_EQ(one(0x8000, 0x7FFF, [&](auto s, auto d, auto r) { t.blitMax(s, d, r, 0, 0, 40, 40); }), 0x7FFF);
    // A source pixel differing from the key only in the lowest green bit is key in 555.
    EXPECT_EQ(one(0x0020, 7, [&](auto s, auto d, auto r) { t.blitKeyed555(s, d, r, 0, 0, 0, 40, 40); }), 7);

    std::vector<uint16_t> screen(1600), light(1600, 64), out(1600);
    for (size_t i = 0; i < screen.size(); ++i) screen[i] = static_cast<uint16_t>(i * 41);
    t.composeLit(screen.data(), out.data(), light.data(), 0, 2, 1600);
    EXPECT_EQ(out, screen);
    t.composeLit555(screen.data(), out.data(), light.data(), 0, 2, 1600);
    for (size_t i = 0; i < screen.size(); ++i) ASSERT_EQ(out[i], To555(screen[i]));
    std::fill(light.begin(), light.end(), 0);
    t.composeLit(screen.data(), out.data(), light.data(), 0x1234, 2, 1600);
    for (uint16_t p : out) ASSERT_EQ(p, 0x1234);

    std::vector<uint16_t> d(3200 + 1, 0xAAAA);
    t.fillDither(d.data(), 64, 4);
    const uint16_t rowsExpected[4][4] = {{64, 32, 32, 0}, {0, 64, 32, 32}, {32, 0, 64, 32}, {32, 32, 0, 64}};
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 8; ++x) EXPECT_EQ(d[y * 800 + x], rowsExpected[y][x % 4]);
    EXPECT_EQ(d[3200], 0xAAAA);
    t.fillRows(d.data(), 0x1111, 0);
    t.fillDither(d.data(), 2, 0);
    EXPECT_EQ(d[0], 64);
  }
}

// The alpha formula stays inside each channel's range for every pair of
// values and every alpha, so the lanes never carry into each other.
TEST(Kernels, AlphaFormulaStaysInRange) {
  for (uint32_t a = 0; a <= 256; a += 3)
    for (uint32_t s = 0; s < 64; ++s)
      for (uint32_t d = 0; d < 64; ++d) {
        const uint32_t v = d + (((s - d + 64) * a) >> 8) - (a >> 2);
        ASSERT_LE(v, std::max(s, d)) << a << " " << s << " " << d;
        ASSERT_GE(v, std::min(s, d));
      }
}

TEST(Kernels, OneColumnRectangleChangesOnePixelPerRow) {
  std::vector<uint16_t> src(4 * 3, 0x1111), dst(5 * 3, 0);
  const TRect r{2, 0, 3, 3};
  BlitKeyed(src.data(), dst.data(), &r, 1, 0, 0, 8, 10);
  int changed = 0;
  for (uint16_t p : dst) changed += p != 0;
  EXPECT_EQ(changed, 3);
  EXPECT_EQ(dst[1], 0x1111);
  EXPECT_EQ(dst[11], 0x1111);
}

TEST(Kernels, ProcessorHasMmx) { EXPECT_TRUE(HasMMX()); }

// A figure's rows: a keyed margin around a key-free middle, so that a row
// holds groups of the key alone, groups without it (stored without reading
// the destination) and groups of both, at every width from half a group of
// 16 to three groups (rows done as two groups that overlap among them) and
// every place of the middle; the vector forms give the reference's pixels.
TEST(Kernels, KeyedBlitOfFigureRowsMatchesTheReference) {
  const auto levels = VectorLevels();
  if (levels.empty()) GTEST_SKIP() << "no vector form on this processor";
  const KernelTable& ref = *KernelTableFor(KernelLevel::Scalar);
  std::mt19937 rng(177);
  for (const uint16_t key : {uint16_t{0}, uint16_t{0xF81F}})
    for (int32_t w = 8; w <= 72; ++w)
      for (int32_t margin = 0; margin <= 20; margin += 3) {
        const int32_t h = 6, pitch = w + 3;
        std::vector<uint16_t> src(static_cast<size_t>(pitch) * h), dst0(static_cast<size_t>(pitch + 5) * (h + 2));
        for (int32_t y = 0; y < h; ++y)
          for (int32_t x = 0; x < pitch; ++x) {
            // Row y's middle is shifted by y pixels; no value of it is the key.
            const bool inside = x >= margin + y && x < w - margin + y;
            uint16_t v = static_cast<uint16_t>(rng());
            if (v == key) v ^= 1;
            src[static_cast<size_t>(y) * pitch + x] = inside ? v : key;
          }
        for (auto& p : dst0) p = static_cast<uint16_t>(rng());
        const TRect r{0, 0, w, h};
        std::vector<uint16_t> expect = dst0;
        ref.blitKeyed(src.data(), expect.data(), &r, 2, 1, key, pitch * 2, (pitch + 5) * 2);
        for (KernelLevel l : levels) {
          std::vector<uint16_t> got = dst0;
          KernelTableFor(l)->blitKeyed(src.data(), got.data(), &r, 2, 1, key, pitch * 2, (pitch + 5) * 2);
          ASSERT_EQ(got, expect) << Name(l) << " width " << w << " margin " << margin << " key " << key;
        }
      }
}

// FALRENNE_NO_AVX512=1 leaves the AVX-512 kernels out: the dispatcher then
// takes the AVX2 ones (where the processor has them); any other value
// leaves the processor's best.
TEST(Kernels, NoAvx512SettingTakesTheAvx2Kernels) {
  const test_support::SavedEnvironment env({"FALRENNE_NO_AVX512"});
  const KernelLevel was = ActiveKernelLevel();
  unsetenv("FALRENNE_NO_AVX512");
  const KernelLevel processorBest = BestKernelLevel();
  setenv("FALRENNE_NO_AVX512", "0", 1);
  EXPECT_EQ(BestKernelLevel(), processorBest);
  setenv("FALRENNE_NO_AVX512", "1", 1);
  EXPECT_EQ(KernelTableFor(KernelLevel::Avx512), nullptr);
  EXPECT_NE(BestKernelLevel(), KernelLevel::Avx512);
  EXPECT_FALSE(SetKernelLevel(KernelLevel::Avx512));
  if (KernelTableFor(KernelLevel::Avx2)) {
    EXPECT_EQ(BestKernelLevel(), KernelLevel::Avx2);
    ASSERT_TRUE(SetKernelLevel(BestKernelLevel()));
    EXPECT_EQ(ActiveKernelLevel(), KernelLevel::Avx2);
  }
  unsetenv("FALRENNE_NO_AVX512");
  SetKernelLevel(was);
}
