#include "shell/qm_stagectrl.h"

#include <cstring>

#include "gamedata/common_data.h"
#include "gamedata/dirty_word.h"
#include "gamedata/gb_big5.h"
#include "shell/qm_textutil.h"

// No NUL, space or one of the ASCII characters ! # $ % & ( ) + / < = ? [ \ ]
// { }; only valid BIG5 pairs that are not special blank codes and lie outside
// the excluded code ranges; no cut double-byte character at the end.
bool Tqm_StageCtrl::HasPermittedNameChars(std::string_view text) const {
  static constexpr char kRefused[] = "!#$%&()+/<=?[\\]{}";
  size_t i = 0;
  while (i < text.size()) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) {
      if (b == 0 || b == ' ' || std::memchr(kRefused, b, sizeof kRefused - 1)) return false;
      ++i;
      continue;
    }
    if (i + 1 == text.size()) return false;  // ends in the first byte of a pair
    const auto t = static_cast<unsigned char>(text[i + 1]);
    if (IsBlankChar(2, b, t) || !IsBig5Char(text.substr(i, 2))) return false;
    if ((b == 0xC7 && t >= 0x89) || (b == 0xC8 && t >= 0x2B && t <= 0xD3) || ((b == 0xA1 || b == 0xFA) && t >= 0x1E)) {
      return false;
    }
    i += 2;
  }
  return true;
}

bool Tqm_StageCtrl::HasBannedWord(std::string_view text) const {
  const int band = gamedata::LevelBand(ServerGroupId);
  if (band == 3 || band == 4) return false;
  return gamedata::BannedWordList && gamedata::BannedWordList->Contains(text);
}
