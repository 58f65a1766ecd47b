// The control panel's pictures in the first menu archive, drawn in the look
// of the sample windows: the status block and its gauges, the bar frames
// with their slot recesses, the chat strip, the clock plate, the small
// buttons (strips of two frames), the status icons, the messaging bird, the
// channel windows and the whisper-target window.
#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "gendata/pictures_look.h"
#include "gendata/pictures_samples.h"

namespace gendata {

namespace {

constexpr int32_t kBirdFrameW = 132;
constexpr int32_t kBirdFrameH = 158;

struct Pic {
  int32_t w, h;
  std::vector<uint16_t> px;
  Pic(int32_t width, int32_t height) : w(width), h(height), px(static_cast<size_t>(width) * height, 0) {}
  void Set(int32_t x, int32_t y, uint16_t c) {
    if (x >= 0 && y >= 0 && x < w && y < h) px[static_cast<size_t>(y) * w + x] = c;
  }
  void Window(int32_t x, int32_t y, int32_t ww, int32_t hh, LookTexture border, LookTexture face, int32_t band) {
    LookWindow(px, w, h, x, y, ww, hh, border, face, band);
  }
  void Inset(int32_t x, int32_t y, int32_t ww, int32_t hh) { LookInset(px, w, h, x, y, ww, hh); }
  void Text(int32_t x, int32_t y, const std::string& t, uint16_t colour, uint16_t shadow) {
    LookText(px, w, h, x, y, t, colour, shadow);
  }
  // A filled ellipse.
  void Ellipse(float cx, float cy, float rx, float ry, uint16_t c) {
    for (int32_t y = static_cast<int32_t>(cy - ry) - 1; y <= static_cast<int32_t>(cy + ry) + 1; ++y)
      for (int32_t x = static_cast<int32_t>(cx - rx) - 1; x <= static_cast<int32_t>(cx + rx) + 1; ++x) {
        const float dx = (static_cast<float>(x) - cx) / rx, dy = (static_cast<float>(y) - cy) / ry;
        if (dx * dx + dy * dy <= 1.0f) Set(x, y, c);
      }
  }
};

// The gauge colours: 精 jade, 气 crimson, 神 gold, 内力 azure, and the two
// other 气 colours (a status raises it).
const std::map<std::string, uint16_t>& GaugeColours() {
  static const std::map<std::string, uint16_t> colours = {
      {"yu016", 0x3D8A}, {"yu017", 0xB124}, {"yu014", kLookGold}, {"yu015", 0x2B9B}, {"yu020", 0x3D8A},
      {"yu021", 0xB124}, {"yu018", kLookGold}, {"yu019", 0x2B9B}, {"yu048", 0xC3C0}, {"yu055", 0x8A57}};
  return colours;
}

// A gauge: a bar lit along its top, shaded at its foot, with an ink edge.
std::vector<uint16_t> Gauge(int32_t w, int32_t h, uint16_t colour) {
  Pic p(w, h);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      const float k = 1.35f - 0.6f * static_cast<float>(y) / static_cast<float>(h - 1);
      uint16_t c = LookScale(colour, k);
      if (y == 0 || y == h - 1) c = LookScale(colour, 0.45f);
      if (y == 1) c = LookScale(colour, 1.6f);
      p.Set(x, y, c);
    }
  return p.px;
}

// The caption characters of the seven status icons.
const std::map<std::string, std::string>& IconGlyphs() {
  static const std::map<std::string, std::string> glyphs = {{"yu041", "食"}, {"yu042", "水"}, {"yu043", "金"},
                                                            {"yu044", "状"}, {"yu045", "善"}, {"yu046", "学"},
                                                            {"yu047", "战"}};
  return glyphs;
}

// A round plate of dark wood with a gold rim and the glyph in the middle.
std::vector<uint16_t> Icon(int32_t w, int32_t h, const std::string& glyph) {
  Pic p(w, h);
  const float c = static_cast<float>(w - 1) / 2.0f;
  p.Ellipse(c, c, c + 0.4f, c + 0.4f, kLookInk);
  p.Ellipse(c, c, c - 0.6f, c - 0.6f, kLookGold);
  p.Ellipse(c, c, c - 1.6f, c - 1.6f, LookScale(kLookWood, 0.8f));
  p.Text((w - 16) / 2 + 1, (h - 15) / 2 + 1, glyph, kLookGold, kLookInk);
  return p.px;
}

// A strip of two frames with a small arrow (up, down, left or right) drawn
// by hand, for buttons too small for a caption.
std::vector<uint16_t> ArrowButton(int32_t w, int32_t h, char direction) {
  std::vector<uint16_t> px = LookButton(w, h, "", 2);
  Pic p(w, h);
  p.px = std::move(px);
  const int32_t fw = w / 2;
  for (int frame = 0; frame < 2; ++frame) {
    const float cx = static_cast<float>(frame * fw) + static_cast<float>(fw) / 2.0f + static_cast<float>(frame);
    const float cy = static_cast<float>(h) / 2.0f + static_cast<float>(frame);
    const float r = std::min(static_cast<float>(fw), static_cast<float>(h)) / 2.0f - 2.5f;
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = frame * fw; x < frame * fw + fw; ++x) {
        float u = static_cast<float>(x) + 0.5f - cx, v = static_cast<float>(y) + 0.5f - cy;
        if (direction == 'd') v = -v;
        if (direction == 'l' || direction == 'r') std::swap(u, v);
        if (direction == 'r') v = -v;
        // A triangle pointing to -v.
        if (v >= -r && v <= r * 0.7f && std::fabs(u) <= (v + r) * 0.6f) p.Set(x, y, kLookGold);
      }
  }
  return p.px;
}

const std::map<std::string, std::string>& ButtonCaptions() {
  static const std::map<std::string, std::string> captions = {
      {"yu004", "="}, {"yu006", "*"},    {"yu007", "v"},    {"yu011", "-"},     {"yu026", "^"},
      {"ivt003", "确定"}, {"ivt003s", "确定"}, {"ivt004", "取消"}, {"ivt004s", "取消"}, {"ivt005", "v"},
      {"ato001", "自动"}, {"ato001s", "自动"}};
  return captions;
}

// The status block (lower and upper parts), stone in a wooden frame.
std::vector<uint16_t> StatusBlock(int32_t w, int32_t h) {
  Pic p(w, h);
  p.Window(0, 0, w, h, LookTexture::Wood, LookTexture::Stone, 6);
  return p.px;
}

// The bar frame: the header with the info line's recess, and the two rows
// of eight slot recesses with the page number plates.
std::vector<uint16_t> BarHeader(int32_t w, int32_t h) {
  Pic p(w, h);
  p.Window(0, 0, w, h, LookTexture::Wood, LookTexture::Wood, 5);
  p.Inset(8, 6, w - 16, h - 10);
  return p.px;
}

std::vector<uint16_t> BarSlots(int32_t w, int32_t h) {
  Pic p(w, h);
  p.Window(0, 0, w, h, LookTexture::Wood, LookTexture::Stone, 5);
  for (int i = 0; i < 8; ++i) {
    p.Inset(27 + 42 * i, 5, 38, 38);
    p.Inset(27 + 42 * i, 45, 38, 38);
  }
  p.Inset(5, 9, 19, 19);
  p.Inset(2, 56, 22, 19);
  return p.px;
}

// The chat strip: the channel name's and the chat line's recesses.
std::vector<uint16_t> ChatStrip(int32_t w, int32_t h) {
  Pic p(w, h);
  p.Window(0, 0, w, h, LookTexture::Wood, LookTexture::Wood, 4);
  p.Inset(19, 1, 78, h - 2);
  p.Inset(96, 1, 279, h - 2);
  return p.px;
}

// The clock plate: paper in wood, a recess for the time.
std::vector<uint16_t> ClockPlate(int32_t w, int32_t h) {
  Pic p(w, h);
  p.Window(0, 0, w, h, LookTexture::Wood, LookTexture::Stone, 6);
  p.Inset(136, 20, 48, 19);
  return p.px;
}

std::vector<uint16_t> Trough(int32_t w, int32_t h) {
  Pic p(w, h);
  p.Inset(0, 0, w, h);
  return p.px;
}

// A plain window of the look (paper face), with the whisper-target
// window's name recess and the channel windows' title.
std::vector<uint16_t> PaperWindow(const std::string& name, int32_t w, int32_t h) {
  Pic p(w, h);
  p.Window(0, 0, w, h, LookTexture::Wood, LookTexture::Paper, name == "add016" || name == "ivt006" ? 6 : 9);
  if (name == "ivt002") p.Inset(40, 47, 106, 26);
  return p.px;
}

// One bird: a body of lit wood, a dark head with a gold beak and an eye,
// the wings up, level or down (wing -1, 0, 1; 2 folded), looking left; with
// a letter in its beak when asked.
void Bird(Pic& p, float cx, float cy, int wing, bool letter) {
  const uint16_t body = kLookWoodLight, dark = LookScale(kLookWood, 0.7f);
  // Tail.
  for (int32_t i = 0; i < 10; ++i)
    for (int32_t j = -2 + i / 4; j <= 2 - i / 4 + 1; ++j) p.Set(static_cast<int32_t>(cx) + 12 + i, static_cast<int32_t>(cy) + j, dark);
  p.Ellipse(cx, cy, 15.0f, 9.0f, kLookInk);
  p.Ellipse(cx, cy, 13.5f, 7.5f, body);
  p.Ellipse(cx - 14.0f, cy - 6.0f, 6.5f, 6.0f, kLookInk);
  p.Ellipse(cx - 14.0f, cy - 6.0f, 5.2f, 4.8f, dark);
  p.Set(static_cast<int32_t>(cx) - 16, static_cast<int32_t>(cy) - 7, kLookPaper);
  for (int32_t i = 0; i < 6; ++i)
    for (int32_t j = 0; j <= 2 - i / 2; ++j) p.Set(static_cast<int32_t>(cx) - 20 - i, static_cast<int32_t>(cy) - 6 + j, kLookGold);
  if (wing == 2) {
    p.Ellipse(cx + 2.0f, cy - 1.0f, 9.0f, 4.0f, dark);
  } else {
    // The wing: a fan from the shoulder, raised, level or lowered.
    const float lift = wing < 0 ? -1.0f : wing > 0 ? 1.0f : 0.0f;
    for (int32_t k = 0; k < 22; ++k) {
      const float t = static_cast<float>(k) / 21.0f;
      const float wx = cx + 2.0f - 6.0f * t, wy = cy - 2.0f + lift * 24.0f * t + (lift == 0 ? -3.0f * t : 0.0f);
      p.Ellipse(wx, wy, 5.0f - 2.5f * t, 3.0f, k % 7 == 6 ? kLookInk : dark);
    }
  }
  // Feet.
  for (int32_t i = 0; i < 4; ++i) {
    p.Set(static_cast<int32_t>(cx) - 3, static_cast<int32_t>(cy) + 8 + i, kLookGold);
    p.Set(static_cast<int32_t>(cx) + 3, static_cast<int32_t>(cy) + 8 + i, kLookGold);
  }
  if (letter) {
    for (int32_t y = -3; y <= 5; ++y)
      for (int32_t x = -12; x <= 0; ++x) {
        const bool edge = y == -3 || y == 5 || x == -12 || x == 0;
        p.Set(static_cast<int32_t>(cx) - 22 + x, static_cast<int32_t>(cy) - 2 + y, edge ? kLookInk : kLookPaper);
      }
  }
}

// The perch the bird lands on: a short branch under the click spot.
void Perch(Pic& p, int32_t x0) {
  for (int32_t x = 6; x < 62; ++x)
    for (int32_t y = 140; y < 144; ++y) p.Set(x0 + x, y, y == 140 ? kLookWoodLight : y == 143 ? kLookInk : kLookWood);
}

// The landing strip: frame f flies in from the upper right and lands on
// the perch in frame 12; the short strip flaps in place; the unread bird
// holds a letter.
std::vector<uint16_t> BirdStrip(const std::string& name, int32_t w, int32_t h) {
  Pic p(w, h);
  const int frames = w / kBirdFrameW;
  for (int f = 0; f < frames; ++f) {
    const int32_t x0 = f * kBirdFrameW;
    if (name == "yu029") {
      const float t = static_cast<float>(f) / 12.0f;
      const float cx = 104.0f - 68.0f * t, cy = 22.0f + 106.0f * t - 14.0f * std::sin(t * 3.1416f);
      if (f >= 11) Perch(p, x0);
      Bird(p, static_cast<float>(x0) + cx, cy, f == 12 ? 2 : (f % 2 == 0 ? -1 : 1), false);
    } else if (name == "yu030") {
      const float cy = 60.0f + 4.0f * std::sin(static_cast<float>(f) * 0.8f);
      Bird(p, static_cast<float>(x0) + 70.0f, cy, f % 2 == 0 ? -1 : 1, false);
    } else {
      Perch(p, x0);
      Bird(p, static_cast<float>(x0) + 36.0f, 128.0f, 2, true);
    }
  }
  return p.px;
}

}  // namespace

void AddPanelPictures(std::vector<SamplePicture>& menu) {
  // The chat strip runs from the panel's x 162 to the second message log's
  // left edge (548), so that the log's foot line shows beside it; so does the
  // bar's header, whose recess holds the whole info line (the calendar ends
  // at x 530).
  const SamplePicture pictures[] = {
      {"yu001", 386, 22}, {"yu002", 386, 31}, {"yu003", 370, 86}, {"yu008", 252, 44}, {"yu009", 162, 108},
      {"yu010", 162, 66}, {"yu022", 144, 21}, {"yu023", 37, 22},
      // gauges: full form 精 气 神 内力, compact form 神 内力 精 气, the two
      // other 气 pictures
      {"yu016", 136, 15}, {"yu017", 136, 15}, {"yu014", 136, 15}, {"yu015", 136, 15}, {"yu018", 31, 18},
      {"yu019", 31, 18}, {"yu020", 31, 18}, {"yu021", 31, 18}, {"yu048", 136, 15}, {"yu055", 136, 15},
      // buttons
      {"yu004", 42, 31}, {"yu006", 36, 19}, {"yu007", 38, 19}, {"yu011", 38, 19}, {"yu024", 34, 18},
      {"yu025", 34, 18}, {"yu026", 36, 18}, {"yu027", 26, 11}, {"yu028", 26, 11},
      // the channel switches window and the channel pop-up
      {"add005", 238, 210}, {"add016", 90, 170},
      // the messaging bird: the landing strip, the short strip, the unread bird
      {"yu029", 13 * kBirdFrameW, kBirdFrameH}, {"yu030", 8 * kBirdFrameW, kBirdFrameH},
      {"yu058", kBirdFrameW, kBirdFrameH},
      // the whisper-target window, its buttons and the recent partners
      {"ivt002", 205, 142}, {"ivt003", 96, 20}, {"ivt003s", 96, 20}, {"ivt004", 96, 20}, {"ivt004s", 96, 20},
      {"ivt005", 40, 17}, {"ivt006", 106, 200},
      // the recipe window's automatic crafting button
      {"ato001", 96, 20}, {"ato001s", 96, 20},
  };
  for (const SamplePicture& p : pictures) menu.push_back(p);
  for (int i = 41; i <= 47; ++i) menu.push_back({"yu0" + std::to_string(i), 18, 18});
}

bool HasPanelLook(const std::string& name) {
  static const std::vector<std::string> drawn = {
      "yu001",  "yu002",  "yu003",  "yu008",   "yu009",  "yu010",   "yu022",  "yu023",  "yu024", "yu025",
      "yu027",  "yu028",  "yu029",  "yu030",   "yu058",  "add005",  "add016", "ivt002", "ivt006"};
  return std::find(drawn.begin(), drawn.end(), name) != drawn.end() || GaugeColours().count(name) > 0 ||
         IconGlyphs().count(name) > 0 || ButtonCaptions().count(name) > 0;
}

std::vector<uint16_t> DrawPanelPicture(const std::string& name, int32_t w, int32_t h) {
  if (!HasPanelLook(name)) throw std::invalid_argument("no panel look for " + name);
  if (const auto g = GaugeColours().find(name); g != GaugeColours().end()) return Gauge(w, h, g->second);
  if (const auto i = IconGlyphs().find(name); i != IconGlyphs().end()) return Icon(w, h, i->second);
  if (const auto b = ButtonCaptions().find(name); b != ButtonCaptions().end()) return LookButton(w, h, b->second, 2);
  if (name == "yu009" || name == "yu010") return StatusBlock(w, h);
  if (name == "yu002") return BarHeader(w, h);
  if (name == "yu003") return BarSlots(w, h);
  if (name == "yu001") return ChatStrip(w, h);
  if (name == "yu008") return ClockPlate(w, h);
  if (name == "yu022" || name == "yu023") return Trough(w, h);
  if (name == "yu024") return ArrowButton(w, h, 'u');
  if (name == "yu025") return ArrowButton(w, h, 'd');
  if (name == "yu027") return ArrowButton(w, h, 'l');
  if (name == "yu028") return ArrowButton(w, h, 'r');
  if (name == "yu029" || name == "yu030" || name == "yu058") return BirdStrip(name, w, h);
  return PaperWindow(name, w, h);
}

}  // namespace gendata
