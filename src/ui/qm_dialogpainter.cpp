/*
 * Draws a message box over a finished frame. Paint copies the frame into a temporary surface,
 * points the shared canvas at it, draws shadow, window, text and buttons where LayOut placed them,
 * and copies the pixels back. LayOut takes its lines from WrapText and measures them with the game
 * font, so box, text and buttons come from one calculation. The button rectangles go back to the
 * caller in caption order, and focused and pressed are indexes into that order.
 */
#include "ui/qm_dialogpainter.h"

#include <algorithm>
#include <cstring>

#include "base/qm_linebreak.h"
#include "graphics/dxsurface.h"
#include "graphics/qm_tpu_chin.h"
#include "graphics/widgets/qm_canvas.h"

namespace {

// Without a font the width is 0, so LayOut then gets lines broken at line feeds only.
int32_t Width(std::string_view text) {
  return ChineseFont ? ChineseFont->TextWidth(text, 0) : 0;
}

// The window pieces: corners, edges and the face, in reading order.
constexpr const char* kPieces[9] = {"brd301", "brd302", "brd303", "brd304", "brd305",
                                    "brd306", "brd307", "brd308", "brd309"};
constexpr int32_t kPiece = 16;

void Bevel(Tqm_WidgetCanvas& c, const TRect& r, uint16_t face, uint16_t lit, uint16_t shade, bool down) {
  c.FillRect(r, face);
  // Pressed swaps the two edge colours. The bottom and right strips are drawn after the others and
  // so own the corners they share with them.
  const uint16_t top = down ? shade : lit, bottom = down ? lit : shade;
  c.FillRect({r.Left, r.Top, r.Right, r.Top + 2}, top);
  c.FillRect({r.Left, r.Top, r.Left + 2, r.Bottom}, top);
  c.FillRect({r.Left, r.Bottom - 2, r.Right, r.Bottom}, bottom);
  c.FillRect({r.Right - 2, r.Top, r.Right, r.Bottom}, bottom);
}

// The nine window pieces tiled over the box; false when one is missing.
bool DrawPieces(Tqm_WidgetCanvas& c, const TRect& r) {
  int32_t p[9];
  // All nine are looked up before anything is drawn, so a missing picture leaves the box untouched
  // and Paint falls back to Bevel.
  for (int i = 0; i < 9; ++i) {
    p[i] = c.FindPicture(kPieces[i]);
    if (p[i] < 0) return false;
  }
  // The last tile of a row or column is cut to the space left: a stretch of 40 pixels is filled
  // with 16, 16 and 8.
  auto tile = [&](int32_t piece, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    for (int32_t y = y0; y < y1; y += kPiece)
      for (int32_t x = x0; x < x1; x += kPiece)
        c.DrawPictureRect(piece, x, y, {0, 0, std::min(kPiece, x1 - x), std::min(kPiece, y1 - y)}, false);
  };
  tile(p[4], r.Left + kPiece, r.Top + kPiece, r.Right - kPiece, r.Bottom - kPiece);
  tile(p[1], r.Left + kPiece, r.Top, r.Right - kPiece, r.Top + kPiece);
  tile(p[7], r.Left + kPiece, r.Bottom - kPiece, r.Right - kPiece, r.Bottom);
  tile(p[3], r.Left, r.Top + kPiece, r.Left + kPiece, r.Bottom - kPiece);
  tile(p[5], r.Right - kPiece, r.Top + kPiece, r.Right, r.Bottom - kPiece);
  c.DrawPicture(p[0], r.Left, r.Top, true);
  c.DrawPicture(p[2], r.Right - kPiece, r.Top, true);
  c.DrawPicture(p[6], r.Left, r.Bottom - kPiece, true);
  c.DrawPicture(p[8], r.Right - kPiece, r.Bottom - kPiece, true);
  return true;
}

}  // namespace

std::vector<std::string> Tqm_DialogPainter::WrapText(const std::string& text, int32_t maxWidth) {
  std::vector<std::string> lines;
  std::string line;
  size_t i = 0;
  while (i < text.size()) {
    const unsigned char b = static_cast<unsigned char>(text[i]);
    if (b == '\n') {
      // Drops the carriage return of a CR LF pair; one standing elsewhere stays in the line.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
      line.clear();
      ++i;
      continue;
    }
    const size_t n = CharacterBytesAt(text, i);
    std::string next = line + text.substr(i, n);
    // Measures the line with the new character already added. An empty line takes the character
    // whatever its width, so one wider than maxWidth does not put an empty line before itself.
    if (!line.empty() && Width(next) > maxWidth) {
      // A closing mark takes the character before it along to the new line.
      const size_t keep = KeepClosingMarks(next, line.size(), 0);
      lines.push_back(line.substr(0, keep));
      next = line.substr(keep) + text.substr(i, n);
    }
    line = std::move(next);
    i += n;
  }
  // Empty text still gives one empty line, while a final line feed adds none: a single character
  // followed by a line feed is one line.
  if (!line.empty() || lines.empty()) lines.push_back(line);
  return lines;
}

Tqm_DialogPainter::Layout Tqm_DialogPainter::LayOut(const platform::DialogContent& content) {
  Layout l;
  l.lines = WrapText(content.gbkText, kMaxTextWidth);
  int32_t textWidth = kMinTextWidth;
  for (const std::string& line : l.lines) textWidth = std::max(textWidth, Width(line));
  switch (content.buttons) {
    case platform::DialogButtons::Ok: l.captions = {"确定"}; break;
    case platform::DialogButtons::OkCancel: l.captions = {"确定", "取消"}; break;
    case platform::DialogButtons::YesNo: l.captions = {"是", "否"}; break;
  }
  constexpr int32_t kPad = 18, kTop = 24, kGap = 14, kButtonW = 64, kButtonH = 24, kButtonGap = 24, kBottom = 18;
  // There is one gap fewer than there are buttons: two take 2 * 64 + 24 = 152 pixels, one takes
  // 64.
  const int32_t buttonsW = static_cast<int32_t>(l.captions.size()) * kButtonW +
                           (static_cast<int32_t>(l.captions.size()) - 1) * kButtonGap;
  const int32_t w = std::max(textWidth, buttonsW) + 2 * kPad;
  // One line of text gives a height of 24 + 18 + 14 + 24 + 18 = 98; a text no wider than
  // kMinTextWidth gives a width of 160 + 36 = 196.
  const int32_t h = kTop + static_cast<int32_t>(l.lines.size()) * kLineStep + kGap + kButtonH + kBottom;
  const int32_t x = (platform::kViewWidth - w) / 2, y = (platform::kViewHeight - h) / 2;
  l.box = {x, y, x + w, y + h};
  l.textX = x + kPad;
  if (l.lines.size() == 1) l.textX = x + (w - Width(l.lines[0])) / 2;  // one line stands centred
  l.textY = y + kTop;
  const int32_t by = l.textY + static_cast<int32_t>(l.lines.size()) * kLineStep + kGap;
  int32_t bx = x + (w - buttonsW) / 2;
  for (size_t i = 0; i < l.captions.size(); ++i, bx += kButtonW + kButtonGap)
    l.buttons.push_back({bx, by, bx + kButtonW, by + kButtonH});
  return l;
}

bool Tqm_DialogPainter::Paint(const platform::DialogContent& content, int focused, int pressed,
                              platform::FrameBuffer& frame, std::vector<platform::DialogRect>& buttons) {
  // LayOut centres the box for the view size, so a frame of another size is refused, as is
  // painting without a font. Returning here leaves frame and buttons unchanged.
  if (!ChineseFont || frame.Width() != platform::kViewWidth || frame.Height() != platform::kViewHeight) return false;
  const Layout l = LayOut(content);
  TDirectDrawSurface surface(frame.Width(), frame.Height());
  TDDSurfaceDesc d;
  if (!surface.Lock(d)) return false;
  // Surface and frame can differ in pitch, so the copy goes row by row with each side's own row
  // start.
  for (int y = 0; y < frame.Height(); ++y)
    std::memcpy(reinterpret_cast<uint8_t*>(d.Bits) + static_cast<size_t>(y) * d.Pitch, frame.Row(y),
                static_cast<size_t>(frame.PitchBytes()));
  surface.Unlock();

  Tqm_WidgetCanvas& c = WidgetCanvas();
  // The canvas is shared, and surface lives only in this call. The old target has to be back
  // before any return below, or the canvas would keep a pointer to a destroyed surface.
  TDirectDrawSurface* saved = c.Target;
  c.Target = &surface;
  // A shadow, the window, an inner bevel around the text.
  c.FillRect({l.box.Left + 6, l.box.Top + 6, l.box.Right + 6, l.box.Bottom + 6}, 0x0841);
  if (!DrawPieces(c, l.box)) Bevel(c, l.box, kFaceColour, kLightColour, kShadeColour, false);
  for (size_t i = 0; i < l.lines.size(); ++i)
    c.DrawText(kFontKind, l.textX, l.textY + static_cast<int32_t>(i) * kLineStep, 0, kTextColour, 0, 2000, kLineStep,
               l.lines[i], true);
  buttons.clear();
  for (size_t i = 0; i < l.buttons.size(); ++i) {
    const TRect& r = l.buttons[i];
    const bool down = static_cast<int>(i) == pressed;
    // Drawn before the button, which then covers all but a rim two pixels wide.
    if (static_cast<int>(i) == focused) c.FillRect({r.Left - 2, r.Top - 2, r.Right + 2, r.Bottom + 2}, kFocusColour);
    Bevel(c, r, kButtonColour, kLightColour, kShadeColour, down);
    // Centres the caption: 32 pixels of text in a 64 pixel button start 16 in, or 17 while
    // pressed.
    const int32_t tw = Width(l.captions[i]);
    const int32_t off = down ? 1 : 0;
    c.DrawText(kFontKind, r.Left + (r.Right - r.Left - tw) / 2 + off, r.Top + 5 + off, 0, kTextColour, 0, 2000,
               kLineStep, l.captions[i], true);
    // Filled with left, top, width and height, where TRect holds four edges.
    buttons.push_back({r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top});
  }
  c.Target = saved;

  if (!surface.Lock(d)) return false;
  for (int y = 0; y < frame.Height(); ++y)
    std::memcpy(frame.Row(y), reinterpret_cast<const uint8_t*>(d.Bits) + static_cast<size_t>(y) * d.Pitch,
                static_cast<size_t>(frame.PitchBytes()));
  surface.Unlock();
  return true;
}

Tqm_DialogPainter& GameDialogPainter() {
  static Tqm_DialogPainter painter;
  return painter;
}
