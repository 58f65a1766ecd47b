// The modal message dialog. Text is GBK (converted here for the screen).
// In a real session the box is drawn inside the main window by the painter
// that the layers above install (they own the font and the window pictures).
// Before that painter can draw (no font yet, the data folder missing) the
// platform draws the box itself with its built-in font: in the main window
// when it is open, else in a window of its own the size of the box (the
// screen around it, another client's game window say, stays in view); only when
// no window can be opened at all is it the system's message box (and, when
// that fails too, one line on stderr). Headless it is one UTF-8 line on
// stderr and the answer comes from a script that tests set. Every box is
// recorded (TakeShownDialogs). While a box is open the frame loop waits.
#pragma once
#include <deque>
#include <string>
#include <vector>

#include "platform/display.h"

struct SDL_Window;

namespace platform {

class Display;
class Input;

enum class DialogButtons { Ok, OkCancel, YesNo };
enum class DialogResult { Ok, Cancel, Yes, No };

// What a box shows. Button 0 is the one Enter chooses; Esc and closing the
// window choose the last.
struct DialogContent {
  std::string gbkTitle;
  std::string gbkText;
  DialogButtons buttons = DialogButtons::Ok;
};

struct DialogRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool Contains(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
};

int DialogButtonCount(DialogButtons buttons);

// Draws a box over a copy of the frame on screen.
class DialogPainter {
 public:
  virtual ~DialogPainter() = default;
  // Draws the box onto frame (800 x 600), button `focused` marked and
  // button `pressed` drawn down (-1: none); sets the buttons' rectangles in
  // view coordinates. False when it cannot draw yet.
  virtual bool Paint(const DialogContent& content, int focused, int pressed, FrameBuffer& frame,
                     std::vector<DialogRect>& buttons) = 0;
};

// The painter of the drawn boxes (nullptr: none) and the screen they appear
// on (the program's display and input; nullptr for none).
void SetDialogPainter(DialogPainter* painter);
void SetDialogScreen(Display* display, Input* input);

// The drawn box's own loop over the input's events: Enter, Esc, Tab and the
// arrow keys, the mouse on the buttons. Returns the chosen button's index,
// or -1 when the painter cannot draw. When the input runs out of events and
// no real window delivers any, the box ends as Esc would.
int RunDrawnDialog(Display& display, Input& input, DialogPainter& painter, const DialogContent& content);

// The painter of the platform's own boxes (built-in font, printable ASCII;
// other characters show as '?').
DialogPainter& PlainDialogPainter();
// Where that painter puts the box of this content on the view (without its
// shadow).
DialogRect PlainDialogBox(const DialogContent& content);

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
