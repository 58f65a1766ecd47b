// The battle's command bar and its windows, in FightPic\FightM.mrg, on the
// one battle palette (pictures_battle): the icon strips "Table2", "Table4",
// "Table7", "Table8", "Table9", "Table10" (icons 50 x 48: the normal row at
// y 48, the pointed row at y 96/97, each a stone tile captioned with its
// command's number), "Table30s" (44 x 48 tiles), "m9_004" (82 x 33 tiles of
// three settings), the command menu's window "TalkWin2" (178 x 227), the
// top band's bar "Table5a" (226 x 22), the victory panel "Table6a"
// (188 x 108) and the arena's kill list "KBut28"/"cwugon29".
#include <cstdint>
#include <string>
#include <vector>

#include "datawriter/datawriter.h"
#include "gendata/generator.h"
#include "platform/paths.h"

namespace gendata {
std::vector<uint16_t> BattlePictures_Palette();
}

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

// Digits of 3 x 5 cells, each cell 2 x 2 pixels: the caption of an icon.
constexpr uint16_t kDigitBits[10] = {0x7B6F, 0x2C97, 0x73E7, 0x73CF, 0x5BC9, 0x79CF, 0x79EF, 0x7249, 0x7BEF, 0x7BCF};

void Digit(BarSheet& s, int32_t x, int32_t y, int d, uint8_t index) {
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 3; ++c)
      if (kDigitBits[d] >> (14 - (r * 3 + c)) & 1) s.Fill(x + 2 * c, y + 2 * r, 2, 2, index);
}

void Number(BarSheet& s, int32_t cx, int32_t y, int n, uint8_t index) {
  const std::string t = std::to_string(n);
  int32_t x = cx - static_cast<int32_t>(t.size()) * 4;
  for (char c : t) {
    Digit(s, x, y, c - '0', index);
    x += 8;
  }
}

// One icon tile (width x 48) at (x, y): normal or pointed (lit, gold edge),
// a sword-like mark and the command's number.
void BarIconTile(BarSheet& s, int32_t x, int32_t y, int32_t width, int command, bool pointed) {
  s.Panel(x + 1, y + 1, width - 4, 45, pointed ? kBarGold : kBarBark, pointed ? 6 : 3);
  const uint8_t ink = pointed ? static_cast<uint8_t>(kBarWhite + 15) : static_cast<uint8_t>(kBarGold + 12);
  for (int k = 0; k < 14; ++k) s.Put(x + 8 + k, y + 30 - k, ink);
  s.Fill(x + 7, y + 29, 4, 4, static_cast<uint8_t>(kBarRed + 12));
  Number(s, x + width / 2 + 4, y + 26, command, ink);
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
  BarSheet s(164, 99);
  for (int m = 0; m < 3; ++m)
    for (int lit = 0; lit < 2; ++lit) {
      s.Panel(82 * lit, 33 * m, 82, 33, lit ? kBarGold : kBarBlue, lit ? 6 : 3);
      Number(s, 82 * lit + 41, 33 * m + 11, m + 1, static_cast<uint8_t>(kBarWhite + 15));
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
