/*
 * Builds frame-set entries in memory, decodes one direction of them and compares the result with
 * the frames that went in. Entry packs generated frames that can be told apart by their number,
 * Decode runs the decoder over the bytes, and Put32 overwrites single words to damage an entry.
 * The offsets used for damage rest on the layout: a 4-byte count, 256 palette words of 2 bytes, so
 * records start at 516, then 12 bytes a record and the packed streams.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "datawriter/frameset.h"
#include "world/role_frameset.h"

namespace {

using datawriter::Bytes;
using datawriter::FrameSetFrame;

// Frame k: width 2 + k % 3, height 3, every pixel index k + 1, offsets (k, -k).
FrameSetFrame Frame(int32_t k) {
  FrameSetFrame f;
  f.offsetX = static_cast<int16_t>(k);
  f.offsetY = static_cast<int16_t>(-k);
  f.width = static_cast<uint16_t>(2 + k % 3);
  f.height = 3;
  f.indices.assign(static_cast<size_t>(f.width) * f.height, static_cast<uint8_t>(k + 1));
  return f;
}

// Palette entry i is 0x4000 + i, so a palette read from a wrong offset shows up in a single entry.
Bytes Entry(int32_t records, bool lzssHeader = false) {
  std::vector<uint16_t> palette(256);
  for (int i = 0; i < 256; ++i) palette[static_cast<size_t>(i)] = static_cast<uint16_t>(0x4000 + i);
  std::vector<FrameSetFrame> frames;
  for (int32_t k = 0; k < records; ++k) frames.push_back(Frame(k));
  return datawriter::FrameSetEntry(palette, frames, lzssHeader);
}

FrameSetError Decode(const Bytes& b, int32_t direction, DecodedDirection& out, int32_t maxFrames = 15) {
  BytesFrameSetSource src(b.data(), b.size());
  return DecodeFrameSetDirection(src, direction, maxFrames, true, out);
}

// Writes v low byte first, the order in which the entry stores its numbers.
void Put32(Bytes& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

TEST(FrameSet, DecodesOneDirection) {
  struct Case {
    int32_t records, direction;
    bool header;
  };
  // A direction has records / 8 frames, rounded down. With 20 records that is 2, so direction 3 is
  // frames 6 and 7, and the last four records belong to no direction. 120 records give 15 frames,
  // exactly the default limit.
  const Case cases[] = {{8, 0, false}, {8, 7, false}, {20, 3, false}, {24, 5, true}, {120, 6, false}};
  for (const Case& c : cases) {
    const Bytes entry = Entry(c.records, c.header);
    DecodedDirection d;
    ASSERT_EQ(Decode(entry, c.direction, d), FrameSetError::None) << c.records << "/" << c.direction;
    const int32_t per = c.records / 8;
    ASSERT_EQ(d.FrameCount, per);
    EXPECT_EQ(d.Palette[7], 0x4007);
    int32_t size = 0;
    for (int32_t j = 0; j < per; ++j) {
      const int32_t k = c.direction * per + j;
      const FrameSetFrame want = Frame(k);
      EXPECT_EQ(d.Frames[j].OffsetX, want.offsetX);
      EXPECT_EQ(d.Frames[j].OffsetY, want.offsetY);
      EXPECT_EQ(d.Frames[j].Width, want.width);
      // This one must stop the test, because the comparison after it reads that many bytes.
      ASSERT_EQ(d.FrameLength[j], want.indices.size());
      EXPECT_EQ(std::memcmp(d.Pixels.get() + d.FrameOffset[j], want.indices.data(), want.indices.size()), 0);
      size += static_cast<int32_t>(want.indices.size());
    }
    EXPECT_EQ(d.Size, size);
  }
}

TEST(FrameSet, RefusesShortAndDamagedEntries) {
  const Bytes good = Entry(16);
  struct Case {
    const char* what;
    Bytes bytes;
    int32_t direction;
    int32_t maxFrames;
    FrameSetError error;
  };
  std::vector<Case> cases;
  cases.push_back({"empty", {}, 0, 15, FrameSetError::Short});
  cases.push_back({"inside the palette", Bytes(good.begin(), good.begin() + 300), 0, 15, FrameSetError::Short});
  cases.push_back({"inside the records", Bytes(good.begin(), good.begin() + 516 + 12 * 15), 0, 15,
                   FrameSetError::Short});
  // Direction 7 has the last streams, so the one missing byte falls into data it needs.
  cases.push_back({"inside the packed data", Bytes(good.begin(), good.end() - 1), 7, 15, FrameSetError::Short});
  {
    Bytes b = good;
    Put32(b, 0, 7);
    cases.push_back({"seven records", b, 0, 15, FrameSetError::BadCount});
    Put32(b, 0, 202);
    cases.push_back({"202 records", b, 0, 15, FrameSetError::BadCount});
    // Read as a signed number this is -16.
    Put32(b, 0, 0xFFFFFFF0u);
    cases.push_back({"negative count", b, 0, 15, FrameSetError::BadCount});
  }
  // 168 records make 21 frames a direction, one more than the 20 allowed here.
  cases.push_back({"more frames than the slot holds", Entry(168), 0, 20, FrameSetError::BadCount});
  cases.push_back({"direction 8", good, 8, 15, FrameSetError::BadDirection});
  cases.push_back({"direction -1", good, -1, 15, FrameSetError::BadDirection});
  {
    Bytes b = good;
    // The last word of a record is where its stream ends, and the stream starts where the previous
    // one ended. With 16 records, record 2 is the first frame of direction 1.
    Put32(b, 516 + 12 * 2 + 8, 0);  // record 2 ends before record 1
    cases.push_back({"streams going backwards", b, 1, 15, FrameSetError::BadStream});
  }
  {
    Bytes b = good;
    Put32(b, 516 + 12 * 3 + 8, 0x7FFFFFF0u);  // record 3 ends far past the entry
    cases.push_back({"stream past the end", b, 1, 15, FrameSetError::Short});
  }
  {
    Bytes b = good;
    b[516 + 4] = 0xFF, b[516 + 5] = 0xFF, b[516 + 6] = 0xFF, b[516 + 7] = 0xFF;  // 65535 x 65535
    cases.push_back({"frame larger than the buffer", b, 0, 15, FrameSetError::TooLarge});
  }
  for (const Case& c : cases) {
    DecodedDirection d;
    EXPECT_EQ(Decode(c.bytes, c.direction, d, c.maxFrames), c.error) << c.what;
    // A refused entry must leave the result empty, with no frames and no pixel buffer.
    EXPECT_EQ(d.FrameCount, 0) << c.what;
    EXPECT_EQ(d.Pixels, nullptr) << c.what;
  }
}

TEST(FrameSet, FrameThatDecodesShortIsKeptButNotDrawable) {
  Bytes b = Entry(16);
  // Frame 1's stated height grows: its stream no longer fills it.
  b[516 + 12 + 6] = 9;
  DecodedDirection d;
  ASSERT_EQ(Decode(b, 0, d), FrameSetError::None);
  EXPECT_EQ(d.FrameLength[0], 6u);
  // Frame 1 is 3 wide, so a height of 9 asks for 27 pixels while its stream holds 9. Length 0
  // marks it as not drawable, but decoding goes on and its 27 bytes stay reserved after the 6 of
  // frame 0.
  EXPECT_EQ(d.FrameLength[1], 0u);
  EXPECT_EQ(d.Frames[1].Height, 9);
  // Its place is its full size, all zero.
  for (uint32_t i = 0; i < 27; ++i) EXPECT_EQ(d.Pixels[d.FrameOffset[1] + i], 0);
  EXPECT_EQ(d.Size, 6 + 27);
}

}  // namespace
