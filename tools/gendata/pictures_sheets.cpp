// Sample pictures of the character sheets and the martial-skill panel,
// drawn in the look's palette into the first menu archive: the attribute
// sheet's background (inf007) with its portrait frame and body-map niche,
// the four body maps (plain, the two state groups, castrated) and two of the
// figure strips (the world map's markers inf005 and inf006 serve as the
// others), the skill panel's default background (frm002), one background per
// category (wug001..wug015, wug036) with the category's name, the category
// buttons (wug021..wug035 with their simplified forms, wuspec, wuonly), the
// row marker and the arrows, the internal-power window and the minus button.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "gendata/pictures_look.h"
#include "gendata/pictures_samples.h"

namespace gendata {

namespace {

enum class SheetKind { Sheet, BodyMap, Strip, SkillPanel, SkillButton, Marker, Arrow, Small };

struct SheetPicture {
  std::string name;
  int32_t width, height;
  SheetKind kind;
  std::string caption;  // the panel's or button's word; for arrows the direction (l r u d)
  uint16_t tint;        // body maps, strips and buttons
};

// The panel's categories in background order (wug001..wug015) and the
// unique arts' one (wug036).
const char* const kSheetCategoryWords[15] = {"刀", "枪", "剑", "鞭", "棍", "搏", "闪", "拆",
                                             "内", "刺", "轻", "毒", "医", "暗", "阵"};
const char* const kSheetCategoryTitles[15] = {"刀法", "枪法", "剑法", "鞭法", "棍法", "搏击格斗", "闪躲纵跃", "拆招卸力",
                                              "内功", "刺术", "轻功", "毒术", "医术", "暗器", "阵法"};

std::string SheetNumbered(const char* prefix, int n) {
  std::string digits = std::to_string(n);
  while (digits.size() < 3) digits.insert(digits.begin(), '0');
  return prefix + digits;
}

const std::vector<SheetPicture>& SheetPictures() {
  static const std::vector<SheetPicture> pictures = [] {
    std::vector<SheetPicture> p;
    p.push_back({"inf007", 523, 458, SheetKind::Sheet, "属性", 0});
    p.push_back({"inf001", 96, 104, SheetKind::BodyMap, "", 0xC8A0});   // group B: red
    p.push_back({"inf002", 96, 104, SheetKind::BodyMap, "", 0xE5A0});   // group A: amber
    p.push_back({"inf003", 96, 104, SheetKind::BodyMap, "", 0x6D6B});   // plain
    p.push_back({"inf008", 96, 104, SheetKind::BodyMap, "", 0x8C92});   // castrated: pale
    p.push_back({"inf004", 24, 12, SheetKind::Strip, "", 0xFFFF});
    p.push_back({"inf009", 24, 12, SheetKind::Strip, "", 0xFFE0});
    p.push_back({"frm002", 523, 458, SheetKind::SkillPanel, "武功", 0});
    p.push_back({"frm002s", 523, 458, SheetKind::SkillPanel, "武功", 0});
    for (int i = 1; i <= 15; ++i) {
      p.push_back({SheetNumbered("wug", i), 523, 458, SheetKind::SkillPanel, kSheetCategoryTitles[i - 1], 0});
      const uint16_t tint = static_cast<uint16_t>(0x4208 + 0x0841 * (i % 5) + 0x1000 * (i % 3));
      p.push_back({SheetNumbered("wug", 20 + i), 48, 24, SheetKind::SkillButton, kSheetCategoryWords[i - 1], tint});
      p.push_back({SheetNumbered("wug", 20 + i) + "s", 48, 24, SheetKind::SkillButton, kSheetCategoryWords[i - 1],
                   tint});
    }
    p.push_back({"wug036", 523, 458, SheetKind::SkillPanel, "绝学", 0});
    p.push_back({"wuspec", 48, 24, SheetKind::SkillButton, "特", 0x7A0F});
    p.push_back({"wuonly", 48, 24, SheetKind::SkillButton, "绝", 0xB180});
    p.push_back({"wug041", 10, 15, SheetKind::Marker, "", 0xF800});
    p.push_back({"arr201", 72, 20, SheetKind::Arrow, "l", 0});
    p.push_back({"arr003", 48, 16, SheetKind::Arrow, "u", 0});
    p.push_back({"arr004", 48, 16, SheetKind::Arrow, "d", 0});
    p.push_back({"arr005", 24, 12, SheetKind::Arrow, "u", 0});
    p.push_back({"arr006", 24, 12, SheetKind::Arrow, "d", 0});
    p.push_back({"lottery3", 22, 11, SheetKind::Small, "-", 0});
    p.push_back({"add003", 238, 200, SheetKind::SkillPanel, "", 0});
    // The permit list's button and the house window's other commands.
    const struct {
      const char* name;
      const char* simplified;
      const char* caption;
    } houseButtons[] = {
        {"home01", "home01s", "出租"}, {"home02", "home02s", "卖屋"},   {"home03", "home03s", "授权"},
        {"home04", "home04s", "撤权"}, {"home06", "home06s", "缴贷"},   {"home08", "home08s", "招牌"},
        {"home09", "home09s", "摊位二"}, {"Market14", "Market15", "摊位一"},
    };
    for (const auto& b : houseButtons) {
      p.push_back({b.name, 48, 20, SheetKind::SkillButton, b.caption, 0x4A69});
      p.push_back({b.simplified, 48, 20, SheetKind::SkillButton, b.caption, 0x4A69});
    }
    return p;
  }();
  return pictures;
}

void SheetPut(std::vector<uint16_t>& px, int32_t w, int32_t h, int32_t x, int32_t y, uint16_t c) {
  if (x >= 0 && y >= 0 && x < w && y < h) px[static_cast<size_t>(y) * w + x] = c;
}

void SheetBox(std::vector<uint16_t>& px, int32_t w, int32_t h, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
              uint16_t c) {
  for (int32_t y = y0; y < y1; ++y)
    for (int32_t x = x0; x < x1; ++x) SheetPut(px, w, h, x, y, c);
}

// The attribute sheet: a wood-framed stone face, the title, the portrait
// frame, the body-map niche and the recessed page area.
std::vector<uint16_t> SheetBackground(const SheetPicture& p) {
  std::vector<uint16_t> px(static_cast<size_t>(p.width) * p.height, 0);
  LookWindow(px, p.width, p.height, 56, 60, 408, 340, LookTexture::Wood, LookTexture::Stone, 10);
  LookText(px, p.width, p.height, 400 - LookTextWidth(p.caption), 72, p.caption, kLookGold, kLookInk);
  LookInset(px, p.width, p.height, 100, 127, 102, 102);
  LookInset(px, p.width, p.height, 83, 236, 102, 110);
  LookInset(px, p.width, p.height, 210, 128, 240, 222);
  LookInset(px, p.width, p.height, 262, 92, 118, 26);
  return px;
}

// A body map: a standing figure's outline filled with the map's tint.
std::vector<uint16_t> SheetBodyMap(const SheetPicture& p) {
  std::vector<uint16_t> px(static_cast<size_t>(p.width) * p.height, 0);
  const int32_t cx = p.width / 2;
  const auto inBody = [&](int32_t x, int32_t y) {
    const double dx = x - cx;
    if (y >= 4 && y < 24) return dx * dx + (y - 14) * (y - 14) <= 81;  // head
    if (y >= 24 && y < 60) return std::abs(dx) <= 14 + (y < 30 ? (y - 24) : 6);  // trunk and shoulders
    if (y >= 28 && y < 62) return std::abs(std::abs(dx) - 28) <= 4;  // arms
    if (y >= 60 && y < 100) return std::abs(std::abs(dx) - 9) <= 6;  // legs
    return false;
  };
  for (int32_t y = 0; y < p.height; ++y)
    for (int32_t x = 0; x < p.width; ++x) {
      if (!inBody(x, y)) continue;
      const bool edge = !inBody(x - 1, y) || !inBody(x + 1, y) || !inBody(x, y - 1) || !inBody(x, y + 1);
      px[static_cast<size_t>(y) * p.width + x] = edge ? kLookInk : LookScale(p.tint, 0.75f + 0.25f * (y % 8) / 8.0f);
    }
  return px;
}

// Two 12 x 12 frames of a tiny walker: a dot with the legs apart, then together.
std::vector<uint16_t> SheetStrip(const SheetPicture& p) {
  std::vector<uint16_t> px(static_cast<size_t>(p.width) * p.height, 0);
  for (int f = 0; f < 2; ++f) {
    const int32_t x0 = 12 * f;
    for (int32_t y = 1; y < 7; ++y)
      for (int32_t x = 3; x < 9; ++x)
        if ((x - 6) * (x - 6) + (y - 4) * (y - 4) <= 8) SheetPut(px, p.width, p.height, x0 + x, y, p.tint);
    const int32_t spread = f == 0 ? 3 : 1;
    for (int32_t y = 7; y < 12; ++y) {
      SheetPut(px, p.width, p.height, x0 + 6 - spread, y, kLookInk);
      SheetPut(px, p.width, p.height, x0 + 5 + spread, y, kLookInk);
    }
  }
  return px;
}

// The skill panel: a wood frame, a parchment face with the category's name,
// the category column's recess and the row area.
std::vector<uint16_t> SheetSkillPanel(const SheetPicture& p) {
  std::vector<uint16_t> px(static_cast<size_t>(p.width) * p.height, 0);
  if (p.width < 400) {  // the internal-power window
    LookWindow(px, p.width, p.height, 0, 0, p.width, p.height, LookTexture::Wood, LookTexture::Paper, 8);
    return px;
  }
  LookWindow(px, p.width, p.height, 56, 60, 408, 340, LookTexture::Wood, LookTexture::Paper, 10);
  LookInset(px, p.width, p.height, 88, 114, 32, 278);
  // The rows' area: a thin wood frame on the parchment.
  for (int32_t x = 280; x < 432; ++x) {
    SheetPut(px, p.width, p.height, x, 142, kLookWood);
    SheetPut(px, p.width, p.height, x, 347, kLookWood);
  }
  for (int32_t y = 142; y < 348; ++y) {
    SheetPut(px, p.width, p.height, 280, y, kLookWood);
    SheetPut(px, p.width, p.height, 431, y, kLookWood);
  }
  if (!p.caption.empty())
    LookText(px, p.width, p.height, 283 - LookTextWidth(p.caption) / 2, 102, p.caption, kLookWood, 0);
  return px;
}

// A category button: two 24 x 24 frames with the category's word.
std::vector<uint16_t> SheetSkillButton(const SheetPicture& p) {
  std::vector<uint16_t> px(static_cast<size_t>(p.width) * p.height, 0);
  for (int f = 0; f < 2; ++f) {
    const int32_t x0 = 24 * f;
    const uint16_t face = f == 0 ? p.tint : LookScale(p.tint, 0.6f);
    SheetBox(px, p.width, p.height, x0, 0, x0 + 24, 24, kLookInk);
    SheetBox(px, p.width, p.height, x0 + 1, 1, x0 + 23, 23, face);
    SheetBox(px, p.width, p.height, x0 + 1, 1, x0 + 23, 2, kLookGold);
    LookText(px, p.width, p.height, x0 + 12 - LookTextWidth(p.caption) / 2, 5, p.caption, kLookPaper, kLookInk);
  }
  return px;
}

// A marker: a small triangle pointing right.
std::vector<uint16_t> SheetMarker(const SheetPicture& p) {
  std::vector<uint16_t> px(static_cast<size_t>(p.width) * p.height, 0);
  for (int32_t y = 2; y < 13; ++y) {
    const int32_t reach = 8 - std::abs(y - 7);
    for (int32_t x = 1; x <= reach; ++x) SheetPut(px, p.width, p.height, x, y, p.tint);
  }
  return px;
}

// Arrow buttons: two frames with a triangle pointing left, up or down.
std::vector<uint16_t> SheetArrow(const SheetPicture& p) {
  std::vector<uint16_t> px(static_cast<size_t>(p.width) * p.height, 0);
  const int32_t fw = p.width / 2;
  for (int f = 0; f < 2; ++f) {
    const int32_t x0 = fw * f;
    SheetBox(px, p.width, p.height, x0, 0, x0 + fw, p.height, kLookInk);
    SheetBox(px, p.width, p.height, x0 + 1, 1, x0 + fw - 1, p.height - 1, f == 0 ? kLookWoodLight : kLookWood);
    const int32_t cx = x0 + fw / 2, cy = p.height / 2, r = std::min(fw, p.height) / 2 - 2;
    for (int32_t d = 0; d <= r; ++d)
      for (int32_t i = -d; i <= d; ++i) {
        const char dir = p.caption[0];
        if (dir == 'l') SheetPut(px, p.width, p.height, cx - r / 2 + d, cy + i, kLookGold);
        if (dir == 'u') SheetPut(px, p.width, p.height, cx + i, cy - r / 2 + d, kLookGold);
        if (dir == 'd') SheetPut(px, p.width, p.height, cx + i, cy + r / 2 - d, kLookGold);
      }
  }
  return px;
}

// A small button of two frames with a bar (the minus sign).
std::vector<uint16_t> SheetSmall(const SheetPicture& p) {
  std::vector<uint16_t> px(static_cast<size_t>(p.width) * p.height, 0);
  const int32_t fw = p.width / 2;
  for (int f = 0; f < 2; ++f) {
    const int32_t x0 = fw * f;
    SheetBox(px, p.width, p.height, x0, 0, x0 + fw, p.height, kLookInk);
    SheetBox(px, p.width, p.height, x0 + 1, 1, x0 + fw - 1, p.height - 1, f == 0 ? kLookGold : kLookWood);
    SheetBox(px, p.width, p.height, x0 + 3, p.height / 2, x0 + fw - 3, p.height / 2 + 1, kLookInk);
  }
  return px;
}

}  // namespace

void AddSheetPictures(std::vector<SamplePicture>& menu) {
  for (const SheetPicture& p : SheetPictures()) menu.push_back({p.name, p.width, p.height});
}

bool IsSheetPicture(const std::string& name, int32_t width, int32_t height) {
  for (const SheetPicture& p : SheetPictures())
    if (name == p.name) return width == p.width && height == p.height;
  return false;
}

std::vector<uint16_t> DrawSheetPicture(const std::string& name) {
  for (const SheetPicture& p : SheetPictures()) {
    if (name != p.name) continue;
    switch (p.kind) {
      case SheetKind::Sheet: return SheetBackground(p);
      case SheetKind::BodyMap: return SheetBodyMap(p);
      case SheetKind::Strip: return SheetStrip(p);
      case SheetKind::SkillPanel: return SheetSkillPanel(p);
      case SheetKind::SkillButton: return SheetSkillButton(p);
      case SheetKind::Marker: return SheetMarker(p);
      case SheetKind::Arrow: return SheetArrow(p);
      case SheetKind::Small: return SheetSmall(p);
    }
  }
  return {};
}

}  // namespace gendata
