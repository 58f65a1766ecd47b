// The local choice lists of the shared list window: one list kind sets the
// window's frame, title, colours and rows from its text and installs what a
// chosen row does. Only mode 0 acts; kinds without a list open nothing.
//
// Text forms by kind: a decimal context number (2, 4; a text that is not a
// number leaves the context at -1), uses "@" slot (11), byte records (1, 9,
// 14, 15, 16, 19, 20, 46), the whole text kept for the callback (8, 17), or
// no text. While the window is shown with the same kind the rows are
// appended; any other content is closed and reset first.
#pragma once
#include <cstdint>
#include <string>

void ShowChoiceList(int32_t mode, int32_t kind, const std::string& text);
