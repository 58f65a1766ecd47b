#include "graphics/mrgname.h"

namespace {

// Lower-cases an ASCII letter that is a character of its own (not the second
// byte of a two-byte character).
inline unsigned Fold(unsigned char c, bool trail) {
  if (!trail && c >= 'A' && c <= 'Z') return c + ('a' - 'A');
  return c;
}

}  // namespace

int MrgCompareNames(std::string_view a, std::string_view b) {
  const size_t n = a.size() < b.size() ? a.size() : b.size();
  bool trail = false;  // both names agree up to here, so they share the byte state
  for (size_t i = 0; i < n; ++i) {
    const unsigned char ca = static_cast<unsigned char>(a[i]);
    const unsigned char cb = static_cast<unsigned char>(b[i]);
    const unsigned fa = Fold(ca, trail);
    const unsigned fb = Fold(cb, trail);
    if (fa != fb) return fa < fb ? -1 : 1;
    trail = !trail && ca >= 0x80;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}
