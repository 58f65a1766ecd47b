#include "platform/choice_dialog.h"

#include <SDL.h>

#include <cstdio>

#include "platform/codepage.h"
#include "platform/dialog.h"

namespace platform {

int ShowChoiceDialog(const std::string& gbkTitle, const std::string& gbkText, const std::string& gbkFirst,
                     const std::string& gbkSecond) {
  if (DialogsHeadless()) {
    const DialogResult r = ShowMessageDialog(gbkText, DialogButtons::YesNo, gbkTitle);
    return (r == DialogResult::Yes || r == DialogResult::Ok) ? 1 : 2;
  }
  const std::string title = GbkToUtf8(gbkTitle);
  const std::string text = GbkToUtf8(gbkText);
  const std::string first = GbkToUtf8(gbkFirst);
  const std::string second = GbkToUtf8(gbkSecond);
  SDL_MessageBoxButtonData buttons[2] = {
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, first.c_str()},
      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 2, second.c_str()},
  };
  SDL_MessageBoxData box{SDL_MESSAGEBOX_INFORMATION, nullptr, title.c_str(), text.c_str(), 2, buttons, nullptr};
  int pressed = 2;
  if (SDL_ShowMessageBox(&box, &pressed) != 0) {
    std::fprintf(stderr, "[dialog] %s\n", text.c_str());
    return 2;
  }
  return pressed == 1 ? 1 : 2;
}

}  // namespace platform
