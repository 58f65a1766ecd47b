#include "platform/dialog.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "platform/codepage.h"

namespace platform {
namespace {

struct DialogState {
  bool headless = [] {
    const char* env = std::getenv("FALRENNE_HEADLESS");
    return env && *env && *env != '0';
  }();
  std::deque<DialogResult> script;
  std::deque<std::string> shown;
  SDL_Window* parent = nullptr;
};

DialogState& State() {
  static DialogState s;
  return s;
}

DialogResult FirstButton(DialogButtons b) {
  switch (b) {
    case DialogButtons::Ok: return DialogResult::Ok;
    case DialogButtons::OkCancel: return DialogResult::Ok;
    case DialogButtons::YesNo: return DialogResult::Yes;
  }
  return DialogResult::Ok;
}

}  // namespace

void SetDialogParent(SDL_Window* window) { State().parent = window; }

void SetDialogsHeadless(bool headless) { State().headless = headless; }
bool DialogsHeadless() { return State().headless; }
void ScriptDialogAnswer(DialogResult answer) { State().script.push_back(answer); }

std::deque<std::string> TakeShownDialogs() {
  std::deque<std::string> out;
  out.swap(State().shown);
  return out;
}

DialogResult ShowMessageDialog(const std::string& gbkText, DialogButtons buttons, const std::string& gbkTitle) {
  auto& s = State();
  s.shown.push_back(gbkText);
  const std::string text = GbkToUtf8(gbkText);
  if (s.headless) {
    std::fprintf(stderr, "[dialog] %s\n", text.c_str());
    if (!s.script.empty()) {
      DialogResult r = s.script.front();
      s.script.pop_front();
      return r;
    }
    return FirstButton(buttons);
  }
  SDL_MessageBoxButtonData data[2];
  int count = 0;
  switch (buttons) {
    case DialogButtons::Ok:
      data[count++] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "OK"};
      break;
    case DialogButtons::OkCancel:
      data[count++] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 0, "OK"};
      data[count++] = {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 1, "Cancel"};
      break;
    case DialogButtons::YesNo:
      data[count++] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 0, "Yes"};
      data[count++] = {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 1, "No"};
      break;
  }
  const std::string title = gbkTitle.empty() ? std::string("Falrenne") : GbkToUtf8(gbkTitle);
  SDL_MessageBoxData box{SDL_MESSAGEBOX_INFORMATION, s.parent, title.c_str(), text.c_str(), count, data, nullptr};
  int pressed = -1;
  if (SDL_ShowMessageBox(&box, &pressed) != 0) {
    std::fprintf(stderr, "[dialog] %s\n", text.c_str());
    return FirstButton(buttons);
  }
  const bool second = pressed == 1;
  switch (buttons) {
    case DialogButtons::Ok: return DialogResult::Ok;
    case DialogButtons::OkCancel: return second ? DialogResult::Cancel : DialogResult::Ok;
    case DialogButtons::YesNo: return second ? DialogResult::No : DialogResult::Yes;
  }
  return DialogResult::Ok;
}

}  // namespace platform
