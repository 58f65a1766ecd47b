// The common message boxes: a plain box, and a box whose closing runs a
// callback. In the game stage the text goes to the game's own message box
// (modal; the call returns at once and the callback runs when OK closes the
// box); before that it is a platform box that returns once the player has
// closed it (headless, at once), and the callback has run by then.
#pragma once
#include <functional>
#include <string>

// Shows the text (GBK) in a box with one button.
void ShowMessage(const std::string& text);
// Shows the text; closing the box runs the callback (nothing when empty).
void ShowMessageThen(const std::string& text, const std::function<void()>& onClose);
