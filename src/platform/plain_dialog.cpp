// The box the platform draws itself, with its built-in font: for the boxes
// that come before the game's font is loaded (the data folder is missing),
// or when the game's painter cannot draw.
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "platform/dialog.h"
#include "platform/plain_font.h"

namespace platform {
namespace {

constexpr uint16_t kPlainFace = Rgb565(74, 52, 36);     // dark wood
constexpr uint16_t kPlainLight = Rgb565(206, 166, 98);  // bevel, lit side
constexpr uint16_t kPlainShade = Rgb565(24, 24, 16);    // bevel, shaded side
constexpr uint16_t kPlainText = Rgb565(255, 230, 200);  // parchment
constexpr uint16_t kPlainButton = Rgb565(122, 84, 48);
constexpr uint16_t kPlainFocus = Rgb565(255, 214, 0);
constexpr uint16_t kPlainShadow = Rgb565(8, 8, 8);
constexpr int kPlainMaxColumns = 80;  // 640 pixels of text
constexpr int kPlainMinColumns = 24;
constexpr int kPlainLineStep = 18;

// The text as the built-in font can show it: UTF-8 sequences other than
// printable ASCII become '?', line feeds stay. A line of which the font can
// show nothing but blanks and punctuation (a Chinese line) is left out when
// another line can be read (a box that adds an English line for it).
std::string PlainText(const std::string& gbk) {
  // Going through UTF-8 makes the character borders visible in the bytes, so each character the
  // font lacks can become exactly one '?'.
  const std::string utf8 = GbkToUtf8(gbk);
  std::vector<std::string> lines(1);
  // Runs parallel to lines: each line feed adds an entry to both, and a flag turns true at the
  // line's first letter or digit.
  std::vector<bool> readable(1, false);
  for (size_t i = 0; i < utf8.size();) {
    const unsigned char b = static_cast<unsigned char>(utf8[i]);
    if (b < 0x80) {
      if (b == '\n') {
        lines.emplace_back();
        readable.push_back(false);
      } else if (b >= 0x20 && b < 0x7F) {
        // Control characters other than the line feed, such as a carriage return or a tab, match
        // neither branch and are dropped.
        lines.back().push_back(static_cast<char>(b));
        if (std::isalnum(b)) readable.back() = true;
      }
      ++i;
      continue;
    }
    // One '?' stands for the whole sequence: the loop below skips its continuation bytes
    // (10xxxxxx), so a Chinese character of three bytes takes one column.
    lines.back().push_back('?');
    ++i;
    while (i < utf8.size() && (static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80) ++i;
  }
  // When no line can be read, all are kept, so the box still shows that there is a text.
  const bool any = std::find(readable.begin(), readable.end(), true) != readable.end();
  std::string out;
  bool first = true;
  for (size_t k = 0; k < lines.size(); ++k) {
    // Only a line that lost characters is dropped: a Chinese line above "Hello" goes, while an
    // empty line between two paragraphs has no '?' and stays.
    if (any && !readable[k] && lines[k].find('?') != std::string::npos) continue;
    if (!first) out.push_back('\n');
    out += lines[k];
    first = false;
  }
  return out;
}

// Lines of at most `columns` characters, broken after a blank where one
// is near enough, else inside the word (a long path).
std::vector<std::string> PlainLines(const std::string& text, size_t columns) {
  std::vector<std::string> lines;
  size_t start = 0;
  // The test includes the end of the text, so an empty text gives one empty line, and "a" with a
  // line feed after it gives "a" and an empty line.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string_view rest(text.data() + start, end - start);
    do {
      if (rest.size() <= columns) {
        lines.emplace_back(rest);
        break;
      }
      // The search starts at index columns, one past the last character that fits: with 80
      // columns, a blank at index 80 still allows a full line of 80 characters, and the blank
      // itself is skipped.
      size_t cut = rest.rfind(' ', columns);
      size_t next = cut + 1;
      // A blank in the first half would leave a very short line: with 80 columns one at index 39
      // is refused and one at 40 taken. The hard cut loses no character, and it also replaces the
      // wrapped value next has when no blank was found.
      if (cut == std::string_view::npos || cut < columns / 2) cut = next = columns;
      lines.emplace_back(rest.substr(0, cut));
      rest.remove_prefix(next);
    } while (!rest.empty());
    start = end + 1;
  }
  return lines;
}

void PlainFill(FrameBuffer& f, int x, int y, int w, int h, uint16_t colour) {
  const int x0 = std::max(0, x), y0 = std::max(0, y);
  const int x1 = std::min(f.Width(), x + w), y1 = std::min(f.Height(), y + h);
  for (int yy = y0; yy < y1; ++yy) std::fill(f.Row(yy) + x0, f.Row(yy) + x1, colour);
}

// The shaded edges are drawn last, so they own the top right and bottom left corners. A pressed
// button swaps the two colours and seems sunk.
void PlainBevel(FrameBuffer& f, const DialogRect& r, uint16_t face, bool down) {
  PlainFill(f, r.x, r.y, r.w, r.h, face);
  const uint16_t lit = down ? kPlainShade : kPlainLight, shade = down ? kPlainLight : kPlainShade;
  PlainFill(f, r.x, r.y, r.w, 1, lit);
  PlainFill(f, r.x, r.y, 1, r.h, lit);
  PlainFill(f, r.x, r.y + r.h - 1, r.w, 1, shade);
  PlainFill(f, r.x + r.w - 1, r.y, 1, r.h, shade);
}

// Sets only the glyphs' own pixels, so what was painted below shows through; pixels outside the
// frame are skipped one by one.
void PlainDraw(FrameBuffer& f, int x, int y, std::string_view text, uint16_t colour) {
  for (char c : text) {
    const uint8_t* glyph = PlainGlyph(c);
    for (int row = 0; row < kPlainGlyphHeight; ++row) {
      const int yy = y + row;
      if (yy < 0 || yy >= f.Height()) continue;
      for (int col = 0; col < kPlainGlyphWidth; ++col) {
        const int xx = x + col;
        // Column 0 tests bit 7 and column 7 tests bit 0.
        if ((glyph[row] & (0x80 >> col)) && xx >= 0 && xx < f.Width()) f.At(xx, yy) = colour;
      }
    }
    x += kPlainGlyphWidth;
  }
}

constexpr int kPlainPad = 18, kPlainTitleH = 24, kPlainGap = 14, kPlainBottom = 16;
constexpr int kPlainButtonW = 80, kPlainButtonH = 24, kPlainButtonGap = 24;
constexpr int kPlainShadowOffset = 6;

// What the box shows and where it stands, centred on a frame of the view's
// size.
struct PlainLayout {
  std::vector<std::string> lines, captions;
  std::string title;
  int x = 0, y = 0, w = 0, h = 0, buttonsW = 0;
};

// Depends on the content alone, so the painter and PlainDialogBox get the same size for the same
// box.
PlainLayout LayOutPlainBox(const DialogContent& content) {
  PlainLayout l;
  l.lines = PlainLines(PlainText(content.gbkText), kPlainMaxColumns);
  switch (content.buttons) {
    case DialogButtons::Ok:
      l.captions = {"OK"};
      break;
    case DialogButtons::OkCancel:
      l.captions = {"OK", "Cancel"};
      break;
    case DialogButtons::YesNo:
      l.captions = {"Yes", "No"};
      break;
  }
  l.title = content.gbkTitle.empty() ? std::string("Falrenne") : PlainText(content.gbkTitle);
  // The title is not broken into lines, so a long one widens the box beyond the limit that holds
  // for the text.
  size_t columns = std::max<size_t>(kPlainMinColumns, l.title.size());
  for (const std::string& line : l.lines) columns = std::max(columns, line.size());
  const int count = static_cast<int>(l.captions.size());
  l.buttonsW = count * kPlainButtonW + (count - 1) * kPlainButtonGap;
  // The least width is 24 columns of 8 pixels plus two pads, 192 + 36 = 228; two buttons with
  // their gap take 184 and fit into it. A text line of 80 columns gives 676.
  l.w = std::max(static_cast<int>(columns) * kPlainGlyphWidth, l.buttonsW) + 2 * kPlainPad;
  // One line of text gives 24 + 18 + 18 + 14 + 24 + 16 = 114 pixels; each further line adds 18.
  l.h = kPlainTitleH + kPlainPad + static_cast<int>(l.lines.size()) * kPlainLineStep + kPlainGap + kPlainButtonH +
        kPlainBottom;
  l.x = (kViewWidth - l.w) / 2;
  l.y = (kViewHeight - l.h) / 2;
  return l;
}

class PlainPainter : public DialogPainter {
 public:
  bool Paint(const DialogContent& content, int focused, int pressed, FrameBuffer& frame,
             std::vector<DialogRect>& buttons) override {
    const PlainLayout l = LayOutPlainBox(content);
    const std::vector<std::string>& lines = l.lines;
    const std::vector<std::string>& captions = l.captions;
    const std::string& title = l.title;
    const int count = static_cast<int>(captions.size());
    const int buttonsW = l.buttonsW, w = l.w, h = l.h;
    // Centred on the frame passed in, not by the layout's x and y; the two agree when the frame
    // has the view's size.
    const int x = (frame.Width() - w) / 2, y = (frame.Height() - h) / 2;
    // Painted from back to front: the box then covers the shadow except for a strip of 6 pixels at
    // the right and the bottom.
    PlainFill(frame, x + kPlainShadowOffset, y + kPlainShadowOffset, w, h, kPlainShadow);
    PlainBevel(frame, {x, y, w, h}, kPlainFace, false);
    PlainFill(frame, x + 2, y + 2, w - 4, kPlainTitleH - 2, kPlainButton);
    PlainDraw(frame, x + kPlainPad, y + 5, title, kPlainText);
    const int textY = y + kPlainTitleH + kPlainPad;
    for (size_t i = 0; i < lines.size(); ++i)
      PlainDraw(frame, x + kPlainPad, textY + static_cast<int>(i) * kPlainLineStep, lines[i], kPlainText);
    // Filled anew at each painting, in the order of the captions, so an index into it means the
    // same button as focused and pressed do.
    buttons.clear();
    int bx = x + (w - buttonsW) / 2;
    const int by = textY + static_cast<int>(lines.size()) * kPlainLineStep + kPlainGap;
    for (int i = 0; i < count; ++i, bx += kPlainButtonW + kPlainButtonGap) {
      const DialogRect r{bx, by, kPlainButtonW, kPlainButtonH};
      // Drawn before the button, which covers all of it but a border 2 pixels wide.
      if (i == focused) PlainFill(frame, r.x - 2, r.y - 2, r.w + 4, r.h + 4, kPlainFocus);
      PlainBevel(frame, r, kPlainButton, i == pressed);
      const std::string& caption = captions[static_cast<size_t>(i)];
      const int tx = r.x + (r.w - static_cast<int>(caption.size()) * kPlainGlyphWidth) / 2;
      // The comparison counts as 0 or 1, so the caption of a pressed button moves one pixel right
      // and down with the bevel.
      PlainDraw(frame, tx + (i == pressed), r.y + 4 + (i == pressed), caption, kPlainText);
      buttons.push_back(r);
    }
    return true;
  }
};

}  // namespace

DialogPainter& PlainDialogPainter() {
  static PlainPainter painter;
  return painter;
}

// The box without its shadow, which reaches 6 pixels further right and down.
DialogRect PlainDialogBox(const DialogContent& content) {
  const PlainLayout l = LayOutPlainBox(content);
  return {l.x, l.y, l.w, l.h};
}

}  // namespace platform
