// The common message boxes: a plain box, and a box whose closing runs a
// callback. The box is modal: the call returns once the player has closed it
// (headless, at once), and the callback has run by then.
#pragma once
#include <functional>
#include <string>

// Shows the text (GBK) in a box with one button.
void ShowMessage(const std::string& text);
// Shows the text; closing the box runs the callback (nothing when empty).
void ShowMessageThen(const std::string& text, const std::function<void()>& onClose);
