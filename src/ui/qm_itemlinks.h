// Item links inside chat texts.
#pragma once
#include <string>
#include <string_view>

// Replaces every item link of a chat text (a 0x00 byte and five bytes: item
// id, a 16-bit value, one byte) by the item's name in 【】. With check, a link
// that the message log does not list for the line is removed instead. A text
// that ends inside a link stops the expansion there.
void ExpandItemLinks(std::string_view text, bool check, std::string& out);

