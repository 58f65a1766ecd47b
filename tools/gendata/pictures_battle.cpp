// The battle screen's pictures: the cell sheet "Chip2" (cell marks, the
// Ctrl outline, the click flash, the cursor and the fighters' life strips),
// the reach mark "Chip2g", the formation marks "nBArt1".."nBArt6", the
// fighters' aura and halo marks ("092", "048", "110"), the summon light
// "003", the life bar "Bar1", the ruin "Break3" and the tall cell objects
// of the tree fields ("T010", "Obj0"), the overlays' command arrows
// "arrow1", tally banner "Tiger" and beast marks "Beast1", in FightPic\FightPic.mrg and
// FightPic\Chip2g.mrg. (The action effects the battle tick plays are
// kung-fu pictures: pictures_overlays.)
//
// Every picture uses the one battle palette below: index 0 is the key
// colour (transparent). Cells are 96 x 32 diamonds in frames of 96 x 33.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "datawriter/datawriter.h"
#include "gendata/generator.h"
#include "gendata/pictures_battle.h"
#include "gendata/rgb565.h"
#include "platform/paths.h"

namespace {

// The battle palette: 0 key; ramps of 16 steps for gold (16..31), blue
// (32..47), red (48..63), green (64..79), white (80..95), orange (96..111),
// violet (112..127) and bark/leaf browns and greens (128..159).
enum BattleRamp : uint8_t { kGold = 16, kBlue = 32, kRed = 48, kGreen = 64, kWhite = 80, kOrange = 96, kViolet = 112,
                      kBark = 128, kLeaf = 144 };

std::vector<uint16_t> BattlePalette() {
  std::vector<uint16_t> p(256, 0);
  auto ramp = [&](int first, int r, int g, int b) {
    for (int i = 0; i < 16; ++i) {
      const int k = 40 + i * 215 / 15;
      p[static_cast<size_t>(first + i)] = gendata::PackRgb565(r * k / 255, g * k / 255, b * k / 255);
    }
  };
  p[1] = gendata::PackRgb565(16, 16, 24);  // dark outline
  p[2] = gendata::PackRgb565(8, 8, 8);
  ramp(kGold, 255, 214, 90);
  ramp(kBlue, 90, 160, 255);
  ramp(kRed, 255, 70, 50);
  ramp(kGreen, 90, 255, 110);
  ramp(kWhite, 255, 255, 255);
  ramp(kOrange, 255, 150, 40);
  ramp(kViolet, 210, 110, 255);
  ramp(kBark, 150, 100, 60);
  ramp(kLeaf, 70, 170, 60);
  return p;
}

struct Sheet {
  int32_t w, h;
  std::vector<uint8_t> px;
  Sheet(int32_t width, int32_t height) : w(width), h(height), px(static_cast<size_t>(width) * height, 0) {}
  void Put(int32_t x, int32_t y, uint8_t index) {
    if (x >= 0 && y >= 0 && x < w && y < h) px[static_cast<size_t>(y) * w + x] = index;
  }
  datawriter::Bytes Picture() const { return datawriter::RlePicture(w, h, 0, 0, BattlePalette(), px); }
};

// The diamond measure of a point of a 96 x 32 cell at (left, top): 0 at the
// centre, 1 on the edge.
double DiamondMeasure(int32_t x, int32_t y) { return std::abs(x - 47.5) / 48.0 + std::abs(y - 15.5) / 16.0; }

enum class CellStyle { Outline, Checker, Solid, Ring };

// One diamond in a frame at (left, top): an outline of width, a checker
// fill (every other pixel, the ground shows through), a solid fill or a
// ring; ramp and level choose the colour.
void DrawDiamond(Sheet& s, int32_t left, int32_t top, CellStyle style, uint8_t ramp, int level, double width = 0.08) {
  for (int32_t y = 0; y < 33; ++y)
    for (int32_t x = 0; x < 96; ++x) {
      const double d = DiamondMeasure(x, y);
      if (d > 1.0) continue;
      const bool edge = d > 1.0 - width;
      uint8_t index = 0;
      switch (style) {
        case CellStyle::Outline: index = edge ? static_cast<uint8_t>(ramp + level) : 0; break;
        case CellStyle::Checker:
          index = edge ? static_cast<uint8_t>(ramp + 15) : ((x + y) % 2 ? static_cast<uint8_t>(ramp + level) : 0);
          break;
        case CellStyle::Solid: index = static_cast<uint8_t>(ramp + std::clamp(level - static_cast<int>(d * 6), 0, 15)); break;
        case CellStyle::Ring: index = (d > 0.55 && d < 0.8) || edge ? static_cast<uint8_t>(ramp + level) : 0; break;
      }
      if (index) s.Put(left + x, top + y, index);
    }
}

datawriter::Bytes Chip2() {
  Sheet s(960, 82);
  // Row 0: frame 0 a plain outline; 1..3 the area effect pulsing; 4 the
  // command range; 5 the cursor (96 x 38); 7 the command's target; 8 the
  // life strips; 9 the highlight of the own cell and the reach.
  DrawDiamond(s, 0, 0, CellStyle::Outline, kWhite, 8);
  for (int k = 1; k <= 3; ++k) DrawDiamond(s, 96 * k, 0, CellStyle::Checker, kOrange, 6 + 3 * k);
  DrawDiamond(s, 96 * 4, 0, CellStyle::Checker, kBlue, 10);
  DrawDiamond(s, 96 * 7, 0, CellStyle::Checker, kRed, 12, 0.12);
  DrawDiamond(s, 96 * 9, 0, CellStyle::Checker, kGold, 9, 0.12);
  // The cursor: a bright gold outline with corner ticks, three rows taller.
  for (int32_t y = 0; y < 38; ++y)
    for (int32_t x = 0; x < 96; ++x) {
      const double d = std::abs(x - 47.5) / 48.0 + std::abs(y - 17.5) / 18.0;
      if (d <= 1.0 && d > 0.86) s.Put(480 + x, y, static_cast<uint8_t>(kGold + 15));
      else if (d <= 0.86 && d > 0.8) s.Put(480 + x, y, 1);
    }
  for (int32_t x = 0; x < 35; ++x) {
    for (int32_t y = 11; y < 14; ++y) s.Put(799 + x, y, static_cast<uint8_t>(kGreen + 12));
    for (int32_t y = 15; y < 18; ++y) s.Put(799 + x, y, static_cast<uint8_t>(kBlue + 12));
  }
  // The upper band: frame 4 the Ctrl outline, 5..7 the click flash fading.
  DrawDiamond(s, 96 * 4, 49, CellStyle::Outline, kWhite, 4, 0.05);
  for (int k = 5; k <= 7; ++k) DrawDiamond(s, 96 * k, 49, CellStyle::Solid, kWhite, 15 - 3 * (k - 5));
  return s.Picture();
}

// Six frames of a turning ring of sparks in a cell (the formation marks).
datawriter::Bytes FormationMark(uint8_t ramp) {
  Sheet s(96 * 6, 33);
  for (int f = 0; f < 6; ++f) {
    DrawDiamond(s, 96 * f, 0, CellStyle::Ring, ramp, 9 + f % 3);
    for (int k = 0; k < 6; ++k) {
      const double a = (k + f / 6.0) * 3.14159265 / 3;
      const int32_t x = 96 * f + 48 + static_cast<int32_t>(38 * std::cos(a)), y = 16 + static_cast<int32_t>(12 * std::sin(a));
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -2; dx <= 2; ++dx) s.Put(x + dx, y + dy, static_cast<uint8_t>(ramp + 15));
    }
  }
  return s.Picture();
}

// Square frames of a glow stacked top to bottom (aura, halo, effects).
datawriter::Bytes GlowColumn(int32_t size, int32_t frames, uint8_t ramp, double spread) {
  Sheet s(size, size * frames);
  for (int32_t f = 0; f < frames; ++f)
    for (int32_t y = 0; y < size; ++y)
      for (int32_t x = 0; x < size; ++x) {
        const double dx = (x - size / 2.0) / (size / 2.0), dy = (y - size / 2.0) / (size / 2.0);
        const double d = std::hypot(dx, dy);
        const double radius = spread * (0.55 + 0.45 * std::sin(3.14159265 * (f + 1) / (frames + 1)));
        if (d > radius) continue;
        const double a = std::atan2(dy, dx) + f * 0.5;
        const double v = (1.0 - d / radius) * (0.7 + 0.3 * std::cos(a * 5));
        const int level = std::clamp(static_cast<int>(v * 16), 0, 15);
        if (level > 1) s.Put(x, f * size + y, static_cast<uint8_t>(ramp + level));
      }
  return s.Picture();
}

// The tall objects of the tree fields: the big tree "T010" (366 x 353) and
// "Obj0": stones (150 x 100 frames from (0, 350)) and saplings (100 x 200
// frames from (0, 650)).
void Tree(Sheet& s, int32_t left, int32_t top, int32_t w, int32_t h) {
  const int32_t cx = left + w / 2;
  for (int32_t y = top + h * 55 / 100; y < top + h; ++y)
    for (int32_t x = cx - w / 20; x <= cx + w / 20; ++x) s.Put(x, y, static_cast<uint8_t>(kBark + 6 + (x - cx) % 4));
  for (int32_t y = top; y < top + h * 70 / 100; ++y)
    for (int32_t x = left; x < left + w; ++x) {
      const double dx = (x - cx) / (w * 0.48), dy = (y - (top + h * 0.36)) / (h * 0.36);
      const double d = std::hypot(dx, dy);
      if (d <= 1.0) s.Put(x, y, static_cast<uint8_t>(kLeaf + std::clamp(12 - static_cast<int>(d * 8) + (x * 7 + y * 3) % 3, 1, 15)));
    }
}

datawriter::Bytes TallTree() {
  Sheet s(366, 353);
  Tree(s, 0, 0, 366, 353);
  return s.Picture();
}

datawriter::Bytes CellObjects() {
  Sheet s(600, 850);
  for (int c = 0; c < 4; ++c)
    for (int32_t y = 0; y < 100; ++y)
      for (int32_t x = 0; x < 150; ++x) {
        const double d = std::hypot((x - 75) / (40.0 + 6 * c), (y - 70) / 24.0);
        if (d <= 1.0) s.Put(150 * c + x, 350 + y, static_cast<uint8_t>(kWhite + 4 + static_cast<int>((1 - d) * 8)));
      }
  for (int c = 0; c < 6; ++c) Tree(s, 100 * c, 650, 100, 200);
  return s.Picture();
}

// The life bar: a frame (46 x 10 from (0, 9)) and its fill (from (5, 0)).
datawriter::Bytes LifeBar() {
  Sheet s(60, 20);
  for (int32_t x = 5; x < 45; ++x)
    for (int32_t y = 0; y < 6; ++y) s.Put(x, y, static_cast<uint8_t>(kRed + 10 + y / 2));
  for (int32_t x = 0; x < 46; ++x)
    for (int32_t y = 9; y < 19; ++y)
      if (x == 0 || x == 45 || y == 9 || y == 18) s.Put(x, y, static_cast<uint8_t>(kGold + 8));
  return s.Picture();
}

datawriter::Bytes Ruin() {
  Sheet s(108 * 4, 57);
  for (int c = 0; c < 4; ++c)
    for (int32_t y = 20; y < 57; ++y)
      for (int32_t x = 8; x < 100; ++x)
        if ((x * 13 + y * 7 + c * 5) % 11 < 6 - (57 - y) / 10) s.Put(108 * c + x, y, static_cast<uint8_t>(kBark + 4 + (x + y) % 6));
  return s.Picture();
}

// The command arrows "arrow1": 6 frames of 28 x 27 bobbing down, row 0
// gold (own side), row 1 red.
datawriter::Bytes CommandArrows() {
  Sheet s(28 * 6, 27 * 2);
  for (int row = 0; row < 2; ++row)
    for (int f = 0; f < 6; ++f)
      for (int32_t y = 0; y < 20; ++y)
        for (int32_t x = 0; x < 28; ++x)
          if (std::abs(x - 14) <= (20 - y) * 12 / 20)
            s.Put(28 * f + x, 27 * row + y + f % 3 * 2, static_cast<uint8_t>((row == 0 ? kGold : kRed) + 6 + y / 3));
  return s.Picture();
}

// The tally frame "Tiger": 3 frames of 29 x 33, a banner swinging.
datawriter::Bytes TallyBanner() {
  Sheet s(29 * 3, 33);
  for (int f = 0; f < 3; ++f) {
    for (int32_t y = 0; y < 33; ++y) s.Put(29 * f + 3, y, static_cast<uint8_t>(kBark + 8));
    for (int32_t y = 2; y < 20; ++y)
      for (int32_t x = 4; x < 26 - (f == 1 ? 3 : 0); ++x) s.Put(29 * f + x, y, static_cast<uint8_t>(kOrange + 4 + (x + y + f) % 8));
  }
  return s.Picture();
}

// The beast marks "Beast1": 8 frames of 36 x 36, a ring of a ramp each.
datawriter::Bytes BeastMarks() {
  static const uint8_t kRamps[8] = {kBlue, kRed, kGreen, kGold, kViolet, kOrange, kWhite, kLeaf};
  Sheet s(36 * 8, 36);
  for (int f = 0; f < 8; ++f)
    for (int32_t y = 0; y < 36; ++y)
      for (int32_t x = 0; x < 36; ++x) {
        const int d = (x - 18) * (x - 18) + (y - 18) * (y - 18);
        if (d <= 17 * 17 && d >= 12 * 12) s.Put(36 * f + x, y, static_cast<uint8_t>(kRamps[f] + 8 + d % 5));
      }
  return s.Picture();
}

void WriteBattlePictures(const std::string& root) {
  datawriter::MrgWriter fight;
  fight.Add("Chip2", Chip2());
  static const uint8_t kArtRamps[7] = {0, kBlue, kGreen, kViolet, kOrange, kRed, kGold};
  for (int i = 1; i <= 6; ++i) fight.Add("nBArt" + std::to_string(i), FormationMark(kArtRamps[i]));
  fight.Add("092", GlowColumn(150, 12, kBlue, 0.9));
  fight.Add("048", GlowColumn(150, 12, kRed, 0.9));
  fight.Add("110", GlowColumn(160, 10, kGold, 0.95));
  fight.Add("003", GlowColumn(150, 9, kViolet, 0.9));
  fight.Add("Bar1", LifeBar());
  fight.Add("Break3", Ruin());
  fight.Add("T010", TallTree());
  fight.Add("Obj0", CellObjects());
  fight.Add("arrow1", CommandArrows());
  fight.Add("Tiger", TallyBanner());
  fight.Add("Beast1", BeastMarks());
  fight.WriteFile(platform::ResolvePath(root, "FightPic\\FightPic.mrg"));
  datawriter::MrgWriter reach;
  Sheet chip2g(96, 33);
  DrawDiamond(chip2g, 0, 0, CellStyle::Checker, kGreen, 8);
  reach.Add("Chip2g", chip2g.Picture());
  reach.WriteFile(platform::ResolvePath(root, "FightPic\\Chip2g.mrg"));
}

gendata::RegisterFamily battlePictures("pictures_battle", WriteBattlePictures);

}  // namespace

namespace gendata {
std::vector<uint16_t> BattlePictures_Palette() { return BattlePalette(); }
}  // namespace gendata
