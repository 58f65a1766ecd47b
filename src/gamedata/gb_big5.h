// GB2312 <-> BIG5 conversion through two fixed tables.
//
// GbToBig5 turns simplified GB2312 characters into the BIG5 codes of their
// traditional forms (the font looks glyphs up by BIG5 code); Big5ToGb turns
// BIG5 text back into GBK with simplified characters. A code of 0x2020 means
// "no counterpart" and gives two ASCII spaces. Texts are byte strings.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

inline constexpr int kGbToBig5Count = 13001;
inline constexpr int kBig5ToGbCount = 14758;
inline constexpr uint16_t kNoCounterpart = 0x2020;

// Process-wide tables, filled from the compiled-in constants before main();
// afterwards only the two setters change them.
extern uint16_t GbToBig5Table[kGbToBig5Count];
extern uint16_t Big5ToGbTable[kBig5ToGbCount];

struct GbSpecialPair {
  uint8_t lead, trail;
  int index;
};
// Pairs whose table slot is not the computed one: DE B9 -> entry 13000.
extern const GbSpecialPair GbSpecialPairs[1];

// (lead - 0xA1) * 94 + (trail - 0xA1) of the first two bytes, unchecked; the
// special pairs give their own slot; -1 for a text shorter than two bytes.
int GbIndex(std::string_view pair);
// The BIG5 slot of the first two bytes: lead rows of 157 (trail 0x40..0x7E,
// then 0xA1..0xFE); -1 for another trail or a text shorter than two bytes.
int Big5Index(std::string_view pair);
// Lead byte >= 0xA1 and trail 0x40..0x7E or 0xA1..0xFE.
bool IsBig5Char(std::string_view text);
// The two bytes of a code: high byte, then low byte.
std::string CodeToPair(uint16_t code);

// The text with every GB2312 pair replaced by its table entry (unchanged when
// convert is false). A 0x00 byte copies itself and the next five bytes.
std::string GbToBig5(std::string_view text, bool convert);
// The text with every BIG5 pair replaced by its table entry.
std::string Big5ToGb(std::string_view text);

// Store one table entry. GB side: false for an index outside 0..13000 or a
// code above 0xFFFF. BIG5 side: false for an index outside 0..14757; a code
// above 0xFFFF stores 0x2020.
bool SetGbToBig5Entry(int64_t index, int64_t code);
bool SetBig5ToGbEntry(int64_t index, int64_t code);

// Upper-case hexadecimal digits to a number; 0 for an empty text or at any
// other character. Results past 0x7FFFFFFF stay at 0x7FFFFFFF.
int64_t HexToInt(std::string_view text);

// Puts both tables back to their compiled-in state.
void ResetConversionTables();
