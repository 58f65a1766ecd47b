/*
 * Checks the JPEG decoder from reading a header to writing pixel rows. A load, from bytes or from
 * an archive entry, parses the header and sets Loaded along with the size and channels; a decode
 * works only while Loaded is true. DecodeRect fills a caller's buffer with padded B, G, R rows,
 * and DecodeRows hands the same rows to a callback one by one. A decoding error unloads the
 * picture and shows a message, so the tests also collect the dialogs and expect none for merely
 * refused input.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "datawriter/datawriter.h"
#include "graphics/jpgtobmp.h"
#include "graphics/mrgfile.h"
#include "platform/dialog.h"
#include "support/detailed_picture.h"
#include "support/jpeg_without_tables.h"

using datawriter::Bytes;
using datawriter::JpegColour;

namespace {

// Four quadrants of plain colours (R, G, B bytes): red, green, blue, white.
std::vector<uint8_t> Quadrants(int w, int h) {
  std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
      // Gives 0 and 1 for the upper quadrants, 2 and 3 for the lower ones. In a 64 x 32 picture,
      // pixel (40, 20) gives 1 + 2 = 3, white.
      const int q = (x >= w / 2) + 2 * (y >= h / 2);
      const uint8_t colours[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
      std::memcpy(p, colours[q], 3);
    }
  return rgb;
}

// JPEG is lossy, so plain colours come back only approximately.
bool Near(int a, int b, int tolerance = 24) { return std::abs(a - b) <= tolerance; }

class JpegTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetDialogsHeadless(true);
    // Drops messages left by an earlier test, because several tests count what was shown.
    platform::TakeShownDialogs();
  }
  TIJL_JpgToBmp jpeg;
};

}  // namespace

TEST_F(JpegTest, HeaderGivesSizeAndChannels) {
  const Bytes file = datawriter::JpegPicture(64, 32, Quadrants(64, 32));
  jpeg.LoadFromBytes(file.data(), file.size());
  ASSERT_TRUE(jpeg.Loaded);
  EXPECT_EQ(jpeg.Width, 64);
  EXPECT_EQ(jpeg.Height, 32);
  EXPECT_EQ(jpeg.Channels, 3);
}

TEST_F(JpegTest, RowsArePaddedToFourBytesWithZeros) {
  const Bytes file = datawriter::JpegPicture(64, 32, Quadrants(64, 32));
  jpeg.LoadFromBytes(file.data(), file.size());
  ASSERT_TRUE(jpeg.Loaded);
  const TRect rect{0, 0, 50, 10};
  // 50 pixels are 150 bytes, rounded up to 152 a row.
  ASSERT_EQ(TIJL_JpgToBmp::OutputBytes(rect), 152 * 10);
  // Sixteen guard bytes follow the rows. The fill value is not zero, so the padding bytes must
  // really have been written as zero.
  std::vector<uint8_t> buf(152 * 10 + 16, 0xAA);
  ASSERT_TRUE(jpeg.DecodeRect(buf.data(), buf.size(), rect));
  for (int y = 0; y < 10; ++y) {
    const uint8_t* row = &buf[static_cast<size_t>(y) * 152];
    // Left quadrant red, right quadrant green, in B, G, R order.
    EXPECT_TRUE(Near(row[0], 0) && Near(row[1], 0) && Near(row[2], 255)) << "row " << y;
    // Pixel 49 is in the right half, which starts at 32, and rows 0 to 9 stay in the upper half.
    EXPECT_TRUE(Near(row[49 * 3 + 0], 0) && Near(row[49 * 3 + 1], 255) && Near(row[49 * 3 + 2], 0)) << "row " << y;
    EXPECT_EQ(row[150], 0);
    EXPECT_EQ(row[151], 0);
  }
  for (size_t i = 1520; i < buf.size(); ++i) EXPECT_EQ(buf[i], 0xAA) << "written past the rows at " << i;
}

TEST_F(JpegTest, RowsWithoutPaddingArePacked) {
  const Bytes file = datawriter::JpegPicture(200, 150, Quadrants(200, 150));
  jpeg.LoadFromBytes(file.data(), file.size());
  // 120 pixels are 360 bytes, already a multiple of four, so no padding is added. Eight guard
  // bytes follow.
  std::vector<uint8_t> buf(360 * 120 + 8, 0xAA);
  ASSERT_TRUE(jpeg.DecodeRect(buf.data(), buf.size(), TRect{0, 0, 120, 120}));
  // Row 119 pixel 119 lies in the bottom-right quadrant (white): packed rows of 360 bytes.
  const uint8_t* p = &buf[119 * 360 + 119 * 3];
  EXPECT_TRUE(Near(p[0], 255) && Near(p[1], 255) && Near(p[2], 255));
  for (size_t i = 360 * 120; i < buf.size(); ++i) EXPECT_EQ(buf[i], 0xAA);
}

// The comparison is exact, with no tolerance for loss. Pixels at the edge of a rectangle must
// therefore come out just as they do with their neighbours decoded as well.
TEST_F(JpegTest, RectangleEqualsTheSamePartOfAFullDecode) {
  const int w = 200, h = 150;
  const Bytes file = datawriter::JpegPicture(w, h, test_support::DetailedRgb(w, h));
  jpeg.LoadFromBytes(file.data(), file.size());
  const int64_t fullRow = TIJL_JpgToBmp::RowBytes(w);
  std::vector<uint8_t> full(static_cast<size_t>(fullRow * h));
  ASSERT_TRUE(jpeg.DecodeRect(full.data(), full.size(), TRect{0, 0, w, h}));
  // A rectangle off the 8-pixel block grid, a single row inside the picture, the bottom right
  // corner, one lying on the grid, and the top row.
  const TRect rects[] = {{37, 53, 150, 101}, {0, 17, 31, 18}, {190, 140, 200, 150}, {16, 16, 32, 32}, {0, 0, w, 1}};
  for (const TRect& r : rects) {
    const int64_t rowBytes = TIJL_JpgToBmp::RowBytes(r.Right - r.Left);
    std::vector<uint8_t> part(static_cast<size_t>(TIJL_JpgToBmp::OutputBytes(r)), 0xAA);
    ASSERT_TRUE(jpeg.DecodeRect(part.data(), part.size(), r));
    // Only pixel bytes are compared, because the two strides differ: 113 pixels take 340 bytes
    // with padding, while the full row takes 600.
    for (int y = r.Top; y < r.Bottom; ++y)
      ASSERT_EQ(0, std::memcmp(&part[static_cast<size_t>((y - r.Top) * rowBytes)], &full[static_cast<size_t>(y * fullRow + r.Left * 3)],
                               static_cast<size_t>(r.Right - r.Left) * 3))
          << "rect " << r.Left << "," << r.Top << " row " << y;
  }
}

// Rows handed one by one carry the same bytes as the buffered decode of the
// same rectangle, in order, each once (four bytes a pixel: the same B, G, R);
// a rectangle reaching outside the picture or an empty one hands nothing.
TEST_F(JpegTest, RowsHandedOneByOneEqualTheBufferedDecode) {
  struct Collected {
    std::vector<std::vector<uint8_t>> rows;
    std::vector<int32_t> index;
    size_t width = 0;
    size_t pixel = 3;
    // Static, so that it can be passed as a plain function with the collector as its context. It
    // copies width * pixel bytes, so both fields must be set before decoding starts and pixel must
    // match the row format asked for.
    static void Take(void* context, int32_t row, const uint8_t* bgr) {
      auto* c = static_cast<Collected*>(context);
      c->index.push_back(row);
      c->rows.emplace_back(bgr, bgr + c->width * c->pixel);
    }
  };
  const int w = 200, h = 150;
  const Bytes file = datawriter::JpegPicture(w, h, test_support::DetailedRgb(w, h));
  jpeg.LoadFromBytes(file.data(), file.size());
  const TRect rects[] = {{0, 0, w, h}, {37, 53, 150, 101}, {0, 17, 31, 18}, {190, 140, 200, 150}, {1, 0, w, 9}};
  for (const TRect& r : rects) {
    const int64_t rowBytes = TIJL_JpgToBmp::RowBytes(r.Right - r.Left);
    std::vector<uint8_t> buffered(static_cast<size_t>(TIJL_JpgToBmp::OutputBytes(r)));
    ASSERT_TRUE(jpeg.DecodeRect(buffered.data(), buffered.size(), r));
    Collected c;
    c.width = static_cast<size_t>(r.Right - r.Left);
    ASSERT_TRUE(jpeg.DecodeRows(r, &Collected::Take, &c));
    ASSERT_EQ(c.rows.size(), static_cast<size_t>(r.Bottom - r.Top));
    for (size_t y = 0; y < c.rows.size(); ++y) {
      // Row numbers count from the top of the rectangle, not of the picture.
      ASSERT_EQ(c.index[y], static_cast<int32_t>(y));
      ASSERT_EQ(0, std::memcmp(c.rows[y].data(), &buffered[y * static_cast<size_t>(rowBytes)], c.width * 3))
          << "rect " << r.Left << "," << r.Top << " row " << y;
    }
    // Four bytes a pixel: the same B, G, R values.
    Collected four;
    four.width = c.width;
    four.pixel = 4;
    // Only the first three bytes of each pixel are compared; the test expects nothing of the
    // fourth.
    ASSERT_TRUE(jpeg.DecodeRows(r, &Collected::Take, &four, TIJL_JpgToBmp::RowPixels::Bgrx));
    ASSERT_EQ(four.rows.size(), c.rows.size());
    for (size_t y = 0; y < four.rows.size(); ++y) {
      ASSERT_EQ(four.index[y], static_cast<int32_t>(y));
      for (size_t x = 0; x < four.width; ++x)
        ASSERT_EQ(0, std::memcmp(&four.rows[y][x * 4], &c.rows[y][x * 3], 3))
            << "rect " << r.Left << "," << r.Top << " row " << y << " pixel " << x;
    }
  }
  // In order: past the left edge, past the right, past the bottom, no width, no height. DecodeRect
  // differs here, as it accepts a rectangle reaching outside the picture.
  const TRect refused[] = {{-1, 0, 10, 10}, {0, 0, w + 1, 10}, {0, 140, 10, h + 1}, {5, 5, 5, 9}, {5, 9, 10, 9}};
  for (const TRect& r : refused) {
    Collected c;
    c.width = 1;
    EXPECT_FALSE(jpeg.DecodeRows(r, &Collected::Take, &c)) << r.Left << "," << r.Top << "," << r.Right << "," << r.Bottom;
    EXPECT_TRUE(c.rows.empty());
  }
  // A refused rectangle is not a decoding error: the picture stays loaded and no message appears.
  EXPECT_TRUE(jpeg.Loaded);
  EXPECT_TRUE(platform::TakeShownDialogs().empty());
}

TEST_F(JpegTest, GreyscaleGivesThreeEqualBytes) {
  std::vector<uint8_t> grey(32 * 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 32; ++x) grey[static_cast<size_t>(y) * 32 + x] = x < 16 ? 40 : 200;
  const Bytes file = datawriter::JpegPicture(32, 16, grey, JpegColour::Grey);
  jpeg.LoadFromBytes(file.data(), file.size());
  ASSERT_TRUE(jpeg.Loaded);
  // Channels reports what the file holds, while the output still has three bytes a pixel.
  EXPECT_EQ(jpeg.Channels, 1);
  std::vector<uint8_t> buf(static_cast<size_t>(TIJL_JpgToBmp::OutputBytes(TRect{0, 0, 32, 16})));
  ASSERT_TRUE(jpeg.DecodeRect(buf.data(), buf.size(), TRect{0, 0, 32, 16}));
  ASSERT_EQ(TIJL_JpgToBmp::RowBytes(32), 96);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 32; ++x) {
      const uint8_t* p = &buf[static_cast<size_t>(y) * 96 + x * 3];
      EXPECT_EQ(p[0], p[1]);
      EXPECT_EQ(p[1], p[2]);
      EXPECT_TRUE(Near(p[0], x < 16 ? 40 : 200, 12)) << x << "," << y;
    }
}

// Four-channel files are turned down at loading, so the later decode finds nothing loaded and
// leaves the buffer untouched.
TEST_F(JpegTest, CmykIsRefusedAndWritesNothing) {
  std::vector<uint8_t> cmyk(16 * 16 * 4, 100);
  const Bytes file = datawriter::JpegPicture(16, 16, cmyk, JpegColour::Cmyk);
  jpeg.LoadFromBytes(file.data(), file.size());
  EXPECT_FALSE(jpeg.Loaded);
  std::vector<uint8_t> buf(16 * 16 * 3, 0x5A);
  EXPECT_FALSE(jpeg.DecodeRect(buf.data(), buf.size(), TRect{0, 0, 16, 16}));
  for (uint8_t b : buf) ASSERT_EQ(b, 0x5A);
}

TEST_F(JpegTest, RectanglePastThePictureLeavesZeros) {
  const Bytes file = datawriter::JpegPicture(64, 32, Quadrants(64, 32));
  jpeg.LoadFromBytes(file.data(), file.size());
  // 108 x 64 pixels around a 64 x 32 picture, reaching past all four edges.
  const TRect rect{-8, -4, 100, 60};
  const int64_t rowBytes = TIJL_JpgToBmp::RowBytes(108);
  std::vector<uint8_t> buf(static_cast<size_t>(TIJL_JpgToBmp::OutputBytes(rect)), 0xAA);
  ASSERT_TRUE(jpeg.DecodeRect(buf.data(), buf.size(), rect));
  // Turns picture coordinates into a place in the buffer: the picture's own (0, 0) lies 8 pixels
  // in and 4 rows down.
  auto at = [&](int x, int y) { return &buf[static_cast<size_t>((y - rect.Top) * rowBytes + (x - rect.Left) * 3)]; };
  // Outside the picture: zeros; inside: the picture.
  for (int x : {-8, -1, 64, 99}) EXPECT_EQ(at(x, 10)[2], 0) << x;
  for (int y : {-4, -1, 32, 59}) EXPECT_EQ(at(10, y)[2], 0) << y;
  EXPECT_TRUE(Near(at(0, 0)[2], 255));
  EXPECT_TRUE(Near(at(63, 31)[0], 255));
}

TEST_F(JpegTest, SmallBufferOrEmptyRectangleWritesNothing) {
  const Bytes file = datawriter::JpegPicture(16, 16, Quadrants(16, 16));
  jpeg.LoadFromBytes(file.data(), file.size());
  // One byte short of the 768 needed. The size is checked before any row is written, so even the
  // rows that would fit stay untouched.
  std::vector<uint8_t> buf(16 * 16 * 3 - 1, 0x33);
  EXPECT_FALSE(jpeg.DecodeRect(buf.data(), buf.size(), TRect{0, 0, 16, 16}));
  EXPECT_FALSE(jpeg.DecodeRect(buf.data(), buf.size(), TRect{5, 5, 5, 9}));
  for (uint8_t b : buf) ASSERT_EQ(b, 0x33);
}

TEST_F(JpegTest, DecodingErrorShowsTextWithNegativeCodeAndUnloads) {
  Bytes file = datawriter::JpegPicture(32, 32, Quadrants(32, 32));
  // The header still parses without these tables, so loading succeeds and the error comes up only
  // when decoding.
  test_support::DropQuantisationTables(file);
  jpeg.LoadFromBytes(file.data(), file.size());
  ASSERT_TRUE(jpeg.Loaded);
  std::vector<uint8_t> buf(32 * 32 * 3);
  EXPECT_FALSE(jpeg.DecodeRect(buf.data(), buf.size(), TRect{0, 0, 32, 32}));
  EXPECT_FALSE(jpeg.Loaded);
  auto shown = platform::TakeShownDialogs();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown.front(), jpeg.LastError);
  const std::string& text = jpeg.LastError;
  ASSERT_GT(text.size(), 4u);
  EXPECT_EQ(text.back(), ')');
  // The message ends with the code in brackets, such as "(-5)". std::stoi reads the sign and
  // digits and stops at the closing bracket.
  const size_t open = text.rfind('(');
  ASSERT_NE(open, std::string::npos);
  EXPECT_EQ(text[open + 1], '-');
  EXPECT_LT(std::stoi(text.substr(open + 1)), 0);
  // Row by row: the same error, shown the same way.
  const std::string firstError = text;
  jpeg.LoadFromBytes(file.data(), file.size());
  ASSERT_TRUE(jpeg.Loaded);
  int handed = 0;
  // The lambda captures nothing, so it converts to a plain function pointer; the counter travels
  // through the context argument.
  EXPECT_FALSE(jpeg.DecodeRows(TRect{0, 0, 32, 32}, [](void* n, int32_t, const uint8_t*) { ++*static_cast<int*>(n); },
                               &handed));
  EXPECT_EQ(handed, 0);
  EXPECT_FALSE(jpeg.Loaded);
  shown = platform::TakeShownDialogs();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown.front(), firstError);
  // Without a new load the next decode does nothing.
  std::fill(buf.begin(), buf.end(), 0x11);
  // The error unloaded the picture, so this call returns before touching the buffer and shows no
  // second message.
  EXPECT_FALSE(jpeg.DecodeRect(buf.data(), buf.size(), TRect{0, 0, 32, 32}));
  EXPECT_EQ(buf[0], 0x11);
  EXPECT_TRUE(platform::TakeShownDialogs().empty());
}

TEST_F(JpegTest, LoadFromArchiveEntryAndReloadParsesAgain) {
  datawriter::MrgWriter w;
  w.Add("a", datawriter::JpegPicture(16, 8, Quadrants(16, 8)));
  w.Add("b", Bytes{1, 2, 3, 4});
  auto archive = Tqm_MrgFile::FromBytes(w.Build());
  jpeg.LoadFromMrg(archive->FindEntry("a"), *archive);
  EXPECT_TRUE(jpeg.Loaded);
  // A failed load clears Loaded but still leaves the entry's four bytes in Data. The next good
  // entry must set everything afresh.
  jpeg.LoadFromMrg(archive->FindEntry("b"), *archive);
  EXPECT_FALSE(jpeg.Loaded);
  EXPECT_EQ(jpeg.Data.size(), 4u);
  jpeg.LoadFromMrg(archive->FindEntry("a"), *archive);
  jpeg.LoadFromMrg(archive->FindEntry("a"), *archive);
  EXPECT_TRUE(jpeg.Loaded);
  EXPECT_EQ(jpeg.Width, 16);
  EXPECT_EQ(jpeg.Height, 8);
}

// One buffer holds the entries one after the other: a shorter entry after a
// larger one is read into the same memory and decoded from its own bytes
// alone, as a decoder that never saw the larger one decodes them.
TEST_F(JpegTest, EntriesShareOneBufferAndAShorterEntryIsDecodedFromItsOwnBytes) {
  const Bytes big = datawriter::JpegPicture(120, 96, test_support::DetailedRgb(120, 96));
  // Two thirds of the file keeps the header and part of the scan data, so the entry loads but its
  // lower part is missing.
  const Bytes cut(big.begin(), big.begin() + static_cast<std::ptrdiff_t>(big.size() * 2 / 3));
  datawriter::MrgWriter w;
  w.Add("big", big);
  w.Add("cut", cut);
  w.Add("bad", Bytes{0xFF, 0xD8, 0xFF});
  auto archive = Tqm_MrgFile::FromBytes(w.Build());
  const TRect rect{0, 0, 120, 96};
  std::vector<uint8_t> whole(static_cast<size_t>(TIJL_JpgToBmp::OutputBytes(rect)));
  jpeg.LoadFromMrg(archive->FindEntry("big"), *archive);
  ASSERT_TRUE(jpeg.Loaded);
  ASSERT_TRUE(jpeg.DecodeRect(whole.data(), whole.size(), rect));
  // Later loads are compared with this address to show that the buffer was not allocated again.
  const uint8_t* memory = jpeg.Data.data();

  jpeg.LoadFromMrg(archive->FindEntry("cut"), *archive);
  ASSERT_TRUE(jpeg.Loaded);
  EXPECT_EQ(jpeg.Data.size(), cut.size());
  EXPECT_EQ(jpeg.Data.data(), memory);
  std::vector<uint8_t> shown(whole.size(), 0xAA), alone(whole.size(), 0xAA);
  ASSERT_TRUE(jpeg.DecodeRect(shown.data(), shown.size(), rect));
  // A decoder that never held the larger entry gives the reference result for the cut one.
  TIJL_JpgToBmp fresh;
  fresh.LoadFromBytes(cut.data(), cut.size());
  ASSERT_TRUE(fresh.DecodeRect(alone.data(), alone.size(), rect));
  EXPECT_EQ(shown, alone);
  // The rest of the larger entry may still lie in memory behind the shorter one. Reading on into
  // it would give the whole picture, so the results must differ.
  EXPECT_NE(shown, whole);

  // A bad entry after them: not loaded, its three bytes in the same memory,
  // and a decode writes nothing.
  jpeg.LoadFromMrg(archive->FindEntry("bad"), *archive);
  EXPECT_FALSE(jpeg.Loaded);
  EXPECT_EQ(jpeg.Data.size(), 3u);
  EXPECT_EQ(jpeg.Data.data(), memory);
  std::fill(shown.begin(), shown.end(), 0x11);
  EXPECT_FALSE(jpeg.DecodeRect(shown.data(), shown.size(), rect));
  EXPECT_EQ(shown[0], 0x11);
  EXPECT_TRUE(platform::TakeShownDialogs().empty());
}

TEST_F(JpegTest, AnEntryStatingMoreThanItsArchiveHoldsIsRefusedBeforeAnythingIsAllocated) {
  // One entry "a" of 16 bytes whose table states almost 2 GB.
  Bytes file;
  datawriter::PutI32(file, 1);
  datawriter::PutI32(file, 3);
  datawriter::PutI32(file, 0x7FFFFFF0);
  datawriter::PutI32(file, 0);
  datawriter::PutI32(file, 0);
  file.push_back(0);
  for (char c : std::string("a\r\n")) file.push_back(static_cast<uint8_t>(c));
  file.resize(file.size() + 16, 0xFF);
  auto archive = Tqm_MrgFile::FromBytes(file);
  // A decoder with no earlier load, so that its capacity reflects this attempt alone.
  TIJL_JpgToBmp fresh;
  EXPECT_THROW(fresh.LoadFromMrg(archive->FindEntry("a"), *archive), EMrgError);
  EXPECT_FALSE(fresh.Loaded);
  // Capacity, not size, is checked: it would show a large allocation even if the size had been set
  // back afterwards.
  EXPECT_LT(fresh.Data.capacity(), size_t{1} << 20);
}

// A file cut inside its header is no picture: not loaded, silently. A file
// cut inside its scan data loads, and decodes what is there (the library
// steps over the missing end) without a message box: the rows whose data
// came before the cut are the rows of the whole file.
TEST_F(JpegTest, TruncatedFilesFailCleanly) {
  const Bytes file = datawriter::JpegPicture(48, 40, test_support::DetailedRgb(48, 40));
  // The scan data starts after the start-of-scan segment (FF DA, length).
  size_t scan = 0;
  for (size_t i = 0; i + 3 < file.size() && scan == 0; ++i)
    if (file[i] == 0xFF && file[i + 1] == 0xDA) scan = i + 2 + (size_t{file[i + 2]} << 8 | file[i + 3]);
  // Also makes sure that the cut at 20 below falls inside the header.
  ASSERT_GT(scan, 20u);
  const TRect rect{0, 0, 48, 40};
  const size_t rowBytes = static_cast<size_t>(TIJL_JpgToBmp::RowBytes(48));
  std::vector<uint8_t> whole(static_cast<size_t>(TIJL_JpgToBmp::OutputBytes(rect)));
  jpeg.LoadFromBytes(file.data(), file.size());
  ASSERT_TRUE(jpeg.Loaded);
  ASSERT_TRUE(jpeg.DecodeRect(whole.data(), whole.size(), rect));
  const size_t half = scan + (file.size() - scan) / 2;
  // The first three cuts fall inside the header, the fourth keeps the whole header and no scan
  // data, and the last loses the two-byte end marker and one byte before it.
  for (size_t cut : {size_t{0}, size_t{2}, size_t{20}, scan, half, file.size() - 3}) {
    SCOPED_TRACE(cut);
    jpeg.LoadFromBytes(file.data(), cut);
    // A complete header is enough to load, even with no picture data behind it.
    EXPECT_EQ(jpeg.Loaded, cut >= scan);
    if (jpeg.Loaded) {
      std::vector<uint8_t> buf(whole.size(), 0xAA);
      EXPECT_TRUE(jpeg.DecodeRect(buf.data(), buf.size(), rect));
      // The first row of blocks lies in the first half of the scan data.
      if (cut >= half) {
        // Eight rows of 144 bytes, one row of blocks, must match the whole file exactly.
        EXPECT_TRUE(std::equal(buf.begin(), buf.begin() + static_cast<std::ptrdiff_t>(8 * rowBytes), whole.begin()));
      }
    }
    EXPECT_TRUE(platform::TakeShownDialogs().empty());
  }
}
