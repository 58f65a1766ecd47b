// Text routines of the stage controller for player and chat names in
// list windows, chat lines and per-account files, where blanks and a few
// double-byte codes would break the layout. GBK/BIG5 byte strings: a byte
// above 0x7F starts a two-byte character.
#pragma once
#include <string>
#include <string_view>

// The two printable marker characters that stand for a double-byte pair.
std::string DoubleByteMarkers(unsigned char lead, unsigned char trail);
// Replaces special or invalid double-byte pairs by their markers and NUL and
// space bytes by one marker each; the result has the text's length.
std::string EscapeSpecialChars(std::string_view text);
// Removes spaces, NUL bytes and the eight blank pairs, then trims the ends.
std::string RemoveBlankChars(std::string_view text);
