// The checked field reader: values at offsets and one after the other, and
// errors that name what, which field, where and how big.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/qm_fieldreader.h"

namespace {

// Taking ints lets the tests write bytes such as 0xFF directly; as char values they would be a
// narrowing error in a braced list where char is signed.
std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

// The message of the error the read raises ("" when it raises none).
std::string ErrorOf(const std::function<void()>& read) {
  // Any other kind of exception passes through and fails the test, so a read cannot succeed here
  // with the wrong error type.
  try {
    read();
  } catch (const TFieldError& e) {
    return e.what();
  }
  return "";
}

TEST(FieldReader, ReadsLittleEndianFieldsAtOffsets) {
  // The layout is one byte, two bytes, four bytes and an eight-byte double, 15 in all. The fields
  // start at 0, 1, 3 and 7, so most of them are unaligned.
  const std::string bytes = Bytes({0x01, 0x34, 0x12, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F});
  const FieldReader r(bytes, "record");
  EXPECT_EQ(r.U8(0), 0x01);
  EXPECT_EQ(r.U16(1), 0x1234);
  EXPECT_EQ(r.U32(3), 0xFFFFFFFFu);
  EXPECT_EQ(r.I32(3), -1);
  EXPECT_EQ(r.F64(7), 1.0);
  EXPECT_EQ(r.Span(1, 2), Bytes({0x34, 0x12}));
  EXPECT_EQ(r.Rest(13), Bytes({0xF0, 0x3F}));
  // Offset 15 is exactly the end, which gives an empty rest. One step past the end is an error, as
  // the next test shows with offset 4 of 3 bytes.
  EXPECT_EQ(r.Rest(15), "");
}

TEST(FieldReader, AShortFieldNamesWhatFieldOffsetAndSize) {
  const std::string three = Bytes({1, 2, 3});
  const FieldReader r(three, "login result");
  // The two huge cases guard against wrapping: offset plus size would overflow to a small number
  // and seem to fit. Their texts assume a 64-bit size_t.
  const struct {
    const char* name;
    std::function<void()> read;
    const char* error;
  } cases[] = {
      {"u8 at the end", [&] { r.U8(3, "failure"); }, "login result too short: 3 bytes, the field failure at offset 3 needs 1"},
      {"u16 across the end", [&] { r.U16(2, "minutes"); }, "login result too short: 3 bytes, the field minutes at offset 2 needs 2"},
      {"u32", [&] { r.U32(0, "id"); }, "login result too short: 3 bytes, the field id at offset 0 needs 4"},
      {"f64", [&] { r.F64(0); }, "login result too short: 3 bytes, the field at offset 0 needs 8"},
      {"span", [&] { r.Span(1, 5, "account"); }, "login result too short: 3 bytes, the field account at offset 1 needs 5"},
      {"huge offset", [&] { r.U8(SIZE_MAX, "x"); }, "the field x at offset 18446744073709551615 needs 1"},
      {"huge span", [&] { r.Span(1, SIZE_MAX, "y"); }, "the field y at offset 1 needs 18446744073709551615"},
      {"rest past the end", [&] { r.Rest(4, "tail"); }, "the field tail at offset 4 needs 0"},
      {"negative id", [] { FieldReader(Bytes({0xFF, 0xFF, 0xFF, 0xFF}), "notice").NonNegativeI32(0, "id"); },
       "notice: value -1 of field id at offset 0 is out of range"},
      {"bad value", [&] { r.BadValue(2, 70000); }, "login result: value 70000 at offset 2 is out of range"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string error = ErrorOf(c.read);
    // The text is searched for and not compared whole, because the huge cases list just the end of
    // their message.
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
  // The error is a range error to every caller that catches those.
  EXPECT_THROW(r.U32(0), std::out_of_range);
}

TEST(FieldReader, ReadsOneFieldAfterTheOther) {
  // The reads below move through 18 bytes, with the position going 1, 3, 7, 9, 13 and 16, which
  // leaves two at the end.
  const std::string bytes = Bytes({7, 0x34, 0x12, 0xFE, 0xFF, 0xFF, 0xFF, 'a', 'b', 3, 'x', 'y', 'z', 0, 9, 'q', 'r', 's'});
  FieldReader r(bytes, "file");
  EXPECT_EQ(r.NextU8(), 7);
  EXPECT_EQ(r.NextU16(), 0x1234);
  EXPECT_EQ(r.NextI32(), -2);
  EXPECT_EQ(r.NextBytes(2), "ab");
  EXPECT_EQ(r.Position(), 9u);
  EXPECT_EQ(r.NextShort(3), "xyz");  // length byte and three bytes
  uint8_t raw = 0;
  // The whole capacity is consumed whatever the length says: one length byte and two unused bytes
  // take the position from 13 to 16.
  EXPECT_EQ(r.NextShort(2, &raw), "");  // length 0, two bytes of capacity
  EXPECT_EQ(raw, 0);
  EXPECT_EQ(r.Remaining(), 2u);
  EXPECT_TRUE(r.Has(2));
  EXPECT_FALSE(r.Has(3));
  // A short read leaves the position where it was.
  const std::string error = ErrorOf([&] { r.NextU32("count"); });
  EXPECT_NE(error.find("file too short: 18 bytes, the field count at offset 16 needs 4"), std::string::npos) << error;
  // Since a failed read moves nothing, a caller can catch the error and go on with a smaller field
  // from the same place.
  EXPECT_EQ(r.Position(), 16u);
  r.Skip(2);
  EXPECT_EQ(r.Remaining(), 0u);
}

// The length byte claims 9 but the field has room for 3, so three characters are returned, while
// the raw output still reports the 9 for callers that want to notice the cut.
TEST(FieldReader, AShortStringLongerThanItsCapacityIsCut) {
  const std::string bytes = Bytes({9, 'a', 'b', 'c'});
  FieldReader r(bytes, "file");
  uint8_t raw = 0;
  EXPECT_EQ(r.NextShort(3, &raw), "abc");
  EXPECT_EQ(raw, 9);
  const std::string two = Bytes({1, 'a'});
  FieldReader shortOne(two, "file");
  EXPECT_THROW(shortOne.NextShort(3), TFieldError);  // needs 4 bytes, whatever the length says
}

}  // namespace
