// What the list pages and the local choice lists share: the window's
// opening step, padded columns and the row edits their callbacks make.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "base/qm_fieldreader.h"

class TDrel_Form;

namespace list_pages {

// The list kinds kept in TDrel_Form::ListKind: a received page, or a local
// choice list.
constexpr int32_t ReceivedPageKind(uint8_t family, uint8_t page) { return 0x10000 + family * 256 + page; }
constexpr int32_t ChoiceListKind(uint8_t kind) { return 0x20000 + kind; }

// The shared window made ready for a list kind: a window shown with another
// kind is closed first; then the bounds (which reset a hidden window), the
// kind and the background picture.
TDrel_Form& BeginList(int32_t kind, int32_t left, int32_t top, int32_t width, int32_t height, const char* picture);

// "%-<width>s" and "%<width>s": the text padded with blanks on the right or
// on the left to width bytes (a longer text stays whole).
std::string PadRight(std::string_view text, size_t width);
std::string PadLeft(std::string_view text, size_t width);

// A short name: a byte count n and n bytes.
std::string NextShortName(FieldReader& r, const char* field);
// A name field: a length byte and 16 bytes of room (17 bytes).
inline std::string NextNameField(FieldReader& r, const char* field) { return r.NextShort(16, nullptr, field); }

// The first bytes of a row's text without its blanks (a name in front of
// the row's columns).
std::string RowName(const TDrel_Form& form, int32_t row, size_t bytes);

// Removes a row (1-based) with its per-row values; the scroll position goes
// back by one when above 0 and the scroll bar takes the new count.
void RemoveRow(TDrel_Form& form, int32_t row);

// The item name of an item id (empty for an unknown id).
std::string ItemNameOf(uint16_t itemId);

}  // namespace list_pages
