// Text and locale helpers: account names, fields of a line, the program's
// version text, the few texts that the system shows itself, and the
// double-byte codes that count as blanks. Texts are GBK byte strings.
#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

// The 60 two-byte codes (lead byte, then trail byte) that count as blanks in
// BIG5 text.
extern const std::array<uint16_t, 60> SpecialDoubleByteCodes;

// Set once at start-up by IsSimplifiedChinese; read by the display texts.
extern bool SimplifiedChineseSystem;

// The text without spaces, then with A..Z lowered byte by byte.
std::string RemoveSpaces(std::string_view text);
// The text without its leading and trailing spaces (' ' only).
std::string TrimSpaces(std::string_view text);
// The text without its leading and trailing blanks and control bytes (bytes
// up to 32).
std::string TrimBlanks(std::string_view text);
// True when every byte is 0..9; true for an empty text.
bool IsAllDigits(std::string_view text);
// The text as a 32-bit decimal integer (optional blanks in front, optional
// sign); raises the conversion error otherwise.
int32_t StrToIntChecked(std::string_view text);
// The same, 0 when the text is not a 32-bit integer.
int32_t StrToIntOrZero(std::string_view text);
// The same as a test: false (value unchanged) when the text is not one.
bool TryStrToInt(std::string_view text, int32_t& value);
inline std::string CopyText(std::string_view text) { return std::string(text); }
// The longest head of the text of at most limit bytes that never splits a
// double-byte character (a lead byte 0x81..0xFE opens one). A lead byte
// whose second byte is missing at the end counts as one byte, or is left
// out with dropHalfAtEnd (a fixed field whose last byte holds half a
// character).
std::string CutAtCharacter(std::string_view text, size_t limit, bool dropHalfAtEnd = false);
// The byte length of that head (the same cut, nothing copied).
size_t CutLengthAtCharacter(std::string_view text, size_t limit, bool dropHalfAtEnd = false);
// The byte length of a text as the widgets count positions.
inline int32_t TextLen(const std::string& text) { return static_cast<int32_t>(text.size()); }
// The parts one after the other in one text ("X" and a count, a label and
// its value).
std::string JoinText(std::initializer_list<std::string_view> parts);
// n in decimal, filled in front with fill up to width characters ("07" for
// 7 in two places); a longer number is kept whole.
std::string PaddedNumber(int64_t n, size_t width, char fill = '0');
// Appends the field, then blanks up to width places (a column of a table
// row; a longer field is kept whole).
void AppendPadded(std::string& text, std::string_view field, size_t width);

// The account name the login request sends for what the player typed:
// letters followed by digits become the lower-case letters and the number
// padded to eight digits; digits only become prefix + the padded number; a
// number of ten digits or more (whatever its size) and anything else are
// sent as typed.
std::string NormalizeAccountName(std::string_view typed, std::string_view prefix);
// out := prefix + value with at least eight digits when value < 10^(width+1);
// out unchanged otherwise. A width above 8 is a range error.
void FormatPrefixedNumber(std::string_view prefix, int32_t value, int32_t width, std::string& out);

// The n-th field (from 1) of a text split at a one-character delimiter;
// empty fields count, the last field needs no delimiter, and n beyond the
// last field gives an empty text.
std::string GetField(std::string_view text, int32_t n, char delimiter);

// The version text of a file: the program's own version for the program's
// executable; empty for an empty path or a file without version information.
std::string FileVersion(const std::string& path);

// Reads the system locale into SimplifiedChineseSystem and returns it.
bool IsSimplifiedChinese();

std::string ReverseText(std::string_view text);
// a..z raised to A..Z; the bytes of double-byte characters never change.
std::string UpperCaseLetters(std::string_view text);
// Mode 1: b1 is 0 or a space. Mode 2: (b1, b2) is a special double-byte code.
// Any other mode: false.
bool IsBlankChar(uint8_t mode, uint8_t b1, uint8_t b2);

// The system's standard date-time text ("2026/5/7 9:03:04"; the time is left
// out at midnight).
std::string DateTimeToText(double dateTime);
// Shows a GBK text in the system's standard message dialog (not the game's
// own message box).
void ShowSystemMessage(std::string_view text);
