// Element scenes of the demo: the interior of a town house (map 1101, the
// base scene of the inn and house maps) and an arena (map 3300). Their
// records go into "dat\WSG.dat", the element pictures into
// "pic\ScenePic.mrg" and the ground pictures (JPEG) into "Pic\SceneBG.mrg".
// Static, animated (a fire, banners), additive (a lamp's glow, torches)
// elements over all four layers; the sorted-layer furniture is drawn with a
// tint by the battle screen. Each scene has battle areas.
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "datawriter/datawriter.h"
#include "datawriter/scenewriter.h"
#include "gendata/generator.h"
#include "gendata/pictures_look.h"
#include "platform/paths.h"

namespace {

using datawriter::Bytes;
using datawriter::SceneArea;
using datawriter::SceneElement;
using datawriter::SceneWriter;

uint32_t ElementsHash(int32_t x, int32_t y, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

// An index picture being drawn (0 is the key colour).
struct ElementsCanvas {
  int32_t w, h;
  std::vector<uint8_t> px;
  ElementsCanvas(int32_t width, int32_t height) : w(width), h(height), px(static_cast<size_t>(width) * height, 0) {}
  void Fill(int32_t x, int32_t y, int32_t rw, int32_t rh, uint8_t i) {
    for (int32_t yy = std::max(0, y); yy < std::min(h, y + rh); ++yy)
      for (int32_t xx = std::max(0, x); xx < std::min(w, x + rw); ++xx) px[static_cast<size_t>(yy) * w + xx] = i;
  }
  void Disc(int32_t cx, int32_t cy, int32_t r, uint8_t i) {
    for (int32_t y = cy - r; y <= cy + r; ++y)
      for (int32_t x = cx - r; x <= cx + r; ++x)
        if (x >= 0 && y >= 0 && x < w && y < h && (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r)
          px[static_cast<size_t>(y) * w + x] = i;
  }
};

// The palette of every element picture.
const std::vector<uint16_t> kPalette = {
    0x0000,                  // 0 key
    gendata::kLookInk,       // 1 outline
    gendata::kLookWood,      // 2 dark wood
    gendata::kLookWoodLight, // 3 lit wood
    gendata::kLookPaper,     // 4 cloth, paper
    gendata::kLookStone,     // 5 stone
    gendata::kLookGold,      // 6 trim, flame tip
    0xA800,                  // 7 red cloth
    0xFB00,                  // 8 flame orange
    0x2104,                  // 9 dim glow
    0x4208,                  // 10 glow
    0x630C,                  // 11 bright glow
    0x0015,                  // 12 blue cloth
};

Bytes Picture(const ElementsCanvas& c) { return datawriter::RlePicture(c.w, c.h, 0, 0, kPalette, c.px); }

// A framed box: outline 1, fill, a lit top edge.
void Box(ElementsCanvas& c, int32_t x, int32_t y, int32_t w, int32_t h, uint8_t fill, uint8_t light) {
  c.Fill(x, y, w, h, 1);
  c.Fill(x + 1, y + 1, w - 2, h - 2, fill);
  c.Fill(x + 1, y + 1, w - 2, 2, light);
}

ElementsCanvas Table() {  // 120 x 80: top and legs
  ElementsCanvas c(120, 80);
  Box(c, 0, 0, 120, 44, 3, 6);
  Box(c, 6, 44, 10, 36, 2, 3);
  Box(c, 104, 44, 10, 36, 2, 3);
  c.Fill(40, 8, 40, 20, 4);  // a cloth
  return c;
}

ElementsCanvas Cabinet() {  // 80 x 120
  ElementsCanvas c(80, 120);
  Box(c, 0, 0, 80, 120, 2, 3);
  for (int32_t i = 0; i < 3; ++i) Box(c, 8, 10 + i * 36, 64, 30, 3, 6);
  return c;
}

ElementsCanvas Rug() {  // 240 x 120
  ElementsCanvas c(240, 120);
  c.Fill(0, 0, 240, 120, 7);
  c.Fill(8, 8, 224, 104, 6);
  c.Fill(12, 12, 216, 96, 7);
  for (int32_t i = 0; i < 6; ++i) c.Disc(40 + i * 32, 60, 8, 12);
  return c;
}

ElementsCanvas Beam() {  // 800 x 24, across the top
  ElementsCanvas c(800, 24);
  Box(c, 0, 0, 800, 24, 2, 3);
  for (int32_t x = 90; x < 800; x += 160) c.Fill(x, 4, 4, 16, 1);
  return c;
}

// Frames stacked top to bottom.
ElementsCanvas Fire(int32_t frames) {  // 40 x 40 a frame
  ElementsCanvas c(40, 40 * frames);
  for (int32_t f = 0; f < frames; ++f) {
    const int32_t top = f * 40;
    c.Fill(4, top + 30, 32, 10, 5);  // the hearth stones
    for (int32_t k = 0; k < 6; ++k) {
      const int32_t x = 8 + static_cast<int32_t>(ElementsHash(k, f, 3) % 24), r = 4 + static_cast<int32_t>(ElementsHash(k, f, 4) % 5);
      c.Disc(x, top + 24 - static_cast<int32_t>(ElementsHash(k, f, 5) % 10), r, 8);
    }
    c.Disc(20, top + 14 + f % 2 * 2, 4, 6);
  }
  return c;
}

ElementsCanvas Glow(int32_t frames, int32_t size) {  // soft discs that grow and shrink
  ElementsCanvas c(size, size * frames);
  for (int32_t f = 0; f < frames; ++f) {
    const int32_t r = size / 2 - 2 - (f % 2) * 3;
    c.Disc(size / 2, f * size + size / 2, r, 9);
    c.Disc(size / 2, f * size + size / 2, r * 2 / 3, 10);
    c.Disc(size / 2, f * size + size / 2, r / 3, 11);
  }
  return c;
}

ElementsCanvas Banner(int32_t frames) {  // 32 x 64 a frame, waving
  ElementsCanvas c(32, 64 * frames);
  for (int32_t f = 0; f < frames; ++f) {
    c.Fill(0, f * 64, 3, 64, 2);
    for (int32_t y = 2; y < 40; ++y) {
      const int32_t wave = static_cast<int32_t>(3 * std::sin((y + f * 8) * 0.25));
      c.Fill(3, f * 64 + y, 26 + wave, 1, y < 6 ? 6 : 12);
    }
  }
  return c;
}

ElementsCanvas Stand() {  // 1200 x 80: spectators' benches along the bottom
  ElementsCanvas c(1200, 80);
  for (int32_t i = 0; i < 3; ++i) Box(c, 0, i * 26, 1200, 24, 2, 3);
  for (int32_t x = 20; x < 1200; x += 37) c.Disc(x, 10 + (x / 37) % 3 * 26, 6, x % 3 == 0 ? 7 : 4);
  return c;
}

ElementsCanvas Pillar() {  // 40 x 140
  ElementsCanvas c(40, 140);
  Box(c, 0, 0, 40, 140, 5, 4);
  c.Fill(0, 0, 40, 10, 6);
  return c;
}

ElementsCanvas Crate() {  // 40 x 40: a blue-wrapped crate
  ElementsCanvas c(40, 40);
  c.Fill(0, 0, 40, 40, 12);
  return c;
}

// The deck's crates, in a row in front of the deck house: which of them the
// deck shows depends on the number in the name (the ship event's phase
// picks some; 100..199 show their upper band).
const char* const kDeckCrates[] = {"990001", "990006", "990025", "990050", "990107", "990150", "990250", "990300"};

// Ground pictures: R, G, B rows.
std::vector<uint8_t> Planks(int32_t w, int32_t h) {
  std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      const int32_t plank = y / 30;
      const bool seam = y % 30 == 0 || (x + plank * 97) % 180 == 0;
      const int32_t grain = static_cast<int32_t>(ElementsHash(x / 6, y, 9) % 14) - 7;
      uint8_t* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
      p[0] = static_cast<uint8_t>(seam ? 60 : 150 + grain + plank % 3 * 6);
      p[1] = static_cast<uint8_t>(seam ? 40 : 104 + grain);
      p[2] = static_cast<uint8_t>(seam ? 26 : 66 + grain / 2);
      if (y < 120) p[0] = 112, p[1] = 108, p[2] = 100;  // the back wall
    }
  return rgb;
}

std::vector<uint8_t> ElementsSand(int32_t w, int32_t h) {
  std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      const int32_t n = static_cast<int32_t>(ElementsHash(x / 3, y / 3, 17) % 24) - 12;
      const int32_t dx = x - 600, dy = y - 450;
      const bool ring = std::abs(static_cast<int32_t>(std::sqrt(dx * dx + dy * dy)) - 300) < 3;
      uint8_t* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
      p[0] = static_cast<uint8_t>(ring ? 240 : 200 + n);
      p[1] = static_cast<uint8_t>(ring ? 236 : 172 + n);
      p[2] = static_cast<uint8_t>(ring ? 220 : 118 + n / 2);
    }
  return rgb;
}

SceneElement Elm(const std::string& name, uint16_t w, uint16_t h, uint16_t x, uint16_t y, uint8_t kind = 0,
                 uint8_t frames = 1, uint16_t delay = 0) {
  SceneElement e;
  e.name = name;
  e.width = w, e.height = h, e.x = x, e.y = y;
  e.depth = static_cast<int16_t>((y + h) / 20 - 1);
  e.kind = kind, e.frameCount = frames, e.frameDelay = delay;
  e.extraCols = static_cast<uint8_t>(w / 20);
  e.extraRows = static_cast<uint8_t>(h / 20);
  return e;
}

SceneArea Area(int16_t x, int16_t y, uint8_t size) {
  SceneArea a;
  a.x = x, a.y = y, a.x2 = static_cast<int16_t>(x + size * 20), a.y2 = static_cast<int16_t>(y + size * 20);
  a.size = size;
  a.cells.resize(static_cast<size_t>(size) * size * 4, 0);
  for (size_t i = 0; i < a.cells.size(); i += 4) a.cells[i + 3] = 1;  // every cell open
  return a;
}

// The house: 800 x 600, walls round, the door in the middle of the south
// wall (the cells under x 380..419 of the last row stay open).
Bytes House() {
  SceneWriter w("1101", 800, 600);
  w.BlockPixels(0, 0, 800, 120);
  w.BlockPixels(0, 0, 20, 600);
  w.BlockPixels(780, 0, 20, 600);
  w.BlockPixels(0, 580, 380, 20);
  w.BlockPixels(420, 580, 380, 20);
  w.BlockPixels(300, 254, 120, 56);  // the table
  w.BlockPixels(600, 100, 80, 120);  // the cabinet
  w.BlockPixels(80, 100, 80, 40);    // the hearth
  w.Add(2, Elm("110101", 240, 120, 280, 340));
  w.Add(3, Elm("110102", 120, 80, 300, 230));
  w.Add(3, Elm("110103", 80, 120, 600, 100));
  w.Add(3, Elm("110104", 40, 40, 100, 96, 1, 4, 150));
  w.Add(4, Elm("110105", 64, 64, 368, 30, 2, 3, 200));
  w.Add(5, Elm("110106", 800, 24, 0, 0));
  w.AddArea(Area(300, 380, 8));
  return w.Build();
}

// The arena: 1200 x 900, a fence of pillars, banners, torches, benches.
Bytes Arena() {
  SceneWriter w("3300", 1200, 900);
  w.BlockPixels(0, 0, 1200, 40);
  w.BlockPixels(0, 820, 1200, 80);
  w.BlockPixels(0, 0, 40, 900);
  w.BlockPixels(1160, 0, 40, 900);
  for (int32_t i = 0; i < 4; ++i) {
    const uint16_t x = static_cast<uint16_t>(i % 2 ? 1100 : 60), y = static_cast<uint16_t>(i / 2 ? 640 : 60);
    w.Add(3, Elm("330101", 40, 140, x, y));
    w.BlockPixels(x, y + 100, 40, 40);
    w.Add(3, Elm("330102", 32, 64, static_cast<uint16_t>(x + 4), static_cast<uint16_t>(y - 40), 1, 4, 120));
    w.Add(4, Elm("330103", 48, 48, static_cast<uint16_t>(x - 4), static_cast<uint16_t>(y - 20), 2, 2, 250));
  }
  w.Add(5, Elm("330104", 1200, 80, 0, 820));
  w.AddArea(Area(440, 300, 12));
  w.AddArea(Area(200, 380, 6));
  return w.Build();
}

// A ship's deck (maps 9902 and 9903): planks 1800 x 1040, the rails along
// the edges blocked, a row of crates from (200, 400), 50 pixels apart.
Bytes Deck() {
  SceneWriter w("9902", 1800, 1040);
  for (size_t i = 0; i < std::size(kDeckCrates); ++i)
    w.Add(3, Elm(kDeckCrates[i], 40, 40, static_cast<uint16_t>(200 + 50 * i), 400));
  w.BlockPixels(0, 0, 1800, 140);
  w.BlockPixels(0, 980, 1800, 60);
  w.BlockPixels(0, 0, 100, 1040);
  w.BlockPixels(1760, 0, 40, 1040);
  return w.Build();
}

// A player home's village (the scenes of maps 21001..21009 and
// 22001..22006): the house's floor, open all over.
Bytes HomeVillage() { return SceneWriter("1101", 800, 600).Build(); }

void WriteElementScenes(const std::string& root) {
  datawriter::MrgWriter scenes;
  scenes.Add("1101", House());
  scenes.Add("3300", Arena());
  scenes.Add("21000", HomeVillage());
  scenes.Add("22000", HomeVillage());
  scenes.Add("9902", Deck());
  scenes.Add("9903", Deck());
  scenes.WriteFile(platform::ResolvePath(root, "dat\\WSG.dat"));

  datawriter::MrgWriter pics;
  pics.Add("110101", Picture(Rug()));
  pics.Add("110102", Picture(Table()));
  pics.Add("110103", Picture(Cabinet()));
  pics.Add("110104", Picture(Fire(4)));
  pics.Add("110105", Picture(Glow(3, 64)));
  pics.Add("110106", Picture(Beam()));
  pics.Add("330101", Picture(Pillar()));
  pics.Add("330102", Picture(Banner(4)));
  pics.Add("330103", Picture(Glow(2, 48)));
  pics.Add("330104", Picture(Stand()));
  for (const char* crate : kDeckCrates) pics.Add(crate, Picture(Crate()));
  pics.WriteFile(platform::ResolvePath(root, "pic\\ScenePic.mrg"));

  datawriter::MrgWriter grounds;
  grounds.Add("1101", datawriter::JpegPicture(800, 600, Planks(800, 600), datawriter::JpegColour::Rgb, 85));
  grounds.Add("3300", datawriter::JpegPicture(1200, 900, ElementsSand(1200, 900), datawriter::JpegColour::Rgb, 85));
  grounds.Add("9902", datawriter::JpegPicture(1800, 1040, Planks(1800, 1040), datawriter::JpegColour::Rgb, 85));
  grounds.WriteFileKeeping(platform::ResolvePath(root, "Pic\\SceneBG.mrg"));
}

}  // namespace

gendata::RegisterFamily elementScenes("scenes_elements", WriteElementScenes);
