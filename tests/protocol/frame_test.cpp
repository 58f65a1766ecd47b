// The wire format: scrambling, the tables, outgoing frames, the greeting's
// seeded code and the session-value rule.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

#include "platform/random.h"
#include "protocol/qm_frame.h"

// Kept apart from the other tests compiled in the same unit.
namespace frame_test {

namespace {

using qm_frame::SessionPlace;

// Keeps zero bytes, which a string built from a plain literal would stop at.
std::string Bytes(std::initializer_list<int> v) {
  std::string s;
  for (int b : v) s.push_back(static_cast<char>(b));
  return s;
}

// Reads the byte unsigned, so that values above 127 compare equal to the ints in the tests. The
// index is not checked and must lie inside the string.
uint8_t At(const std::string& s, size_t i) { return static_cast<uint8_t>(s[i]); }

// A place whose markers have the given length.
SessionPlace PlaceWithMarkerLength(size_t length) {
  for (int r = 0; r < qm_frame::kMarkerRows; ++r)
    for (int c = 0; c < qm_frame::kMarkerColumns; ++c)
      if (qm_frame::GetMarker(1, r, c).size() == length) return {r, c};
  // FAIL() cannot be used here, since it returns without a value. ADD_FAILURE records the failure
  // and lets the function return a place.
  ADD_FAILURE() << "no marker of length " << length;
  return {};
}

TEST(FrameScramble, RoundTripForEveryLengthUpTo300) {
  // A fixed seed gives the same bytes on each run, so a failing length can be repeated.
  platform::DelphiRandom random(12345);
  for (size_t n = 0; n <= 300; ++n) {
    std::string original;
    for (size_t i = 0; i < n; ++i) original.push_back(static_cast<char>(random.Next(256)));
    std::string s = original;
    qm_frame::Scramble(s);
    // The empty string has no byte to change and is left out of this check.
    if (n >= 1) {
      EXPECT_NE(s, original) << "length " << n;
    }
    qm_frame::Unscramble(s);
    EXPECT_EQ(s, original) << "length " << n;
  }
}

// The rule byte by byte, as the reference for the word-wise code.
std::string ReferenceScramble(std::string s) {
  size_t n = s.size();
  if (n == 1) s[0] = static_cast<char>(At(s, 0) ^ qm_frame::C1);
  if (n < 2) return s;
  // Must run upwards, so that s[i + 2] is still unscrambled when it is read. The test is written i
  // + 2 < n because n - 2 would wrap round for short strings. The last two bytes have no partner
  // two places on and take the constants instead.
  for (size_t i = 0; i + 2 < n; ++i) s[i] = static_cast<char>(At(s, i) ^ At(s, i + 2));
  s[n - 2] = static_cast<char>(At(s, n - 2) ^ qm_frame::C1);
  s[n - 1] = static_cast<char>(At(s, n - 1) ^ qm_frame::C2);
  return s;
}

TEST(FrameScramble, MatchesTheByteRule) {
  platform::DelphiRandom random(777);
  // Going through the lengths one by one covers the leftover bytes behind the last whole word,
  // where a word-wise loop needs separate handling.
  for (size_t n = 0; n <= 300; ++n) {
    std::string original;
    for (size_t i = 0; i < n; ++i) original.push_back(static_cast<char>(random.Next(256)));
    std::string s = original;
    qm_frame::Scramble(s);
    EXPECT_EQ(s, ReferenceScramble(original)) << "length " << n;
  }
}

TEST(FrameScramble, ShortStringsUseTheConstants) {
  // A zero byte XORed with a constant gives the constant itself, so the result shows which one was
  // used where.
  std::string one = Bytes({0x00});
  qm_frame::Scramble(one);
  EXPECT_EQ(At(one, 0), qm_frame::C1);
  std::string two = Bytes({0x00, 0x00});
  qm_frame::Scramble(two);
  EXPECT_EQ(two, Bytes({qm_frame::C1, qm_frame::C2}));
  // n >= 3: each byte takes the one two places on, as it was before.
  std::string three = Bytes({0x01, 0x02, 0x04});
  qm_frame::Scramble(three);
  EXPECT_EQ(three, Bytes({0x01 ^ 0x04, 0x02 ^ qm_frame::C1, 0x04 ^ qm_frame::C2}));
}

TEST(FrameTables, CodeTableIsAPermutationWithItsInverse) {
  std::set<int> seen;
  EXPECT_EQ(qm_frame::WireCode(0), 0);
  for (int c = 1; c <= 255; ++c) {
    uint8_t w = qm_frame::WireCode(static_cast<uint8_t>(c));
    EXPECT_NE(w, 0);
    seen.insert(w);
    EXPECT_EQ(qm_frame::CodeFromWire(w), c);
  }
  // 255 different non-zero results from 255 codes mean that the table uses up 1 to 255 without a
  // repeat.
  EXPECT_EQ(seen.size(), 255u);
}

TEST(FrameTables, MarkerShapes) {
  std::set<size_t> lengths;
  for (int r = 0; r < qm_frame::kMarkerRows; ++r) {
    for (int c = 0; c < qm_frame::kMarkerColumns; ++c) {
      auto s = qm_frame::GetMarker(1, r, c);
      auto l = qm_frame::GetMarker(2, r, c);
      // `PlaceWithMarkerLength` searches table 1 only and relies on this when a case turns out to
      // need the long form.
      EXPECT_EQ(s.size(), l.size());
      EXPECT_GE(s.size(), 2u);
      EXPECT_LE(s.size(), 6u);
      // The tests at place 0, 0 count on this: their length byte is at offset 2 and their code at
      // offset 3.
      if (c == 0) {
        EXPECT_EQ(s.size(), 2u);
      }
      // Equal markers would leave a reader unable to tell whether one or two length bytes follow.
      EXPECT_NE(s, l);
      lengths.insert(s.size());
    }
  }
  EXPECT_EQ(lengths, (std::set<size_t>{2, 3, 4, 5, 6}));
  EXPECT_THROW(qm_frame::GetMarker(3, 0, 0), std::out_of_range);
  EXPECT_THROW(qm_frame::GetMarker(1, 10, 0), std::out_of_range);
  EXPECT_THROW(qm_frame::GetMarker(1, 0, 110), std::out_of_range);
}

TEST(FrameEncode, TenByteMessageAtPlaceZero) {
  std::string m = Bytes({0x40, 1, 2, 3, 4, 5, 6, 7, 8, 9});
  qm_frame::EncodeHeader(m, 0, 0);
  // 2 marker bytes, 1 length byte and the 10 message bytes, whose first is replaced by its wire
  // code. The length counts the whole frame, itself included.
  ASSERT_EQ(m.size(), 13u);
  EXPECT_EQ(m.substr(0, 2), qm_frame::GetMarker(1, 0, 0));
  EXPECT_EQ(At(m, 2), 13);
  EXPECT_EQ(At(m, 3), qm_frame::WireCode(0x40));
  EXPECT_EQ(m.substr(4), Bytes({1, 2, 3, 4, 5, 6, 7, 8, 9}));
  qm_frame::EncryptFrame(m);
  // Encryption puts a two-byte length in front, low byte first. It holds 13, so it does not count
  // its own two bytes.
  ASSERT_EQ(m.size(), 15u);
  EXPECT_EQ(At(m, 0), 13);
  EXPECT_EQ(At(m, 1), 0);
}

TEST(FrameEncode, FormBoundaries) {
  struct Case {
    size_t markerLength;
    size_t messageLength;
    bool longForm;
  };
  // Two limits apply to the short form: at most 250 message bytes, and a total that fits in one
  // byte. With a 2-byte marker, 251 bytes would total 254 and still go long because of the first
  // limit. With a 5-byte marker, 249 + 5 + 1 = 255 fits, while 250 gives 256 and goes long.
  const Case cases[] = {
      {2, 250, false}, {2, 251, true},  {2, 1, false},   {4, 250, false},
      // A 5- or 6-byte marker: the short form's one length byte cannot hold
      // the total, so the long form is used.
      {5, 249, false}, {5, 250, true},  {6, 248, false}, {6, 249, true}, {6, 250, true},
  };
  for (const Case& c : cases) {
    SessionPlace place = PlaceWithMarkerLength(c.markerLength);
    std::string m(c.messageLength, '\x11');
    qm_frame::EncodeHeader(m, place.row, place.column);
    size_t g = c.markerLength;
    SCOPED_TRACE(testing::Message() << "marker " << g << ", message " << c.messageLength);
    if (c.longForm) {
      EXPECT_EQ(m.substr(0, g), qm_frame::GetMarker(2, place.row, place.column));
      size_t total = At(m, g) | (At(m, g + 1) << 8);
      EXPECT_EQ(total, c.messageLength + g + 2);
      EXPECT_EQ(total, m.size());
    } else {
      EXPECT_EQ(m.substr(0, g), qm_frame::GetMarker(1, place.row, place.column));
      EXPECT_EQ(At(m, g), c.messageLength + g + 1);
      EXPECT_EQ(m.size(), c.messageLength + g + 1);
    }
    auto read = qm_frame::ReadClientFrame(m, place);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->longForm, c.longForm);
    EXPECT_EQ(read->code, 0x11);
    // The first message byte is the code, so the payload is one shorter than the message.
    EXPECT_EQ(read->payload.size(), c.messageLength - 1);
  }
}

TEST(FrameEncode, TooLongForAnyFrameIsARangeError) {
  std::string m(65536 - 4, 'x');  // total 65536 with a 2-byte marker
  EXPECT_THROW(qm_frame::EncodeHeader(m, 0, 0), std::out_of_range);
  std::string fits(65535 - 4, 'x');
  EXPECT_NO_THROW(qm_frame::EncodeHeader(fits, 0, 0));
  // The length in front of an encrypted frame is two bytes as well, so 65535 is the largest it can
  // hold.
  std::string frame(65536, 'x');
  EXPECT_THROW(qm_frame::EncryptFrame(frame), std::out_of_range);
}

TEST(FrameEncode, CodeZeroIsNotMapped) {
  std::string m = Bytes({0x00, 0x05});
  qm_frame::EncodeHeader(m, 0, 0);
  EXPECT_EQ(At(m, 3), 0);
}

TEST(FrameRead, WrongPlaceOrLengthIsRefused) {
  std::string m = Bytes({0x40, 1, 2, 3});
  qm_frame::EncodeHeader(m, 3, 17);
  EXPECT_TRUE(qm_frame::ReadClientFrame(m, {3, 17}).has_value());
  // Only the column differs, so a frame is readable only with the place it was written for.
  EXPECT_FALSE(qm_frame::ReadClientFrame(m, {3, 18}).has_value());
  // One byte too many is refused too: the length in the frame must match its size exactly.
  EXPECT_FALSE(qm_frame::ReadClientFrame(m + "x", {3, 17}).has_value());
  EXPECT_FALSE(qm_frame::ReadClientFrame(m.substr(0, 3), {3, 17}).has_value());
  EXPECT_FALSE(qm_frame::ReadClientFrame("", {3, 17}).has_value());
}

TEST(FrameGreeting, EveryCodeHasASeedAndTheProgramRandomIsUntouched) {
  // A known state, compared again at the end to show that finding and using seeds draws nothing
  // from the shared generator.
  platform::GlobalRandom().SetState(0xDEADBEEF);
  for (int c = 0; c <= 255; ++c) {
    uint16_t seed = qm_frame::SeedForCode(static_cast<uint8_t>(c));
    EXPECT_EQ(qm_frame::SeededCode(seed), c);
  }
  std::string t = Bytes({0xFB, 0x93, 9, 0, 0, 0, 'a', 'b', 'c'});
  uint16_t seed = qm_frame::SeedForCode(0x33);
  t[4] = static_cast<char>(seed & 0xFF);
  t[5] = static_cast<char>(seed >> 8);
  // The two seed bytes at indexes 4 and 5 become the single code 0x33. The string shrinks from 9
  // to 8 bytes, but its length field keeps the 9.
  qm_frame::TakeSeededType(t, 5);
  EXPECT_EQ(t, Bytes({0xFB, 0x93, 9, 0, 0x33, 'a', 'b', 'c'}));
  EXPECT_EQ(platform::GlobalRandom().State(), 0xDEADBEEFu);
}

TEST(FrameGreeting, SeededCodeFollowsTheRuntimeRule) {
  // state := seed * 134775813 + 1; the draw is the high half of state * bound.
  for (uint32_t seed : {0u, 1u, 513u, 65535u}) {
    // The 32-bit wrap-around is part of the rule.
    uint32_t state = seed * 134775813u + 1u;
    // Widened before multiplying, because the draw is the upper half of the 64-bit product. Seed 0
    // gives state 1, and so a draw of 0 for a 32-bit bound.
    uint64_t draw = (static_cast<uint64_t>(state) * static_cast<uint64_t>(qm_frame::SeedBound)) >> 32;
    EXPECT_EQ(qm_frame::SeededCode(static_cast<uint16_t>(seed)), static_cast<uint8_t>(draw & 0xFF));
  }
}

TEST(FrameGreeting, TakeSeededTypeNeedsBothBytes) {
  std::string t = "abcd";
  EXPECT_THROW(qm_frame::TakeSeededType(t, 4), std::out_of_range);
  EXPECT_THROW(qm_frame::TakeSeededType(t, 0), std::out_of_range);
  // The range has to be checked before the string is edited, so a refused call leaves it whole.
  EXPECT_EQ(t, "abcd");
}

TEST(FrameSession, ValueRuleReachesEveryPlace) {
  for (int r = 0; r < qm_frame::kMarkerRows; ++r) {
    for (int c = 0; c < qm_frame::kMarkerColumns; ++c) {
      std::string v = qm_frame::SessionValueFor({r, c});
      ASSERT_EQ(v.size(), 4u);
      // Getting the same place back also means that no two places share a value.
      EXPECT_EQ(qm_frame::SessionFromValue(v), (SessionPlace{r, c}));
    }
  }
  // Any four bytes give a place inside the tables.
  SessionPlace p = qm_frame::SessionFromValue(Bytes({0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_GE(p.row, 0);
  EXPECT_LT(p.row, qm_frame::kMarkerRows);
  EXPECT_GE(p.column, 0);
  EXPECT_LT(p.column, qm_frame::kMarkerColumns);
  EXPECT_THROW(qm_frame::SessionFromValue("abc"), std::out_of_range);
}

TEST(FrameServer, FramesCarryTheirLength) {
  std::string s = qm_frame::ServerShortFrame(7, "xyz");
  // The first 7 is the total, 2 + 1 + 1 + 3, and the second is the code, which is written here
  // without the code table. The long form has one more length byte and so totals 8.
  EXPECT_EQ(s, Bytes({0x8E, 0x63, 7, 7, 'x', 'y', 'z'}));
  std::string l = qm_frame::ServerLongFrame(7, "xyz");
  EXPECT_EQ(l, Bytes({0xFB, 0x93, 8, 0, 7, 'x', 'y', 'z'}));
  // Marker, length and code take 4 bytes: 251 more make 255, while 252 make 256, too much for one
  // length byte.
  EXPECT_THROW(qm_frame::ServerShortFrame(1, std::string(252, 'a')), std::out_of_range);
  EXPECT_NO_THROW(qm_frame::ServerShortFrame(1, std::string(251, 'a')));
  std::string block = qm_frame::MakeBlock(s);
  ASSERT_EQ(block.size(), s.size() + 2);
  EXPECT_EQ(At(block, 0), s.size());
  // The two length bytes stay unscrambled and do not count themselves; only what follows them is
  // scrambled.
  std::string body = block.substr(2);
  qm_frame::Unscramble(body);
  EXPECT_EQ(body, s);
}

}  // namespace

}  // namespace frame_test
