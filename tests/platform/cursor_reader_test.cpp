// The .cur and .ani reader: pictures, hot spots, animation steps, and every
// kind of bad file ending in a clear status.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/cursor.h"

namespace {

using platform::CursorAnimation;
using platform::CursorImage;
using platform::CursorStatus;

// Builds cursor files in memory, damages some of them byte by byte, and checks the status and
// contents the reader gives back. Checker pictures go out through WriteCurFile or WriteAniFile and
// return through the read functions, while PalettisedCur lays out its file by hand with PutU16 and
// PutU32. Find and SetU32 then patch single fields of a good file, so each bad case differs from
// it in one place. The patches rest on fixed offsets: a .cur picture starts at byte 22, and a
// chunk's data 8 bytes after its tag.
CursorImage Checker(int w, int h, int hotX = 0, int hotY = 0) {
  CursorImage img;
  img.width = w;
  img.height = h;
  img.hotX = hotX;
  img.hotY = hotY;
  // Pixels whose x + y divides by 3 are zero and the others opaque with a colour that depends on
  // position: (1, 0) becomes 0xFF000007. A shifted or flipped picture therefore compares unequal.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      img.argb.push_back(((x + y) % 3 == 0) ? 0u : (0xFF000000u | static_cast<uint32_t>(x * 7 + y * 1000)));
  return img;
}

// Little-endian, low 16 bits only: 0x0102 is stored as 02 01.
void PutU16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
void PutU32(std::vector<uint8_t>& b, uint32_t v) {
  PutU16(b, v & 0xFFFF);
  PutU16(b, v >> 16);
}
// Overwrites four bytes in place, low byte first, and never grows the vector, so at + 4 must not
// exceed its size.
void SetU32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}
// Tries every byte offset rather than walking the chunks, and returns the first match, or b.size()
// when there is none. Callers add to the result unchecked, so the tag has to be present.
size_t Find(const std::vector<uint8_t>& b, const char* tag) {
  for (size_t i = 0; i + 4 <= b.size(); ++i)
    if (std::memcmp(b.data() + i, tag, 4) == 0) return i;
  return b.size();
}

// A cursor file with one palettised DIB of 8 x 2 pixels (bpp 1, 4 or 8).
std::vector<uint8_t> PalettisedCur(uint16_t bpp) {
  std::vector<uint8_t> dib;
  PutU32(dib, 40);
  PutU32(dib, 8);
  // The height in a cursor's DIB counts the colour rows and the mask rows together: 4 for a
  // picture of 2.
  PutU32(dib, 4);
  PutU16(dib, 1);
  PutU16(dib, bpp);
  // Zeros here mean no compression and, in the colours-used field, a full palette of 1 << bpp
  // entries.
  for (int i = 0; i < 6; ++i) PutU32(dib, 0);
  const uint32_t colours = 1u << bpp;
  // Index 1 is green, index 0 black and the rest red, so a pixel read with the wrong index shows
  // in its colour.
  for (uint32_t i = 0; i < colours; ++i) PutU32(dib, i == 1 ? 0x0000FF00u : (i == 0 ? 0 : 0x00FF0000u));
  // Rows are padded to whole groups of 4 bytes: 8 pixels take 4 bytes at 1 or 4 bits each, and 8
  // bytes at 8 bits.
  const size_t stride = (8 * bpp + 31) / 32 * 4;
  // Bottom row (stored first): every pixel index 1; top row: index 0 but
  // the first pixel index 1.
  std::vector<uint8_t> bottom(stride, 0), top(stride, 0);
  for (int x = 0; x < 8; ++x) {
    const size_t bit = static_cast<size_t>(x) * bpp;
    // The leftmost pixel sits in the highest bits of a byte. At 4 bits, x = 1 starts at bit 4 and
    // is shifted by 8 - 4 - 4 = 0, which sets the low half of byte 0.
    bottom[bit / 8] = static_cast<uint8_t>(bottom[bit / 8] | (1 << (8 - bpp - bit % 8)));
  }
  top[0] = static_cast<uint8_t>(1 << (8 - bpp));
  dib.insert(dib.end(), bottom.begin(), bottom.end());
  dib.insert(dib.end(), top.begin(), top.end());
  // AND mask: bottom row opaque, top row transparent except the first pixel.
  dib.insert(dib.end(), {0x00, 0, 0, 0, 0x7F, 0, 0, 0});
  std::vector<uint8_t> b;
  PutU16(b, 0);
  PutU16(b, 2);
  PutU16(b, 1);
  // Unlike the DIB header, the directory entry gives the height without the mask rows.
  b.insert(b.end(), {8, 2, 0, 0});
  // In a cursor's directory these two fields hold the hot spot, x = 3 and y = 1.
  PutU16(b, 3);
  PutU16(b, 1);
  PutU32(b, static_cast<uint32_t>(dib.size()));
  // The picture follows the 6-byte header and one 16-byte directory entry.
  PutU32(b, 22);
  b.insert(b.end(), dib.begin(), dib.end());
  return b;
}

TEST(CursorReader, StaticCursorRoundTrip) {
  const CursorImage img = Checker(20, 12, 5, 7);
  const auto bytes = platform::WriteCurFile(img);
  CursorAnimation c;
  ASSERT_EQ(platform::ReadCursorBytes(bytes.data(), bytes.size(), c), CursorStatus::Ok);
  ASSERT_EQ(c.frames.size(), 1u);
  ASSERT_EQ(c.steps.size(), 1u);
  EXPECT_FALSE(c.Animated());
  EXPECT_EQ(c.frames[0].width, 20);
  EXPECT_EQ(c.frames[0].height, 12);
  EXPECT_EQ(c.frames[0].hotX, 5);
  EXPECT_EQ(c.frames[0].hotY, 7);
  EXPECT_EQ(c.frames[0].argb, img.argb);
}

TEST(CursorReader, PalettisedPicturesUseTheirMask) {
  for (uint16_t bpp : {1, 4, 8}) {
    SCOPED_TRACE(bpp);
    const auto bytes = PalettisedCur(bpp);
    CursorAnimation c;
    ASSERT_EQ(platform::ReadCurFile(bytes.data(), bytes.size(), c), CursorStatus::Ok);
    const CursorImage& f = c.frames[0];
    EXPECT_EQ(f.hotX, 3);
    EXPECT_EQ(f.hotY, 1);
    EXPECT_EQ(f.argb[0], 0xFF00FF00u);      // top row, first pixel: index 1, opaque
    EXPECT_EQ(f.argb[1], 0u);               // top row: masked out
    // Pixels 8 to 15 are the bottom row, although the file stores it first: the reader has to turn
    // the rows over.
    for (int x = 0; x < 8; ++x) EXPECT_EQ(f.argb[static_cast<size_t>(8 + x)], 0xFF00FF00u);
  }
}

TEST(CursorReader, AnimatedCursorRoundTrip) {
  const std::vector<CursorImage> frames = {Checker(16, 16, 1, 2), Checker(16, 16, 3, 4)};
  // Frame 0 is used by two steps, which keeps the count of frames apart from the count of steps.
  const auto bytes = platform::WriteAniFile(frames, {{0, 100}, {1, 200}, {0, 50}});
  CursorAnimation c;
  ASSERT_EQ(platform::ReadCursorBytes(bytes.data(), bytes.size(), c), CursorStatus::Ok);
  ASSERT_EQ(c.frames.size(), 2u);
  ASSERT_EQ(c.steps.size(), 3u);
  EXPECT_TRUE(c.Animated());
  EXPECT_EQ(c.frames[1].hotX, 3);
  EXPECT_EQ(c.frames[1].argb, frames[1].argb);
  // Times are kept in 1/60 s: 100 ms is 6 jiffies, 200 ms 12, 50 ms 3.
  EXPECT_EQ(c.steps[0].frame, 0);
  EXPECT_EQ(c.steps[0].ms, 100u);
  EXPECT_EQ(c.steps[1].frame, 1);
  EXPECT_EQ(c.steps[1].ms, 200u);
  EXPECT_EQ(c.steps[2].ms, 50u);
}

TEST(CursorReader, AnimationWithoutSequenceOrRatesUsesTheHeaderRate) {
  const std::vector<CursorImage> frames = {Checker(8, 8), Checker(8, 8), Checker(8, 8)};
  auto bytes = platform::WriteAniFile(frames, {{0, 10}, {1, 10}, {2, 10}});
  // Rename the rate and sequence chunks so that the reader skips them, and
  // clear the header's sequence flag; the header rate is 6 jiffies.
  std::memcpy(bytes.data() + Find(bytes, "rate"), "junk", 4);
  std::memcpy(bytes.data() + Find(bytes, "seq "), "more", 4);
  // Past the 8 bytes of tag and size, byte 32 is the flags field; 1 keeps the icon flag and drops
  // the sequence flag.
  SetU32(bytes, Find(bytes, "anih") + 8 + 32, 1);
  CursorAnimation c;
  ASSERT_EQ(platform::ReadAniFile(bytes.data(), bytes.size(), c), CursorStatus::Ok);
  ASSERT_EQ(c.steps.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(c.steps[static_cast<size_t>(i)].frame, i);
    // The 10 ms given to the writer must not appear: 6 jiffies of the header rate are 100 ms.
    EXPECT_EQ(c.steps[static_cast<size_t>(i)].ms, 100u);
  }
}

TEST(CursorReader, EveryShortenedFileIsRefused) {
  const auto ani = platform::WriteAniFile({Checker(8, 8), Checker(8, 8)}, {{0, 50}, {1, 50}});
  const auto cur = platform::WriteCurFile(Checker(9, 5));
  for (const auto* file : {&ani, &cur}) {
    // Starts at 0 and stops one byte short, so the empty prefix is tried and the whole file is
    // not.
    for (size_t n = 0; n < file->size(); ++n) {
      CursorAnimation c;
      const CursorStatus s = platform::ReadCursorBytes(file->data(), n, c);
      // A .cur file whose AND mask alone is cut keeps its 32-bit picture.
      if (s == CursorStatus::Ok) {
        ASSERT_EQ(file, &cur) << n;
        // Directory, DIB header and all colour rows must be there: 22 + 40 + 180 = 242 bytes.
        ASSERT_GE(n, 22u + 40u + 9u * 5u * 4u) << n;
      }
    }
  }
}

TEST(CursorReader, BadFilesGiveTheirStatus) {
  const auto good = platform::WriteAniFile({Checker(8, 8)}, {{0, 50}});
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    CursorStatus want;
  };
  std::vector<Case> cases;
  {
    auto b = good;
    // Bytes 8 to 11 hold the RIFF form type, after the tag and the size.
    std::memcpy(b.data() + 8, "WAVE", 4);
    cases.push_back({"not ACON", b, CursorStatus::BadFormat});
  }
  {
    auto b = good;
    SetU32(b, Find(b, "seq ") + 8, 5);  // the only step shows frame 5 of 1
    cases.push_back({"sequence past the frames", b, CursorStatus::BadFormat});
  }
  {
    auto b = good;
    SetU32(b, Find(b, "anih") + 8 + 32, 0);  // frames are raw, not icons
    cases.push_back({"raw frames", b, CursorStatus::Unsupported});
  }
  {
    auto b = good;
    // The frame count is the second field of the header, after its own size.
    SetU32(b, Find(b, "anih") + 8 + 4, 2);  // two frames promised, one given
    cases.push_back({"missing frame", b, CursorStatus::Truncated});
  }
  {
    auto b = good;
    SetU32(b, Find(b, "anih") + 8 + 4, 100000);
    cases.push_back({"frame count", b, CursorStatus::TooLarge});
  }
  {
    auto b = good;
    SetU32(b, Find(b, "LIST") + 4, 0x7FFFFFF0u);  // chunk larger than the file
    cases.push_back({"chunk size", b, CursorStatus::Truncated});
  }
  {
    auto b = good;
    std::memcpy(b.data() + Find(b, "anih"), "xxxx", 4);
    cases.push_back({"no header", b, CursorStatus::BadFormat});
  }
  {
    auto b = platform::WriteCurFile(Checker(4, 4));
    const uint8_t png[8] = {0x89, 'P', 'N', 'G', 13, 10, 26, 10};
    std::memcpy(b.data() + 22, png, 8);
    cases.push_back({"PNG picture", b, CursorStatus::Unsupported});
  }
  {
    auto b = platform::WriteCurFile(Checker(4, 4));
    SetU32(b, 22 + 4, 5000);
    cases.push_back({"wide picture", b, CursorStatus::TooLarge});
  }
  {
    auto b = platform::WriteCurFile(Checker(4, 4));
    SetU32(b, 22 + 16, 1);  // run-length compression
    cases.push_back({"compressed", b, CursorStatus::Unsupported});
  }
  {
    auto b = platform::WriteCurFile(Checker(4, 4));
    // So large that adding the picture's size in 32 bits would wrap to a small number and seem to
    // fit.
    SetU32(b, 18, 0xFFFFFFF0u);  // picture offset past the end
    cases.push_back({"picture offset", b, CursorStatus::Truncated});
  }
  {
    auto b = platform::WriteCurFile(Checker(4, 4));
    // Low byte of the image count; the high byte is already 0 for a single image.
    b[4] = 0;  // no images
    cases.push_back({"empty directory", b, CursorStatus::BadFormat});
  }
  cases.push_back({"empty", {}, CursorStatus::Truncated});
  for (const Case& c : cases) {
    CursorAnimation out;
    // EXPECT rather than ASSERT, so one wrong status does not hide the cases after it.
    EXPECT_EQ(platform::ReadCursorBytes(c.bytes.data(), c.bytes.size(), out), c.want) << c.name;
  }
}

}  // namespace
