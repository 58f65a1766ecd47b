/*
 * Shows a window with scrollable text above two buttons and answers 1 for the first or 2 for the
 * second. Layout and thumb geometry are computed by plain functions; a window class holds the text
 * lines, scroll offsets, focus and drag state, and paints them into a frame buffer that is copied
 * to an SDL texture. Input handlers change that state and repaint, and a nonzero result from a key
 * or a button release ends the event loop. If the window cannot be opened, SDL's message box asks
 * instead. In headless mode the picture is kept for collection and a message dialog supplies the
 * answer.
 */
#include "platform/choice_dialog.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <utility>
#include <vector>

#include "platform/codepage.h"
#include "platform/display.h"
#include "platform/plain_font.h"

namespace platform {

// The button panel takes the bottom of the window and the text what is left above it. The max
// calls keep sizes from going negative: when the window is lower than the panel, the panel starts
// at 0 and the text height is 0.
ChoiceLayout LayoutChoiceWindow(int clientW, int clientH, int lineCount, int widestPx) {
  ChoiceLayout l;
  const int panelY = std::max(0, clientH - kChoicePanelHeight);
  l.panel = {0, panelY, clientW, clientH - panelY};
  // Both scroll bars stand whatever the text: the vertical one at the
  // right, the horizontal one under the text.
  const int textW = std::max(0, clientW - kChoiceBarSize);
  const int textH = std::max(0, panelY - kChoiceBarSize);
  l.text = {0, 0, textW, textH};
  l.vbar = {textW, 0, kChoiceBarSize, textH};
  l.hbar = {0, textH, textW, kChoiceBarSize};
  // The scroll limit is the content size less the view, and 0 when the text fits: 300 pixels of
  // lines in a view of 200 can scroll by 100.
  l.maxScrollY = std::max(0, lineCount * kChoiceLineStep - textH);
  l.maxScrollX = std::max(0, widestPx - textW);
  const int buttonY = panelY + (l.panel.h - 20) / 2;
  // Button positions follow the width while their sizes are fixed: a client width of 800 puts them
  // at x 270 and 464.
  l.first = {clientW * 27 / 80, buttonY, 61, 20};
  l.second = {clientW * 29 / 50, buttonY, 60, 20};
  return l;
}

// Gives the thumb's start and length along a bar. With track 200, view 100, content 400 and pos
// 150 the length is 50 and the range 300, so the start is 150 * 150 / 300 = 75.
ChoiceThumb ChoiceScrollThumb(int track, int view, int content, int pos) {
  if (track <= 0) return {};
  // Content that fits gets a thumb as long as the track. Leaving here also keeps range above 0 for
  // the division below.
  if (content <= view || content <= 0) return {0, track};
  // The thumb is at least 16 pixels long, or the whole track if that is shorter; without the min,
  // std::clamp could get a lower bound above its upper one. The product is taken in long long so
  // it cannot overflow int.
  const int length = std::clamp(static_cast<int>(static_cast<long long>(track) * view / content), std::min(16, track), track);
  const int range = content - view;
  const int start = static_cast<int>(static_cast<long long>(track - length) * std::clamp(pos, 0, range) / range);
  return {start, length};
}

namespace {

constexpr uint16_t kChoiceFace = Rgb565(74, 52, 36);
constexpr uint16_t kChoiceLight = Rgb565(206, 166, 98);
constexpr uint16_t kChoiceShade = Rgb565(24, 24, 16);
constexpr uint16_t kChoiceInk = Rgb565(255, 230, 200);
constexpr uint16_t kChoicePaper = Rgb565(30, 22, 16);
constexpr uint16_t kChoiceButton = Rgb565(122, 84, 48);
constexpr uint16_t kChoiceFocus = Rgb565(255, 214, 0);
constexpr uint16_t kChoiceTrack = Rgb565(50, 36, 26);

// The text as the built-in font shows it, one string a line: printable
// ASCII stays, any other character becomes '?'.
std::vector<std::string> ChoiceLines(const std::string& gbk) {
  // Converted first so that one wide character can be recognised by its lead byte and shown as a
  // single '?'.
  const std::string utf8 = GbkToUtf8(gbk);
  // Starts with one line, and the trimming at the end stops at one, so front() is valid even for
  // empty text.
  std::vector<std::string> lines(1);
  for (size_t i = 0; i < utf8.size();) {
    const unsigned char b = static_cast<unsigned char>(utf8[i]);
    ++i;
    if (b == '\n') {
      lines.emplace_back();
    } else if (b == '\t') {
      lines.back() += "    ";
    } else if (b >= 0x20 && b < 0x7F) {
      lines.back().push_back(static_cast<char>(b));
    } else if (b >= 0x80) {
      // One mark stands for the whole sequence; the loop after it skips the continuation bytes
      // (10xxxxxx). Control characters other than newline and tab match no branch and vanish.
      lines.back().push_back('?');
      while (i < utf8.size() && (static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80) ++i;
    }
  }
  while (lines.size() > 1 && lines.back().empty()) lines.pop_back();
  return lines;
}

// The text as a pen writes it: GBK lines, tabs as four spaces.
std::vector<std::string> PenLines(const std::string& gbk) {
  // Works on the GBK bytes unconverted, since the pen gets them as they are. A carriage return is
  // dropped, so CR LF breaks the line once.
  std::vector<std::string> lines(1);
  for (size_t i = 0; i < gbk.size(); ++i) {
    const char c = gbk[i];
    if (c == '\n') {
      lines.emplace_back();
    } else if (c == '\t') {
      lines.back() += "    ";
    } else if (c == '\r') {
    } else {
      lines.back().push_back(c);
      // A two-byte character stays whole, its second byte even a newline's.
      if ((static_cast<unsigned char>(c) & 0x80) && i + 1 < gbk.size()) lines.back().push_back(gbk[++i]);
    }
  }
  while (lines.size() > 1 && lines.back().empty()) lines.pop_back();
  return lines;
}

// A caption the built-in font can show: the caller's when it has a letter
// or digit, else the plain word for the button.
std::string ChoiceCaption(const std::string& gbk, const char* plain) {
  // A caption made up of characters the font lacks turns into question marks, which fail the
  // letter-or-digit test and lead to the plain word. The first line alone is looked at.
  const std::vector<std::string> l = ChoiceLines(gbk);
  const std::string& s = l.front();
  if (std::any_of(s.begin(), s.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }))
    return s;
  return plain;
}

void ChoiceFill(FrameBuffer& f, int x, int y, int w, int h, uint16_t colour, const DialogRect& clip) {
  // The rectangle is cut to both the clip and the frame. x1 and y1 are exclusive, the first column
  // and row left unpainted.
  const int x0 = std::max({0, x, clip.x}), y0 = std::max({0, y, clip.y});
  const int x1 = std::min({f.Width(), x + w, clip.x + clip.w}), y1 = std::min({f.Height(), y + h, clip.y + clip.h});
  for (int yy = y0; yy < y1; ++yy) std::fill(f.Row(yy) + x0, f.Row(yy) + x1, colour);
}

// Light edges at the top and left and dark ones at the bottom and right look raised; down swaps
// them to look sunken. The dark pair is drawn last for a raised box and so owns the two shared
// corners.
void ChoiceBevel(FrameBuffer& f, const DialogRect& r, uint16_t face, bool down, const DialogRect& clip) {
  ChoiceFill(f, r.x, r.y, r.w, r.h, face, clip);
  const uint16_t lit = down ? kChoiceShade : kChoiceLight, shade = down ? kChoiceLight : kChoiceShade;
  ChoiceFill(f, r.x, r.y, r.w, 1, lit, clip);
  ChoiceFill(f, r.x, r.y, 1, r.h, lit, clip);
  ChoiceFill(f, r.x, r.y + r.h - 1, r.w, 1, shade, clip);
  ChoiceFill(f, r.x + r.w - 1, r.y, 1, r.h, shade, clip);
}

// Also serves as the ruler: with a null frame it returns the width and draws nothing. The window
// measures lines and captions this way through whichever pen it holds, so a caller's pen has to
// answer the same call.
int ChoiceDraw(FrameBuffer* frame, int x, int y, const std::string& text, uint16_t colour, const DialogRect& clip) {
  const int width = static_cast<int>(text.size()) * kPlainGlyphWidth;
  if (!frame) return width;
  FrameBuffer& f = *frame;
  for (char c : text) {
    // Later characters lie further right, so nothing after this one can show. One that ends left
    // of the clip is skipped but still advances x.
    if (x >= clip.x + clip.w) break;
    if (x + kPlainGlyphWidth > clip.x) {
      const uint8_t* glyph = PlainGlyph(c);
      for (int row = 0; row < kPlainGlyphHeight; ++row) {
        const int yy = y + row;
        if (yy < clip.y || yy >= clip.y + clip.h) continue;
        for (int col = 0; col < kPlainGlyphWidth; ++col) {
          const int xx = x + col;
          // The highest bit of a glyph row is its leftmost pixel.
          if ((glyph[row] & (0x80 >> col)) && xx >= clip.x && xx < clip.x + clip.w) f.At(xx, yy) = colour;
        }
      }
    }
    x += kPlainGlyphWidth;
  }
  return width;
}

// Lines, captions and layout are fixed in the constructor; afterwards scrolling, focus, press and
// drag state change. Paint needs none of the SDL objects, so a picture can be made without Run.
class ChoiceWindow {
 public:
  ChoiceWindow(const std::string& gbkText, const std::string& first, const std::string& second,
               const ChoiceTextPen& pen)
      : pen_(pen ? pen : ChoiceTextPen(ChoiceDraw)) {
    // Tests the argument, not pen_, which holds ChoiceDraw when no pen was given.
    if (pen) {
      lines_ = PenLines(gbkText);
      captions_[0] = PenLines(first).front();
      captions_[1] = PenLines(second).front();
    } else {
      lines_ = ChoiceLines(gbkText);
      captions_[0] = ChoiceCaption(first, "Agree");
      captions_[1] = ChoiceCaption(second, "Disagree");
    }
    int widest = 0;
    // The 8 extra pixels are 4 on either side, matching the text's start at x 4 in Paint: a line
    // of 100 pixels makes the content 108 wide.
    for (const std::string& l : lines_) widest = std::max(widest, pen_(nullptr, 0, 0, l, kChoiceInk, {}) + 8);
    layout_ = LayoutChoiceWindow(kViewWidth, kViewHeight, static_cast<int>(lines_.size()), widest);
    contentW_ = widest;
  }

  // The picture as it stands.
  void Paint(FrameBuffer& frame) {
    const DialogRect all{0, 0, kViewWidth, kViewHeight};
    frame.Fill(kChoicePaper);
    const DialogRect& t = layout_.text;
    const int first = scrollY_ / kChoiceLineStep;
    for (int i = first; i < static_cast<int>(lines_.size()); ++i) {
      const int y = t.y + 1 + i * kChoiceLineStep - scrollY_;
      if (y >= t.y + t.h) break;
      pen_(&frame, t.x + 4 - scrollX_, y, lines_[static_cast<size_t>(i)], kChoiceInk, t);
    }
    ChoiceFill(frame, layout_.vbar.x, layout_.vbar.y, layout_.vbar.w, layout_.vbar.h, kChoiceTrack, all);
    const ChoiceThumb v = VThumb();
    ChoiceBevel(frame, {layout_.vbar.x, layout_.vbar.y + v.start, layout_.vbar.w, v.length}, kChoiceButton, drag_ == 1, all);
    if (layout_.hbar.w > 0) {
      ChoiceFill(frame, layout_.hbar.x, layout_.hbar.y, layout_.hbar.w, layout_.hbar.h, kChoiceTrack, all);
      const ChoiceThumb h = HThumb();
      ChoiceBevel(frame, {layout_.hbar.x + h.start, layout_.hbar.y, h.length, layout_.hbar.h}, kChoiceButton, drag_ == 2, all);
      ChoiceFill(frame, layout_.vbar.x, layout_.hbar.y, kChoiceBarSize, kChoiceBarSize, kChoiceFace, all);
    }
    ChoiceBevel(frame, layout_.panel, kChoiceFace, false, all);
    const DialogRect buttons[2] = {layout_.first, layout_.second};
    for (int i = 0; i < 2; ++i) {
      const DialogRect& r = buttons[i];
      // Painted 2 pixels larger on each side before the button covers its middle, which leaves a
      // border. The reverse order would hide the button.
      if (i == focused_) ChoiceFill(frame, r.x - 2, r.y - 2, r.w + 4, r.h + 4, kChoiceFocus, all);
      ChoiceBevel(frame, r, kChoiceButton, i == pressed_, all);
      const std::string& c = captions_[i];
      // Centred by the measured width; the comparison adds 1 while the button is down, moving the
      // caption right and, below, down with it.
      const int tx = r.x + (r.w - pen_(nullptr, 0, 0, c, kChoiceInk, {})) / 2 + (i == pressed_);
      pen_(&frame, tx, r.y + 2 + (i == pressed_), c, kChoiceInk, all);
    }
  }

  // -1 when the window cannot be opened.
  int Run(const std::string& utf8Title) {
    // Window, renderer and texture depend on one another in that order. A failure skips the rest
    // and leaves chosen at -1, while the cleanup still frees what was made, in reverse.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return -1;
    window_ = SDL_CreateWindow(utf8Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kViewWidth,
                               kViewHeight, 0);
    if (window_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_)
      texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING, kViewWidth,
                                   kViewHeight);
    int chosen = -1;
    if (texture_) {
      SDL_RaiseWindow(window_);
      chosen = Loop();
    }
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    // Balances the init above; SDL counts these calls, so video started elsewhere keeps running.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return chosen;
  }

 private:
  // Returns 1 or 2 and nothing else: handlers answer 0 to go on. Quitting or closing the window
  // counts as the second button.
  int Loop() {
    const Uint32 id = SDL_GetWindowID(window_);
    Show();
    for (;;) {
      SDL_Event e;
      if (!SDL_WaitEventTimeout(&e, 500)) continue;
      switch (e.type) {
        case SDL_QUIT: return 2;
        case SDL_WINDOWEVENT:
          if (e.window.windowID != id) break;
          if (e.window.event == SDL_WINDOWEVENT_CLOSE) return 2;
          if (e.window.event == SDL_WINDOWEVENT_EXPOSED) Show();
          break;
        case SDL_KEYDOWN:
          if (e.key.windowID != id) break;
          if (const int r = Key(e.key); r) return r;
          break;
        case SDL_MOUSEWHEEL:
          if (e.wheel.windowID != id) break;
          // SDL reports a turn away from the user as positive, which has to move the text towards
          // its start, hence the minus.
          ScrollBy(0, -e.wheel.y * 3 * kChoiceLineStep);
          break;
        case SDL_MOUSEBUTTONDOWN:
          if (e.button.windowID == id && e.button.button == SDL_BUTTON_LEFT) Press(e.button.x, e.button.y);
          break;
        case SDL_MOUSEMOTION:
          if (e.motion.windowID == id && drag_) Drag(e.motion.x, e.motion.y);
          break;
        case SDL_MOUSEBUTTONUP:
          if (e.button.windowID == id && e.button.button == SDL_BUTTON_LEFT) {
            if (const int r = Release(e.button.x, e.button.y); r) return r;
          }
          break;
        default: break;
      }
    }
  }

  int Key(const SDL_KeyboardEvent& k) {
    // A page is one line short of the view, so a line of the old page stays visible, but it moves
    // at least one line.
    const int page = std::max(kChoiceLineStep, layout_.text.h - kChoiceLineStep);
    switch (k.keysym.sym) {
      case SDLK_RETURN:
      case SDLK_KP_ENTER:
      case SDLK_SPACE:
        // Auto-repeat from a held key does not answer; a fresh press is needed.
        if (k.repeat) return 0;
        return focused_ + 1;
      case SDLK_ESCAPE:
        if (k.repeat) return 0;
        return 2;
      case SDLK_TAB:
        focused_ = 1 - focused_;
        Show();
        return 0;
      case SDLK_UP: ScrollBy(0, -kChoiceLineStep); return 0;
      case SDLK_DOWN: ScrollBy(0, kChoiceLineStep); return 0;
      case SDLK_PAGEUP: ScrollBy(0, -page); return 0;
      case SDLK_PAGEDOWN: ScrollBy(0, page); return 0;
      case SDLK_HOME: ScrollBy(0, -scrollY_); return 0;
      case SDLK_END: ScrollBy(0, layout_.maxScrollY - scrollY_); return 0;
      case SDLK_LEFT: ScrollBy(-4 * kPlainGlyphWidth, 0); return 0;
      case SDLK_RIGHT: ScrollBy(4 * kPlainGlyphWidth, 0); return 0;
      default: return 0;
    }
  }

  // The arrow, paging and wheel moves end here, so callers may pass steps past either end and the
  // offsets still stay within the limits.
  void ScrollBy(int dx, int dy) {
    scrollX_ = std::clamp(scrollX_ + dx, 0, layout_.maxScrollX);
    scrollY_ = std::clamp(scrollY_ + dy, 0, layout_.maxScrollY);
    Show();
  }

  ChoiceThumb VThumb() const {
    return ChoiceScrollThumb(layout_.vbar.h, layout_.text.h, static_cast<int>(lines_.size()) * kChoiceLineStep, scrollY_);
  }
  ChoiceThumb HThumb() const { return ChoiceScrollThumb(layout_.hbar.w, layout_.text.w, contentW_, scrollX_); }

  // A press on a scroll bar `along` pixels from its start: on the thumb a drag
  // of bar 1 (up-down) or 2 (sideways) starts from `pos` and answers 0; beside
  // it the answer is a page back or on.
  int PressBar(const ChoiceThumb& t, int along, int bar, int pos, int scroll, int page) {
    if (along >= t.start && along < t.start + t.length) {
      drag_ = bar;
      dragFrom_ = pos;
      dragScroll_ = scroll;
      return 0;
    }
    return along < t.start ? -page : page;
  }

  void Press(int x, int y) {
    // A press on a button marks it and moves the focus; the answer waits for Release.
    if (layout_.first.Contains(x, y)) pressed_ = 0;
    else if (layout_.second.Contains(x, y)) pressed_ = 1;
    if (pressed_ >= 0) {
      focused_ = pressed_;
    } else if (layout_.vbar.Contains(x, y)) {
      ScrollBy(0, PressBar(VThumb(), y - layout_.vbar.y, 1, y, scrollY_, layout_.text.h));
    } else if (layout_.hbar.w > 0 && layout_.hbar.Contains(x, y)) {
      ScrollBy(PressBar(HThumb(), x - layout_.hbar.x, 2, x, scrollX_, layout_.text.w), 0);
    }
    Show();
  }

  // Scales pointer movement by scroll range over free track: with a range of 300 and 150 free
  // pixels, 10 pixels down add 20. Working from the position saved at the press, not from the last
  // motion, keeps rounding from adding up. A thumb that fills the track leaves free at 0, and the
  // division is skipped.
  void Drag(int x, int y) {
    if (drag_ == 1) {
      const ChoiceThumb t = VThumb();
      const int free = layout_.vbar.h - t.length;
      if (free > 0) scrollY_ = std::clamp(dragScroll_ + (y - dragFrom_) * layout_.maxScrollY / free, 0, layout_.maxScrollY);
    } else {
      const ChoiceThumb t = HThumb();
      const int free = layout_.hbar.w - t.length;
      if (free > 0) scrollX_ = std::clamp(dragScroll_ + (x - dragFrom_) * layout_.maxScrollX / free, 0, layout_.maxScrollX);
    }
    Show();
  }

  // The button chosen is the one pressed, if the pointer is still on it; sliding off before
  // letting go cancels. Both states are cleared first, so the repaint shows nothing held down.
  int Release(int x, int y) {
    drag_ = 0;
    const int was = std::exchange(pressed_, -1);
    if (was == 0 && layout_.first.Contains(x, y)) return 1;
    if (was == 1 && layout_.second.Contains(x, y)) return 2;
    Show();
    return 0;
  }

  // Repaints and uploads the whole picture. It needs the texture, so the handlers that call it run
  // under Loop, after Run has created it.
  void Show() {
    Paint(frame_);
    SDL_UpdateTexture(texture_, nullptr, frame_.Pixels(), frame_.PitchBytes());
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
  }

  ChoiceTextPen pen_;
  std::vector<std::string> lines_;
  std::string captions_[2];
  ChoiceLayout layout_;
  int contentW_ = 0;
  int scrollX_ = 0, scrollY_ = 0;
  // focused_ is 0 or 1, an index into the captions; pressed_ is the same or -1 for none. Answers
  // are the index plus 1.
  int focused_ = 0, pressed_ = -1;
  // drag_ is 0 for none, 1 for the vertical bar and 2 for the horizontal one. The other two hold
  // the pointer coordinate and scroll offset at the press.
  int drag_ = 0, dragFrom_ = 0, dragScroll_ = 0;
  FrameBuffer frame_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
};

// Holds the picture of the latest headless dialog, or 0 by 0 when there is none to collect.
FrameBuffer& HeadlessPicture() {
  static FrameBuffer picture(0, 0);
  return picture;
}

}  // namespace

void DrawChoiceWindow(FrameBuffer& frame, const std::string& gbkText, const std::string& gbkFirst,
                      const std::string& gbkSecond, const ChoiceTextPen& pen) {
  ChoiceWindow(gbkText, gbkFirst, gbkSecond, pen).Paint(frame);
}

// Moves the picture out and leaves an empty one, so a second call gets 0 by 0 until another dialog
// is shown.
FrameBuffer TakeChoicePicture() { return std::exchange(HeadlessPicture(), FrameBuffer(0, 0)); }

int ShowChoiceDialog(const std::string& gbkTitle, const std::string& gbkText, const std::string& gbkFirst,
                     const std::string& gbkSecond, const ChoiceTextPen& pen) {
  if (DialogsHeadless()) {
    FrameBuffer picture;
    DrawChoiceWindow(picture, gbkText, gbkFirst, gbkSecond, pen);
    // Stored before the message dialog is called, so the picture is already there while that call
    // runs.
    HeadlessPicture() = std::move(picture);
    const DialogResult r = ShowMessageDialog(gbkText, DialogButtons::YesNo, gbkTitle);
    return (r == DialogResult::Yes || r == DialogResult::Ok) ? 1 : 2;
  }
  const std::string title = GbkToUtf8(gbkTitle);
  ChoiceWindow window(gbkText, gbkFirst, gbkSecond, pen);
  // Run gives -1 when it could not open its window, and that case goes on to the message box.
  if (const int chosen = window.Run(title); chosen > 0) return chosen;
  // Named strings, because the box structures keep bare pointers into them until the box has
  // closed.
  const std::string text = GbkToUtf8(gbkText);
  const std::string first = GbkToUtf8(gbkFirst);
  const std::string second = GbkToUtf8(gbkSecond);
  SDL_MessageBoxButtonData buttons[2] = {
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, first.c_str()},
      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 2, second.c_str()},
  };
  SDL_MessageBoxData box{SDL_MESSAGEBOX_INFORMATION, nullptr, title.c_str(), text.c_str(), 2, buttons, nullptr};
  // SDL can report -1 when the box is closed without a button; the last line turns whatever is not
  // 1 into the second answer.
  int pressed = 2;
  if (SDL_ShowMessageBox(&box, &pressed) != 0) {
    std::fprintf(stderr, "[dialog] %s\n", text.c_str());
    return 2;
  }
  return pressed == 1 ? 1 : 2;
}

}  // namespace platform
