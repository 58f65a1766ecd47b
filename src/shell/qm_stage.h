// The stage controller: leads the player from the news pages through login
// and role choice into the game and out again.
#pragma once
#include <string_view>

class Tqm_StageCtrl {
 public:
  // The character rules of typed names (BIG5 text): no NUL, space or one of
  // the ASCII characters ! # $ % & ( ) + / < = ? [ \ ] { }; only valid BIG5
  // pairs that are not special blank codes and lie outside the excluded code
  // ranges; no cut double-byte character at the end.
  bool HasPermittedNameChars(std::string_view text) const;
};
