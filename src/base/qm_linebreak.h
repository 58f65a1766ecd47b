// Line breaking of game text (GBK bytes): no line begins with a closing mark.
// A mark that does not fit at the end of a line takes the character before it
// along to the next line, so that "。" or "」" never stands alone at the start
// of a line. The message boxes break their lines with these helpers (the
// message log cuts at its columns alone).
#pragma once
#include <cstddef>
#include <string_view>

// Bytes of the character at pos: 2 for a byte of 128 or more with a byte
// after it (a double-byte character), 1 for any other byte, 0 at or past the
// end of the text.
size_t CharacterBytesAt(std::string_view text, size_t pos);

// Whether a closing mark starts at pos: full-width punctuation that ends a
// phrase or closes a bracket or a quote ("。", "，", "！", "」", "』", "】",
// ...), or one of the ASCII marks . , ! ? ; : ) ] }.
bool IsClosingMark(std::string_view text, size_t pos);

// Where a line of text ends when it is to end at cut (a byte position). When
// closing marks start at cut, the cut moves back before the character they
// follow (and before any closing marks in front of that one), so that it
// goes to the next line with them. The cut stays where it is when it is not
// on a character boundary (counted from the start of the text), when no
// closing mark starts there, or when the line would keep floor bytes or
// fewer (a line of nothing but its indent).
size_t KeepClosingMarks(std::string_view text, size_t cut, size_t floor);

// KeepClosingMarks with the line's leading blanks (its indent) as the floor.
size_t KeepClosingMarksAfterIndent(std::string_view text, size_t cut);
