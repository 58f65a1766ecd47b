/*
 * Makes names fit for layouts that blanks would upset, either by deleting the blanks
 * (RemoveBlankChars) or by putting visible markers in their place (EscapeSpecialChars). Both walk
 * the bytes from the front and step over two-byte characters whole, so a trail byte is never
 * tested as a character of its own. The markers come from LeadMarker and TrailMarker, which map
 * ranges of byte values to printable characters.
 */
#include "gamedata/qm_stagetext.h"

#include <array>
#include <cstdint>

#include "base/qm_textutil.h"
#include "gamedata/gb_big5.h"

namespace {

// Lead byte 176 falls in band (176 - 166) / 5 + 1 = 3 and gives '%'; from 246 up the bands run
// past the table and give '}'.
char LeadMarker(unsigned b) {
  if (b < 160) return '$';
  static constexpr char kMarkers[] = "!#$%&()\\+<=>?/[]{";  // 160-165, then bands of five
  if (b <= 165) return '!';
  const unsigned band = (b - 166) / 5 + 1;
  return band < sizeof kMarkers - 1 ? kMarkers[band] : '}';
}

char TrailMarker(unsigned c) {
  static constexpr char kMarkers[] = "!#$%&()\\+<=>?/[]{";  // 0-15, then bands of fifteen
  if (c <= 15) return '!';
  const unsigned band = (c - 16) / 15 + 1;
  return kMarkers[band < sizeof kMarkers - 1 ? band : sizeof kMarkers - 2];
}

constexpr std::array<uint16_t, 8> kBlankPairs = {0xA0FF, 0xA140, 0xA3BC, 0xC73F, 0xF9FF, 0xFA40, 0xFCBC, 0xFFFF};

bool IsBlankPair(unsigned char lead, unsigned char trail) {
  const uint16_t code = static_cast<uint16_t>(lead << 8 | trail);
  for (uint16_t p : kBlankPairs) {
    if (p == code) return true;
  }
  return false;
}

}  // namespace

std::string DoubleByteMarkers(unsigned char lead, unsigned char trail) {
  return std::string{LeadMarker(lead), TrailMarker(trail)};
}

std::string RemoveBlankChars(std::string_view text) {
  // Every byte is examined, the last one included.
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b > 0x7F && i + 1 < text.size()) {
      const auto t = static_cast<unsigned char>(text[i + 1]);
      if (!IsBlankPair(b, t)) {
        out.push_back(text[i]);
        out.push_back(text[i + 1]);
      }
      i += 2;
      continue;
    }
    // A high byte at the very end has no partner and is kept here as it is.
    if (b != 0 && b != 0x20) out.push_back(text[i]);
    ++i;
  }
  // Trimming also drops control bytes such as tabs and line ends, which stay when they are inside
  // the text.
  size_t first = 0, last = out.size();
  while (first < last && static_cast<unsigned char>(out[first]) <= 0x20) ++first;
  while (last > first && static_cast<unsigned char>(out[last - 1]) <= 0x20) --last;
  return out.substr(first, last - first);
}

std::string EscapeSpecialChars(std::string_view text) {
  std::string out(text);
  size_t i = 0;
  while (i < out.size()) {
    const auto b = static_cast<unsigned char>(out[i]);
    if (b > 0x7F) {
      if (i + 1 == out.size()) {  // a lead byte without its trail byte
        // Only the lead marker is used, so the length does not change.
        out[i] = DoubleByteMarkers(b, 0)[0];
        break;
      }
      const auto t = static_cast<unsigned char>(out[i + 1]);
      if (IsBlankChar(2, b, t) || !IsBig5Char(std::string_view(out).substr(i, 2))) {
        const std::string m = DoubleByteMarkers(b, t);
        out[i] = m[0];
        out[i + 1] = m[1];
      }
      i += 2;
      continue;
    }
    // TrailMarker turns NUL into '!' and a space (32, band 2) into '$'.
    if (b == 0 || b == 0x20) out[i] = DoubleByteMarkers(0, b)[1];
    ++i;
  }
  return out;
}
