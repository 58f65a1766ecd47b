#include "base/qm_glyphs.h"

void PairMarkers(uint8_t first, uint8_t second, char& marker1, char& marker2) {
  // The first byte in steps of five from 160 (the last step 246..255).
  static constexpr char kFirst[] = {'!', '#', '$', '%', '&', '(', ')', '\\', '+', '<', '=', '>', '?', '/', '[', ']', '{', '}'};
  if (first < 160) marker1 = '$';
  else if (first <= 165) marker1 = '!';
  else marker1 = kFirst[first >= 246 ? 17 : 1 + (first - 166) / 5];
  // The second byte: 0..15, then steps of fifteen.
  static constexpr char kSecond[] = {'!', '#', '$', '%', '&', '(', ')', '\\', '+', '<', '=', '>', '?', '/', '[', ']', '{'};
  marker2 = second <= 15 ? '!' : kSecond[1 + (second - 16) / 15];
}
