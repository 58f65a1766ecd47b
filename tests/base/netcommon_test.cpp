/*
 * Checks the byte format of network messages from both sides: a reader takes fields off a payload,
 * a writer appends them, and free helpers convert single values. Numbers are little-endian, a text
 * follows its two-byte length, and reader positions count from 1. A number cut short reads as 0
 * and leaves the reader where it was, whereas the positional helpers throw std::out_of_range. The
 * round-trip test joins both sides by reading back what the writer built.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>

#include "base/qm_netcommon.h"

namespace {

// Taking ints lets a table write 0xFF without a narrowing error, and push_back keeps zero bytes,
// at which a string built from a plain literal would end.
std::string B(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

// ---- reader: fixed-width fields at the end of the payload -----------------

enum class Field { Byte, Word, DWord, Int, Int64 };

// Both positions count from 1. A whole field of n bytes moves the reader n on: a word read at 2
// ends at 4, one past a three-byte payload.
struct FixedCase {
  const char* name;
  std::string payload;
  int32_t startPos;
  Field field;
  int64_t expected;
  int32_t posAfter;
};

// Widening to int64_t lets one table hold every width: a DWord stays non-negative, while an Int
// keeps its sign.
int64_t ReadField(TNetCommon_Read& r, Field f) {
  switch (f) {
    case Field::Byte: return r.ReadByte();
    case Field::Word: return r.ReadWord();
    case Field::DWord: return r.ReadDWord();
    case Field::Int: return r.ReadInt();
    case Field::Int64: return r.ReadInt64();
  }
  // Each enumerator returns above; this covers a value outside the enum.
  return -1;
}

TEST(NetReader, FixedWidthFieldsAtBufferEnds) {
  const FixedCase cases[] = {
      {"byte whole", B({0x7F}), 1, Field::Byte, 0x7F, 2},
      {"byte past end", B({0x7F}), 2, Field::Byte, 0, 2},
      {"byte of empty", "", 1, Field::Byte, 0, 1},
      {"word whole", B({0x34, 0x12}), 1, Field::Word, 0x1234, 3},
      {"word one byte short", B({0x34}), 1, Field::Word, 0, 1},
      {"word at last two", B({1, 0xFF, 0xFF}), 2, Field::Word, 65535, 4},
      {"dword whole", B({1, 0, 0, 0, 9}), 1, Field::DWord, 1, 5},
      {"dword one short", B({1, 0, 0}), 1, Field::DWord, 0, 1},
      {"dword max", B({0xFF, 0xFF, 0xFF, 0x7F}), 1, Field::DWord, 2147483647, 5},
      {"int negative", B({0, 0, 0, 0x80}), 1, Field::Int, -2147483648LL, 5},
      {"int minus one", B({0xFF, 0xFF, 0xFF, 0xFF}), 1, Field::Int, -1, 5},
      {"int short", B({0xFF, 0xFF, 0xFF}), 1, Field::Int, 0, 1},
      {"int64 whole", B({1, 2, 3, 4, 5, 6, 7, 8}), 1, Field::Int64, 0x0807060504030201LL, 9},
      {"int64 minus one", B({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}), 1, Field::Int64, -1, 9},
      {"int64 min", B({0, 0, 0, 0, 0, 0, 0, 0x80}), 1, Field::Int64, std::numeric_limits<int64_t>::min(), 9},
      {"int64 seven bytes", B({1, 2, 3, 4, 5, 6, 7}), 1, Field::Int64, 0, 1},
      {"int64 at offset short", B({9, 1, 2, 3, 4, 5, 6, 7}), 2, Field::Int64, 0, 2},
  };
  for (const auto& c : cases) {
    TNetCommon_Read r;
    r.SetData(c.payload, c.startPos);
    EXPECT_EQ(ReadField(r, c.field), c.expected) << c.name;
    EXPECT_EQ(r.Pos, c.posAfter) << c.name;
  }
}

// A failed read consumes nothing, so a smaller field can still be read. After four of five bytes
// the word does not fit and Pos stays 5, but the last byte is still there for ReadByte.
TEST(NetReader, ShortFieldThenSmallerOnes) {
  TNetCommon_Read r;
  r.SetData(B({1, 2, 3, 4, 5}), 1);
  EXPECT_EQ(r.ReadDWord(), 0x04030201u);
  EXPECT_EQ(r.Pos, 5);
  EXPECT_EQ(r.ReadWord(), 0);
  EXPECT_EQ(r.Pos, 5);
  EXPECT_FALSE(r.IsEnd());
  EXPECT_EQ(r.ReadByte(), 5);
  EXPECT_TRUE(r.IsEnd());
}

// 0x80000000 is one above the largest int32_t, and ReadDWord refuses it although it returns an
// unsigned value. The same four bytes are valid for ReadInt. SetData is repeated before each read,
// so nothing depends on where a throw leaves the position.
TEST(NetReader, DWordWithTopBitIsRangeError) {
  TNetCommon_Read r;
  r.SetData(B({0, 0, 0, 0x80}), 1);
  EXPECT_THROW(r.ReadDWord(), std::out_of_range);
  try {
    r.SetData(B({0, 0, 0, 0x80}), 1);
    r.ReadDWord();
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "Range check error");
  }
  r.SetData(B({0, 0, 0, 0x80}), 1);
  EXPECT_EQ(r.ReadInt(), std::numeric_limits<int32_t>::min());
}

// ---- reader: text16 fields -------------------------------------------------

struct StringCase {
  const char* name;
  std::string payload;
  std::string expected;
  int32_t posAfter;
  std::string restAfter;
};

// A text field can fail at two stages. With fewer than two length bytes nothing is consumed, but
// when the text is shorter than announced the length is already gone: {3, 0, 'A', 'B'} gives an
// empty result at position 3, with "AB" left over.
TEST(NetReader, Text16Fields) {
  const std::string big(300, 'x');
  // The low byte comes first: 0x2C is 44, plus 1 * 256 makes 300. The field therefore ends at
  // position 1 + 2 + 300 = 303.
  const std::string bigField = B({0x2C, 0x01}) + big;  // 300 bytes
  const StringCase cases[] = {
      {"ascii", B({2, 0, 'A', 'B', 'C'}), "AB", 5, "C"},
      {"announced more than present", B({3, 0, 'A', 'B'}), "", 3, "AB"},
      {"empty text", B({0, 0}), "", 3, ""},
      {"one length byte only", B({5}), "", 1, B({5})},
      {"at end", "", "", 1, ""},
      {"zero bytes inside", B({3, 0, 0, 'a', 0}), B({0, 'a', 0}), 6, ""},
      {"high length byte", bigField + "!", big, 303, "!"},
      {"GBK text", B({4, 0, 0xC4, 0xE3, 0xBA, 0xC3}), "你好", 7, ""},
  };
  for (const auto& c : cases) {
    TNetCommon_Read r;
    r.SetData(c.payload, 1);
    EXPECT_EQ(r.ReadString(), c.expected) << c.name;
    EXPECT_EQ(r.Pos, c.posAfter) << c.name;
    // ReadRest moves the reader to the end, so Pos has to be compared before it.
    EXPECT_EQ(r.ReadRest(), c.restAfter) << c.name;
    EXPECT_TRUE(r.IsEnd()) << c.name;
  }
}

// The count sets how many bytes are written: shorter text is padded with zeros and longer text is
// cut. The 0xEE filling shows which bytes were left alone.
TEST(NetReader, ReadStringToBufPadsCutsAndConsumes) {
  std::array<uint8_t, 8> buf;
  TNetCommon_Read r;

  buf.fill(0xEE);
  r.SetData(B({2, 0, 'A', 'B', 7}), 1);
  EXPECT_TRUE(r.ReadStringToBuf(buf, 4));
  EXPECT_EQ((std::array<uint8_t, 5>{buf[0], buf[1], buf[2], buf[3], buf[4]}),
            (std::array<uint8_t, 5>{'A', 'B', 0, 0, 0xEE}));
  // Reading the 7 shows that the reader stands just behind the text field.
  EXPECT_EQ(r.ReadByte(), 7);

  buf.fill(0xEE);
  r.SetData(B({5, 0, 'a', 'b', 'c', 'd', 'e'}), 1);
  EXPECT_TRUE(r.ReadStringToBuf(buf, 3));
  EXPECT_EQ(buf[0], 'a');
  EXPECT_EQ(buf[2], 'c');
  EXPECT_EQ(buf[3], 0xEE);
  EXPECT_TRUE(r.IsEnd());

  // Count 0: false, but the field is consumed.
  buf.fill(0xEE);
  r.SetData(B({2, 0, 'A', 'B', 9}), 1);
  EXPECT_FALSE(r.ReadStringToBuf(buf, 0));
  EXPECT_EQ(buf[0], 0xEE);
  EXPECT_EQ(r.ReadByte(), 9);

  // Empty text: false.
  r.SetData(B({0, 0}), 1);
  EXPECT_FALSE(r.ReadStringToBuf(buf, 4));

  // A count larger than the caller's buffer is refused, not written past it.
  r.SetData(B({2, 0, 'A', 'B'}), 1);
  // The count is held against the buffer, not the text: two bytes of text would fit here, but a
  // count of 4 is still refused.
  EXPECT_THROW(r.ReadStringToBuf(std::span<uint8_t>(buf.data(), 2), 4), std::out_of_range);
}

// A text of 1025 bytes is not cut to the count as a shorter one is. The call still returns true,
// so the result alone does not tell the caller that the buffer holds only zeros.
TEST(NetReader, TextOverBlockSizeGivesZeroBlock) {
  std::array<uint8_t, 4> buf;
  buf.fill(0xEE);
  TNetCommon_Read r;
  r.SetData(PackWord(1025) + std::string(1025, 'z'), 1);
  EXPECT_TRUE(r.ReadStringToBuf(buf, 4));
  EXPECT_EQ(buf, (std::array<uint8_t, 4>{0, 0, 0, 0}));
}

// ---- writer -------------------------------------------------------------------

TEST(NetWriter, BuildsFieldsInOrder) {
  TNetCommon_Write w;
  w.Clear();
  EXPECT_TRUE(w.WriteByte(0x32));
  EXPECT_TRUE(w.WriteChar('\x01'));
  EXPECT_TRUE(w.WriteWord(0x1234));
  EXPECT_TRUE(w.WriteDWord(0x01020304));
  EXPECT_TRUE(w.WriteInt(-2));
  EXPECT_TRUE(w.WriteString("AB"));
  // False here does not mean that nothing was written: the zero length still goes out as the last
  // two bytes of expected, so a reader stays in step.
  EXPECT_FALSE(w.WriteString(""));
  const std::string expected =
      B({0x32, 0x01, 0x34, 0x12, 0x04, 0x03, 0x02, 0x01, 0xFE, 0xFF, 0xFF, 0xFF, 2, 0, 'A', 'B', 0, 0});
  EXPECT_EQ(w.GetData(), expected);
  EXPECT_EQ(w.GetData(), expected);  // GetData leaves Data
  w.Clear();
  EXPECT_EQ(w.GetData(), "");
}

TEST(NetWriter, RefusesNegativeDWordAndOverlongText) {
  TNetCommon_Write w;
  EXPECT_THROW(w.WriteDWord(-1), std::out_of_range);
  // A refused value must leave Data as it was, or a half-written field would shift everything
  // after it.
  EXPECT_EQ(w.Data, "");
  EXPECT_THROW(w.WriteString(std::string(65536, 'a')), std::out_of_range);
  EXPECT_EQ(w.Data, "");
  EXPECT_TRUE(w.WriteString(std::string(65535, 'a')));
  // 65535 is the longest text a two-byte length can announce; with that length in front it makes
  // 65537 bytes.
  EXPECT_EQ(w.Data.size(), 65537u);
}

// The payload carries no field types, so the reads must repeat the order and widths of the writes
// exactly.
TEST(NetWriter, RoundTripThroughReader) {
  TNetCommon_Write w;
  w.WriteByte(200);
  w.WriteWord(65535);
  w.WriteDWord(2147483647);
  w.WriteInt(-5);
  w.WriteString("hello");
  w.Data += Int64ToBytes(-1234567890123LL);
  TNetCommon_Read r;
  r.SetData(w.GetData(), 1);
  EXPECT_EQ(r.ReadByte(), 200);
  EXPECT_EQ(r.ReadWord(), 65535);
  EXPECT_EQ(r.ReadDWord(), 2147483647u);
  EXPECT_EQ(r.ReadInt(), -5);
  EXPECT_EQ(r.ReadString(), "hello");
  EXPECT_EQ(r.ReadInt64(), -1234567890123LL);
  EXPECT_TRUE(r.IsEnd());
}

// ---- byte helpers -----------------------------------------------------------

TEST(Bytes, Packers) {
  EXPECT_EQ(PackWord(0x1234), B({0x34, 0x12}));
  EXPECT_EQ(PackLong(1), B({1, 0, 0, 0}));
  EXPECT_EQ(PackLong(0xFFFFFFFFu), B({0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(WordToBytes(0x1234), PackWord(0x1234));
  EXPECT_EQ(DWordToBytes(0xA1B2C3D4u), B({0xD4, 0xC3, 0xB2, 0xA1}));
}

// The length selects the conversion. One and two bytes are read as unsigned and four as signed, so
// FF FF is 65535 but FF FF FF FF is -1. Lengths 0, 3 and 5 give 0 instead of an error.
TEST(Bytes, BytesToIntByLength) {
  const struct {
    std::string text;
    int32_t expected;
  } cases[] = {
      {"", 0},
      {B({0xFF}), 255},
      {B({0xFF, 0xFF}), 65535},
      {B({1, 2, 3}), 0},
      {B({0xFF, 0xFF, 0xFF, 0xFF}), -1},
      {B({1, 2, 3, 4, 5}), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(BytesToInt(c.text), c.expected) << c.text.size();
  EXPECT_EQ(BytesToInt64Exact(B({1, 0, 0, 0, 0, 0, 0, 0})), 1);
  // Seven bytes give 0 here, while BytesToInt64 throws on short input.
  EXPECT_EQ(BytesToInt64Exact(B({1, 0, 0, 0, 0, 0, 0})), 0);
}

// Positions count from 1, so the last valid start is size - width + 1: in five bytes that is 4 for
// a word and 2 for a four-byte integer. Bytes behind the value are ignored.
TEST(Bytes, PositionalReadersStayInsideTheText) {
  const std::string t = B({0x01, 0x02, 0x03, 0x04, 0x05});
  EXPECT_EQ(WordAt(t, 1), 0x0201);
  EXPECT_EQ(WordAt(t, 4), 0x0504);
  EXPECT_EQ(TextToWord(t), 0x0201);
  EXPECT_EQ(ReadIntAt(t, 2), 0x05040302);
  EXPECT_EQ(ReadLongAt(t, 1), 0x04030201);
  EXPECT_EQ(BytesToLong(t), 0x04030201);
  EXPECT_EQ(BytesToInteger(B({0xFE, 0xFF, 0xFF, 0xFF})), -2);
  EXPECT_EQ(BytesToWord(t), 0x0201);

  // Each call is wrapped in a lambda so that it runs inside EXPECT_THROW and not while the table
  // is built.
  const struct {
    const char* name;
    std::function<void()> call;
  } refused[] = {
      {"WordAt past end", [&] { WordAt(t, 5); }},
      {"WordAt at 0", [&] { WordAt(t, 0); }},
      {"WordAt negative", [&] { WordAt(t, -1); }},
      {"ReadIntAt past end", [&] { ReadIntAt(t, 3); }},
      {"BytesToLong short", [] { BytesToLong(B({1, 2, 3})); }},
      {"BytesToWord short", [] { BytesToWord(B({1})); }},
      {"BytesToWord empty", [] { BytesToWord(""); }},
      {"BytesToDouble short", [] { BytesToDouble(B({1, 2, 3, 4, 5, 6, 7})); }},
      {"BytesToInt64 short", [] { BytesToInt64(B({1, 2})); }},
      {"FiveBytesToInt64 short", [] { FiveBytesToInt64(B({1, 2, 3, 4})); }},
  };
  for (const auto& c : refused) EXPECT_THROW(c.call(), std::out_of_range) << c.name;
}

TEST(Bytes, SixtyFourBitValues) {
  const int64_t values[] = {0, 1, -1, std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min(),
                            0x0102030405060708LL};
  for (int64_t v : values) {
    EXPECT_EQ(Int64ToBytes(v).size(), 8u);
    EXPECT_EQ(BytesToInt64(Int64ToBytes(v)), v);
    EXPECT_EQ(BytesToInt64Exact(Int64ToBytes(v)), v);
  }
  EXPECT_EQ(Int64ToBytes(0x0102030405060708LL), B({8, 7, 6, 5, 4, 3, 2, 1}));
  // Only the first eight bytes count; the tail is ignored.
  EXPECT_EQ(BytesToInt64(Int64ToBytes(5) + "tail"), 5);
  const double doubles[] = {0.0, -1.5, 46000.25, 1e300};
  for (double d : doubles) EXPECT_EQ(BytesToDouble(DoubleToBytes(d)), d);
  EXPECT_EQ(DoubleToBytes(1.0), B({0, 0, 0, 0, 0, 0, 0xF0, 0x3F}));
}

// The first byte is 1 for zero and above and 0 for negative values; the other four are the low 32
// bits. -1 and 4294967295 share those four bytes and differ only in the first. 300 is 0x012C,
// hence 2C 01 0 0.
TEST(Bytes, FiveByteIntegers) {
  const struct {
    int64_t value;
    std::string bytes;
  } cases[] = {
      {-1, B({0, 0xFF, 0xFF, 0xFF, 0xFF})},
      {4294967295LL, B({1, 0xFF, 0xFF, 0xFF, 0xFF})},
      {0, B({1, 0, 0, 0, 0})},
      {-2147483648LL, B({0, 0, 0, 0, 0x80})},
      {300, B({1, 0x2C, 0x01, 0, 0})},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Int64ToFiveBytes(c.value), c.bytes) << c.value;
    EXPECT_EQ(FiveBytesToInt64(c.bytes), c.value) << c.value;
  }
  // These two lie one step outside the range, which runs from -2147483648 to 4294967295.
  EXPECT_THROW(Int64ToFiveBytes(4294967296LL), std::out_of_range);
  EXPECT_THROW(Int64ToFiveBytes(-2147483649LL), std::out_of_range);
}

TEST(Bytes, BufferHelpers) {
  const std::array<uint8_t, 4> src = {'w', 'x', 'y', 'z'};
  EXPECT_EQ(BufferToBytes(src, 3), "wxy");
  EXPECT_EQ(BufferToBytes(src, 0), "");
  // A negative count acts like 0, while one above the source size throws.
  EXPECT_EQ(BufferToBytes(src, -2), "");
  EXPECT_THROW(BufferToBytes(src, 5), std::out_of_range);

  std::string text = "abcdef";
  std::array<uint8_t, 4> buf{};
  ConsumeFront(text, buf, 4);
  EXPECT_EQ(text, "ef");
  EXPECT_EQ(buf, (std::array<uint8_t, 4>{'a', 'b', 'c', 'd'}));
  try {
    ConsumeFront(text, buf, 3);
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "command string size too small: 3 2");
  }
  // The refused call took nothing off the text. Its message names the bytes wanted, 3, and those
  // present, 2.
  EXPECT_EQ(text, "ef");

  std::array<uint8_t, 4> dst{};
  EXPECT_EQ(CopyTextBytes("abc", dst, 3), 3);
  EXPECT_EQ(dst[2], 'c');
  dst.fill(0);
  // The result is the length of the text even when nothing was copied, so a caller must compare it
  // with the limit to know whether the buffer was filled.
  EXPECT_EQ(CopyTextBytes("abcde", dst, 3), 5);  // too long: not copied
  EXPECT_EQ(dst[0], 0);
  EXPECT_EQ(CopyTextBytes("", dst, 3), 0);

  EXPECT_FALSE(TextToFixedBuffer("ab", dst, 0));
  EXPECT_FALSE(TextToFixedBuffer("ab", dst, 1025));
  EXPECT_FALSE(TextToFixedBuffer("", dst, 4));
}

// Every bit of the mask must be set, not just one: 0xF0 and 0x8F share 0x80, yet the answer is
// false. An empty mask is met by any value.
TEST(Bytes, BitMasks) {
  EXPECT_TRUE(HasAllBitsDWord(0xF0F0F0F0u, 0x80808080u));
  EXPECT_FALSE(HasAllBitsDWord(0xF0F0F0F0u, 0x0000000Fu | 0x80u));
  EXPECT_TRUE(HasAllBitsWord(0x0003, 0x0001));
  EXPECT_FALSE(HasAllBitsWord(0x0002, 0x0003));
  EXPECT_TRUE(HasAllBits(0xFF, 0x00));
  EXPECT_FALSE(HasAllBits(0x01, 0x02));
}

}  // namespace
