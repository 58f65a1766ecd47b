/*
 * Finds character boundaries by walking from the first byte, since the second byte of a pair can
 * also be 0x80 or more and cannot be recognised alone. The byte and line queries rest on
 * CharStartOf and check their range before calling it. ReadDecimal is a separate number parser.
 */
#include "graphics/widgets/qm_editor_walk.h"

#include <algorithm>


namespace {

// The 1-based start of the character that holds byte p (p inside the text).
int32_t CharStartOf(std::string_view text, int32_t p) {
  // For bytes B0 A1 41, p = 2 gives 1 (inside the pair) and p = 3 gives 3.
  int32_t i = 1;
  while (true) {
    const int32_t w = static_cast<uint8_t>(text[i - 1]) >= 0x80 ? 2 : 1;
    if (p < i + w) return i;
    i += w;
  }
}

}  // namespace

bool IsLeadByteAt(std::string_view text, int32_t p) {
  if (p < 1 || p > static_cast<int32_t>(text.size())) return false;
  return CharStartOf(text, p) == p && static_cast<uint8_t>(text[p - 1]) >= 0x80;
}

bool IsCharStartAt(std::string_view text, int32_t p) {
  if (p < 1 || p > static_cast<int32_t>(text.size())) return false;
  return CharStartOf(text, p) == p;
}

bool LineCanCutAfter(std::string_view line, int32_t length, int32_t p) {
  if (p < 1 || p > length) return false;
  return !IsLeadByteAt(line, p);
}

bool LineIsCharStart(std::string_view line, int32_t length, int32_t p) {
  if (static_cast<int32_t>(line.size()) < 2 || p < 2 || p > length) return true;
  return IsCharStartAt(line, p);
}

int32_t LineWidthAfter(std::string_view line, int32_t length, int32_t q) {
  // Caret column q lies before byte q + 1, hence the shift.
  if (q < 0 || q >= length) return 0;
  // A lead byte that ends the line stands alone.
  return LineCanCutAfter(line, length, q + 1) ? 1 : std::min(2, length - q);
}

int32_t LineWidthBefore(std::string_view line, int32_t length, int32_t q) {
  if (q <= 0 || q > length) return 0;
  return LineIsCharStart(line, length, q) ? 1 : 2;
}

int32_t LastCharWidth(std::string_view text) {
  const int32_t n = static_cast<int32_t>(text.size());
  if (n == 0) return 0;
  return n - CharStartOf(text, n) + 1;
}

bool ReadDecimal(std::string_view text, int64_t& value) {
  if (text.empty()) return false;
  int64_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    // Tested before multiplying, so v cannot overflow; once at INT64_MAX it stays there, while
    // later characters are still checked.
    if (v > (INT64_MAX - (c - '0')) / 10)
      v = INT64_MAX;
    else
      v = v * 10 + (c - '0');
  }
  value = v;
  return true;
}


