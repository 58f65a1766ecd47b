// A modal window with a long text and two buttons of the caller's wording
// (an agreement: agree / disagree). Texts are GBK. Headless, nothing is
// shown: the answer is taken from the message dialog's script (Yes or Ok
// choose the first button) and the text is recorded with the shown dialogs.
#pragma once
#include <string>

namespace platform {

// 1 when the first button was chosen, 2 for the second (also when the window
// is closed).
int ShowChoiceDialog(const std::string& gbkTitle, const std::string& gbkText, const std::string& gbkFirst,
                     const std::string& gbkSecond);

}  // namespace platform
