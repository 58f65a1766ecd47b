#include "ui/qm_msgbox.h"

#include "platform/dialog.h"

void ShowMessage(const std::string& text) { platform::ShowMessageDialog(text); }

void ShowMessageThen(const std::string& text, const std::function<void()>& onClose) {
  platform::ShowMessageDialog(text);
  if (onClose) onClose();
}
