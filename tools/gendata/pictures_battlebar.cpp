// The battle's command bar and its windows, in FightPic\FightM.mrg, on the
// one battle palette (pictures_battle): the icon strips "Table2", "Table4",
// "Table7", "Table8", "Table9", "Table10" (icons 50 x 48: the normal row at
// y 48, the pointed row at y 96/97, each a wooden plate with the command's
// own picture and its caption: a sword for the attack, a shield for the
// defence, a red cross for healing, ...), "Table30s" (44 x 48 tiles
// captioned with their command), "m9_004" (82 x 33 tiles of the three
// settings 和平, 服务 and 全体), the command menu's window "TalkWin2" (178 x 227), the
// top band's bar "Table5a" (226 x 22), the victory panel "Table6a"
// (188 x 108) and the arena's kill list "KBut28"/"cwugon29".
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "datawriter/datawriter.h"
#include "gendata/generator.h"
#include "gendata/pictures_battle.h"
#include "gendata/pictures_look.h"
#include "platform/paths.h"

namespace {

// Ramps of the battle palette: 16 steps each.
constexpr uint8_t kBarGold = 16, kBarBlue = 32, kBarRed = 48, kBarWhite = 80, kBarBark = 128;

struct BarSheet {
  int32_t w, h;
  std::vector<uint8_t> px;
  BarSheet(int32_t width, int32_t height) : w(width), h(height), px(static_cast<size_t>(width) * height, 0) {}
  void Put(int32_t x, int32_t y, uint8_t index) {
    if (x >= 0 && y >= 0 && x < w && y < h) px[static_cast<size_t>(y) * w + x] = index;
  }
  void Fill(int32_t x, int32_t y, int32_t width, int32_t height, uint8_t index) {
    for (int32_t j = 0; j < height; ++j)
      for (int32_t i = 0; i < width; ++i) Put(x + i, y + j, index);
  }
  // A framed panel: dark edge, a bevelled border of the ramp, a darker face.
  void Panel(int32_t x, int32_t y, int32_t width, int32_t height, uint8_t ramp, int face) {
    Fill(x, y, width, height, 1);
    for (int32_t j = 1; j < height - 1; ++j)
      for (int32_t i = 1; i < width - 1; ++i) {
        const bool border = i < 3 || j < 3 || i >= width - 3 || j >= height - 3;
        const int shade = border ? (i < 3 || j < 3 ? 13 : 7) : face + (j * 3) / height;
        Put(x + i, y + j, static_cast<uint8_t>(ramp + shade));
      }
  }
  datawriter::Bytes Picture() const {
    return datawriter::RlePicture(w, h, 0, 0, gendata::BattlePictures_Palette(), px);
  }
};

// The ramps the pictures below use besides the bar's own.
constexpr uint8_t kBarGreen = 64, kBarOrange = 96, kBarViolet = 112, kBarLeaf = 144;

uint8_t BarShade(uint8_t ramp, int level) { return static_cast<uint8_t>(ramp + std::clamp(level, 0, 15)); }

void BarLine(BarSheet& s, double x0, double y0, double x1, double y1, double thick, uint8_t index) {
  const double len = std::max(std::fabs(x1 - x0), std::fabs(y1 - y0));
  const int steps = std::max(1, static_cast<int>(std::ceil(len * 2)));
  const double r = thick / 2;
  for (int i = 0; i <= steps; ++i) {
    const double t = static_cast<double>(i) / steps;
    const double x = x0 + (x1 - x0) * t, y = y0 + (y1 - y0) * t;
    for (int32_t py = static_cast<int32_t>(std::floor(y - r)); py <= static_cast<int32_t>(std::ceil(y + r)); ++py)
      for (int32_t px = static_cast<int32_t>(std::floor(x - r)); px <= static_cast<int32_t>(std::ceil(x + r)); ++px) {
        const double dx = px + 0.5 - x, dy = py + 0.5 - y;
        if (dx * dx + dy * dy <= r * r + 0.25) s.Put(px, py, index);
      }
  }
}

// A disc, or a ring from r0 to r1.
void BarDisc(BarSheet& s, double cx, double cy, double r1, uint8_t index, double r0 = -1) {
  for (int32_t y = static_cast<int32_t>(std::floor(cy - r1)); y <= static_cast<int32_t>(std::ceil(cy + r1)); ++y)
    for (int32_t x = static_cast<int32_t>(std::floor(cx - r1)); x <= static_cast<int32_t>(std::ceil(cx + r1)); ++x) {
      const double dx = x + 0.5 - cx, dy = y + 0.5 - cy, d = dx * dx + dy * dy;
      if (d <= r1 * r1 && d >= r0 * r0) s.Put(x, y, index);
    }
}

// The caption of a command in the generated font, centred on cx.
void BarCaption(BarSheet& s, int32_t cx, int32_t y, const std::string& text, uint8_t index, uint8_t shadow) {
  const int32_t w = gendata::LookTextWidth(text);
  const std::vector<uint8_t> mask = gendata::LookTextMask(text);
  const int32_t x = cx - w / 2;
  for (int pass = 0; pass < 2; ++pass)
    for (int32_t j = 0; j < 15; ++j)
      for (int32_t i = 0; i < w; ++i)
        if (mask[static_cast<size_t>(j) * w + i])
          s.Put(x + i + (pass ? 0 : 1), y + j + (pass ? 0 : 1), pass ? index : shadow);
}

// The short caption on each command's icon.
const char* BarIconCaption(int command) {
  switch (command) {
    case 1:
      return "移动";
    case 2:
      return "攻击";
    case 3:
      return "特攻";
    case 4:
      return "暗器";
    case 5:
      return "毒术";
    case 6:
      return "医疗";
    case 7:
      return "防御";
    case 8:
      return "闪躲";
    case 9:
      return "养精";
    case 10:
      return "逃跑";
    case 11:
      return "自动";
    case 12:
      return "装备";
    case 13:
      return "武功";
    case 14:
      return "系统";
    case 15:
      return "属性";
    case 16:
      return "阵法";
    case 17:
      return "内功";
    case 18:
      return "轻功";
    case 19:
      return "封穴";
    case 20:
      return "驯服";
    case 21:
      return "佣兵";
    case 27:
      return "绝学";
    case 30:
      return "跌";
    case 31:
      return "留";
    case 32:
      return "召";
    case 33:
      return "酬";
    default:
      return "";
  }
}

// A straight sword from (x0, y0) (the hilt) to (x1, y1) (the point).
void BarSword(BarSheet& s, double x0, double y0, double x1, double y1) {
  const double dx = x1 - x0, dy = y1 - y0, len = std::hypot(dx, dy), nx = -dy / len, ny = dx / len;
  BarLine(s, x0 + dx * 0.25, y0 + dy * 0.25, x1, y1, 3, BarShade(kBarWhite, 14));
  BarLine(s, x0 + dx * 0.3, y0 + dy * 0.3, x1 - dx * 0.05, y1 - dy * 0.05, 1, BarShade(kBarWhite, 8));
  BarLine(s, x0 + dx * 0.25 + nx * 5, y0 + dy * 0.25 + ny * 5, x0 + dx * 0.25 - nx * 5, y0 + dy * 0.25 - ny * 5, 2.5,
          BarShade(kBarGold, 13));
  BarLine(s, x0, y0, x0 + dx * 0.22, y0 + dy * 0.22, 2.5, BarShade(kBarBark, 6));
}

// The picture of a command in the 46 x 26 area whose centre is (cx, cy).
void BarPictogram(BarSheet& s, int command, double cx, double cy) {
  const uint8_t white = BarShade(kBarWhite, 15), steel = BarShade(kBarWhite, 11), ink = 1;
  switch (command) {
    case 1:  // an arrow with footprints
      BarLine(s, cx - 12, cy, cx + 8, cy, 4, BarShade(kBarLeaf, 13));
      BarLine(s, cx + 2, cy - 7, cx + 10, cy, 4, BarShade(kBarLeaf, 13));
      BarLine(s, cx + 2, cy + 7, cx + 10, cy, 4, BarShade(kBarLeaf, 13));
      BarDisc(s, cx - 9, cy - 8, 2.2, steel);
      BarDisc(s, cx - 3, cy + 8, 2.2, steel);
      break;
    case 2:  // a sword
      BarSword(s, cx - 10, cy + 10, cx + 11, cy - 11);
      break;
    case 3:  // a sword in a burst of light
      for (int k = 0; k < 8; ++k) {
        const double a = k * 3.14159265 / 4;
        BarLine(s, cx + 4 * std::cos(a), cy + 4 * std::sin(a), cx + 12 * std::cos(a), cy + 12 * std::sin(a), 2,
                BarShade(kBarOrange, 14));
      }
      BarDisc(s, cx, cy, 5, BarShade(kBarOrange, 15));
      BarSword(s, cx - 11, cy + 11, cx + 11, cy - 11);
      break;
    case 4:  // a throwing star
      for (int k = 0; k < 4; ++k) {
        const double a = k * 3.14159265 / 2 + 0.3;
        BarLine(s, cx, cy, cx + 11 * std::cos(a), cy + 11 * std::sin(a), 3.5, steel);
        BarLine(s, cx, cy, cx + 11 * std::cos(a), cy + 11 * std::sin(a), 1, white);
      }
      BarDisc(s, cx, cy, 2.5, ink);
      break;
    case 5:  // a poison bottle
      BarDisc(s, cx, cy + 4, 8, BarShade(kBarGreen, 9));
      BarDisc(s, cx - 3, cy + 1, 2.5, BarShade(kBarGreen, 15));
      s.Fill(static_cast<int32_t>(cx) - 3, static_cast<int32_t>(cy) - 11, 7, 8, BarShade(kBarGreen, 7));
      s.Fill(static_cast<int32_t>(cx) - 4, static_cast<int32_t>(cy) - 12, 9, 3, BarShade(kBarBark, 8));
      BarDisc(s, cx + 1, cy + 6, 1.5, ink);
      BarDisc(s, cx + 4, cy + 3, 1.2, ink);
      break;
    case 6:  // a red cross on a white plate
      BarDisc(s, cx, cy, 11, white);
      s.Fill(static_cast<int32_t>(cx) - 2, static_cast<int32_t>(cy) - 8, 5, 17, BarShade(kBarRed, 13));
      s.Fill(static_cast<int32_t>(cx) - 8, static_cast<int32_t>(cy) - 2, 17, 5, BarShade(kBarRed, 13));
      break;
    case 7:  // a shield
      for (int32_t y = -11; y <= 11; ++y) {
        const double half = y < 2 ? 10.0 : 10.0 * std::sqrt(std::max(0.0, 1 - (y - 2) / 10.0 * (y - 2) / 10.0));
        for (int32_t x = -11; x <= 11; ++x)
          if (std::fabs(x) <= half)
            s.Put(static_cast<int32_t>(cx) + x, static_cast<int32_t>(cy) + y,
                  std::fabs(x) >= half - 2 || y <= -10 ? BarShade(kBarGold, 13) : BarShade(kBarBlue, 9));
      }
      BarLine(s, cx, cy - 7, cx, cy + 7, 2, BarShade(kBarGold, 13));
      break;
    case 8:  // a figure stepping aside
      BarLine(s, cx - 11, cy + 8, cx - 2, cy - 8, 3, steel);
      BarLine(s, cx - 2, cy - 8, cx + 6, cy + 8, 3, steel);
      BarLine(s, cx + 4, cy - 4, cx + 12, cy - 4, 2, BarShade(kBarBlue, 13));
      break;
    case 9:  // a crescent moon and the sleeper's Z
      BarDisc(s, cx - 2, cy, 10, BarShade(kBarGold, 14));
      BarDisc(s, cx + 3, cy - 3, 9, 0);
      BarLine(s, cx + 3, cy - 9, cx + 11, cy - 9, 1.5, white);
      BarLine(s, cx + 11, cy - 9, cx + 3, cy - 1, 1.5, white);
      BarLine(s, cx + 3, cy - 1, cx + 11, cy - 1, 1.5, white);
      break;
    case 10:  // a door and an arrow out of it
      s.Fill(static_cast<int32_t>(cx) + 2, static_cast<int32_t>(cy) - 11, 10, 22, BarShade(kBarBark, 10));
      s.Fill(static_cast<int32_t>(cx) + 4, static_cast<int32_t>(cy) - 9, 6, 18, ink);
      BarLine(s, cx + 6, cy, cx - 10, cy, 4, BarShade(kBarRed, 14));
      BarLine(s, cx - 12, cy, cx - 5, cy - 7, 4, BarShade(kBarRed, 14));
      BarLine(s, cx - 12, cy, cx - 5, cy + 7, 4, BarShade(kBarRed, 14));
      break;
    case 11:  // two arrows round a circle
      BarDisc(s, cx, cy, 10, BarShade(kBarBlue, 12), 7);
      BarDisc(s, cx - 4, cy - 12, 4, 0);
      BarDisc(s, cx + 4, cy + 12, 4, 0);
      BarLine(s, cx - 1, cy - 12, cx + 5, cy - 9, 2.5, BarShade(kBarBlue, 14));
      BarLine(s, cx + 1, cy + 12, cx - 5, cy + 9, 2.5, BarShade(kBarBlue, 14));
      break;
    case 12:  // a helmet
      BarDisc(s, cx, cy + 3, 10, steel);
      s.Fill(static_cast<int32_t>(cx) - 12, static_cast<int32_t>(cy) + 4, 25, 8, 0);
      s.Fill(static_cast<int32_t>(cx) - 12, static_cast<int32_t>(cy) + 3, 25, 3, BarShade(kBarGold, 13));
      s.Fill(static_cast<int32_t>(cx) - 1, static_cast<int32_t>(cy) - 11, 3, 6, BarShade(kBarRed, 13));
      s.Fill(static_cast<int32_t>(cx) - 6, static_cast<int32_t>(cy) + 6, 3, 5, steel);
      s.Fill(static_cast<int32_t>(cx) + 4, static_cast<int32_t>(cy) + 6, 3, 5, steel);
      break;
    case 13:  // a scroll of a martial art with its seal
      s.Fill(static_cast<int32_t>(cx) - 9, static_cast<int32_t>(cy) - 9, 19, 18, BarShade(kBarWhite, 13));
      s.Fill(static_cast<int32_t>(cx) - 11, static_cast<int32_t>(cy) - 11, 23, 3, BarShade(kBarBark, 9));
      s.Fill(static_cast<int32_t>(cx) - 11, static_cast<int32_t>(cy) + 9, 23, 3, BarShade(kBarBark, 9));
      for (int k = 0; k < 3; ++k)
        s.Fill(static_cast<int32_t>(cx) - 6 + 5 * k, static_cast<int32_t>(cy) - 6, 2, 10, ink);
      s.Fill(static_cast<int32_t>(cx) + 4, static_cast<int32_t>(cy) + 4, 4, 4, BarShade(kBarRed, 13));
      break;
    case 14:  // a gear
      for (int k = 0; k < 8; ++k) {
        const double a = k * 3.14159265 / 4;
        BarLine(s, cx + 7 * std::cos(a), cy + 7 * std::sin(a), cx + 11 * std::cos(a), cy + 11 * std::sin(a), 4, steel);
      }
      BarDisc(s, cx, cy, 8, steel);
      BarDisc(s, cx, cy, 3.5, 0);
      break;
    case 15:  // a bar chart of the attributes
      s.Fill(static_cast<int32_t>(cx) - 10, static_cast<int32_t>(cy) + 1, 5, 10, BarShade(kBarRed, 13));
      s.Fill(static_cast<int32_t>(cx) - 3, static_cast<int32_t>(cy) - 10, 5, 21, BarShade(kBarBlue, 13));
      s.Fill(static_cast<int32_t>(cx) + 4, static_cast<int32_t>(cy) - 4, 5, 15, BarShade(kBarGreen, 12));
      s.Fill(static_cast<int32_t>(cx) - 12, static_cast<int32_t>(cy) + 11, 24, 2, white);
      break;
    case 16:  // the cells of a formation
      for (int r = -1; r <= 1; ++r)
        for (int c = -1; c <= 1; ++c)
          BarDisc(s, cx + 7 * (c - r), cy + 4 * (c + r), 3,
                  (r == 0 && c == 0) ? BarShade(kBarRed, 14) : BarShade(kBarGold, 14));
      break;
    case 17:  // the inner force: a glowing swirl
      BarDisc(s, cx, cy, 11, BarShade(kBarViolet, 8));
      BarDisc(s, cx, cy, 7, BarShade(kBarViolet, 12));
      BarDisc(s, cx, cy, 3, white);
      BarLine(s, cx - 11, cy, cx - 4, cy - 7, 2, white);
      BarLine(s, cx + 11, cy, cx + 4, cy + 7, 2, white);
      break;
    case 18:  // a feather flying with speed lines
      BarLine(s, cx - 8, cy + 10, cx + 10, cy - 10, 2, white);
      for (int k = 0; k < 5; ++k) {
        const double t = 0.2 + 0.15 * k;
        const double x = cx - 8 + 18 * t, y = cy + 10 - 20 * t;
        BarLine(s, x, y, x - 8, y - 4, 2, BarShade(kBarBlue, 13));
        BarLine(s, x, y, x + 4, y + 8, 2, BarShade(kBarBlue, 13));
      }
      break;
    case 19:  // a needle on a pressure point
      BarDisc(s, cx + 3, cy + 4, 6, BarShade(kBarRed, 11), 3);
      BarDisc(s, cx + 3, cy + 4, 2.5, BarShade(kBarRed, 15));
      BarLine(s, cx - 11, cy - 11, cx + 2, cy + 3, 1.5, white);
      break;
    case 20:  // a paw print
      BarDisc(s, cx, cy + 4, 6, BarShade(kBarBark, 12));
      BarDisc(s, cx - 8, cy - 3, 2.6, BarShade(kBarBark, 12));
      BarDisc(s, cx - 3, cy - 8, 2.6, BarShade(kBarBark, 12));
      BarDisc(s, cx + 3, cy - 8, 2.6, BarShade(kBarBark, 12));
      BarDisc(s, cx + 8, cy - 3, 2.6, BarShade(kBarBark, 12));
      break;
    case 21:  // a banner of hired men
      BarLine(s, cx - 8, cy - 11, cx - 8, cy + 11, 2, BarShade(kBarBark, 10));
      s.Fill(static_cast<int32_t>(cx) - 7, static_cast<int32_t>(cy) - 10, 17, 11, BarShade(kBarRed, 12));
      BarDisc(s, cx + 1, cy - 5, 3, BarShade(kBarGold, 14));
      break;
    case 27:  // a book of a unique art in its glow
      BarDisc(s, cx, cy, 12, BarShade(kBarGold, 8), 9);
      s.Fill(static_cast<int32_t>(cx) - 8, static_cast<int32_t>(cy) - 8, 16, 17, BarShade(kBarRed, 10));
      s.Fill(static_cast<int32_t>(cx) - 8, static_cast<int32_t>(cy) - 8, 3, 17, BarShade(kBarGold, 13));
      s.Fill(static_cast<int32_t>(cx) - 2, static_cast<int32_t>(cy) - 5, 8, 10, BarShade(kBarWhite, 13));
      break;
    default:  // a plain seal
      BarDisc(s, cx, cy, 8, BarShade(kBarGold, 10), 6);
      break;
  }
}

// One icon tile (width x 48) at (x, y): a framed plate with the command's
// picture and its caption; the pointed tile is lit, with a gold edge.
void BarIconTile(BarSheet& s, int32_t x, int32_t y, int32_t width, int command, bool pointed) {
  const int32_t w = width - 4, h = 46;
  s.Fill(x + 1, y + 1, w, h, 1);
  for (int32_t j = 1; j < h - 1; ++j)
    for (int32_t i = 1; i < w - 1; ++i) {
      const bool border = i < 3 || j < 3 || i >= w - 3 || j >= h - 3;
      const bool lit = i < 3 || j < 3;
      uint8_t index;
      if (border)
        index = pointed ? BarShade(kBarGold, lit ? 15 : 10) : BarShade(kBarBark, lit ? 12 : 6);
      else
        index = BarShade(kBarBark, (pointed ? 6 : 3) + (j * 3) / h);
      s.Put(x + 1 + i, y + 1 + j, index);
    }
  const double cx = x + 1 + w / 2.0;
  const std::string caption = BarIconCaption(command);
  if (width < 48) {
    // The narrow tiles of the weapon's extra commands: the caption alone.
    BarCaption(s, static_cast<int32_t>(cx), y + 10, caption, pointed ? BarShade(kBarWhite, 15) : BarShade(kBarGold, 14),
               1);
    BarDisc(s, cx, y + 34, 5, pointed ? BarShade(kBarRed, 14) : BarShade(kBarRed, 10));
    return;
  }
  BarPictogram(s, command, cx, y + 17);
  BarCaption(s, static_cast<int32_t>(cx), y + 30, caption, pointed ? BarShade(kBarWhite, 15) : BarShade(kBarGold, 14),
             1);
}

// A strip of icons: for each (left, command), the normal tile at y 48 and
// the pointed one at pointedTop.
datawriter::Bytes IconStrip(int32_t width, int32_t tile, int32_t pointedTop,
                            const std::vector<std::pair<int32_t, int>>& icons) {
  BarSheet s(width, pointedTop + 48);
  for (const auto& [left, command] : icons) {
    BarIconTile(s, left, 48, tile, command, false);
    BarIconTile(s, left, pointedTop, tile, command, true);
  }
  return s.Picture();
}

datawriter::Bytes Table2() {
  std::vector<std::pair<int32_t, int>> icons;
  for (int k : {1, 2, 3, 4, 5, 7, 9, 10, 11, 12, 13, 14, 26}) icons.push_back({(k - 1) * 48, k});
  icons.push_back({240, 6});
  icons.push_back({720, 6});
  icons.push_back({336, 8});
  icons.push_back({672, 8});
  return IconStrip(1250, 50, 96, icons);
}

datawriter::Bytes SmallStrip(const std::vector<int>& commands) {
  std::vector<std::pair<int32_t, int>> icons;
  for (size_t i = 0; i < commands.size(); ++i) {
    icons.push_back({static_cast<int32_t>(96 * i), commands[i]});
    icons.push_back({static_cast<int32_t>(96 * i + 48), commands[i]});
  }
  return IconStrip(static_cast<int32_t>(96 * commands.size()) + 2, 50, 97, icons);
}

datawriter::Bytes ExtraStrip() {
  std::vector<std::pair<int32_t, int>> icons;
  for (int k = 30; k <= 33; ++k) icons.push_back({(k - 30) * 44, k});
  return IconStrip(4 * 44, 44, 96, icons);
}

datawriter::Bytes SettingTiles() {
  static const char* const kSettings[3] = {"和平(L)", "服务(L)", "全体(L)"};
  BarSheet s(164, 99);
  for (int m = 0; m < 3; ++m)
    for (int lit = 0; lit < 2; ++lit) {
      s.Panel(82 * lit, 33 * m, 82, 33, lit ? kBarGold : kBarBlue, lit ? 6 : 3);
      BarCaption(s, 82 * lit + 41, 33 * m + 9, kSettings[m], BarShade(kBarWhite, 15), 1);
    }
  return s.Picture();
}

datawriter::Bytes PlainPanel(int32_t w, int32_t h, uint8_t ramp) {
  BarSheet s(w, h);
  s.Panel(0, 0, w, h, ramp, 2);
  return s.Picture();
}

void WriteBattleBarPictures(const std::string& root) {
  datawriter::MrgWriter bar;
  bar.Add("Table2", Table2());
  bar.Add("Table4", SmallStrip({15, 16}));
  bar.Add("Table7", SmallStrip({17, 18, 19}));
  bar.Add("Table8", SmallStrip({20}));
  bar.Add("Table9", SmallStrip({21}));
  bar.Add("Table10", SmallStrip({27}));
  bar.Add("Table30s", ExtraStrip());
  bar.Add("m9_004", SettingTiles());
  bar.Add("TalkWin2", PlainPanel(178, 227, kBarBlue));
  bar.Add("Table5a", PlainPanel(226, 22, kBarBlue));
  bar.Add("Table6a", PlainPanel(188, 108, kBarBark));
  bar.Add("KBut28", PlainPanel(200, 20, kBarBark));
  bar.Add("cwugon29", PlainPanel(200, 240, kBarBark));
  bar.WriteFile(platform::ResolvePath(root, "FightPic\\FightM.mrg"));
}

gendata::RegisterFamily battleBarPictures("pictures_battlebar", WriteBattleBarPictures);

}  // namespace
