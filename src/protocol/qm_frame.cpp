/*
 * Builds and reads the wire form of a message. On the way out EncodeHeader must run before
 * EncryptFrame: the first maps the code byte and prepends marker and length, the second scrambles
 * that frame and prepends the block length in clear. ReadClientFrame undoes the header once the
 * block length is off and Unscramble has run, and needs the same session place as the sender used.
 * The Server builders make frames for the other direction, with fixed marks and an unmapped code.
 * The code and marker tables are compile-time constants shared by both directions; only the seed
 * table is filled at run time, on first use.
 */
#include "protocol/qm_frame.h"

#include <array>
#include <bit>
#include <cstring>

#include "base/qm_bytes.h"
#include "platform/random.h"

namespace qm_frame {

namespace {

// A fixed generator for the tables, run by the compiler.
struct TableGenerator {
  // Each step depends on the one before, so the seed and the number and order of the draws fix
  // every table entry; changing any of them changes the wire format.
  uint64_t state;
  constexpr uint32_t Next() {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<uint32_t>(state >> 33);
  }
};

// Two inverse maps: wire is indexed by the message code, code by the byte on the wire. Zero stands
// for itself in both.
struct CodeTables {
  std::array<uint8_t, 256> wire{};
  std::array<uint8_t, 256> code{};
};

constexpr CodeTables MakeCodeTables() {
  CodeTables t;
  std::array<uint8_t, 255> perm{};
  for (int i = 0; i < 255; ++i) perm[i] = static_cast<uint8_t>(i + 1);
  TableGenerator g{0x46414C52454E4E45ULL};
  // A shuffle from the top down: entry i swaps with an entry j in 0..i, so the values 1..255 are
  // only moved and none is lost or doubled. That is what makes the map reversible.
  for (int i = 254; i > 0; --i) {
    int j = static_cast<int>(g.Next() % static_cast<uint32_t>(i + 1));
    uint8_t tmp = perm[i];
    perm[i] = perm[j];
    perm[j] = tmp;
  }
  t.wire[0] = 0;
  t.code[0] = 0;
  for (int c = 1; c <= 255; ++c) {
    t.wire[c] = perm[c - 1];
    t.code[perm[c - 1]] = static_cast<uint8_t>(c);
  }
  return t;
}

// Only the first length bytes count; the rest stay zero and View leaves them out.
struct MarkerEntry {
  uint8_t length = 0;
  std::array<uint8_t, 6> bytes{};
};

struct MarkerTables {
  std::array<std::array<MarkerEntry, kMarkerColumns>, kMarkerRows> shortTable{};
  std::array<std::array<MarkerEntry, kMarkerColumns>, kMarkerRows> longTable{};
};

constexpr MarkerTables MakeMarkerTables() {
  MarkerTables t;
  TableGenerator g{0x4D41524B45525331ULL};
  for (int r = 0; r < kMarkerRows; ++r) {
    for (int c = 0; c < kMarkerColumns; ++c) {
      // Column 0 is fixed at 2 bytes and draws nothing for it; the other columns get 2 + 0..4, so
      // 2 to 6 bytes. Both forms of a place share the length, which ReadClientFrame relies on when
      // it measures only the short marker.
      uint8_t length = c == 0 ? 2 : static_cast<uint8_t>(2 + g.Next() % 5);
      MarkerEntry s, l;
      s.length = l.length = length;
      for (int i = 0; i < length; ++i) {
        s.bytes[i] = static_cast<uint8_t>(g.Next());
        l.bytes[i] = static_cast<uint8_t>(g.Next());
      }
      // The two forms of one place must never be mistaken for each other.
      if (l.bytes[0] == s.bytes[0]) l.bytes[0] = static_cast<uint8_t>(s.bytes[0] ^ 0x5A);
      t.shortTable[r][c] = s;
      t.longTable[r][c] = l;
    }
  }
  return t;
}

constexpr CodeTables kCodes = MakeCodeTables();
constexpr MarkerTables kMarkers = MakeMarkerTables();

// 255 nonzero values with no repeat must use each of 1..255 once. Checked by the compiler, so a
// broken table stops the build.
constexpr bool CodeTablesArePermutation() {
  std::array<bool, 256> seen{};
  for (int c = 1; c <= 255; ++c) {
    uint8_t w = kCodes.wire[c];
    if (w == 0 || seen[w]) return false;
    seen[w] = true;
    if (kCodes.code[w] != c) return false;
  }
  return kCodes.wire[0] == 0;
}

constexpr bool MarkerTablesAreWellFormed() {
  for (int r = 0; r < kMarkerRows; ++r) {
    for (int c = 0; c < kMarkerColumns; ++c) {
      const auto& s = kMarkers.shortTable[r][c];
      const auto& l = kMarkers.longTable[r][c];
      if (s.length != l.length || s.length < 2 || s.length > 6) return false;
      if (c == 0 && s.length != 2) return false;
      if (s.bytes[0] == l.bytes[0]) return false;
    }
  }
  return true;
}

static_assert(CodeTablesArePermutation());
static_assert(MarkerTablesAreWellFormed());

uint8_t FrameByte(std::string_view s, size_t i) { return static_cast<uint8_t>(s[i]); }

// The view points into the entry itself, so the entry must outlive it; the entries of kMarkers do,
// being static.
std::string_view View(const MarkerEntry& e) {
  return std::string_view(reinterpret_cast<const char*>(e.bytes.data()), e.length);
}

}  // namespace

uint8_t WireCode(uint8_t code) { return kCodes.wire[code]; }
uint8_t CodeFromWire(uint8_t wire) { return kCodes.code[wire]; }

std::string_view GetMarker(int kind, int row, int column) {
  if (row < 0 || row >= kMarkerRows || column < 0 || column >= kMarkerColumns) RaiseRangeError();
  if (kind == 1) return View(kMarkers.shortTable[row][column]);
  if (kind == 2) return View(kMarkers.longTable[row][column]);
  // No value is returned after this call, so RaiseRangeError must not return.
  RaiseRangeError();
}

// Both directions work on eight bytes at a time (little-endian words): byte
// k of a word and byte k + 2 are 16 bits apart.
namespace {

static_assert(std::endian::native == std::endian::little, "the word-wise scrambling assumes little-endian words");

// Copying through memcpy allows any address; the scrambling loads words two bytes apart, which
// can't both be aligned.
uint64_t Load64(const char* p) {
  uint64_t w;
  std::memcpy(&w, p, 8);
  return w;
}
void Store64(char* p, uint64_t w) { std::memcpy(p, &w, 8); }

}  // namespace

void Scramble(char* p, size_t n) {
  auto at = [p](size_t i) { return static_cast<uint8_t>(p[i]); };
  if (n == 0) return;
  if (n == 1) {
    p[0] = static_cast<char>(at(0) ^ C1);
    return;
  }
  // p[i] ^= p[i + 2] for i = 0 .. n - 3, each with the byte as it was.
  size_t i = 0;
  // A step reads up to p[i + 9], hence the bound. Both loads come before the store, and going
  // upward the later words are still unchanged. With n = 20 the word steps start at 0 and 8, bytes
  // 16 and 17 go singly, and 18 and 19 are left for the constants.
  for (; i + 10 <= n; i += 8) Store64(p + i, Load64(p + i) ^ Load64(p + i + 2));
  for (; i + 2 < n; ++i) p[i] = static_cast<char>(at(i) ^ at(i + 2));
  // The last two bytes have no byte two places on, so they take constants instead. This must
  // follow the loop, since the two bytes before them were mixed with the plain values.
  p[n - 2] = static_cast<char>(at(n - 2) ^ C1);
  p[n - 1] = static_cast<char>(at(n - 1) ^ C2);
}

void Unscramble(char* p, size_t n) {
  auto at = [p](size_t i) { return static_cast<uint8_t>(p[i]); };
  // For one or two bytes scrambling is only an xor with constants, so doing it again restores
  // them.
  if (n < 3) {
    Scramble(p, n);
    return;
  }
  // The last two bytes come first: every other byte is restored from them, directly or through a
  // chain.
  p[n - 2] = static_cast<char>(at(n - 2) ^ C1);
  p[n - 1] = static_cast<char>(at(n - 1) ^ C2);
  // From the end: p[i] ^= p[i + 2] with p[i + 2] already restored, so each
  // byte is the xor of every second byte from it to the end. Within a word
  // that is two shifts; the two restored bytes after the word carry the rest.
  size_t done = n - 2;  // bytes from here on are restored
  // The two restored bytes after the current word, low byte first.
  uint64_t pair = static_cast<uint64_t>(at(done)) | (static_cast<uint64_t>(at(done + 1)) << 8);
  while (done >= 8) {
    size_t j = done - 8;
    uint64_t w = Load64(p + j);
    // After both shifts byte k holds the xor of bytes k, k + 2, k + 4 and k + 6 of the word, as
    // far as they exist.
    w ^= w >> 16;
    w ^= w >> 32;
    // The multiplication repeats the two restored bytes in all four 16-bit lanes, so even places
    // get the low one and odd places the high one.
    Store64(p + j, w ^ (pair * 0x0001000100010001ULL));
    // The lowest two bytes just restored are the pair for the word below.
    pair = (w ^ pair) & 0xFFFF;
    done = j;
  }
  while (done-- > 0) p[done] = static_cast<char>(at(done) ^ at(done + 2));
}

void Scramble(std::string& s) { Scramble(s.data(), s.size()); }
void Unscramble(std::string& s) { Unscramble(s.data(), s.size()); }

void EncodeHeader(std::string& m, int row, int column) {
  size_t k = m.size();
  if (k > 0) m[0] = static_cast<char>(WireCode(FrameByte(m, 0)));
  std::string_view shortMarker = GetMarker(1, row, column);
  // The length counts the whole frame, itself included, and has to fit one byte. A 5-byte message
  // with a 2-byte marker gives 5 + 2 + 1 = 8.
  if (k <= kShortFormLimit && k + shortMarker.size() + 1 <= 255) {
    std::string head(shortMarker);
    head.push_back(static_cast<char>(k + shortMarker.size() + 1));
    m.insert(0, head);
    return;
  }
  std::string_view longMarker = GetMarker(2, row, column);
  // The long form has a two-byte length, low byte first: 300 bytes with a 2-byte marker give 304,
  // sent as 0x30 0x01.
  size_t total = k + longMarker.size() + 2;
  if (total >= 65536) RaiseRangeError();
  std::string head(longMarker);
  head.push_back(static_cast<char>(total & 0xFF));
  head.push_back(static_cast<char>(total >> 8));
  m.insert(0, head);
}

void EncryptFrame(std::string& f) {
  if (f.size() >= 65536) RaiseRangeError();
  Scramble(f);
  // The prefix counts the scrambled bytes without itself and stays unscrambled, so that a receiver
  // can cut the block before undoing it.
  f.insert(0, PackWord(static_cast<uint16_t>(f.size())));
}

uint8_t SeededCode(uint16_t seed) {
  // A generator of its own: the program's random state is left untouched.
  platform::DelphiRandom r(seed);
  return static_cast<uint8_t>(r.Next(SeedBound) & 0xFF);
}

// Finds the smallest seed for which SeededCode gives the code. The table is built on the first
// call by trying seeds upward until every code has one. The counter is wider than 16 bits because
// a 16-bit one would wrap after 0xFFFF and never end the loop.
uint16_t SeedForCode(uint8_t code) {
  static const std::array<uint16_t, 256> seeds = [] {
    std::array<uint16_t, 256> s{};
    std::array<bool, 256> found{};
    int missing = 256;
    for (uint32_t seed = 0; seed <= 0xFFFF && missing > 0; ++seed) {
      uint8_t c = SeededCode(static_cast<uint16_t>(seed));
      if (!found[c]) {
        found[c] = true;
        s[c] = static_cast<uint16_t>(seed);
        --missing;
      }
    }
    return s;
  }();
  return seeds[code];
}

// Two bytes become one, so the string shrinks by one while a length field inside it keeps its old
// value. In a greeting frame the seed is at position 5, after two marks and two length bytes.
void TakeSeededType(std::string& t, int p) {
  if (p < 1 || static_cast<size_t>(p) + 1 > t.size()) RaiseRangeError();
  size_t i = static_cast<size_t>(p - 1);
  uint16_t seed = static_cast<uint16_t>(FrameByte(t, i) | (FrameByte(t, i + 1) << 8));
  t[i] = static_cast<char>(SeededCode(seed));
  t.erase(i + 1, 1);
}

// Takes four bytes, low byte first, and ignores further ones. The remainders bring every value
// inside the marker tables, so many values share a place; SessionValueFor gives the smallest of
// them.
SessionPlace SessionFromValue(std::string_view four) {
  if (four.size() < 4) RaiseRangeError();
  uint32_t v = static_cast<uint32_t>(FrameByte(four, 0)) | (static_cast<uint32_t>(FrameByte(four, 1)) << 8) |
               (static_cast<uint32_t>(FrameByte(four, 2)) << 16) | (static_cast<uint32_t>(FrameByte(four, 3)) << 24);
  SessionPlace place;
  place.row = static_cast<int>(v % kMarkerRows);
  place.column = static_cast<int>((v / kMarkerRows) % kMarkerColumns);
  return place;
}

std::string SessionValueFor(SessionPlace place) {
  if (place.row < 0 || place.row >= kMarkerRows || place.column < 0 || place.column >= kMarkerColumns)
    RaiseRangeError();
  return PackLong(static_cast<uint32_t>(place.row + kMarkerRows * place.column));
}

// The total covers two marks, the length byte, the code and the payload, so at most 251 payload
// bytes fit; 10 bytes give a total of 14.
std::string ServerShortFrame(uint8_t code, std::string_view payload) {
  size_t total = payload.size() + 4;
  if (total > 255) RaiseRangeError();
  std::string f;
  f.reserve(total);
  f.push_back(static_cast<char>(kShortMark0));
  f.push_back(static_cast<char>(kShortMark1));
  f.push_back(static_cast<char>(total));
  f.push_back(static_cast<char>(code));
  f.append(payload);
  return f;
}

std::string ServerLongFrame(uint8_t code, std::string_view payload) {
  size_t total = payload.size() + 5;
  if (total > 65535) RaiseRangeError();
  std::string f;
  f.reserve(total);
  f.push_back(static_cast<char>(kLongMark0));
  f.push_back(static_cast<char>(kLongMark1));
  f.append(PackWord(static_cast<uint16_t>(total)));
  f.push_back(static_cast<char>(code));
  f.append(payload);
  return f;
}

// Like the long frame, but a two-byte seed stands where the code byte would be, hence 6 bytes of
// header instead of 5. TakeSeededType turns it back into the code.
std::string ServerGreetingFrame(uint8_t code, std::string_view payload) {
  size_t total = payload.size() + 6;
  if (total > 65535) RaiseRangeError();
  std::string f;
  f.reserve(total);
  f.push_back(static_cast<char>(kLongMark0));
  f.push_back(static_cast<char>(kLongMark1));
  f.append(PackWord(static_cast<uint16_t>(total)));
  f.append(PackWord(SeedForCode(code)));
  f.append(payload);
  return f;
}

std::string SessionValuePayload(SessionPlace place) {
  std::string p(1, static_cast<char>(kSessionValueSub));
  p.append(SessionValueFor(place));
  return p;
}

std::string MakeBlock(std::string frame) {
  EncryptFrame(frame);
  return frame;
}

// Expects one whole unscrambled frame without its block length. Anything that does not fit gives
// an empty result instead of an error, a place outside the tables included.
std::optional<ClientMessage> ReadClientFrame(std::string_view frame, SessionPlace place) {
  if (place.row < 0 || place.row >= kMarkerRows || place.column < 0 || place.column >= kMarkerColumns)
    return std::nullopt;
  std::string_view shortMarker = GetMarker(1, place.row, place.column);
  std::string_view longMarker = GetMarker(2, place.row, place.column);
  size_t g = shortMarker.size();
  ClientMessage m;
  size_t head;
  // The size test comes first so that the length byte at g exists. The two markers of a place
  // differ in their first byte, so at most one branch can match.
  if (frame.size() > g && frame.substr(0, g) == shortMarker) {
    if (FrameByte(frame, g) != frame.size()) return std::nullopt;
    head = g + 1;
  } else if (frame.size() > g + 1 && frame.substr(0, g) == longMarker) {
    size_t total = FrameByte(frame, g) | (FrameByte(frame, g + 1) << 8);
    if (total != frame.size()) return std::nullopt;
    head = g + 2;
    m.longForm = true;
  } else {
    return std::nullopt;
  }
  // A header with no code byte after it is no message. An 8-byte short frame with a 2-byte marker
  // has its code at index 3 and a payload of 4 bytes.
  if (frame.size() <= head) return std::nullopt;
  m.code = CodeFromWire(FrameByte(frame, head));
  m.payload.assign(frame.substr(head + 1));
  return m;
}

}  // namespace qm_frame
