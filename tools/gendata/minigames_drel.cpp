// The pictures of the Drel mini games: the JPEG backgrounds of
// pic\DrelGB.mrg and the palettised sprites of pic\DrelGame.mrg for the
// drinking contest, paper cutting, the acupoint trial, arrow dodging, the
// light jump, bird grabbing and the number board. Plain shapes in the
// games' sizes, so every cell a game draws shows something.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "base/qm_textutil.h"
#include "datawriter/datawriter.h"
#include "gendata/generator.h"
#include "platform/paths.h"

namespace {

using datawriter::Bytes;

const std::vector<uint16_t> kDrelPalette = {
    0x0000,  // 0 key
    0x2104,  // 1 outline
    0x8A22,  // 2 wood
    0xFFFF,  // 3 paper
    0xA800,  // 4 wine red
    0xFFE0,  // 5 gold
    0x3B5F,  // 6 cloth blue
    0xC618,  // 7 grey
};

struct DrelCanvas {
  int32_t w, h;
  std::vector<uint8_t> px;
  DrelCanvas(int32_t width, int32_t height) : w(width), h(height), px(static_cast<size_t>(width) * height, 0) {}
  void Fill(int32_t x, int32_t y, int32_t rw, int32_t rh, uint8_t i) {
    for (int32_t yy = std::max(0, y); yy < std::min(h, y + rh); ++yy)
      for (int32_t xx = std::max(0, x); xx < std::min(w, x + rw); ++xx) px[static_cast<size_t>(yy) * w + xx] = i;
  }
  // A filled box with a one-pixel outline.
  void Box(int32_t x, int32_t y, int32_t rw, int32_t rh, uint8_t fill) {
    Fill(x, y, rw, rh, 1);
    Fill(x + 1, y + 1, rw - 2, rh - 2, fill);
  }
  Bytes Picture() const { return datawriter::RlePicture(w, h, 0, 0, kDrelPalette, px); }
};

// A strip of n cells of cw x ch, each a figure whose height grows with the cell.
Bytes Strip(int32_t n, int32_t cw, int32_t ch, uint8_t fill) {
  DrelCanvas c(n * cw, ch);
  for (int32_t i = 0; i < n; ++i) {
    const int32_t fh = ch / 2 + (ch / 2 - 4) * (i + 1) / n;
    c.Box(i * cw + cw / 4, ch - fh, cw / 2, fh, fill);
  }
  return c.Picture();
}

// Digits as bars: digit d shows d + 1 bars (cells cw x ch from first).
Bytes Digits(int32_t first, int32_t last, int32_t cw, int32_t ch) {
  DrelCanvas c((last - first + 1) * cw, ch);
  for (int32_t d = first; d <= last; ++d) {
    const int32_t x0 = (d - first) * cw;
    c.Fill(x0 + 2, 2, cw - 4, ch - 4, 1);
    for (int32_t b = 0; b <= d; ++b) c.Fill(x0 + 4, 4 + b * (ch - 8) / 10, cw - 8, std::max(1, (ch - 8) / 20), 5);
  }
  return c.Picture();
}

std::vector<uint8_t> Backdrop(uint8_t r, uint8_t g, uint8_t b) {
  std::vector<uint8_t> rgb(640 * 480 * 3);
  for (int32_t y = 0; y < 480; ++y)
    for (int32_t x = 0; x < 640; ++x) {
      const size_t i = (static_cast<size_t>(y) * 640 + x) * 3;
      const int32_t shade = (y / 40 + x / 64) % 2 ? 12 : 0;
      rgb[i] = static_cast<uint8_t>(std::min(255, r + shade));
      rgb[i + 1] = static_cast<uint8_t>(std::min(255, g + shade));
      rgb[i + 2] = static_cast<uint8_t>(std::min(255, b + shade));
    }
  return rgb;
}

// The acupoint trial, arrow dodging, the light jump and bird grabbing.
void WriteDrelTrials(datawriter::MrgWriter& sprites) {
  {
    // Points: row 0 appearing (growing), row 1 hit, row 2 wrongly clicked.
    DrelCanvas c(132, 66);
    for (int32_t row = 0; row < 3; ++row)
      for (int32_t f = 0; f < 6; ++f) {
        const int32_t r = 3 + f + (row == 0 ? 0 : 2);
        c.Box(22 * f + 11 - r, 22 * row + 11 - r, 2 * r, 2 * r, row == 0 ? 5 : row == 1 ? 6 : 4);
      }
    sprites.Add("Hit01", c.Picture());
  }
  {
    // Numbers 1..11 as bars, plain row and highlighted row.
    DrelCanvas c(198, 36);
    for (int32_t row = 0; row < 2; ++row)
      for (int32_t k = 0; k < 11; ++k) {
        c.Box(18 * k, 18 * row, 18, 18, row == 0 ? 3 : 4);
        for (int32_t b = 0; b <= k && b < 7; ++b) c.Fill(18 * k + 2 + 2 * b, 18 * row + 4, 1, 10, 1);
      }
    sprites.Add("Hit02", c.Picture());
  }
  {
    // Archers: six running frames, two shooting poses, the arrow.
    DrelCanvas c(648, 216);
    for (int32_t f = 0; f < 6; ++f) c.Box(108 * f + 30 + 2 * f, 20, 48, 80, 4);
    for (int32_t p = 0; p < 2; ++p) c.Box(144 * p + 30, 128, 70 + 10 * p, 80, 4);
    c.Fill(295, 160, 80, 4, 7);
    c.Box(370, 152, 13, 20, 5);
    sprites.Add("Dodge01", c.Picture());
  }
  {
    // The figure: six running frames, three falling frames.
    DrelCanvas c(648, 360);
    for (int32_t f = 0; f < 6; ++f) c.Box(108 * f + 37, 30 + (f % 2) * 2, 30, 60, 6);
    for (int32_t h = 0; h < 3; ++h) c.Box(144 * h + 30, 216 + 40 + 20 * h, 90, 40 - 10 * h, 6);
    sprites.Add("Dodge02", c.Picture());
  }
  {
    DrelCanvas trunk(172, 68);
    trunk.Box(0, 0, 168, 34, 2);
    trunk.Box(0, 34, 172, 34, 7);
    sprites.Add("trunk", trunk.Picture());
    DrelCanvas rock1(221, 282);
    for (int32_t f = 0; f < 3; ++f) rock1.Box(0, 94 * f + 2 * f, 186, 94 - 4 * f, 4);
    rock1.Box(188, 0, 33, 172, 2);
    sprites.Add("rock_01", rock1.Picture());
    DrelCanvas rock2(186, 83);
    rock2.Box(0, 0, 186, 83, 7);
    sprites.Add("rock_02", rock2.Picture());
    DrelCanvas spikes(617, 74);
    for (int32_t i = 0; i < 17; ++i) spikes.Box(i * 36 + 2, 0, 20, 50 + (i % 2) * 24, 7);
    sprites.Add("rock_03", spikes.Picture());
  }
  {
    // The jumper: six walking frames each way, four idle frames and the two jumps.
    DrelCanvas c(432, 252);
    for (int32_t row = 0; row < 2; ++row)
      for (int32_t f = 0; f < 6; ++f) c.Box(72 * f + 20 + (row ? -2 : 2) * (f % 3), 84 * row + 10, 36, 70, 6);
    for (int32_t i = 0; i < 6; ++i) c.Box(72 * i + 20, 168 + 10 + (i >= 4 ? 0 : i % 2), 36, 70, i >= 4 ? 5 : 6);
    sprites.Add("Jump01", c.Picture());
  }
  {
    // Birds: eight flap frames in three rows (straight, left, right).
    DrelCanvas c(480, 174);
    for (int32_t row = 0; row < 3; ++row)
      for (int32_t f = 0; f < 8; ++f) {
        c.Box(60 * f + 14, 58 * row + 20, 30, 24, 7);
        c.Fill(60 * f + 4, 58 * row + 10 + (f % 4) * 6, 50, 4, 1);
      }
    sprites.Add("Bird01", c.Picture());
    // Baskets: four closed, four open.
    DrelCanvas b(220, 464);
    for (int32_t k = 0; k < 4; ++k) {
      b.Box(0, 116 * k, 110, 116, 2);
      b.Box(110, 116 * k, 110, 116, 5);
    }
    sprites.Add("Bird02", b.Picture());
  }
}

// A 320 x 480 jigsaw picture: a gradient of the name's colour with a
// diagonal band, so every piece differs from its neighbours.
std::vector<uint8_t> DrelJigsawPicture(int32_t n) {
  std::vector<uint8_t> rgb(320 * 480 * 3);
  for (int32_t y = 0; y < 480; ++y)
    for (int32_t x = 0; x < 320; ++x) {
      const size_t i = (static_cast<size_t>(y) * 320 + x) * 3;
      const bool band = ((x + y) / 24) % 3 == 0;
      rgb[i] = static_cast<uint8_t>((x * 255 / 320 + n * 40) % 256);
      rgb[i + 1] = static_cast<uint8_t>(band ? 230 : y * 200 / 480);
      rgb[i + 2] = static_cast<uint8_t>((255 - x * 200 / 320 + n * 70) % 256);
    }
  return rgb;
}

// The jigsaw pictures (pic\DrelGB3.mrg) and their thumbnails (pic\DrelGame4.mrg).
void WriteDrelJigsaw(const std::string& root) {
  datawriter::MrgWriter pictures, thumbnails;
  int32_t n = 0;
  for (const char* group : {"1", "2", "3"})
    for (int32_t i = 1; i <= 5; ++i, ++n) {
      pictures.Add(std::string(group) + "Y" + std::to_string(i), datawriter::JpegPicture(320, 480, DrelJigsawPicture(n)));
      DrelCanvas c(80, 120);
      c.Box(0, 0, 80, 120, static_cast<uint8_t>(2 + n % 6));
      c.Fill(10, 10 + n * 6, 60, 6, 1);
      thumbnails.Add(std::string(group) + "S" + std::to_string(i), c.Picture());
    }
  // Spot the difference: its background, the fifteen base pictures, the
  // tokens, circle, cross, lives and markers, and a patch for every point.
  pictures.Add("GMIST", datawriter::JpegPicture(640, 480, Backdrop(50, 60, 80)));
  for (int32_t p = 1; p <= 15; ++p) {
    DrelCanvas base(272, 400);
    base.Box(0, 0, 272, 400, static_cast<uint8_t>(2 + p % 6));
    for (int32_t k = 0; k < p; ++k) base.Fill(10 + 16 * (k % 15), 10, 8, 8, 1);
    thumbnails.Add("GB" + std::to_string(p), base.Picture());
    for (int32_t point = 1; point <= 20; ++point) {
      DrelCanvas patch(20, 20);
      patch.Box(0, 0, 20, 20, static_cast<uint8_t>(1 + (p + point) % 7));
      thumbnails.Add(JoinText({"G", std::to_string(p), PaddedNumber(point, 2)}), patch.Picture());
    }
  }
  for (const char* name : {"GDO", "GOO", "GXX", "GCH", "GQU"}) {
    DrelCanvas c(30, 30);
    if (name[1] == 'O' && name[2] == 'O') {
      c.Box(0, 0, 30, 30, 5);
      c.Fill(4, 4, 22, 22, 0);  // a ring: the middle is keyed
    } else if (name[1] == 'X') {
      for (int32_t i = 0; i < 30; ++i) c.Fill(i, i, 2, 2, 4), c.Fill(29 - i, i, 2, 2, 4);
    } else {
      c.Box(0, 0, 30, 30, name[1] == 'D' ? 5 : name[1] == 'C' ? 4 : 6);
    }
    thumbnails.Add(name, c.Picture());
  }
  pictures.Add("HosBack", datawriter::JpegPicture(640, 480, Backdrop(200, 200, 190)));
  pictures.WriteFile(platform::ResolvePath(root, "pic\\DrelGB3.mrg"));
  thumbnails.WriteFileKeeping(platform::ResolvePath(root, "pic\\DrelGame4.mrg"));
}

// The eagle climb: three valley pictures (pic\\DrelGB2.mrg), the eagles and
// the climber (pic\\DrelGame2.mrg).
void WriteDrelEagle(const std::string& root) {
  datawriter::MrgWriter valleys, sprites;
  valleys.Add("m1", datawriter::JpegPicture(640, 480, Backdrop(70, 110, 60)));
  valleys.Add("m2", datawriter::JpegPicture(640, 480, Backdrop(90, 90, 110)));
  valleys.Add("m3", datawriter::JpegPicture(640, 480, Backdrop(130, 110, 80)));
  valleys.WriteFile(platform::ResolvePath(root, "pic\\DrelGB2.mrg"));
  DrelCanvas eagle(1280, 320);
  for (int32_t row = 0; row < 2; ++row)
    for (int32_t f = 0; f < 8; ++f) {
      const int32_t wing = 10 + 6 * (f < 4 ? f : 7 - f);
      eagle.Box(160 * f + 40, 160 * row + 50, 80, 40, 2);
      eagle.Fill(160 * f + 10, 160 * row + 40 + (row ? wing / 2 : 0), 140, 8, 1);
      eagle.Box(160 * f + (row ? 30 : 110), 160 * row + 55, 20, 20, 5);
    }
  sprites.Add("Eagle", eagle.Picture());
  DrelCanvas man(248, 186);
  for (int32_t c = 0; c < 4; ++c)
    for (int32_t r = 0; r < 3; ++r) man.Box(62 * c + 16, 62 * r + 6 + r * 4, 30, 50 - r * 6, r == 2 ? 4 : 6);
  man.Box(138, 98, 17, 22, 4);
  sprites.Add("EagleMan", man.Picture());
  sprites.WriteFile(platform::ResolvePath(root, "pic\\DrelGame2.mrg"));
}

// The ward defence's beds, angels, tools, ghosts and life bar
// (pic\\DrelGame3.mrg).
void WriteDrelWard(const std::string& root) {
  datawriter::MrgWriter sprites;
  auto strip = [&](const char* name, int32_t w, int32_t cell, int32_t frames, uint8_t colour) {
    DrelCanvas c(w, cell * frames);
    for (int32_t f = 0; f < frames; ++f) c.Box(2 + f % 3, cell * f + 4, w - 6, cell - 8, colour);
    sprites.Add(name, c.Picture());
  };
  strip("PMLeft", 120, 90, 6, 3);
  strip("PMMid", 110, 90, 6, 3);
  strip("PMMRight", 120, 90, 6, 3);
  strip("Angel", 70, 90, 7, 5);
  strip("PosCan", 40, 70, 4, 6);
  strip("Sword", 16, 50, 2, 7);
  strip("Ghost", 60, 90, 6, 7);
  strip("SKL", 110, 60, 1, 1);
  strip("SKM", 100, 60, 1, 1);
  strip("SKR", 110, 60, 1, 1);
  DrelCanvas bar(50, 5);
  bar.Fill(0, 0, 50, 5, 4);
  sprites.Add("LifeBar", bar.Picture());
  sprites.WriteFile(platform::ResolvePath(root, "pic\\DrelGame3.mrg"));
}

void WriteDrelGames(const std::string& root) {
  WriteDrelJigsaw(root);
  WriteDrelWard(root);
  WriteDrelEagle(root);
  datawriter::MrgWriter backgrounds;
  backgrounds.Add("DrinkBG", datawriter::JpegPicture(640, 480, Backdrop(96, 64, 40)));
  backgrounds.Add("CutPaper", datawriter::JpegPicture(640, 480, Backdrop(60, 80, 110)));
  backgrounds.Add("HitBG", datawriter::JpegPicture(640, 480, Backdrop(70, 50, 60)));
  backgrounds.Add("Dodge", datawriter::JpegPicture(640, 480, Backdrop(60, 90, 50)));
  backgrounds.Add("LightJump", datawriter::JpegPicture(640, 480, Backdrop(40, 70, 120)));
  backgrounds.Add("PoisonBG", datawriter::JpegPicture(640, 480, Backdrop(110, 90, 60)));
  backgrounds.Add("GrabBird", datawriter::JpegPicture(640, 480, Backdrop(90, 120, 70)));
  backgrounds.WriteFile(platform::ResolvePath(root, "pic\\DrelGB.mrg"));

  datawriter::MrgWriter sprites;
  {
    // The opponent: three drinking frames (119 x 145), the arm with the cup
    // and the wine column, the body.
    DrelCanvas c(557, 297);
    for (int32_t f = 0; f < 3; ++f) c.Box(119 * f + 20, 20 + 10 * f, 80, 110, 6);
    c.Box(145 + 30, 145 + 20, 90, 120, 6);
    c.Fill(111, 0, 33, 290, 4);
    c.Box(290 + 20, 145 + 10, 227, 140, 2);
    sprites.Add("Drink01", c.Picture());
  }
  {
    // The player: three drinking frames and the too-little pose (193 x 289),
    // resting, the wine column, the empty cup and two spill frames.
    DrelCanvas c(1012, 289);
    for (int32_t f = 0; f < 4; ++f) c.Box(193 * f + 30, 30 + 8 * f, 130, 250, f == 3 ? 7 : 6);
    c.Box(772 + 20, 30, 132, 250, 6);
    c.Fill(944, 0, 61, 53, 4);
    c.Box(944, 53, 61, 53, 3);
    c.Box(944, 106, 68, 68, 4);
    c.Box(944, 174, 68, 68, 4);
    sprites.Add("Drink02", c.Picture());
  }
  {
    DrelCanvas c(70, 236);
    c.Box(0, 0, 40, 236, 7);
    c.Fill(42, 0, 27, 228, 4);
    sprites.Add("WineQty", c.Picture());
  }
  {
    DrelCanvas gauge(70, 236);
    gauge.Box(2, 0, 40, 236, 7);
    gauge.Fill(43, 7, 27, 222, 5);
    sprites.Add("Cut03", gauge.Picture());
    DrelCanvas marker(37, 13);
    marker.Box(0, 0, 37, 13, 4);
    sprites.Add("Cut06", marker.Picture());
    DrelCanvas ud(618, 22);
    ud.Fill(0, 0, 618, 22, 2);
    sprites.Add("UDframe", ud.Picture());
    DrelCanvas lr(22, 480);
    lr.Fill(0, 0, 22, 480, 2);
    sprites.Add("LRframe", lr.Picture());
  }
  sprites.Add("WaitCut", Strip(4, 390, 260, 6));
  sprites.Add("BigCut", Strip(3, 360, 300, 3));
  sprites.Add("Cut05", Strip(4, 192, 212, 3));
  for (const char* banner : {"Cut01", "Cut02", "Cut04"}) {
    DrelCanvas c(300, 120);
    c.Box(0, 0, 300, 120, banner[4] == '4' ? 5 : 4);
    sprites.Add(banner, c.Picture());
  }
  WriteDrelTrials(sprites);
  {
    // The poison catch: five creatures (four walking frames, two facings),
    // the houses, the pot with its panel, the hand.
    DrelCanvas creatures(368, 600);
    for (int32_t row = 0; row < 10; ++row)
      for (int32_t f = 0; f < 4; ++f) creatures.Box(92 * f + 14 + 2 * f, 60 * row + 14, 60, 36, static_cast<uint8_t>(2 + row / 2));
    sprites.Add("Poison01", creatures.Picture());
    DrelCanvas houses(1135, 252);
    for (int32_t h = 0; h < 5; ++h) houses.Box(227 * h + 60, 150, 100, 100, 2);
    sprites.Add("Poison02", houses.Picture());
    DrelCanvas pot(605, 94);
    for (int32_t f = 0; f < 5; ++f) pot.Box(105 * f + 10, 20 + 2 * f, 85, 70, 7);
    pot.Box(525, 0, 80, 80, 3);
    sprites.Add("Poison03", pot.Picture());
    DrelCanvas hand(448, 64);
    for (int32_t c = 0; c < 7; ++c) hand.Box(64 * c + 20, 20, 24 - 2 * (c % 3), 24, 7);
    sprites.Add("Poison04", hand.Picture());
  }
  sprites.Add("Number", Digits(0, 9, 24, 48));
  sprites.Add("Number01", Digits(1, 9, 48, 48));
  {
    DrelCanvas c(60, 60);
    c.Box(0, 0, 60, 60, 2);
    sprites.Add("NumBoard", c.Picture());
  }
  sprites.WriteFile(platform::ResolvePath(root, "pic\\DrelGame.mrg"));
}

}  // namespace

gendata::RegisterFamily drelGames("minigames_drel", WriteDrelGames);
