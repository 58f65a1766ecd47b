// The one comparison of archive entry names, shared by the archive reader and
// the archive writer: ASCII letters compare without regard to case, every
// other byte (the two bytes of a GBK character included) compares as the
// unsigned byte it is.
#pragma once
#include <string_view>

// < 0, 0 or > 0 as a sorts before, equal to or after b.
int MrgCompareNames(std::string_view a, std::string_view b);

struct MrgNameLess {
  bool operator()(std::string_view a, std::string_view b) const { return MrgCompareNames(a, b) < 0; }
};
