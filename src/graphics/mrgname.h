// The one comparison of archive entry names, shared by the archive reader and
// the archive writer: the order the game's archives were written in, that of
// the system's case-insensitive word sort.
//
// Characters rank by group: controls, then the punctuation
//   (space) ! " # $ % & ( ) * , . / : ; ? @ [ \ ] ^ _ ` { | } ~
// in that order, then the symbols + < = >, then the digits, then the letters
// without regard to case, then the two-byte GBK characters by their code.
// The hyphen and the apostrophe are passed over at first; when two names are
// otherwise equal, the one without them sorts first, and of two that both
// have them the one whose first differing mark stands later (after more other
// characters) sorts first, an apostrophe before a hyphen at the same place.
// So "coop" < "co-op" < "cop" and "w.cp" < "w-s.cp" < "ws.cp".
#pragma once
#include <string_view>

// < 0, 0 or > 0 as a sorts before, equal to or after b.
int MrgCompareNames(std::string_view a, std::string_view b);

struct MrgNameLess {
  bool operator()(std::string_view a, std::string_view b) const { return MrgCompareNames(a, b) < 0; }
};
