// A modal window with a long text and two buttons of the caller's wording
// (an agreement: agree / disagree). Texts are GBK. The window is 800 x 600:
// the text fills the area above a bottom panel and scrolls (wheel, arrow and
// page keys, a draggable vertical bar, a horizontal bar when a line is wider
// than the area); the panel holds the two buttons. Enter chooses the focused
// button (the first at the start), Esc the second; closing the window counts
// as the second. Headless, nothing is shown: the answer is taken from the
// message dialog's script (Yes or Ok choose the first button) and the text is
// recorded with the shown dialogs.
#pragma once
#include <functional>
#include <string>

#include "platform/dialog.h"
#include "platform/display.h"

namespace platform {

// How the window writes its lines and captions: one line of GBK text with
// its top-left corner at (x, y) in colour, only inside clip; returns the
// line's width in pixels. Given no frame it only measures. Without a pen the
// built-in font writes (printable ASCII; other characters show as '?').
using ChoiceTextPen = std::function<int(FrameBuffer* frame, int x, int y, const std::string& gbk, uint16_t colour,
                                        const DialogRect& clip)>;

// 1 when the first button was chosen, 2 for the second (also when the window
// is closed). Headless, the window's first picture is still drawn and kept
// for TakeChoicePicture.
int ShowChoiceDialog(const std::string& gbkTitle, const std::string& gbkText, const std::string& gbkFirst,
                     const std::string& gbkSecond, const ChoiceTextPen& pen = {});

// The window's first picture (the text from its top, the first button
// focused), 800 x 600.
void DrawChoiceWindow(FrameBuffer& frame, const std::string& gbkText, const std::string& gbkFirst,
                      const std::string& gbkSecond, const ChoiceTextPen& pen = {});
// The first picture of the last window shown headless (then forgotten); an
// empty frame when none was.
FrameBuffer TakeChoicePicture();

constexpr int kChoicePanelHeight = 89;
constexpr int kChoiceBarSize = 16;
constexpr int kChoiceLineStep = 18;

// Where the parts of the window lie for a client area and a text of
// `lineCount` lines, the widest `widestPx` pixels wide.
struct ChoiceLayout {
  DialogRect text;     // the visible part of the text
  DialogRect vbar;     // the vertical scroll bar's track
  DialogRect hbar;     // the horizontal one, under the text
  DialogRect panel;
  DialogRect first;    // 61 x 20 at 27/80 of the panel's width
  DialogRect second;   // 60 x 20 at 29/50
  int maxScrollY = 0;  // pixels the text can move up
  int maxScrollX = 0;  // pixels it can move left
};
ChoiceLayout LayoutChoiceWindow(int clientW, int clientH, int lineCount, int widestPx);

// The thumb of a bar whose track is `track` long, showing `view` of
// `content` pixels scrolled by `pos`: its start along the track and length.
struct ChoiceThumb {
  int start = 0, length = 0;
};
ChoiceThumb ChoiceScrollThumb(int track, int view, int content, int pos);

}  // namespace platform
