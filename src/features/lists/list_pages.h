// The received list pages of the shared list window: a (family, page) pair
// picks a page; the page places and sizes the window, sets its picture,
// title, headers, colours and row callbacks, fills the rows from the payload
// (a received message's bytes after its code and sub-code, or nothing for
// the client's own menus) and shows it.
//
// Families: 115 the bounty list, 121 the game masters on line, 144 the
// newcomer mentors (the page byte is not read), 185 pages 46 and 47 the sect
// members and apprentices, 191 the sect's lists (pages 8, 17, 24, 43, 49)
// and the child pages 63 and 64, 255 the client's own menus (101 friends on
// line, 105 ship trade, 106 sect items, 108 the reconnection warning, 121 the
// bag, 138 the time queries). Other pairs show nothing.
//
// While the window is shown with the same page, the new rows are appended to
// it (a long list may come in several messages); a window shown with any
// other content is closed and reset first. A payload that ends inside a
// record raises the reader's error: the rows read so far stay in the window,
// which is not shown.
#pragma once
#include <cstdint>
#include <string>

void ShowReceivedList(uint8_t family, uint8_t page, const std::string& payload);
