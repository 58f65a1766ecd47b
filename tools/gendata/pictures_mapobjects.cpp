// Sample pictures of the skills' map objects: the camp fires (four frames of
// 96 side by side, the small sizes 48 high) and grills (six frames of 144),
// the wishing tree with its 39 lights and two snowmen, the resource zones
// (ore strips of five 48-high frames, trees, fish strips of five 96-high
// frames, seed beds), the sand castles (three variants of six pictures) and
// the stalls (styles 1..20 and the sign board).
#include <algorithm>
#include <string>
#include <vector>

#include "datawriter/datawriter.h"
#include "gendata/generator.h"
#include "gendata/pictures_look.h"
#include "platform/paths.h"

namespace gendata {

namespace {

// Palette: 0 clear, then the colours the objects use.
const std::vector<uint16_t> kMapObjectPalette = {0,      0xF800, 0xFC00, 0xFFE0, 0x7BEF, 0x4208, 0x8200,
                                                 0x03E0, 0x07E0, 0x001F, 0x841F, 0xFFFF, 0xC618, 0xA145,
                                                 0xF81F, 0x07FF};

// Pixels hold indices into kMapObjectPalette, not colours, so a value drawn here has to stay in
// 0..15. A new canvas is filled with 0 and is clear wherever nothing is drawn.
struct MapObjectCanvas {
  int32_t w, h;
  std::vector<uint8_t> px;
  MapObjectCanvas(int32_t width, int32_t height) : w(width), h(height), px(static_cast<size_t>(width) * height, 0) {}
  // Clipping is against the whole canvas, not a single frame: in a strip, a shape wider than its
  // frame would run into the next one.
  void Set(int32_t x, int32_t y, uint8_t c) {
    if (x >= 0 && y >= 0 && x < w && y < h) px[static_cast<size_t>(y) * w + x] = c;
  }
  void Box(int32_t l, int32_t t, int32_t r, int32_t b, uint8_t c) {
    for (int32_t y = t; y < b; ++y)
      for (int32_t x = l; x < r; ++x) Set(x, y, c);
  }
  // Both ends count, so a disc is 2 * rad + 1 pixels across: radius 4 about (5, 5) covers 1..9.
  void Disc(int32_t cx, int32_t cy, int32_t rad, uint8_t c) {
    for (int32_t y = cy - rad; y <= cy + rad; ++y)
      for (int32_t x = cx - rad; x <= cx + rad; ++x)
        if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= rad * rad) Set(x, y, c);
  }
  // The tip is at the top and the rows widen downwards. The bottom row is left out, so the full
  // half width is not quite reached: half 60 over rows 0..119 ends at 60 * 119 / 120 = 59. With
  // bottom at or above top nothing is drawn.
  void Triangle(int32_t cx, int32_t top, int32_t bottom, int32_t half, uint8_t c) {
    for (int32_t y = top; y < bottom; ++y) {
      const int32_t span = half * (y - top) / std::max(1, bottom - top);
      for (int32_t x = cx - span; x <= cx + span; ++x) Set(x, y, c);
    }
  }
  datawriter::Bytes Picture() const { return datawriter::RlePicture(w, h, 0, 0, kMapObjectPalette, px); }
};

// Flames: frame f of width fw, height fh; the flame leans with the frame.
MapObjectCanvas MapObjectFire(int32_t fw, int32_t fh) {
  MapObjectCanvas c(4 * fw, fh);
  for (int32_t f = 0; f < 4; ++f) {
    // Even frames lean 3 pixels left and odd ones 3 right: with fw 96 the tips stand at x 45 in
    // frame 0 and 147 in frame 1.
    const int32_t cx = f * fw + fw / 2 + (f % 2 ? 3 : -3);
    c.Box(f * fw + 10, fh - 10, f * fw + fw - 10, fh - 4, 6);  // logs
    // The flames go from the largest to the smallest, since each later one paints over the middle
    // of the one before.
    c.Triangle(cx, fh / 6 + f * 2, fh - 8, fw / 3, 1);
    c.Triangle(cx, fh / 3 + f * 2, fh - 10, fw / 5, 2);
    c.Triangle(cx, fh / 2, fh - 12, fw / 10, 3);
  }
  return c;
}

MapObjectCanvas MapObjectGrill(uint8_t food) {
  MapObjectCanvas c(6 * 144, 144);
  for (int32_t f = 0; f < 6; ++f) {
    const int32_t l = f * 144;
    c.Box(l + 20, 60, l + 124, 64, 5);
    c.Box(l + 20, 60, l + 24, 140, 5);
    c.Box(l + 120, 60, l + 124, 140, 5);
    for (int32_t x = l + 28; x < l + 120; x += 12) c.Box(x, 56, x + 2, 68, 4);
    // Index 0 leaves the grill bare. The food is drawn after the bars so that it covers them, and
    // sits one pixel higher in odd frames.
    if (food) c.Disc(l + 72, 52 - (f % 2), 14, food);
  }
  return c;
}

void WriteMapObjectPictures(const std::string& root) {
  datawriter::MrgWriter one;
  one.Add("bfire", MapObjectFire(96, 96).Picture());
  one.Add("mfire", MapObjectFire(96, 48).Picture());
  one.Add("sfire", MapObjectFire(96, 48).Picture());
  const char* grills[] = {"gempty", "gother", "gfish", "gchick", "gpig"};
  // Runs parallel to grills: the entries are matched by position.
  const uint8_t foods[] = {0, 12, 9, 3, 14};
  for (int i = 0; i < 5; ++i) one.Add(grills[i], MapObjectGrill(foods[i]).Picture());
  {
    MapObjectCanvas tree(220, 320);
    tree.Box(100, 280, 120, 320, 6);
    tree.Triangle(110, 0, 120, 60, 7);
    tree.Triangle(110, 60, 200, 85, 7);
    tree.Triangle(110, 130, 285, 110, 8);
    one.Add("XMasTree", tree.Picture());
    for (int n = 1; n <= 39; ++n) {
      MapObjectCanvas light(10, 10);
      light.Disc(5, 5, 4, static_cast<uint8_t>(n % 2 ? 3 : 14));
      one.Add(std::string("TL") + (n < 10 ? "0" : "") + std::to_string(n), light.Picture());
    }
    for (int n = 1; n <= 5; ++n) {
      MapObjectCanvas man(40, 60);
      man.Disc(20, 42, 16, 11);
      man.Disc(20, 16, 11, 11);
      man.Box(14, 2, 26, 8, static_cast<uint8_t>(n));
      one.Add("snowpm" + std::to_string(n), man.Picture());
    }
  }
  const char* ores[] = {"sun", "moon", "star"};
  const uint8_t oreColours[] = {2, 12, 3};
  for (int i = 0; i < 3; ++i) {
    // These frames are stacked downwards, unlike those of the fires and grills.
    MapObjectCanvas ore(96, 5 * 48);
    for (int32_t f = 0; f < 5; ++f) {
      ore.Disc(48, f * 48 + 28, 18, 4);
      ore.Disc(40 + f * 3, f * 48 + 22, 5, oreColours[i]);
    }
    one.Add(ores[i], ore.Picture());
  }
  const char* trees[] = {"rTree1", "rTree2", "yTree1", "yTree2", "bTree1", "bTree2"};
  const uint8_t crowns[] = {1, 1, 3, 3, 9, 9};
  for (int i = 0; i < 6; ++i) {
    MapObjectCanvas t(192, 230);
    t.Box(88, 150, 104, 230, 6);
    // The second picture of each colour gets a crown of radius 64 instead of 70; the green disc
    // drawn next leaves the colour as a ring.
    t.Disc(96, 90, 70 - 6 * (i % 2), crowns[i]);
    t.Disc(96, 90, 40, 7);
    one.Add(trees[i], t.Picture());
  }
  const char* fish[] = {"yfish", "rfish", "bfish"};
  const uint8_t fishColours[] = {3, 1, 9};
  for (int i = 0; i < 3; ++i) {
    MapObjectCanvas s(48, 5 * 96);
    for (int32_t f = 0; f < 5; ++f) {
      s.Disc(24, f * 96 + 48, 20, 15);
      s.Box(12 + f * 2, f * 96 + 44, 34 + f * 2, f * 96 + 52, fishColours[i]);
    }
    one.Add(fish[i], s.Picture());
  }
  one.WriteFileKeeping(platform::ResolvePath(root, "pic\\ItemNpc1.mrg"));

  datawriter::MrgWriter two;
  for (int v = 1; v <= 3; ++v)
    for (int p = 1; p <= 6; ++p) {
      MapObjectCanvas castle(130, 150);
      // Each step adds 20 rows, from 40 to 140. At step 6 the roof starts at row 150 - 140 - 20 =
      // -10, and Set drops its upper ten rows.
      const int32_t height = 20 + 20 * p;
      castle.Box(10, 150 - height, 120, 150, 3);
      castle.Box(10, 150 - height, 120, 150 - height + 6, static_cast<uint8_t>(v == 1 ? 2 : v == 2 ? 12 : 10));
      castle.Triangle(65, 150 - height - 20, 150 - height, 20, 6);
      two.Add("ksand" + std::to_string(v) + std::to_string(p), castle.Picture());
    }
  const char* seeds[] = {"rSeed", "ySeed", "bSeed"};
  const uint8_t seedColours[] = {1, 3, 9};
  for (int i = 0; i < 3; ++i) {
    MapObjectCanvas bed(40, 30);
    bed.Box(0, 10, 40, 30, 6);
    for (int32_t x = 4; x < 40; x += 8) bed.Box(x, 2, x + 3, 12, seedColours[i]);
    two.Add(seeds[i], bed.Picture());
  }
  for (int s = 1; s <= 20; ++s) {
    // A wooden counter under a striped awning on two posts, goods on top.
    MapObjectCanvas stall(280, 150);
    stall.Box(20, 20, 26, 140, 5);
    stall.Box(254, 20, 260, 140, 5);
    // Ten stripes of 25 pixels fill 15..265 exactly, the width of the counter top below.
    for (int32_t x = 15, i = 0; x < 265; x += 25, ++i) {
      // The remainder plus one stays in 1..15, so a stripe is never the clear index 0: style 14
      // gives 15, style 15 gives 1. The goods repeat every five styles, so 16..20 look the same as
      // 1..5.
      const uint8_t stripe = i % 2 ? 11 : static_cast<uint8_t>(1 + s % 15);
      stall.Box(x, 15, x + 25, 38, stripe);
      stall.Disc(x + 12, 38, 12, stripe);
    }
    stall.Box(15, 82, 265, 92, 6);
    stall.Box(20, 92, 260, 136, 13);
    for (int32_t y = 100; y < 136; y += 11) stall.Box(20, y, 260, y + 1, 5);
    const uint8_t goods[5] = {3, 8, 9, 2, 14};
    for (int32_t i = 0; i < 8; ++i) stall.Disc(42 + i * 28, 74, 8, goods[(i + s) % 5]);
    stall.Box(24, 136, 32, 150, 5);
    stall.Box(248, 136, 256, 150, 5);
    // The prefix changes after style 10: Vendor01..Vendor10, then goods11..goods20.
    two.Add(s <= 10 ? std::string("Vendor") + (s < 10 ? "0" : "") + std::to_string(s) : "goods" + std::to_string(s),
            stall.Picture());
  }
  {
    // The sign board above the awning: a wood-framed paper board reading
    // 货摊 on a post.
    PictureCanvas sign(40, 50);
    // The look helpers write RGB565 colours, so the sign needs a PictureCanvas; Rle then builds
    // its own palette and throws above 255 colours.
    LookWindow(sign.px, sign.w, sign.h, 0, 0, 40, 30, LookTexture::Wood, LookTexture::Paper, 2);
    sign.Text(4, 8, "货摊", kLookInk);
    sign.Box(18, 30, 22, 50, kLookWood);
    sign.Frame(17, 30, 23, 50, kLookInk);
    two.Add("Vendor22", sign.Rle());
  }
  two.WriteFileKeeping(platform::ResolvePath(root, "pic\\ItemNpc2.mrg"));
}

RegisterFamily mapObjectPictures("mapobject_pictures", WriteMapObjectPictures);

}  // namespace

}  // namespace gendata
