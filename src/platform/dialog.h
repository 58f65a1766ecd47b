// The modal message dialog. Text is GBK (converted here for the screen).
// In a real session it is a window; headless it is one UTF-8 line on stderr
// and the answer comes from a script that tests set.
#pragma once
#include <deque>
#include <string>

struct SDL_Window;

namespace platform {

enum class DialogButtons { Ok, OkCancel, YesNo };
enum class DialogResult { Ok, Cancel, Yes, No };

DialogResult ShowMessageDialog(const std::string& gbkText, DialogButtons buttons = DialogButtons::Ok,
                               const std::string& gbkTitle = "");

// The window the real dialog belongs to (the display sets it when it opens
// its window; nullptr for none).
void SetDialogParent(SDL_Window* window);

// Headless mode: no window is shown; answers are taken from the script (or
// the first button when it is empty). Every shown text is recorded.
void SetDialogsHeadless(bool headless);
bool DialogsHeadless();
void ScriptDialogAnswer(DialogResult answer);
// Texts (GBK) shown since the last call, oldest first; clears the record.
std::deque<std::string> TakeShownDialogs();

}  // namespace platform
