// Colour markup of the list texts: "[[[FontColor=Red BackColor=White]]]".
#include <string>
#include <string_view>
#include <vector>

#include "graphics/qm_tpu_chin.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qm_grbasic.h"

namespace {

constexpr std::string_view kOpen = "[[[";
constexpr std::string_view kClose = "]]]";

// The order must be that of ColorTypeValues: ColorByName takes the colour at the index of the
// matching name.
const char* const kColorNames[kColorTypeCount] = {
    "Black",      "NearBlack", "White",  "Red",        "DarkRed", "Green",   "DarkGreen", "Blue",
    "DarkBlue",   "Purple",    "DarkPurple", "Pink",   "DarkPink", "Yellow", "DarkYellow", "Gold",
    "Orange",     "DarkOrange", "Sky",   "DarkSky",    "LightGray", "Gray",  "DarkGray"};

// The colour of a TColorType name; false for no such name.
bool ColorByName(std::string_view name, uint16_t& colour) {
  // The comparison is exact, case included: "Red" is found, "red" is not, and then colour keeps
  // its old value.
  for (int i = 0; i < kColorTypeCount; ++i) {
    if (name == kColorNames[i]) {
      colour = ColorTypeValues[i];
      return true;
    }
  }
  return false;
}

// Lays text out in character cells, wrapping at cells per line; a GBK
// character (two cells) never splits across lines.
class MarkupWriter {
 public:
  MarkupWriter(int32_t x, int32_t y, int32_t width, int fontKind) : x_(x), y_(y), width_(width) {
    GetFontCellSize(fontKind, cell_);
    cells_ = cell_.X > 0 ? width / cell_.X : 0;
    // A GBK character needs two cells even on an empty line; with fewer, Write would start line
    // after line without moving on in the text.
    if (cells_ < 2) cells_ = 2;
  }

  // Continues where the last call stopped: col_ and line_ carry over, so pieces in different
  // colours join into one running text.
  void Write(std::string_view text, uint16_t textColor, uint16_t backColor) {
    size_t i = 0;
    while (i < text.size()) {
      // One run on the current line.
      const size_t start = i;
      int32_t col = col_;
      while (i < text.size()) {
        // A byte from 0x80 up takes the next byte with it; as the last byte of text it counts as
        // one cell.
        const size_t n = static_cast<uint8_t>(text[i]) >= 0x80 && i + 1 < text.size() ? 2 : 1;
        // With 3 cells and "ab" before a GBK character, col is 2 and 2 + 2 > 3: the run ends after
        // "ab" and the character opens the next line.
        if (col + static_cast<int32_t>(n) > cells_) break;
        col += static_cast<int32_t>(n);
        i += n;
      }
      if (i > start) {
        WidgetCanvas().DrawText(0, x_ + col_ * cell_.X, y_ + line_ * cell_.Y, 0, textColor, backColor, width_,
                                cell_.Y, text.substr(start, i - start), true);
        col_ = col;
      }
      // Text left over means the line is full. A line filled exactly by the end of text wraps only
      // when a later call brings more.
      if (i < text.size()) {
        col_ = 0;
        ++line_;
      }
    }
  }

 private:
  int32_t x_, y_, width_;
  TPoint cell_{8, 15};
  int32_t cells_ = 0;
  int32_t col_ = 0;
  int32_t line_ = 0;
};

}  // namespace

void DrawMarkupText(int32_t x, int32_t y, int32_t width, uint16_t textColor, uint16_t backColor, int fontKind,
                    std::string_view text) {
  MarkupWriter out(x, y, width, fontKind);
  while (!text.empty()) {
    const size_t open = text.find(kOpen);
    const size_t close = open == std::string_view::npos ? open : text.find(kClose, open + kOpen.size());
    // Without a closing "]]]" the rest is drawn as plain text, opening brackets included.
    if (close == std::string_view::npos) {
      out.Write(text, textColor, backColor);
      return;
    }
    out.Write(text.substr(0, open), textColor, backColor);
    // In "a[[[FontColor=Red]]]b" open is 1 and close is 17, so content is the 13 characters
    // "FontColor=Red" and "b" stays in text.
    std::string_view content = text.substr(open + kOpen.size(), close - open - kOpen.size());
    text.remove_prefix(close + kClose.size());
    while (!content.empty()) {
      const size_t space = content.find(' ');
      const std::string_view command = content.substr(0, space);
      content.remove_prefix(space == std::string_view::npos ? content.size() : space + 1);
      const size_t eq = command.find('=');
      if (eq == std::string_view::npos) continue;
      const std::string_view name = command.substr(0, eq);
      const bool font = name == "FontColor";
      if (!font && name != "BackColor") continue;
      uint16_t colour = 0;
      // An unknown colour name ends the whole call, so the text after this markup is not drawn.
      if (!ColorByName(command.substr(eq + 1), colour)) return;
      (font ? textColor : backColor) = colour;
    }
  }
}

// Pairs the brackets as DrawMarkupText does but does not look at the commands, so markup with
// unknown names goes too; an opening without a closing stays in the text.
std::string StripMarkup(std::string_view text) {
  std::string s(text);
  for (;;) {
    const size_t open = s.find(kOpen);
    if (open == std::string::npos) break;
    const size_t close = s.find(kClose, open + kOpen.size());
    if (close == std::string::npos) break;
    s.erase(open, close + kClose.size() - open);
  }
  return s;
}
