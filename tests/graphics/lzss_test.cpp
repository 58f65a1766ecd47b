/*
 * Checks the LZSS decoder on hand-written streams, on data packed by the datawriter encoder and at
 * the limit of the output buffer. Decode is the way into LzssDecode for these tests: it supplies
 * the buffer, watches the byte behind it and trims the result to the returned count.
 * LzssHeaderSize is tested apart, since it reads the stated size without decoding.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "datawriter/datawriter.h"
#include "graphics/lzss.h"

using datawriter::Bytes;

namespace {

Bytes Decode(const Bytes& in, int32_t capacity = 4096) {
  Bytes out(static_cast<size_t>(capacity) + 1, 0xEE);
  const int32_t n = LzssDecode(static_cast<int32_t>(in.size()), in.data(), out.data(), capacity);
  EXPECT_EQ(out[static_cast<size_t>(capacity)], 0xEE);  // nothing past the capacity
  out.resize(static_cast<size_t>(n));
  return out;
}

}  // namespace

TEST(Lzss, HandMadeStreams) {
  struct Case {
    const char* what;
    Bytes in;
    std::string out;
  } cases[] = {
      {"empty", {}, ""},
      {"header only", {0x56, 0x8D, 0x0F, 0x20, 5, 0, 0, 0}, ""},
      {"header stating 0 bytes", {0x56, 0x8D, 0x0F, 0x20, 0, 0, 0, 0}, ""},
      {"eight literals", {0xFF, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'}, "abcdefgh"},
      {"match of spaces at the start position", {0x00, 0xEE, 0xF0}, "   "},
      // 'x' is written at 4078; a match at 4078 of 18 repeats it.
      {"repeat of the previous byte", {0x01, 'x', 0xEE, 0xFF}, std::string(19, 'x')},
      {"no magic: decoded from offset 0", {0x01, 'q'}, "q"},
      {"truncated match produces nothing", {0x01, 'a', 0xEE}, "a"},
  };
  // A flag byte is read from its lowest bit: 1 means a literal, 0 a two-byte match. In 0xEE, 0xFF
  // the position is 0xFEE = 4078 and the length is 15 + 3 = 18.
  for (const auto& c : cases) {
    const Bytes out = Decode(c.in);
    EXPECT_EQ(std::string(out.begin(), out.end()), c.out) << c.what;
  }
}

TEST(Lzss, HeaderSize) {
  const Bytes h = {0x56, 0x8D, 0x0F, 0x20, 0x10, 0x27, 0, 0};
  // The size is little-endian after the four magic bytes: 0x10, 0x27 gives 0x2710 = 10000.
  EXPECT_EQ(LzssHeaderSize(h.data(), h.size()), 10000);
  EXPECT_EQ(LzssHeaderSize(h.data(), 7), 0);
  const Bytes negative = {0x56, 0x8D, 0x0F, 0x20, 0xFF, 0xFF, 0xFF, 0xFF};
  EXPECT_EQ(LzssHeaderSize(negative.data(), negative.size()), 0);
  const Bytes other = {1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_EQ(LzssHeaderSize(other.data(), other.size()), 0);
}

TEST(Lzss, WriterRoundTrip) {
  std::mt19937 rng(11);
  for (size_t size : {0u, 1u, 17u, 5000u, 70000u}) {
    Bytes data(size);
    for (size_t i = 0; i < size; ++i) data[i] = static_cast<uint8_t>(rng() % 4 ? (i % 7) * 3 : rng());
    // The window starts out as spaces, so leading spaces can match before anything was written.
    if (size > 100) std::fill(data.begin(), data.begin() + 40, ' ');
    for (bool header : {true, false}) {
      const Bytes packed = datawriter::LzssEncode(data, header);
      if (header) {
        EXPECT_EQ(LzssHeaderSize(packed.data(), packed.size()), static_cast<int32_t>(size));
      }
      EXPECT_EQ(Decode(packed, static_cast<int32_t>(size) + 10), data) << size << " " << header;
      if (size > 1000) {
        EXPECT_LT(packed.size(), size);
      }
    }
  }
}

TEST(Lzss, StopsAtTheOutputCapacity) {
  const Bytes packed = datawriter::LzssEncode(Bytes(1000, 'z'), true);
  // One match can yield 18 bytes, so a limit of 10 may fall inside it.
  EXPECT_EQ(Decode(packed, 10), Bytes(10, 'z'));
  EXPECT_EQ(Decode(packed, 0), Bytes());
}
