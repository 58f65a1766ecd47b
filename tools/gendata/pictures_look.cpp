#include "gendata/pictures_look.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>

#include "datawriter/datawriter.h"
#include "genfont/genfont.h"
#include "graphics/font_files.h"
#include "graphics/qm_tpu_chin.h"

namespace gendata {

namespace {

constexpr int32_t kGlyphH = 15;

// ---- colours ---------------------------------------------------------------

struct Rgb {
  float r, g, b;
};

Rgb Unpack(uint16_t c) {
  return {static_cast<float>((c >> 11) & 31) / 31.0f, static_cast<float>((c >> 5) & 63) / 63.0f,
          static_cast<float>(c & 31) / 31.0f};
}

uint16_t Pack(Rgb c) {
  auto q = [](float v, int max) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * max)); };
  const uint16_t p = static_cast<uint16_t>(q(c.r, 31) << 11 | q(c.g, 63) << 5 | q(c.b, 31));
  return p == 0 ? 0x0821 : p;  // 0 is the transparent colour
}

uint16_t Scale(uint16_t a, float k) {
  const Rgb x = Unpack(a);
  return Pack({x.r * k, x.g * k, x.b * k});
}

// ---- textures --------------------------------------------------------------

float Hash(int32_t x, int32_t y, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}

// Smooth value noise on a lattice of the given cell; a period (in pixels,
// a multiple of the cell) makes it tile, 0 for none.
float Noise(int32_t x, int32_t y, int32_t cell, int32_t period, uint32_t seed) {
  const int32_t cx = x / cell, cy = y / cell;
  const float fx = static_cast<float>(x % cell) / static_cast<float>(cell);
  const float fy = static_cast<float>(y % cell) / static_cast<float>(cell);
  const int32_t n = period > 0 ? period / cell : 0;
  auto at = [&](int32_t i, int32_t j) { return n > 0 ? Hash(i % n, j % n, seed) : Hash(i, j, seed); };
  const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const float top = at(cx, cy) + (at(cx + 1, cy) - at(cx, cy)) * sx;
  const float bottom = at(cx, cy + 1) + (at(cx + 1, cy + 1) - at(cx, cy + 1)) * sx;
  return top + (bottom - top) * sy;
}

enum class Texture { Wood, Paper, Stone };

uint16_t Texel(Texture t, int32_t x, int32_t y, int32_t period) {
  switch (t) {
    case Texture::Wood: {
      // Grain along x: stripes bent by noise, with fine streaks.
      const float bend = Noise(x, y, 8, period, 1) * 6.0f;
      const float ring = 0.5f + 0.5f * std::sin((static_cast<float>(y) + bend) * 0.9f);
      const float streak = Hash(x / 6, y, 2) * 0.15f;
      return Scale(kLookWood, 0.8f + 0.3f * ring - streak);
    }
    case Texture::Paper: {
      const float cloud = Noise(x, y, 16, period, 3);
      const float fibre = Hash(x, y, 4) * 0.05f;
      return Scale(kLookPaper, 0.9f + 0.1f * cloud - fibre);
    }
    case Texture::Stone: {
      // Blocks of 48 x 24 in courses offset by half a block.
      const int32_t row = y / 24, bx = (x + (row % 2) * 24) % 48, by = y % 24;
      if (bx == 0 || by == 0) return Scale(kLookStone, 0.55f);
      const float grain = Noise(x, y, 6, period, 5) * 0.25f + Hash(x, y, 6) * 0.1f;
      const float block = Hash((x + (row % 2) * 24) / 48, row, 7) * 0.15f;
      const uint16_t base = by == 1 || bx == 1 ? Scale(kLookStone, 1.2f) : kLookStone;
      return Scale(base, 0.8f + grain + block);
    }
  }
  return kLookInk;
}

// ---- shapes ----------------------------------------------------------------

struct LookCanvas {
  int32_t w, h;
  std::vector<uint16_t> px;
  LookCanvas(int32_t width, int32_t height) : w(width), h(height), px(static_cast<size_t>(width) * height, 0) {}
  void Set(int32_t x, int32_t y, uint16_t c) {
    if (x >= 0 && y >= 0 && x < w && y < h) px[static_cast<size_t>(y) * w + x] = c;
  }
};

// A bevelled window face over the rectangle: an ink outline, a lit (or, for
// a pressed look, shaded) top-left bevel, a border band of the border
// texture with a gold trim, and the face texture inside. The four outermost
// corner pixels stay transparent.
void Window(LookCanvas& c, int32_t x0, int32_t y0, int32_t w, int32_t h, Texture border, Texture face, int32_t band,
            int32_t period) {
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      const int32_t d = std::min({x, y, w - 1 - x, h - 1 - y});
      const bool nearTopLeft = std::min(x, y) <= std::min(w - 1 - x, h - 1 - y);
      const int32_t tx = x0 + x, ty = y0 + y;
      uint16_t v;
      if ((x == 0 || x == w - 1) && (y == 0 || y == h - 1)) continue;
      if (d == 0) v = kLookInk;
      else if (d <= 2) v = nearTopLeft ? kLookWoodLight : Scale(kLookWood, 0.55f);
      else if (d < band - 2) v = Texel(border, tx, ty, period);
      else if (d == band - 2) v = kLookGold;
      else if (d == band - 1) v = kLookInk;
      else v = Texel(face, tx, ty, period);
      c.Set(tx, ty, v);
    }
}

// A recessed box (behind an input): shaded top-left, lit bottom-right, ink inside.
void Inset(LookCanvas& c, int32_t x0, int32_t y0, int32_t w, int32_t h) {
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      const bool edge = x == 0 || y == 0 || x == w - 1 || y == h - 1;
      const bool topLeft = x == 0 || y == 0;
      c.Set(x0 + x, y0 + y, edge ? (topLeft ? Scale(kLookWood, 0.5f) : kLookWoodLight) : kLookInk);
    }
}

// ---- text ------------------------------------------------------------------

const genfont::FontSetData& Font() {
  static std::mutex lock;
  static std::unique_ptr<genfont::FontSetData> font;
  std::lock_guard<std::mutex> guard(lock);
  if (!font) font = std::make_unique<genfont::FontSetData>(genfont::BuildFontSet(0));
  return *font;
}

void Text(LookCanvas& c, int32_t x, int32_t y, const std::string& text, uint16_t colour, uint16_t shadow) {
  const int32_t w = LookTextWidth(text);
  const std::vector<uint8_t> mask = LookTextMask(text);
  for (int32_t j = 0; j < kGlyphH; ++j)
    for (int32_t i = 0; i < w; ++i)
      if (mask[static_cast<size_t>(j) * w + i]) {
        if (shadow) c.Set(x + i + 1, y + j + 1, shadow);
      }
  for (int32_t j = 0; j < kGlyphH; ++j)
    for (int32_t i = 0; i < w; ++i)
      if (mask[static_cast<size_t>(j) * w + i]) c.Set(x + i, y + j, colour);
}

// A strip of button frames (normal, pressed and, for three, disabled) with
// the caption centred in each.
std::vector<uint16_t> Button(int32_t width, int32_t height, const std::string& caption, int frames) {
  LookCanvas c(width, height);
  const int32_t fw = width / frames;
  for (int frame = 0; frame < frames; ++frame) {
    const bool down = frame == 1, off = frame == 2;
    for (int32_t y = 0; y < height; ++y)
      for (int32_t x = 0; x < fw; ++x) {
        if ((x == 0 || x == fw - 1) && (y == 0 || y == height - 1)) continue;
        const bool edge = x == 0 || y == 0 || x == fw - 1 || y == height - 1;
        const bool lit = x == 1 || y == 1, dark = x == fw - 2 || y == height - 2;
        uint16_t v = Texel(Texture::Wood, x, y, 0);
        if (down) v = Scale(v, 0.8f);
        if (off) v = Scale(kLookStone, 0.9f);
        if (edge) v = kLookInk;
        else if (lit) v = down ? Scale(kLookWood, 0.5f) : kLookWoodLight;
        else if (dark) v = down ? kLookWoodLight : Scale(kLookWood, 0.5f);
        c.Set(frame * fw + x, y, v);
      }
    if (!caption.empty()) {
      const int32_t shift = down ? 1 : 0;
      Text(c, frame * fw + (fw - LookTextWidth(caption)) / 2 + shift, (height - kGlyphH) / 2 + shift, caption,
           off ? Scale(kLookStone, 1.5f) : kLookGold, off ? 0 : kLookInk);
    }
  }
  return c.px;
}

// The name without the simplified-mode "s" of the pictures below.
std::string Base(const std::string& name) {
  static const std::map<std::string, std::string> simplified = {
      {"new001s", "add021"}, {"new002s", "add022"}, {"new003s", "add023"}, {"new004s", "add024"}};
  const auto it = simplified.find(name);
  if (it != simplified.end()) return it->second;
  if (name.size() == 7 && name.back() == 's') return name.substr(0, 6);
  return name;
}

const std::map<std::string, std::string>& Captions() {
  static const std::map<std::string, std::string> captions = {
      {"log011", "登录"}, {"log012", "重置"}, {"log013", "退出"}, {"add021", "男"},
      {"add022", "女"},   {"add023", "重选"}, {"add024", "创建角色"}, {"new005", "+"},
      {"new006", "-"},    {"new007", "<"},    {"new008", ">"},        {"new009", ""},
      {"new010", "v"},    {"yes001", "确定"}, {"yes002", "取消"}};
  return captions;
}

std::vector<uint16_t> LoginWindow(int32_t w, int32_t h) {
  LookCanvas c(w, h);
  Window(c, 0, 0, w, h, Texture::Wood, Texture::Stone, 14, 0);
  // The two inputs (account at 274, 92 and password at 274, 152, 130 x 26)
  // sit in recesses with their labels before them.
  const int32_t rows[2] = {92, 152};
  const char* const labels[2] = {"账号", "密码"};
  for (int i = 0; i < 2; ++i) {
    Inset(c, 271, rows[i] - 3, 136, 32);
    Text(c, 271 - 12 - LookTextWidth(labels[i]), rows[i] + 6, labels[i], kLookGold, kLookInk);
  }
  return c.px;
}

constexpr const char* kAttributeLabels[7] = {"臂力", "胆识", "悟性", "福缘", "定力", "机敏", "根骨"};
constexpr const char* kPoolLabel = "剩余点数";
struct ChooserLabel {
  int32_t x, y;
  const char* text;
};
constexpr ChooserLabel kChooserLabels[2] = {{313, 343 - 19, "脸型"}, {474, 374 - 19, "体型"}};
// The birthday's units, after the month's and the day's buttons (190 and
// 309, 18 wide).
constexpr ChooserLabel kBirthdayUnits[2] = {{190 + 18 + 4, 158, "月"}, {309 + 18 + 4, 158, "日"}};

std::vector<uint16_t> RoleWindow(int32_t w, int32_t h) {
  LookCanvas c(w, h);
  Window(c, 0, 0, w, h, Texture::Wood, Texture::Paper, 16, 0);
  // Name and nickname inputs (177, 85 and 177, 119, 150 x 20) in recesses;
  // the birthday's month and day are drawn at 159, 158 and 278, 158.
  const int32_t rows[2] = {85, 119};
  const char* const labels[2] = {"姓名", "外号"};
  for (int i = 0; i < 2; ++i) {
    Inset(c, 174, rows[i] - 3, 156, 26);
    Text(c, 174 - 10 - LookTextWidth(labels[i]), rows[i] + 3, labels[i], kLookInk, 0);
  }
  Text(c, 159 - 10 - LookTextWidth("生日"), 158, "生日", kLookInk, 0);
  for (const ChooserLabel& l : kBirthdayUnits) Text(c, l.x, l.y, l.text, kLookInk, 0);
  // The seven attributes: the value is drawn at 188, 190 + 34 i, the label
  // ends before it; the points still to hand out are drawn at 196, 428.
  for (int i = 0; i < 7; ++i)
    Text(c, 188 - 8 - LookTextWidth(kAttributeLabels[i]), 190 + 34 * i, kAttributeLabels[i], kLookInk, 0);
  Text(c, 196 - 8 - LookTextWidth(kPoolLabel), 428, kPoolLabel, kLookInk, 0);
  // The two appearance choosers (A: 313..436 at 343, B: 474..597 at 374)
  // are named above their arrows.
  for (const ChooserLabel& l : kChooserLabels) Text(c, l.x, l.y, l.text, kLookInk, 0);
  // Each chooser's thumb slides in a groove between its arrows, along its
  // whole travel.
  for (const LookChooserTrack& t : kLookChooserTracks)
    Inset(c, t.left, t.top + (t.height - 6) / 2, t.right - t.left, 6);
  return c.px;
}

// The thumb of a slider: a plain button face with three grip lines across
// its middle.
std::vector<uint16_t> SliderThumb(int32_t width, int32_t height) {
  std::vector<uint16_t> px = Button(width, height, "", 1);
  for (const int32_t dx : {-4, 0, 4})
    for (int32_t y = 5; y < height - 5; ++y) {
      const int32_t x = width / 2 + dx;
      px[static_cast<size_t>(y) * width + x] = kLookInk;
      px[static_cast<size_t>(y) * width + x + 1] = kLookWoodLight;
    }
  return px;
}

// The highlight of a start place, drawn over the start-place map while the
// mouse is inside its circle: a bright ring with short rays around the
// circle (centre cx, cy and radius r within the picture), the rest
// transparent.
std::vector<uint16_t> StartPlaceHighlight(int32_t w, int32_t h, int32_t cx, int32_t cy, int32_t r) {
  LookCanvas c(w, h);
  const uint16_t bright = Scale(kLookGold, 1.25f);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      const int32_t dx = x - cx, dy = y - cy, d2 = dx * dx + dy * dy;
      const float d = std::sqrt(static_cast<float>(d2));
      if (d >= static_cast<float>(r) - 3.5f && d <= static_cast<float>(r) + 0.5f) {
        c.Set(x, y, bright);
      } else if (d > static_cast<float>(r) + 0.5f && d <= static_cast<float>(r) + 2.0f) {
        c.Set(x, y, kLookInk);
      } else if (d > static_cast<float>(r) + 3.0f && d <= static_cast<float>(r) + 9.0f) {
        // Eight rays, one every 45 degrees, two pixels wide.
        const bool axis = std::abs(dx) <= 1 || std::abs(dy) <= 1;
        const bool diagonal = std::abs(std::abs(dx) - std::abs(dy)) <= 1;
        if (axis || diagonal) c.Set(x, y, kLookGold);
      }
    }
  return c.px;
}

// Where each start place's circle lies within its highlight picture (the
// picture is drawn at a fixed place over the map).
struct HighlightRing {
  const char* name;
  int32_t cx, cy, r;
};
constexpr HighlightRing kHighlights[] = {
    {"map008", 125 - 94, 121 - 100, 15},
    {"map009", 120 - 86, 522 - 502, 15},
    {"map007", 742 - 679, 87 - 44, 25},
    {"home18", 747 - 685, 457 - 428, 15},
};

const HighlightRing* HighlightOf(const std::string& b) {
  for (const HighlightRing& ring : kHighlights)
    if (b == ring.name) return &ring;
  return nullptr;
}

// The talk window: a stone face in a wooden frame; the speaker's portrait
// (120 x 120 at 50, 58) and name (drawn at 211) sit in recesses on the left,
// the pages and answers in white on the stone at the right.
std::vector<uint16_t> TalkWindow(int32_t w, int32_t h) {
  LookCanvas c(w, h);
  Window(c, 0, 0, w, h, Texture::Wood, Texture::Stone, 14, 0);
  Inset(c, 46, 54, 128, 128);
  Inset(c, 46, 205, 128, 26);
  return c.px;
}

// The start-place map's words: the question at the top and the name of each
// place beside its circle (the demo world's places of the four starts).
struct MapWords {
  int32_t x, y;
  const char* text;
};
constexpr const char* kStartQuestion = "请点选出生地点";
constexpr MapWords kPlaceNames[4] = {
    {125 + 28, 121 - 7, "城镇广场"}, {120 + 28, 522 - 7, "郊外大道"}, {742 - 40 - 64, 87 - 7, "城东大道"},
    {747 - 28 - 64, 457 - 7, "郊外草地"}};

// Gold words on a dark plate a few pixels wider than the text, readable
// over land and sea alike.
void PlateText(LookCanvas& c, int32_t x, int32_t y, const std::string& text) {
  const int32_t w = LookTextWidth(text);
  for (int32_t j = y - 3; j < y + kGlyphH + 3; ++j)
    for (int32_t i = x - 4; i < x + w + 4; ++i) {
      const bool edge = j == y - 3 || j == y + kGlyphH + 2 || i == x - 4 || i == x + w + 3;
      c.Set(i, j, edge ? kLookGold : kLookInk);
    }
  Text(c, x, y, text, kLookGold, 0);
}

// The start-place map: land of parchment and sea of slate in a framed sheet,
// the four start places marked by gold rings and named, the question on top.
std::vector<uint16_t> StartMap(int32_t w, int32_t h) {
  LookCanvas c(w, h);
  Window(c, 0, 0, w, h, Texture::Wood, Texture::Paper, 12, 0);
  for (int32_t y = 12; y < h - 12; ++y)
    for (int32_t x = 12; x < w - 12; ++x) {
      const float land = Noise(x, y, 96, 0, 11) * 0.7f + Noise(x, y, 24, 0, 12) * 0.3f;
      if (land < 0.42f) c.Set(x, y, Scale(kLookStone, 0.7f + land));
      else if (land < 0.45f) c.Set(x, y, Scale(kLookWood, 1.2f));  // coast
      else if (land > 0.7f && Hash(x / 3, y / 3, 13) > 0.9f) c.Set(x, y, kLookWood);  // hills
    }
  const int32_t places[4][3] = {{125, 121, 30}, {120, 522, 30}, {742, 87, 50}, {747, 457, 30}};
  for (const auto& p : places)
    for (int32_t y = p[1] - p[2]; y <= p[1] + p[2]; ++y)
      for (int32_t x = p[0] - p[2]; x <= p[0] + p[2]; ++x) {
        const int32_t dx = x - p[0], dy = y - p[1], d2 = dx * dx + dy * dy, r = p[2] / 2;
        if (d2 <= r * r && d2 >= (r - 3) * (r - 3)) c.Set(x, y, kLookGold);
        else if (d2 <= (r + 1) * (r + 1) && d2 > r * r) c.Set(x, y, kLookInk);
      }
  for (const MapWords& p : kPlaceNames) PlateText(c, p.x, p.y, p.text);
  PlateText(c, (w - LookTextWidth(kStartQuestion)) / 2, 24, kStartQuestion);
  return c.px;
}

// The nine window pieces (16 x 16) in reading order, cut from one framed
// 48 x 48 box whose textures repeat every 16 pixels, so that edges and
// face tile without seams.
std::vector<uint16_t> WindowPiece(int index) {
  LookCanvas box(48, 48);
  Window(box, 0, 0, 48, 48, Texture::Wood, Texture::Wood, 10, 16);
  LookCanvas piece(16, 16);
  const int32_t ox = (index % 3) * 16, oy = (index / 3) * 16;
  for (int32_t y = 0; y < 16; ++y)
    for (int32_t x = 0; x < 16; ++x) piece.Set(x, y, box.px[static_cast<size_t>(oy + y) * 48 + ox + x]);
  return piece.px;
}

}  // namespace

bool HasLook(const std::string& name) {
  const std::string b = Base(name);
  if (b == "log010" || b == "frm016" || b == "map006" || b == "tlk002" || HighlightOf(b) != nullptr) return true;
  if (b.size() == 6 && b.compare(0, 5, "brd30") == 0 && b[5] >= '1' && b[5] <= '9') return true;
  return Captions().count(b) > 0;
}

std::vector<uint16_t> DrawLookPicture(const std::string& name, int32_t width, int32_t height) {
  const std::string b = Base(name);
  if (!HasLook(name)) throw std::invalid_argument("no look for " + name);
  if (b == "log010") return LoginWindow(width, height);
  if (b == "frm016") return RoleWindow(width, height);
  if (b == "tlk002") return TalkWindow(width, height);
  if (b.compare(0, 5, "brd30") == 0) return WindowPiece(b[5] - '1');
  if (b == "map006") return StartMap(width, height);
  if (const HighlightRing* ring = HighlightOf(b)) return StartPlaceHighlight(width, height, ring->cx, ring->cy, ring->r);
  if (b == "new009") return SliderThumb(width, height);
  // The attribute steps have three frames, the other buttons two.
  const int frames = b == "new005" || b == "new006" ? 3 : 2;
  return Button(width, height, Captions().at(b), frames);
}

std::vector<std::string> LookTexts(const std::string& name) {
  const std::string b = Base(name);
  if (b == "log010") return {"账号", "密码"};
  if (b == "frm016") {
    std::vector<std::string> texts;
    texts.reserve(13);
    for (const char* t : {"姓名", "外号", "生日"}) texts.emplace_back(t);
    for (const ChooserLabel& l : kBirthdayUnits) texts.emplace_back(l.text);
    for (const char* t : kAttributeLabels) texts.emplace_back(t);
    texts.emplace_back(kPoolLabel);
    for (const ChooserLabel& l : kChooserLabels) texts.emplace_back(l.text);
    return texts;
  }
  if (b == "map006") {
    std::vector<std::string> texts{kStartQuestion};
    for (const MapWords& p : kPlaceNames) texts.emplace_back(p.text);
    return texts;
  }
  const auto it = Captions().find(b);
  if (it != Captions().end() && !it->second.empty()) return {it->second};
  return {};
}

int32_t LookTextWidth(const std::string& text) {
  int32_t w = 0;
  for (size_t i = 0; i < text.size();) {
    const bool full = static_cast<uint8_t>(text[i]) >= 0x80 && i + 1 < text.size();
    w += full ? 16 : 8;
    i += full ? 2 : 1;
  }
  return w;
}

std::vector<uint8_t> LookTextMask(const std::string& text) {
  const genfont::FontSetData& font = Font();
  const int32_t w = LookTextWidth(text);
  std::vector<uint8_t> mask(static_cast<size_t>(w) * kGlyphH, 0);
  int32_t x = 0;
  for (size_t i = 0; i < text.size();) {
    const uint8_t b0 = static_cast<uint8_t>(text[i]);
    const bool full = b0 >= 0x80 && i + 1 < text.size();
    size_t base;
    int32_t cellW;
    if (full) {
      uint8_t c0 = 0, c1 = 0;
      ConvertPairForGlyph(b0, static_cast<uint8_t>(text[i + 1]), &c0, &c1);
      const uint16_t g = GlyphIndexOf(c0, c1);
      if (g > kGlyphLast) throw std::invalid_argument("no glyph for a caption character");
      base = kSmallFullOffset + static_cast<size_t>(g) * kSmallFullBytes;
      cellW = 16;
    } else {
      base = static_cast<size_t>(b0) * kSmallHalfBytes;
      cellW = 8;
    }
    const int32_t rowBytes = cellW / 8;
    for (int32_t j = 0; j < kGlyphH; ++j)
      for (int32_t k = 0; k < cellW; ++k) {
        const uint8_t byte = font.small.at(base + static_cast<size_t>(j * rowBytes + k / 8));
        if (byte & (0x80 >> (k % 8))) mask[static_cast<size_t>(j) * w + x + k] = 1;
      }
    x += cellW;
    i += full ? 2 : 1;
  }
  return mask;
}

// ---- the look's pieces for other picture families -----------------------------

uint16_t LookTexel(LookTexture t, int32_t x, int32_t y, int32_t period) {
  return Texel(t == LookTexture::Wood ? Texture::Wood : t == LookTexture::Paper ? Texture::Paper : Texture::Stone, x, y,
               period);
}

uint16_t LookScale(uint16_t colour, float k) { return Scale(colour, k); }

void LookWindow(std::vector<uint16_t>& px, int32_t width, int32_t height, int32_t x0, int32_t y0, int32_t w, int32_t h,
                LookTexture border, LookTexture face, int32_t band) {
  LookCanvas c(width, height);
  c.px = std::move(px);
  const auto tex = [](LookTexture t) {
    return t == LookTexture::Wood ? Texture::Wood : t == LookTexture::Paper ? Texture::Paper : Texture::Stone;
  };
  Window(c, x0, y0, w, h, tex(border), tex(face), band, 0);
  px = std::move(c.px);
}

void LookInset(std::vector<uint16_t>& px, int32_t width, int32_t height, int32_t x0, int32_t y0, int32_t w, int32_t h) {
  LookCanvas c(width, height);
  c.px = std::move(px);
  Inset(c, x0, y0, w, h);
  px = std::move(c.px);
}

void LookText(std::vector<uint16_t>& px, int32_t width, int32_t height, int32_t x, int32_t y, const std::string& text,
              uint16_t colour, uint16_t shadow) {
  LookCanvas c(width, height);
  c.px = std::move(px);
  Text(c, x, y, text, colour, shadow);
  px = std::move(c.px);
}

std::vector<uint16_t> LookButton(int32_t width, int32_t height, const std::string& caption, int frames) {
  return Button(width, height, caption, frames);
}

void PictureCanvas::Box(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t c) {
  for (int32_t y = y0; y < y1; ++y)
    for (int32_t x = x0; x < x1; ++x) Set(x, y, c);
}

void PictureCanvas::Frame(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t c) {
  for (int32_t x = x0; x < x1; ++x) Set(x, y0, c), Set(x, y1 - 1, c);
  for (int32_t y = y0; y < y1; ++y) Set(x0, y, c), Set(x1 - 1, y, c);
}

void PictureCanvas::Disc(int32_t cx, int32_t cy, int32_t r, uint16_t c) {
  for (int32_t y = -r; y <= r; ++y)
    for (int32_t x = -r; x <= r; ++x)
      if (x * x + y * y <= r * r) Set(cx + x, cy + y, c);
}

void PictureCanvas::Text(int32_t x, int32_t y, const std::string& text, uint16_t c) {
  const int32_t tw = LookTextWidth(text);
  const std::vector<uint8_t> mask = LookTextMask(text);
  for (int32_t j = 0; j < 15; ++j)
    for (int32_t i = 0; i < tw; ++i)
      if (mask[static_cast<size_t>(j) * tw + i]) Set(x + i, y + j, c);
}

std::vector<uint8_t> PictureCanvas::Rle() const {
  std::vector<uint16_t> palette{0};
  std::vector<uint8_t> indices(px.size(), 0);
  for (size_t i = 0; i < px.size(); ++i) {
    if (px[i] == 0) continue;
    auto at = std::find(palette.begin(), palette.end(), px[i]);
    if (at == palette.end()) {
      if (palette.size() == 256) throw std::length_error("picture canvas: more than 255 colours");
      palette.push_back(px[i]);
      at = palette.end() - 1;
    }
    indices[i] = static_cast<uint8_t>(at - palette.begin());
  }
  return datawriter::RlePicture(w, h, 0, 0, palette, indices);
}

}  // namespace gendata
