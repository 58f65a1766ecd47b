// Controls of the item and pet windows in the look's palette: the four page
// tabs of the item grids with their captions, the scroll buttons of the
// shop and bank lists and their thumb, the talk window's page arrow, and the
// pet window with its captioned buttons, list arrows and page arrows.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "gendata/pictures_look.h"
#include "gendata/pictures_samples.h"

namespace gendata {

namespace {

enum class ControlKind { Tab, Arrow, Knob, Button, PetWindow };

struct ControlPicture {
  const char* name;
  int32_t width, height;
  ControlKind kind;
  int frames;
  const char* caption;  // a tab's or button's caption; an arrow's direction: "u", "d", "l", "r"
};

// The pictures and their simplified-mode "s" forms (the same look).
const ControlPicture kControlPictures[] = {
    {"tab001", 112, 20, ControlKind::Tab, 2, "装备"},    {"tab002", 112, 20, ControlKind::Tab, 2, "服饰"},
    {"tab003", 112, 20, ControlKind::Tab, 2, "药品"},    {"tab004", 112, 20, ControlKind::Tab, 2, "其他"},
    {"scr001", 36, 20, ControlKind::Arrow, 2, "u"},      {"scr002", 36, 20, ControlKind::Arrow, 2, "d"},
    {"scr003", 24, 20, ControlKind::Knob, 1, ""},        {"arr202", 72, 20, ControlKind::Arrow, 2, "r"},
    {"pad001", 535, 421, ControlKind::PetWindow, 1, ""}, {"pad002", 32, 20, ControlKind::Arrow, 2, "u"},
    {"pad003", 32, 20, ControlKind::Arrow, 2, "d"},      {"pad004", 42, 18, ControlKind::Arrow, 2, "l"},
    {"pad005", 42, 18, ControlKind::Arrow, 2, "r"},      {"pad006", 96, 20, ControlKind::Button, 2, "责骂"},
    {"pad007", 96, 20, ControlKind::Button, 2, "处罚"},  {"pad008", 96, 20, ControlKind::Button, 2, "抛弃"},
    {"pad010", 96, 20, ControlKind::Button, 2, "技能"},  {"pad011", 96, 20, ControlKind::Button, 2, "点数"},
    {"pad022", 96, 20, ControlKind::Button, 2, "改名"},  {"pet002", 96, 20, ControlKind::Button, 2, "背包"},
    {"pet003", 96, 20, ControlKind::Button, 2, "工作"},
};

const ControlPicture* FindControl(const std::string& name) {
  const std::string base = name.size() == 7 && name.back() == 's' ? name.substr(0, 6) : name;
  for (const ControlPicture& p : kControlPictures)
    if (base == p.name) return &p;
  return nullptr;
}

void ControlSet(std::vector<uint16_t>& px, int32_t w, int32_t h, int32_t x, int32_t y, uint16_t c) {
  if (x >= 0 && y >= 0 && x < w && y < h) px[static_cast<size_t>(y) * w + x] = c;
}

// A gold triangle with an ink edge pointing one way, centred in the frame
// whose left edge is x0.
void ControlArrow(std::vector<uint16_t>& px, int32_t w, int32_t h, int32_t x0, int32_t fw, char dir, bool down) {
  const float cx = static_cast<float>(x0) + static_cast<float>(fw) / 2 + (down ? 1 : 0);
  const float cy = static_cast<float>(h) / 2 + (down ? 1 : 0);
  const float r = static_cast<float>(std::min(fw, h)) * 0.32f;
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = x0; x < x0 + fw; ++x) {
      float a = static_cast<float>(x) + 0.5f - cx, b = static_cast<float>(y) + 0.5f - cy;  // a along, b across
      if (dir == 'u') std::swap(a, b), a = -a;
      if (dir == 'd') std::swap(a, b);
      if (dir == 'l') a = -a;
      // The triangle: tip at a = r, base at a = -r, half width r at the base.
      const float half = (r - a) / 2;
      const float inner = std::fabs(b) <= half - 1.2f && a >= -r + 1.2f && a <= r - 1.6f;
      if (a >= -r && a <= r && std::fabs(b) <= half)
        ControlSet(px, w, h, x, y, inner ? (down ? 0xFFE6 : kLookGold) : kLookInk);
    }
}

// A page tab: a wooden tab with rounded top corners and its caption; the
// pressed frame (the current page) is lit parchment with an ink caption.
std::vector<uint16_t> ControlTab(int32_t w, int32_t h, const std::string& caption) {
  std::vector<uint16_t> px(static_cast<size_t>(w) * h, 0);
  const int32_t fw = w / 2;
  for (int frame = 0; frame < 2; ++frame) {
    const bool current = frame == 1;
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < fw; ++x) {
        // Rounded top corners of radius 4.
        const int32_t rx = x < 4 ? 4 - x : x >= fw - 4 ? x - (fw - 5) : 0, ry = y < 4 ? 4 - y : 0;
        if (rx * rx + ry * ry > 17) continue;
        const bool edge = x == 0 || x == fw - 1 || y == 0 || rx * rx + ry * ry > 10 || (!current && y == h - 1);
        uint16_t v = current ? LookTexel(LookTexture::Paper, x, y, 0) : LookTexel(LookTexture::Wood, x, y, 0);
        if (edge)
          v = kLookInk;
        else if (x == 1 || y == 1)
          v = current ? 0xFFFF : kLookWoodLight;
        ControlSet(px, w, h, frame * fw + x, y, v);
      }
    const int32_t tw = LookTextWidth(caption);
    LookText(px, w, h, frame * fw + (fw - tw) / 2, (h - 15) / 2 + 1, caption, current ? kLookInk : kLookGold,
             current ? 0 : kLookInk);
  }
  return px;
}

std::vector<uint16_t> ControlKnob(int32_t w, int32_t h) {
  std::vector<uint16_t> px = LookButton(w, h, "", 1);
  for (int i = -1; i <= 1; ++i)
    for (int32_t x = w / 2 - 5; x <= w / 2 + 4; ++x) ControlSet(px, w, h, x, h / 2 + 3 * i, kLookWood);
  return px;
}

// The pet window: a wooden frame round parchment, the pet's stage (a framed
// recess with a floor), the name plate under it, the attribute board, the
// twelve feed cells with their list track, the page row, and the two rows
// of buttons' places.
std::vector<uint16_t> ControlPetWindow(int32_t w, int32_t h) {
  std::vector<uint16_t> px(static_cast<size_t>(w) * h, 0);
  LookWindow(px, w, h, 0, 0, w, h, LookTexture::Wood, LookTexture::Paper, 8);
  // The pet's stage: a dusky recess with a round floor.
  LookInset(px, w, h, 60, 44, 172, 140);
  for (int32_t y = 45; y < 183; ++y)
    for (int32_t x = 61; x < 231; ++x) {
      const float fx = (static_cast<float>(x) - 146) / 70, fy = (static_cast<float>(y) - 158) / 16;
      uint16_t v = LookScale(0x3186, 0.7f + 0.5f * static_cast<float>(y - 45) / 138);
      if (fx * fx + fy * fy <= 1) v = LookScale(0x5AA8, 1.0f - 0.3f * (fx * fx + fy * fy));
      px[static_cast<size_t>(y) * w + x] = v;
    }
  LookText(px, w, h, 66, 48, "Q宝", kLookGold, kLookInk);
  // The name plate under the stage.
  LookInset(px, w, h, 62, 186, 168, 28);
  // The attribute board: eleven ruled rows.
  LookInset(px, w, h, 270, 58, 214, 226);
  for (int r = 0; r < 11; ++r) {
    const int32_t y = 62 + 20 * r;
    for (int32_t x = 272; x < 482; ++x)
      for (int32_t j = 0; j < 18; ++j)
        px[static_cast<size_t>(y + j) * w + x] = r % 2 ? LookScale(0x2945, 0.9f) : LookScale(0x3186, 0.9f);
  }
  // The feed cells (4 x 3) and the list's track between its arrows.
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 4; ++col) LookInset(px, w, h, 57 + 40 * col, 224 + 40 * row, 38, 38);
  LookInset(px, w, h, 220, 246, 20, 77);
  // The page row between its arrows.
  LookInset(px, w, h, 290, 322, 174, 16);
  return px;
}

std::vector<uint16_t> DrawControl(const ControlPicture& p) {
  const std::string caption = p.caption;
  switch (p.kind) {
    case ControlKind::Tab:
      return ControlTab(p.width, p.height, caption);
    case ControlKind::Knob:
      return ControlKnob(p.width, p.height);
    case ControlKind::Button:
      return LookButton(p.width, p.height, caption, p.frames);
    case ControlKind::PetWindow:
      return ControlPetWindow(p.width, p.height);
    case ControlKind::Arrow: {
      std::vector<uint16_t> px = LookButton(p.width, p.height, "", p.frames);
      const int32_t fw = p.width / p.frames;
      for (int f = 0; f < p.frames; ++f) ControlArrow(px, p.width, p.height, f * fw, fw, caption[0], f == 1);
      return px;
    }
  }
  return {};
}

}  // namespace

bool IsControlPicture(const std::string& name, int32_t width, int32_t height) {
  const ControlPicture* p = FindControl(name);
  return p && p->width == width && p->height == height;
}

std::vector<uint16_t> DrawControlPicture(const std::string& name) {
  const ControlPicture* p = FindControl(name);
  return p ? DrawControl(*p) : std::vector<uint16_t>{};
}

}  // namespace gendata
