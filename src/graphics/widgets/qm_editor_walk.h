// The two-byte walk of GBK text: walking from the first byte, a byte of 0x80
// or more starts a two-byte character (that byte and the next), every other
// byte is a one-byte character. Positions are 1-based byte numbers.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Whether byte p is the lead byte of a two-byte character; false for a p
// outside 1..length.
bool IsLeadByteAt(std::string_view text, int32_t p);
// Whether a character starts at byte p; false for a p outside 1..length.
bool IsCharStartAt(std::string_view text, int32_t p);
// The number of bytes of the last character of the text (0, 1 or 2).
int32_t LastCharWidth(std::string_view text);
// Line queries of the memos over the first `length` bytes of a line being
// edited (length may lag the text while a pair is typed). Whether a line
// break may follow byte p; whether a character starts at byte p (true outside
// the line); the width of the character after caret column q and of the one
// before it (0 outside the line).
bool LineCanCutAfter(std::string_view line, int32_t length, int32_t p);
bool LineIsCharStart(std::string_view line, int32_t length, int32_t p);
int32_t LineWidthAfter(std::string_view line, int32_t length, int32_t q);
int32_t LineWidthBefore(std::string_view line, int32_t length, int32_t q);
// Digits-only text read as a decimal number, saturated at the int64 range;
// false for an empty text or one with another character.
bool ReadDecimal(std::string_view text, int64_t& value);

