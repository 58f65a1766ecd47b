#include "graphics/mrgname.h"

#include <array>
#include <cstdint>

namespace {

// Weights of the single-byte characters; 0 marks the hyphen and the
// apostrophe, which count only when the names are otherwise equal.
constexpr std::array<uint16_t, 128> MakeMrgNameWeights() {
  std::array<uint16_t, 128> w{};
  for (unsigned c = 0; c < 0x20; ++c) w[c] = static_cast<uint16_t>(1 + c);
  w[0x7F] = 0x21;
  constexpr std::string_view punctuation = " !\"#$%&()*,./:;?@[\\]^_`{|}~";
  for (size_t i = 0; i < punctuation.size(); ++i) w[static_cast<unsigned char>(punctuation[i])] = static_cast<uint16_t>(0x30 + i);
  constexpr std::string_view symbols = "+<=>";
  for (size_t i = 0; i < symbols.size(); ++i) w[static_cast<unsigned char>(symbols[i])] = static_cast<uint16_t>(0x50 + i);
  for (unsigned c = '0'; c <= '9'; ++c) w[c] = static_cast<uint16_t>(0x60 + (c - '0'));
  for (unsigned c = 'a'; c <= 'z'; ++c) {
    w[c] = static_cast<uint16_t>(0x70 + (c - 'a'));
    w[c - 'a' + 'A'] = w[c];
  }
  w['\''] = 0;
  w['-'] = 0;
  return w;
}

constexpr std::array<uint16_t, 128> kMrgNameWeights = MakeMrgNameWeights();

// The weight of the character at s[i] and its length in bytes. A two-byte GBK
// character ranks after every single-byte one, by its code.
uint32_t MrgCharWeight(std::string_view s, size_t i, size_t& length) {
  const auto c = static_cast<unsigned char>(s[i]);
  length = 1;
  if (c < 0x80) return kMrgNameWeights[c];
  if (c >= 0x81 && c <= 0xFE && i + 1 < s.size()) {
    length = 2;
    return 0x10000u + (static_cast<uint32_t>(c) << 8) + static_cast<unsigned char>(s[i + 1]);
  }
  return 0x100u + c;  // a byte that is no character of its own
}

// Steps over the names character by character. Next gives the weight of the
// next character that counts at first (0 at the end); NextMark the next
// hyphen or apostrophe (0 at the end) with the number of other characters
// before it.
struct MrgNameWalk {
  std::string_view s;
  size_t i = 0;
  uint32_t before = 0;

  uint32_t Next() {
    while (i < s.size()) {
      size_t length = 0;
      const uint32_t w = MrgCharWeight(s, i, length);
      i += length;
      if (w != 0) return w;
    }
    return 0;
  }

  uint32_t NextMark() {
    while (i < s.size()) {
      size_t length = 0;
      const uint32_t w = MrgCharWeight(s, i, length);
      i += length;
      if (w == 0) return s[i - 1] == '\'' ? 1 : 2;
      ++before;
    }
    return 0;
  }
};

}  // namespace

int MrgCompareNames(std::string_view a, std::string_view b) {
  MrgNameWalk wa{a}, wb{b};
  for (;;) {
    const uint32_t x = wa.Next();
    const uint32_t y = wb.Next();
    if (x != y) return x < y ? -1 : 1;
    if (x == 0) break;
  }
  MrgNameWalk ma{a}, mb{b};
  for (;;) {
    const uint32_t x = ma.NextMark();
    const uint32_t y = mb.NextMark();
    if (x == 0 || y == 0) return x == y ? 0 : (x == 0 ? -1 : 1);
    if (ma.before != mb.before) return ma.before > mb.before ? -1 : 1;
    if (x != y) return x < y ? -1 : 1;
  }
}
