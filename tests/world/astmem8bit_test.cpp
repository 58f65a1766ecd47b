#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "graphics/memsur.h"
#include "picture_pixels.h"
#include "world/astmem8bit.h"
#include "world/mainrole.h"
#include "world/role_tints.h"

namespace {

// Palette colour i = 0x0100 + i, so that a converted pixel tells its index.
std::vector<uint16_t> IndexPalette() {
  std::vector<uint16_t> p(256);
  for (int i = 0; i < 256; ++i) p[static_cast<size_t>(i)] = static_cast<uint16_t>(0x0100 + i);
  return p;
}

// Source pixel (r, c) holds index 10 r + c + 1.
std::vector<uint8_t> Numbered(int32_t w, int32_t h) {
  std::vector<uint8_t> px(static_cast<size_t>(w) * h);
  for (int32_t r = 0; r < h; ++r)
    for (int32_t c = 0; c < w; ++c) px[static_cast<size_t>(r) * w + c] = static_cast<uint8_t>(10 * r + c + 1);
  return px;
}

class ConversionBuffer : public ::testing::Test {
 protected:
  void SetUp() override {
    BuildTintTables();
    buffer.SetSize(64, 64);
  }
  uint16_t At(int32_t r, int32_t c) const { return buffer.Buffer()[r * buffer.DrawWidth + c]; }
  Tastmem8bit buffer;
  std::vector<uint16_t> palette = IndexPalette();
};

TEST_F(ConversionBuffer, CheckerboardHolesFollowThePosition) {
  const auto px = Numbered(3, 2);
  buffer.Convert(10, 20, 1, 3, 2, px.data(), px.size(), palette.data(), 0);
  ASSERT_EQ(buffer.DrawWidth, 3);
  ASSERT_EQ(buffer.DrawHeight, 2);
  for (int32_t r = 0; r < 2; ++r)
    for (int32_t c = 0; c < 3; ++c) {
      const bool hole = (30 + r + c) % 2 == 0;
      EXPECT_EQ(At(r, c), hole ? 0 : 0x0100 + 10 * r + c + 1) << r << "," << c;
    }
}

TEST_F(ConversionBuffer, TintFolding) {
  const auto px = Numbered(4, 1);
  struct Case {
    int32_t tint;
    bool checker;
    int32_t table;
  };
  const Case cases[] = {{0, false, 0}, {5, false, 5}, {10, true, 0}, {12, true, 2}, {15, true, 5},
                        {21, false, 21}, {30, false, 30}, {31, true, 21}, {35, true, 25}};
  for (const Case& k : cases) {
    buffer.Convert(0, 0, 0, 4, 1, px.data(), px.size(), palette.data(), k.tint);
    for (int32_t c = 0; c < 4; ++c) {
      const uint16_t plain = palette[px[static_cast<size_t>(c)]];
      const uint16_t coloured = k.table ? TintTables[k.table][plain] : plain;
      const bool hole = k.checker && c % 2 == 0;
      EXPECT_EQ(At(0, c), hole ? 0 : coloured) << "tint " << k.tint << " column " << c;
    }
  }
}

TEST_F(ConversionBuffer, ThreeQuarterSizeKeepsRowsAndColumnsNotMultiplesOfFour) {
  struct Case {
    int32_t side, small;
    std::vector<int32_t> kept;
  };
  const Case cases[] = {{8, 6, {1, 2, 3, 5, 6, 7}}, {5, 3, {1, 2, 3}}, {1, 0, {}}, {4, 3, {1, 2, 3}}};
  for (const Case& k : cases) {
    const auto px = Numbered(k.side, k.side);
    buffer.ConvertSmall(0, 0, 0, k.side, k.side, px.data(), px.size(), palette.data(), 0);
    ASSERT_EQ(buffer.DrawWidth, k.small);
    ASSERT_EQ(buffer.DrawHeight, k.small);
    for (size_t r = 0; r < k.kept.size(); ++r)
      for (size_t c = 0; c < k.kept.size(); ++c)
        EXPECT_EQ(At(static_cast<int32_t>(r), static_cast<int32_t>(c)),
                  0x0100 + 10 * k.kept[r] + k.kept[c] + 1);
  }
}

TEST_F(ConversionBuffer, ThreeQuarterCheckerboardHasNoTint) {
  const auto px = Numbered(8, 8);
  for (auto [mode, tint] : {std::pair{0, 10}, std::pair{2, 0}, std::pair{1, 7}}) {
    buffer.ConvertSmall(3, 4, mode, 8, 8, px.data(), px.size(), palette.data(), tint);
    const int32_t kept[] = {1, 2, 3, 5, 6, 7};
    for (int32_t k = 0; k < 6; ++k)
      for (int32_t j = 0; j < 6; ++j)
        EXPECT_EQ(At(k, j), (3 + 4 + k + j) % 2 == 0 ? 0 : 0x0100 + 10 * kept[k] + kept[j] + 1);
  }
}

TEST_F(ConversionBuffer, CopyToBitmapKeepsPixelsUnderHoles) {
  const auto px = Numbered(4, 2);
  buffer.Convert(0, 0, 1, 4, 2, px.data(), px.size(), palette.data(), 0);
  Tqm_PlainPic bitmap(3, 3);
  for (int32_t y = 0; y < 3; ++y)
    for (int32_t x = 0; x < 3; ++x) bitmap.Row(y)[x] = 0x7777;
  buffer.CopyToBitmap(bitmap, true);
  for (int32_t y = 0; y < 3; ++y)
    for (int32_t x = 0; x < 3; ++x) {
      const bool covered = y < 2 && (x + y) % 2 == 1;
      EXPECT_EQ(bitmap.Pixel(x, y), covered ? 0x0100 + 10 * y + x + 1 : 0x7777) << x << "," << y;
    }
  buffer.CopyToBitmap(bitmap, false);
  EXPECT_EQ(bitmap.Pixel(0, 0), 0);
}

TEST_F(ConversionBuffer, SameSizeAllocatesOnce) {
  Tastmem8bit b;
  b.SetSize(700, 700);
  b.SetSize(700, 700);
  EXPECT_EQ(b.Allocations(), 1);
  EXPECT_EQ(b.BufferSize, 700 * 700 * 2 + 8);
  b.SetSize(10, 10);
  EXPECT_EQ(b.Allocations(), 2);
}

TEST_F(ConversionBuffer, BadRequestsHoldAnEmptyPicture) {
  const auto px = Numbered(8, 8);
  struct Case {
    const char* what;
    int32_t w, h;
    size_t length;
    int32_t tint;
    bool small;
  };
  const Case cases[] = {
      {"larger than the buffer", 65, 65, 65 * 65, 0, false},
      {"source too short", 8, 8, 63, 0, false},
      {"negative tint", 8, 8, 64, -1, false},
      {"negative tint, small", 8, 8, 64, -1, true},
      {"tint above 40, small", 8, 8, 64, 41, true},
      {"source too short, small", 8, 8, 10, 0, true},
  };
  std::vector<uint8_t> big(65 * 65, 1);
  for (const Case& k : cases) {
    buffer.Convert(0, 0, 0, 2, 2, px.data(), px.size(), palette.data(), 0);
    const uint8_t* src = k.length > px.size() ? big.data() : px.data();
    if (k.small)
      buffer.ConvertSmall(0, 0, 0, k.w, k.h, src, k.length, palette.data(), k.tint);
    else
      buffer.Convert(0, 0, 0, k.w, k.h, src, k.length, palette.data(), k.tint);
    EXPECT_EQ(buffer.DrawWidth * buffer.DrawHeight, 0) << k.what;
  }
}

TEST_F(ConversionBuffer, DrawHitsTheOwnerOnlyOnDrawnPixels) {
  static Tqm_GrBasic* hovered;
  SetHitTestHoverSetter([](Tqm_GrBasic* w) { hovered = w; });
  auto* owner = reinterpret_cast<Tqm_GrBasic*>(0x1000);
  const auto px = Numbered(4, 4);
  Tqm_PlainPic dest(20, 20);
  for (int32_t y = 0; y < 20; ++y)
    for (int32_t x = 0; x < 20; ++x) dest.Row(y)[x] = 0;
  struct Case {
    int32_t mouseX, mouseY;
    bool hit;
  };
  // Converted at (5, 5) in checkerboard: holes where 10 + r + c is even.
  const Case cases[] = {{5, 5, false}, {6, 5, true}, {8, 8, false}, {9, 8, false}, {4, 5, false}, {8, 7, true}};
  for (const Case& k : cases) {
    hovered = nullptr;
    RoleHitX = k.mouseX;
    RoleHitY = k.mouseY;
    buffer.Convert(5, 5, 1, 4, 4, px.data(), px.size(), palette.data(), 0);
    buffer.Draw(5, 5, owner, true, dest);
    EXPECT_EQ(hovered == owner, k.hit) << k.mouseX << "," << k.mouseY;
  }
  EXPECT_EQ(dest.Pixel(6, 5), 0x0100 + 2);
  EXPECT_EQ(dest.Pixel(5, 5), 0);
  SetHitTestHoverSetter(nullptr);
  RoleHitX = RoleHitY = 0;
  Tqm_MemSur empty;
  buffer.Draw(0, 0, nullptr, true, empty);  // no pixels: nothing happens
}

}  // namespace

// A conversion kept under its source is the one made afresh, form by form
// (full and three quarters, solid, tinted and both checkerboard phases), and
// is taken again without converting; another source, palette or phase is
// converted anew.
TEST(KeptConversions, AreTheFreshOnesAndAreTakenAgain) {
  BuildTintTables();
  const std::vector<uint16_t> palette = IndexPalette(), other(256, 0x1234);
  const auto px = Numbered(9, 7);
  struct Case {
    bool small;
    int32_t x, y, mode, tint;
  };
  const Case cases[] = {{false, 0, 0, 0, 0},  {false, 0, 0, 0, 5},  {false, 3, 4, 1, 0}, {false, 3, 5, 1, 0},
                        {false, 1, 1, 0, 12}, {false, 2, 2, 0, 33}, {true, 0, 0, 0, 0},  {true, 0, 0, 0, 7},
                        {true, 3, 4, 1, 0},   {true, 3, 5, 1, 0},   {true, 2, 2, 0, 10}};
  const auto convert = [&](Tastmem8bit& b, const Case& k, const uint16_t* colours, uint64_t source) {
    if (k.small)
      b.ConvertSmall(k.x, k.y, k.mode, 9, 7, px.data(), px.size(), colours, k.tint, source);
    else
      b.Convert(k.x, k.y, k.mode, 9, 7, px.data(), px.size(), colours, k.tint, source);
    return std::vector<uint16_t>(b.Buffer(), b.Buffer() + b.DrawWidth * b.DrawHeight);
  };
  Tastmem8bit fresh, kept;
  fresh.SetSize(16, 16);
  kept.SetSize(16, 16);
  for (const Case& k : cases) {
    const auto expected = convert(fresh, k, palette.data(), 0);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(convert(kept, k, palette.data(), 41), expected) << k.small << " " << k.x << k.y << k.mode << k.tint;
  }
  const int64_t converted = kept.Conversions();
  for (const Case& k : cases) EXPECT_EQ(convert(kept, k, palette.data(), 41), convert(fresh, k, palette.data(), 0));
  EXPECT_EQ(kept.Conversions(), converted);
  const Case solid = cases[0];
  EXPECT_EQ(convert(kept, solid, other.data(), 41), convert(fresh, solid, other.data(), 0));
  EXPECT_EQ(convert(kept, solid, other.data(), 42), convert(fresh, solid, other.data(), 0));
  EXPECT_EQ(kept.Conversions(), converted + 2);
}

// Past kKeptBytes the longest unused conversions go, the ones in use stay:
// a frame taken again after every new one is still taken without converting,
// the first one left alone is converted anew, and each is still the picture
// made afresh.
TEST(KeptConversions, PastTheirSizeTheLongestUnusedGo) {
  BuildTintTables();
  const std::vector<uint16_t> palette = IndexPalette();
  constexpr int32_t kSide = 256;
  const auto px = Numbered(kSide, kSide);
  Tastmem8bit fresh, kept;
  fresh.SetSize(kSide, kSide);
  kept.SetSize(kSide, kSide);
  const auto convert = [&](Tastmem8bit& b, uint64_t source, int32_t tint) {
    b.Convert(0, 0, 0, kSide, kSide, px.data(), px.size(), palette.data(), tint, source);
    return std::vector<uint16_t>(b.Buffer(), b.Buffer() + b.DrawWidth * b.DrawHeight);
  };
  const auto expected = [&](int32_t tint) { return convert(fresh, 0, tint); };
  const size_t frames = Tastmem8bit::kKeptBytes / (size_t{kSide} * kSide * 2) + 8;
  ASSERT_EQ(convert(kept, 1, 0), expected(0));
  for (uint64_t source = 2; source < 2 + frames; ++source) {
    const int32_t tint = static_cast<int32_t>(source % 5);
    ASSERT_EQ(convert(kept, source, tint), expected(tint)) << source;
    const int64_t converted = kept.Conversions();
    ASSERT_EQ(convert(kept, 1, 0), expected(0)) << source;
    ASSERT_EQ(kept.Conversions(), converted) << source;
  }
  // The newest are still kept; the oldest are converted again.
  const uint64_t newest = 1 + frames;
  int64_t converted = kept.Conversions();
  EXPECT_EQ(convert(kept, newest, static_cast<int32_t>(newest % 5)), expected(static_cast<int32_t>(newest % 5)));
  EXPECT_EQ(kept.Conversions(), converted);
  EXPECT_EQ(convert(kept, 2, 2), expected(2));
  EXPECT_EQ(kept.Conversions(), converted + 1);
}

// A figure's layers gathered and laid as one picture give the pixels, the
// hover and the hit count of the layers drawn one by one: layers that
// overlap and stick out over the picture's edges, a checkerboard layer, a
// layer converted without being kept and one under the hit point in the
// middle, the same figure laid again from its merge, and a figure moved.
TEST(GatheredLayers, LayTheLayersDrawnOneByOne) {
  BuildTintTables();
  static Tqm_GrBasic* hovered;
  SetHitTestHoverSetter([](Tqm_GrBasic* w) { hovered = w; });
  auto* owner = reinterpret_cast<Tqm_GrBasic*>(0x1000);
  const std::vector<uint16_t> palette = IndexPalette();
  // Index 0 (transparent) on a diagonal band, so that layers show through.
  std::vector<uint8_t> px(12 * 10);
  for (int32_t r = 0; r < 10; ++r)
    for (int32_t c = 0; c < 12; ++c) px[static_cast<size_t>(r) * 12 + c] = (r + c) % 5 == 0 ? 0 : static_cast<uint8_t>(r * 12 + c + 1);
  struct Step {
    bool small;
    int32_t dx, dy, mode;
    uint64_t source;  // 0: not kept
  };
  const Step figure[] = {{true, 0, 0, 1, 7}, {false, -3, 2, 0, 8}, {true, 4, -2, 0, 9},
                         {false, 1, 1, 0, 0}, {true, 2, 3, 0, 10}, {false, 5, 5, 0, 11}};
  struct Case {
    int32_t x, y, hitX, hitY;
  };
  // Inside, over the left and top edges, over the right and bottom ones; the
  // hit point away from every layer or on them.
  const Case cases[] = {{10, 10, -50, -50}, {10, 10, -50, -50}, {-4, -3, -50, -50}, {20, 18, -50, -50},
                        {10, 10, 16, 16},   {10, 10, 12, 10},   {11, 10, -50, -50}};
  Tastmem8bit single, gathered;
  single.SetSize(16, 16);
  gathered.SetSize(16, 16);
  Tqm_PlainPic a(28, 24), b(28, 24);
  for (int32_t y = 0; y < 24; ++y)
    for (int32_t x = 0; x < 28; ++x) a.Row(y)[x] = b.Row(y)[x] = static_cast<uint16_t>(0x8000 + y * 28 + x);
  const auto draw = [&](Tastmem8bit& buf, Tqm_PlainPic& dest, const Case& k) {
    for (const Step& s : figure) {
      const int32_t x = k.x + s.dx, y = k.y + s.dy;
      if (s.small)
        buf.ConvertSmall(x, y, s.mode, 12, 10, px.data(), px.size(), palette.data(), 0, s.source);
      else
        buf.Convert(x, y, s.mode, 12, 10, px.data(), px.size(), palette.data(), 0, s.source);
      buf.Draw(x, y, owner, true, dest);
    }
  };
  for (const Case& k : cases) {
    RoleHitX = k.hitX;
    RoleHitY = k.hitY;
    hovered = nullptr;
    draw(single, a, k);
    Tqm_GrBasic* const hoveredOne = hovered;
    hovered = nullptr;
    gathered.BeginLayers();
    draw(gathered, b, k);
    gathered.EndLayers();
    EXPECT_EQ(hovered, hoveredOne) << k.x << "," << k.y;
    EXPECT_EQ(gathered.Hits(), single.Hits()) << k.x << "," << k.y;
    for (int32_t y = 0; y < 24; ++y)
      for (int32_t x = 0; x < 28; ++x)
        ASSERT_EQ(b.Pixel(x, y), a.Pixel(x, y)) << "case " << k.x << "," << k.y << " pixel " << x << "," << y;
  }
  // The figure drawn again in the same place was laid from its merge.
  EXPECT_LT(gathered.Merges(), static_cast<int64_t>(std::size(cases)) * 2);
  EXPECT_GT(gathered.Merges(), 0);
  SetHitTestHoverSetter(nullptr);
  RoleHitX = RoleHitY = 0;
}

// Many figures, each of two kept layers a different offset apart, laid
// once and then again: the second time every one is taken from its merge
// (the merges are found among more than the index first holds), with the
// pixels of the layers drawn one by one.
TEST(GatheredLayers, AFigureLaidAgainIsTakenFromItsMerge) {
  BuildTintTables();
  const std::vector<uint16_t> palette = IndexPalette();
  const std::vector<uint8_t> body = Numbered(8, 6);
  std::vector<uint8_t> ring(6 * 6, 0);
  for (int32_t r = 0; r < 6; ++r)
    for (int32_t c = 0; c < 6; ++c)
      if (r == 0 || c == 0 || r == 5 || c == 5) ring[static_cast<size_t>(r) * 6 + c] = static_cast<uint8_t>(200 + r);
  RoleHitX = RoleHitY = -1000;
  Tastmem8bit single, gathered;
  single.SetSize(16, 16);
  gathered.SetSize(16, 16);
  Tqm_PlainPic a(40, 40), b(40, 40);
  const auto draw = [&](Tastmem8bit& buf, Tqm_PlainPic& dest, int32_t dx, int32_t dy) {
    buf.Convert(10, 10, 0, 8, 6, body.data(), body.size(), palette.data(), 0, 1);
    buf.Draw(10, 10, nullptr, true, dest);
    buf.Convert(10 + dx, 10 + dy, 0, 6, 6, ring.data(), ring.size(), palette.data(), 0, 2);
    buf.Draw(10 + dx, 10 + dy, nullptr, true, dest);
  };
  constexpr int32_t kSide = 12;  // kSide x kSide offsets, one merge each
  for (int pass = 0; pass < 2; ++pass) {
    for (int32_t dy = 0; dy < kSide; ++dy)
      for (int32_t dx = 0; dx < kSide; ++dx) {
        std::fill_n(a.Pixels, 40 * 40, uint16_t{0x8000});
        std::fill_n(b.Pixels, 40 * 40, uint16_t{0x8000});
        draw(single, a, dx - 4, dy - 4);
        gathered.BeginLayers();
        draw(gathered, b, dx - 4, dy - 4);
        gathered.EndLayers();
        for (int32_t y = 0; y < 40; ++y)
          for (int32_t x = 0; x < 40; ++x)
            ASSERT_EQ(b.Pixel(x, y), a.Pixel(x, y)) << "offset " << dx << "," << dy << " pixel " << x << "," << y;
      }
    EXPECT_EQ(gathered.Merges(), kSide * kSide) << "pass " << pass;
  }
  RoleHitX = RoleHitY = 0;
}

namespace {

// Three kept layers of one figure around its anchor: a three-quarter
// checkerboard, a full-size solid one and a three-quarter solid one.
struct FigureLayers {
  std::vector<uint16_t> palette = IndexPalette();
  std::vector<uint8_t> px;
  FigureLayers() : px(12 * 10) {
    for (int32_t r = 0; r < 10; ++r)
      for (int32_t c = 0; c < 12; ++c)
        px[static_cast<size_t>(r) * 12 + c] = (r + c) % 5 == 0 ? 0 : static_cast<uint8_t>(r * 12 + c + 1);
  }
  // unkept: the second layer converted without being kept.
  void Draw(Tastmem8bit& buf, Tqm_MemSur& dest, int32_t x, int32_t y, bool unkept = false) const {
    buf.ConvertSmall(x, y, 1, 12, 10, px.data(), px.size(), palette.data(), 0, 7);
    buf.Draw(x, y, nullptr, true, dest);
    buf.Convert(x - 3, y + 2, 0, 12, 10, px.data(), px.size(), palette.data(), 0, unkept ? 0 : 8);
    buf.Draw(x - 3, y + 2, nullptr, true, dest);
    buf.ConvertSmall(x + 4, y - 2, 0, 12, 10, px.data(), px.size(), palette.data(), 3, 9);
    buf.Draw(x + 4, y - 2, nullptr, true, dest);
  }
};

std::vector<uint16_t> Held(const Tastmem8bit& buf) {
  return std::vector<uint16_t>(buf.Buffer(), buf.Buffer() + buf.DrawWidth * buf.DrawHeight);
}

}  // namespace

// A figure laid again elsewhere (the checkerboard's phase the same) is the
// figure drawn layer by layer there: the same pixels, also over the
// picture's edges, and the last layer held afterwards, with nothing
// converted or merged anew. Under the hit point it is not laid again, and
// a figure with a layer not kept, drawn onto another picture or under the
// hit point cannot be laid again at all.
TEST(GatheredLayers, AFigureLaidAgainIsTheFigureDrawnThere) {
  BuildTintTables();
  const FigureLayers figure;
  RoleHitX = RoleHitY = -1000;
  Tastmem8bit single, gathered;
  single.SetSize(16, 16);
  gathered.SetSize(16, 16);
  Tqm_PlainPic a(28, 24), b(28, 24);
  const auto fill = [](Tqm_PlainPic& p) {
    for (int32_t y = 0; y < 24; ++y)
      for (int32_t x = 0; x < 28; ++x) p.Row(y)[x] = static_cast<uint16_t>(0x8000 + y * 28 + x);
  };
  Tastmem8bit::LaidFigure laid;
  gathered.BeginLayers();
  figure.Draw(gathered, b, 10, 10);
  gathered.EndLayers(laid, 10, 10);
  ASSERT_NE(laid.stamp, 0u);
  const int64_t conversions = gathered.Conversions(), merges = gathered.Merges();
  struct Place {
    int32_t x, y;
  };
  for (const Place p : {Place{12, 14}, Place{-4, -2}, Place{20, 18}, Place{11, 9}}) {
    fill(a);
    fill(b);
    figure.Draw(single, a, p.x, p.y);
    // Something else held in between.
    gathered.Convert(0, 0, 0, 5, 3, figure.px.data(), figure.px.size(), figure.palette.data(), 0, 99);
    ASSERT_TRUE(gathered.LayAgain(laid, p.x, p.y, b)) << p.x << "," << p.y;
    EXPECT_EQ(PixelsOf(b), PixelsOf(a)) << p.x << "," << p.y;
    EXPECT_EQ(Held(gathered), Held(single)) << p.x << "," << p.y;
  }
  EXPECT_EQ(gathered.Conversions(), conversions + 1);
  EXPECT_EQ(gathered.Merges(), merges);
  // The hit point on the figure's box: not laid, nothing drawn.
  RoleHitX = 13;
  RoleHitY = 12;
  fill(b);
  EXPECT_FALSE(gathered.LayAgain(laid, 10, 10, b));
  EXPECT_EQ(PixelsOf(b), (fill(a), PixelsOf(a)));
  // Under the hit point, unkept or onto two pictures: nothing to lay again.
  const auto record = [&](int32_t hitX, bool unkept, bool twoPictures) {
    RoleHitX = hitX;
    RoleHitY = 12;
    Tastmem8bit::LaidFigure f;
    gathered.BeginLayers();
    figure.Draw(gathered, b, 10, 10, unkept);
    if (twoPictures) {
      gathered.ConvertSmall(10, 10, 0, 12, 10, figure.px.data(), figure.px.size(), figure.palette.data(), 0, 7);
      gathered.Draw(10, 10, nullptr, true, a);
    }
    gathered.EndLayers(f, 10, 10);
    return f.stamp;
  };
  EXPECT_NE(record(-1000, false, false), 0u);
  EXPECT_EQ(record(13, false, false), 0u);
  EXPECT_EQ(record(-1000, true, false), 0u);
  EXPECT_EQ(record(-1000, false, true), 0u);
  RoleHitX = RoleHitY = 0;
}

// A figure laid once beside a buffer of 256 x 256 pictures, away from the
// hit point, for the tests of what it may be laid again from.
struct LaidBesideLargePictures {
  static constexpr int32_t kSide = 256;
  LaidBesideLargePictures() {
    BuildTintTables();
    RoleHitX = RoleHitY = -1000;
    buf.SetSize(kSide, kSide);
    DrawAnew();
  }
  ~LaidBesideLargePictures() { RoleHitX = RoleHitY = 0; }
  void DrawAnew() {
    buf.BeginLayers();
    figure.Draw(buf, dest, 10, 10);
    buf.EndLayers(laid, 10, 10);
  }
  // A large kept conversion of source, held at (x, 0).
  void Convert(int32_t x, uint64_t source) {
    buf.Convert(x, 0, 0, kSide, kSide, big.data(), big.size(), figure.palette.data(), 0, source);
  }
  const FigureLayers figure;
  const std::vector<uint8_t> big = Numbered(kSide, kSide);
  Tastmem8bit buf;
  Tqm_PlainPic dest{40, 40};
  Tastmem8bit::LaidFigure laid;
};

// The conversions a figure laid again takes count as used: past kKeptBytes
// of other conversions, each followed by the figure laid again, the figure
// is refused once kept ones went, but its own conversions are still kept
// and drawing it anew converts nothing.
TEST(GatheredLayers, AFigureLaidAgainKeepsItsConversionsInUse) {
  LaidBesideLargePictures t;
  constexpr size_t kPicture = size_t{LaidBesideLargePictures::kSide} * LaidBesideLargePictures::kSide * 2;
  const size_t frames = Tastmem8bit::kKeptBytes / kPicture + 8;
  int32_t refused = 0;
  for (uint64_t source = 100; source < 100 + frames; ++source) {
    t.Convert(0, source);
    if (!t.buf.LayAgain(t.laid, 10, 10, t.dest)) {
      ++refused;
      const int64_t conversions = t.buf.Conversions();
      t.DrawAnew();
      ASSERT_EQ(t.buf.Conversions(), conversions) << source;
      ASSERT_NE(t.laid.stamp, 0u) << source;
    }
  }
  EXPECT_GT(refused, 0);  // kept conversions went
}

// Past kMergedBytes the merged pictures all go, the one a figure was laid
// from with them: after that many merges of two large kept layers (no kept
// conversion gone) the figure is refused, and drawn anew it converts nothing.
TEST(GatheredLayers, AFigureIsNotLaidAgainFromAMergeThatWent) {
  LaidBesideLargePictures t;
  ASSERT_NE(t.laid.stamp, 0u);
  constexpr size_t kPicture = size_t{LaidBesideLargePictures::kSide} * LaidBesideLargePictures::kSide * 2;
  const size_t fit = Tastmem8bit::kMergedBytes / kPicture;
  const auto layer = [&](int32_t x, uint64_t source) {
    t.Convert(x, source);
    t.buf.Draw(x, 0, nullptr, true, t.dest);
  };
  for (int32_t dx = 1; dx <= static_cast<int32_t>(fit) + 4; ++dx) {
    t.buf.BeginLayers();
    layer(0, 100);
    layer(dx, 101);
    t.buf.EndLayers();
  }
  ASSERT_GT(t.buf.Merges(), static_cast<int64_t>(fit));
  EXPECT_FALSE(t.buf.LayAgain(t.laid, 10, 10, t.dest));
  const int64_t conversions = t.buf.Conversions();
  t.DrawAnew();
  EXPECT_EQ(t.buf.Conversions(), conversions);
  EXPECT_TRUE(t.buf.LayAgain(t.laid, 10, 10, t.dest));
}
