// The local choice lists of the shared list window: one list kind sets the
// window's frame, title, colours and rows from its text and installs what a
// chosen row does. Only mode 0 acts; kinds without a list open nothing.
//
// Text forms by kind: a decimal context number (2, 4; a text that is not a
// number leaves the context at -1; 27, 28 and 29 open nothing then), uses
// "@" slot (11), byte records (1, 9, 14, 15, 16, 19, 20, 46), the whole text
// kept for the callback (8, 17), or no text. Kind 44 shows no window: it
// deals the treasure-box board (below). While the window is shown with the same kind the rows are
// appended; any other content is closed and reset first.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace platform {
class DelphiRandom;
}

void ShowChoiceList(int32_t mode, int32_t kind, const std::string& text);

// After the equipment list of the own character: when the weapon in hand
// (equipment slot 6) is one of the 40 attribute weapons the server keeps,
// with the burst attribute (kind 11) and no paired art yet, the list of arts
// for its burst opens (kind 23) with the weapon's second word.
void CheckEquipSlot6Choice();

namespace choice_lists {

// Hands a text to the event message handler as if the server had sent it
// (set by the shell; while null the treasure-box board of kind 44 goes
// nowhere).
extern std::function<void(const std::string&)> DealEventMessage;
// The treasure-box board that kind 44 deals: "s", then per cell of 18 the
// byte 1, the prize item (u16) and the byte 1. Cells 1..10 hold the prize
// numbers 1..10, cells 11..18 random numbers 1..10; then ten swaps of two
// random cells.
std::string TreasureBoxBoardText(platform::DelphiRandom& random);

}  // namespace choice_lists
