/*
 * Holds one process-wide dialog state and turns a message request into a button choice.
 * ShowMessageDialog records the text, then tries its ways of asking in a fixed order, moving to
 * the next when one cannot draw or open. The drawn ways share RunDrawnDialog, a nested event loop
 * that returns a button index, and ResultOf turns that index into the answer. The display and
 * painter must be set beforehand for a box to appear in the main window.
 */
#include "platform/dialog.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "platform/codepage.h"
#include "platform/input.h"
#include "platform/nativeform.h"

namespace platform {
namespace {

// The pointers are borrowed: nothing here frees them, so whoever sets one must reset it to nullptr
// before the object goes away.
struct DialogState {
  // Any non-empty value not beginning with 0 turns headless on. The environment is read once, when
  // State() first runs; SetDialogsHeadless overrides it afterwards.
  bool headless = [] {
    const char* env = std::getenv("FALRENNE_HEADLESS");
    return env && *env && *env != '0';
  }();
  std::deque<DialogResult> script;
  std::deque<std::string> shown;
  SDL_Window* parent = nullptr;
  DialogPainter* painter = nullptr;
  Display* display = nullptr;
  Input* input = nullptr;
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

// Index 1 is the second button and any other index counts as the first, so with YesNo 1 gives No
// and 0 gives Yes.
DialogResult ResultOf(DialogButtons b, int index) {
  const bool second = index == 1;
  switch (b) {
    case DialogButtons::Ok: return DialogResult::Ok;
    case DialogButtons::OkCancel: return second ? DialogResult::Cancel : DialogResult::Ok;
    case DialogButtons::YesNo: return second ? DialogResult::No : DialogResult::Yes;
  }
  return DialogResult::Ok;
}

}  // namespace

int DialogButtonCount(DialogButtons buttons) { return buttons == DialogButtons::Ok ? 1 : 2; }

void SetDialogPainter(DialogPainter* painter) { State().painter = painter; }

void SetDialogScreen(Display* display, Input* input) {
  State().display = display;
  State().input = input;
}

int RunDrawnDialog(Display& display, Input& input, DialogPainter& painter, const DialogContent& content) {
  // The frame under the box: the last one shown.
  FrameBuffer under;
  const std::span<const uint16_t> last = display.LastFrame();
  if (last.size() == static_cast<size_t>(kViewWidth) * kViewHeight)
    std::copy(last.begin(), last.end(), under.Pixels());
  else
    under.Fill(0);
  const int count = DialogButtonCount(content.buttons);
  // The last button answers Esc: index 0 for a lone Ok, index 1 for a pair.
  const int escape = count - 1;
  int focused = 0, pressed = -1;
  std::vector<DialogRect> rects;
  auto show = [&] {
    // Each redraw starts from the untouched frame, so an earlier focus or pressed look never shows
    // through.
    FrameBuffer frame = under;
    if (!painter.Paint(content, focused, pressed, frame, rects)) return false;
    display.Present(frame);
    return true;
  };
  // Only a failed first paint gives -1, which lets the caller try another painter.
  if (!show()) return -1;
  auto buttonAt = [&](int wx, int wy) {
    int vx = 0, vy = 0;
    // The painter's rectangles are in view coordinates, while mouse events arrive in window
    // coordinates.
    display.WindowToView(wx, wy, vx, vy);
    for (size_t i = 0; i < rects.size(); ++i)
      if (rects[i].Contains(vx, vy)) return static_cast<int>(i);
    return -1;
  };
  const bool realWindow = display.IsOpen() && !display.IsHeadless();
  for (;;) {
    SDL_Event e;
    if (!input.NextRawEvent(e, 500)) {
      // With no real window nobody could ever answer, so an empty wait ends the box instead of
      // looping for ever.
      if (!realWindow) return escape;
      continue;
    }
    switch (e.type) {
      case SDL_QUIT:
        // The window's close button: the box ends as Esc would and the
        // program still sees the request.
        SDL_PushEvent(&e);
        return escape;
      case SDL_KEYDOWN:
        if (e.key.repeat) break;  // a key held from before the box
        switch (e.key.keysym.sym) {
          case SDLK_RETURN:
          case SDLK_KP_ENTER:
          case SDLK_SPACE: return focused;
          case SDLK_ESCAPE: return escape;
          case SDLK_TAB:
          case SDLK_LEFT:
          case SDLK_RIGHT:
            // With two buttons either arrow swaps them (0 to 1, 1 to 0); with one the focus stays
            // at 0.
            focused = (focused + 1) % count;
            show();
            break;
          default: break;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) {
          // A press outside the buttons gives -1 and leaves the focus where it was.
          pressed = buttonAt(e.button.x, e.button.y);
          if (pressed >= 0) focused = pressed;
          show();
        }
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT) {
          const int at = buttonAt(e.button.x, e.button.y);
          const int was = pressed;
          pressed = -1;
          // A click counts only when press and release hit the same button; pressing 0 and
          // releasing over 1 just redraws.
          if (at >= 0 && at == was) return at;
          show();
        }
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) show();
        break;
      default: break;
    }
  }
}

void SetDialogParent(SDL_Window* window) { State().parent = window; }

namespace {
// A hand-back of the focus to a main window that is not real waits.
bool FocusReturnWaiting = false;
}  // namespace

void FocusMainWindow() {
  if (SDL_Window* main = State().parent) {
    SDL_RaiseWindow(main);
    SDL_SetWindowInputFocus(main);
    return;
  }
  // Kept as a flag, not a count: several calls before TakeFocusReturn still yield a single true.
  FocusReturnWaiting = true;
}

bool TakeFocusReturn() { return std::exchange(FocusReturnWaiting, false); }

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
  // Recorded before any branch, so the text is kept however the box is shown; the record grows
  // until TakeShownDialogs empties it.
  s.shown.push_back(gbkText);
  const std::string text = GbkToUtf8(gbkText);
  if (s.headless) {
    std::fprintf(stderr, "[dialog] %s\n", text.c_str());
    if (!s.script.empty()) {
      // A scripted answer is returned as it stands, without checking that the box offers such a
      // button.
      DialogResult r = s.script.front();
      s.script.pop_front();
      return r;
    }
    return FirstButton(buttons);
  }
  const DialogContent content{gbkTitle, gbkText, buttons};
  if (s.display && s.input && s.display->IsOpen()) {
    if (s.painter) {
      const int chosen = RunDrawnDialog(*s.display, *s.input, *s.painter, content);
      // A negative index means the painter could not draw, so control goes on to the plain
      // painter.
      if (chosen >= 0) return ResultOf(buttons, chosen);
    }
    if (!s.display->IsHeadless())
      return ResultOf(buttons, RunDrawnDialog(*s.display, *s.input, PlainDialogPainter(), content));
  } else {
    // No main window yet: a window of the box's own, just the box, so that
    // it covers nothing else of the screen (a second client's refusal
    // stands over the running client's game, which goes on drawing).
    Display own;
    DisplayOptions options;
    options.gbkTitle = gbkTitle.empty() ? std::string("Falrenne") : gbkTitle;
    const DialogRect box = PlainDialogBox(content);
    // The window shows just this part of the view. WindowToView adds the offset back, so with
    // box.x at 200 a click at window x 10 tests view x 210.
    options.partX = box.x;
    options.partY = box.y;
    options.partWidth = box.w;
    options.partHeight = box.h;
    if (own.Open(options) && !own.IsHeadless()) {
      Input input(&own);
      const int chosen = RunDrawnDialog(own, input, PlainDialogPainter(), content);
      own.Close();
      return ResultOf(buttons, chosen);
    }
  }
  // The button ids 0 and 1 must match the indexes ResultOf expects.
  SDL_MessageBoxButtonData data[2];
  int count = 0;
  switch (buttons) {
    case DialogButtons::Ok:
      // A lone button takes both key defaults, so Enter and Esc both choose it.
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
  return ResultOf(buttons, pressed);
}

}  // namespace platform
