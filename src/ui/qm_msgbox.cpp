#include "ui/qm_msgbox.h"

#include "graphics/qm_menuhandler.h"
#include "platform/dialog.h"
#include "ui/qm_messageform.h"

namespace {

// The game's own message box, in every stage once the game window's toolkit
// runs (the window manager shows it at its next pass, and its OK hands over
// to the caller from the drawing pass); before that, a failure at start-up
// goes to a platform box (headless: a line on stderr).
Tqm_MessageForm* GameBox() { return qm_MessageForm && qm_MenuHandler ? qm_MessageForm : nullptr; }

}  // namespace

void ShowMessage(const std::string& text) {
  if (Tqm_MessageForm* box = GameBox()) {
    box->Show(text);
    return;
  }
  platform::ShowMessageDialog(text);
}

void ShowMessageThen(const std::string& text, const std::function<void()>& onClose) {
  if (Tqm_MessageForm* box = GameBox()) {
    box->ShowThen(text, onClose);
    return;
  }
  platform::ShowMessageDialog(text);
  if (onClose) onClose();
}
