/*
 * Checks the decoding of run-length coded palette pictures, from single rows up to whole archive
 * entries. A row is a series of packets: a count from 1 to 255 followed by one index to repeat, or
 * a 0 followed by the indices of the rest of the row as they are. DecodeRows yields indices, and
 * the two Load methods also read the header and turn indices into colours. Valid pictures come
 * from the writer or are put together by hand; broken ones must leave the object empty.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <random>
#include <vector>

#include "datawriter/datawriter.h"
#include "graphics/mem8bit.h"
#include "graphics/mrgfile.h"

using datawriter::Bytes;

namespace {

// Five 32-bit values and then the colours. The last value is the palette's length in bytes, two
// for each colour.
Bytes Header(int32_t w, int32_t h, int32_t ox, int32_t oy, const std::vector<uint16_t>& palette) {
  Bytes b;
  for (int32_t v : {w, h, ox, oy, static_cast<int32_t>(palette.size() * 2)}) datawriter::PutI32(b, v);
  for (uint16_t c : palette) datawriter::PutU16(b, c);
  return b;
}

// Adds the coded length and the rows to a header. INT32_MIN means "state the true length", which
// leaves other values, negative ones included, free for stating a wrong one.
Bytes Picture(int32_t w, int32_t h, const std::vector<uint16_t>& palette, const Bytes& rows, int32_t statedLength = INT32_MIN) {
  Bytes b = Header(w, h, 3, -4, palette);
  datawriter::PutI32(b, statedLength == INT32_MIN ? static_cast<int32_t>(rows.size()) : statedLength);
  datawriter::Append(b, rows);
  return b;
}

}  // namespace

TEST(Rle, DecodesRunsAndRestOfRow) {
  // Row 0: a run of 2 then the rest verbatim; row 1: one run of the whole
  // width; row 2: one rest-of-row packet.
  const Bytes rows = {2, 1, 0, 2, 0, 4, 3, 0, 2, 1, 0, 2};
  // Row 0 reads 2, 1 as two pixels of index 1, then 0 as the start of the rest, 2 and 0. That last
  // 0 is an index, not a packet, because the rest runs to the row's end.
  std::vector<uint8_t> idx(12);
  ASSERT_TRUE(Tqm_Mem8bit::DecodeRows(rows.data(), rows.size(), 4, 3, idx.data()));
  EXPECT_EQ(idx, (std::vector<uint8_t>{1, 1, 2, 0, 3, 3, 3, 3, 2, 1, 0, 2}));
}

TEST(Rle, LoadsThroughThePalette) {
  Tqm_Mem8bit p;
  // Set before loading, to show that a load keeps both settings.
  p.SetTransparent(true);
  p.SetKeyColor(0x1234);
  const Bytes pic = Picture(2, 1, {0xF800}, {2, 0});  // P = 2: one colour
  ASSERT_TRUE(p.LoadFromBytes(pic.data(), pic.size()));
  EXPECT_EQ(p.Width, 2);
  EXPECT_EQ(p.OffsetX, 3);
  EXPECT_EQ(p.OffsetY, -4);
  EXPECT_EQ(p.Pixel(1, 0), 0xF800);
  EXPECT_TRUE(p.Transparent);
  EXPECT_EQ(p.KeyColor, 0x1234);
}

TEST(Rle, WriterRoundTripAndTwoPicturesInOneEntry) {
  std::mt19937 rng(5);
  std::vector<uint16_t> palette(256);
  for (auto& c : palette) c = static_cast<uint16_t>(rng());
  // 300 columns are more than one run can cover, so no row of the second picture fits in a single
  // run.
  std::vector<uint8_t> a(37 * 5), b(300 * 2);
  for (auto& v : a) v = static_cast<uint8_t>(rng() % 3 ? 7 : rng());
  for (auto& v : b) v = static_cast<uint8_t>(rng() % 2);
  Bytes entry = datawriter::RlePicture(37, 5, 1, 2, palette, a);
  datawriter::Append(entry, datawriter::RlePicture(300, 2, 0, 0, palette, b));
  datawriter::MrgWriter w;
  w.Add("two", entry);
  auto f = Tqm_MrgFile::FromBytes(w.Build());
  const int32_t i = f->FindEntry("two");
  // Positioned once. Each load continues where the previous one stopped, so the second call reads
  // the second picture.
  f->SeekEntry(i, 0);
  Tqm_Mem8bit p;
  ASSERT_TRUE(p.LoadFromArchive(*f, i));
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 37; ++x) ASSERT_EQ(p.Pixel(x, y), palette[a[y * 37 + x]]);
  ASSERT_TRUE(p.LoadFromArchive(*f, i));
  EXPECT_EQ(p.Width, 300);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 300; ++x) ASSERT_EQ(p.Pixel(x, y), palette[b[y * 300 + x]]);
  // Ending exactly at the entry's size shows that the loads used up all the bytes and no more.
  EXPECT_EQ(f->EntryTell(i), f->EntrySize(i));
}

TEST(Rle, RunsOfEveryLengthAndLongVerbatimRowsDecodeThroughThePalette) {
  // Runs of 1 to 255 pixels (the fills' group and tail sizes), rows of
  // noise (verbatim rests of every length up to 300), and both mixed; the
  // picture is decoded twice into the same pixels.
  std::mt19937 rng(41);
  std::vector<uint16_t> palette(256);
  for (auto& c : palette) c = static_cast<uint16_t>(rng());
  struct Shape {
    const char* what;
    int32_t w, h;
    std::function<uint8_t(int32_t x, int32_t y)> index;
  };
  // In the first shape, row y has y + 1 pixels of index 9 and 254 - y of index 200, which gives
  // all lengths from 1 to 255. In the third, a run of 7 * y pixels comes before the noise.
  const Shape shapes[] = {
      {"runs of every length", 255, 255, [](int32_t x, int32_t y) { return static_cast<uint8_t>(x <= y ? 9 : 200); }},
      {"noise", 300, 40, [&rng](int32_t, int32_t) { return static_cast<uint8_t>(rng()); }},
      {"noise after a run", 300, 40,
       [&rng](int32_t x, int32_t y) { return x < y * 7 ? uint8_t{3} : static_cast<uint8_t>(rng()); }},
      {"one column", 1, 9, [](int32_t, int32_t y) { return static_cast<uint8_t>(y); }},
  };
  for (const Shape& s : shapes) {
    SCOPED_TRACE(s.what);
    // The indices are stored because the noise shapes draw a new random number at each call;
    // asking again later would give other values.
    std::vector<uint8_t> idx(static_cast<size_t>(s.w) * s.h);
    for (int32_t y = 0; y < s.h; ++y)
      for (int32_t x = 0; x < s.w; ++x) idx[static_cast<size_t>(y) * s.w + x] = s.index(x, y);
    const Bytes pic = datawriter::RlePicture(s.w, s.h, 0, 0, palette, idx);
    Tqm_Mem8bit p;
    for (int pass = 0; pass < 2; ++pass) {
      ASSERT_TRUE(p.LoadFromBytes(pic.data(), pic.size()));
      for (int32_t y = 0; y < s.h; ++y)
        for (int32_t x = 0; x < s.w; ++x)
          ASSERT_EQ(p.Pixel(x, y), palette[idx[static_cast<size_t>(y) * s.w + x]]) << x << "," << y;
    }
  }
}

TEST(Rle, CorruptPicturesAreRefusedAsEmpty) {
  const std::vector<uint16_t> pal = {1, 2};
  Bytes longHeader = Header(2, 1, 0, 0, pal);
  // Each case breaks one rule. 257 colours make 514 bytes of palette. Two coded bytes yield at
  // most 255 pixels as a run, far from the 25000000 that 5000 by 5000 needs.
  struct Case {
    const char* what;
    Bytes bytes;
  } cases[] = {
      {"too short for the header", Bytes{1, 2, 3}},
      {"negative width", Picture(-1, 1, pal, {1, 0})},
      {"huge height", Picture(1, 1 << 30, pal, {1, 0})},
      {"odd palette", [] {
         // Built by hand, since Header always states an even palette length.
         Bytes b;
         for (int32_t v : {1, 1, 0, 0, 3}) datawriter::PutI32(b, v);
         b.insert(b.end(), {1, 2, 3});
         datawriter::PutI32(b, 2);
         b.insert(b.end(), {1, 0});
         return b;
       }()},
      {"palette over 512 bytes", Picture(1, 1, std::vector<uint16_t>(257), {1, 0})},
      {"palette past the entry", Bytes(longHeader.begin(), longHeader.end() - 1)},
      {"coded length past the entry", Picture(2, 1, pal, {2, 0}, 100)},
      {"negative coded length", Picture(2, 1, pal, {2, 0}, -2)},
      {"run past the row end", Picture(2, 1, pal, {3, 0})},
      {"rows end early", Picture(2, 2, pal, {2, 0, 1})},
      {"rest of row cut short", Picture(4, 1, pal, {0, 1, 1})},
      {"too many pixels for the coded bytes", Picture(5000, 5000, pal, {255, 0})},
  };
  for (const auto& c : cases) {
    Tqm_Mem8bit p;
    // Given a size and an offset first, so that the zeros below prove a reset and not just
    // untouched defaults.
    p.SetSize(3, 3);
    p.OffsetX = 9;
    EXPECT_FALSE(p.LoadFromBytes(c.bytes.data(), c.bytes.size())) << c.what;
    EXPECT_EQ(p.Width, 0) << c.what;
    EXPECT_EQ(p.OffsetX, 0) << c.what;
    EXPECT_FALSE(p.Allocated) << c.what;
    // The same through an archive entry.
    datawriter::MrgWriter w;
    w.Add("p", c.bytes);
    auto f = Tqm_MrgFile::FromBytes(w.Build());
    Tqm_Mem8bit q;
    EXPECT_FALSE(q.LoadFromArchive(*f, f->FindEntry("p"))) << c.what;
    EXPECT_EQ(q.Width, 0) << c.what;
  }
}

TEST(Rle, IndexPastThePaletteIsBlack) {
  Tqm_Mem8bit p;
  // Two runs of one pixel, with indices 0 and 9. The palette has a single colour, so index 9 has
  // none and becomes 0.
  const Bytes pic = Picture(2, 1, {0xFFFF}, {1, 0, 1, 9});
  ASSERT_TRUE(p.LoadFromBytes(pic.data(), pic.size()));
  EXPECT_EQ(p.Pixel(0, 0), 0xFFFF);
  EXPECT_EQ(p.Pixel(1, 0), 0);
}
