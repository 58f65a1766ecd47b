// Item pictures by kind: every item kind of the sample table has its own
// object (a blade, a sword, a helmet, boots, a medicine gourd, a book, ...)
// drawn on a dark tile in the look's palette, as the 36 x 36 icon of the
// bags, shops and bars and, larger, as the 120 x 120 picture of the item
// descriptions. The shapes are laid out in a 36-unit square and drawn at the
// picture's own size, so both sizes stay sharp.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "gendata/pictures_look.h"
#include "gendata/pictures_samples.h"
#include "gendata/recipes.h"

namespace gendata {

namespace {

constexpr float kIconUnits = 36.0f;

// A drawing of `side` pixels whose shapes are given in units of a 36-unit
// square; the objects go onto their own layer, outlined in ink when laid
// over the tile.
struct IconPainter {
  int32_t side;
  float k;  // pixels per unit
  std::vector<uint16_t> layer;
  explicit IconPainter(int32_t s)
      : side(s), k(static_cast<float>(s) / kIconUnits), layer(static_cast<size_t>(s) * s, 0) {}

  template <class Inside>
  void Fill(float x0, float y0, float x1, float y1, uint16_t c, Inside inside) {
    const int32_t px0 = std::max(0, static_cast<int32_t>(std::floor(x0 * k)));
    const int32_t py0 = std::max(0, static_cast<int32_t>(std::floor(y0 * k)));
    const int32_t px1 = std::min(side, static_cast<int32_t>(std::ceil(x1 * k)) + 1);
    const int32_t py1 = std::min(side, static_cast<int32_t>(std::ceil(y1 * k)) + 1);
    for (int32_t y = py0; y < py1; ++y)
      for (int32_t x = px0; x < px1; ++x) {
        const float ux = (static_cast<float>(x) + 0.5f) / k, uy = (static_cast<float>(y) + 0.5f) / k;
        if (inside(ux, uy)) layer[static_cast<size_t>(y) * side + x] = c;
      }
  }
  void Rect(float x0, float y0, float x1, float y1, uint16_t c) {
    Fill(x0, y0, x1, y1, c, [&](float x, float y) { return x >= x0 && x < x1 && y >= y0 && y < y1; });
  }
  void Ellipse(float cx, float cy, float rx, float ry, uint16_t c) {
    Fill(cx - rx, cy - ry, cx + rx, cy + ry, c, [&](float x, float y) {
      const float dx = (x - cx) / rx, dy = (y - cy) / ry;
      return dx * dx + dy * dy <= 1.0f;
    });
  }
  void Disc(float cx, float cy, float r, uint16_t c) { Ellipse(cx, cy, r, r, c); }
  void Ring(float cx, float cy, float r0, float r1, uint16_t c) {
    Fill(cx - r1, cy - r1, cx + r1, cy + r1, c, [&](float x, float y) {
      const float d = std::hypot(x - cx, y - cy);
      return d >= r0 && d <= r1;
    });
  }
  // A stroke of the given width with round ends.
  void Line(float x0, float y0, float x1, float y1, float w, uint16_t c) {
    const float r = w / 2;
    Fill(std::min(x0, x1) - r, std::min(y0, y1) - r, std::max(x0, x1) + r, std::max(y0, y1) + r, c,
         [&](float x, float y) {
           const float dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
           float t = len2 > 0 ? ((x - x0) * dx + (y - y0) * dy) / len2 : 0;
           t = std::clamp(t, 0.0f, 1.0f);
           return std::hypot(x - (x0 + dx * t), y - (y0 + dy * t)) <= r;
         });
  }
  void Poly(const std::vector<std::pair<float, float>>& p, uint16_t c) {
    float x0 = 99, y0 = 99, x1 = -99, y1 = -99;
    for (const auto& [x, y] : p) x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    Fill(x0, y0, x1, y1, c, [&](float x, float y) {
      bool in = false;
      for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
        const auto [xi, yi] = p[i];
        const auto [xj, yj] = p[j];
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
      }
      return in;
    });
  }
};

// Colours the objects are made of.
constexpr uint16_t kIconSteel = 0xC618, kIconSteelLit = 0xEF7D, kIconSteelDark = 0x7BEF, kIconBrass = 0xD52A,
                   kIconRed = 0xC0A3, kIconRedLit = 0xF208, kIconGreen = 0x3D24, kIconGreenLit = 0x6F2C,
                   kIconLeather = 0x8A22, kIconLeatherLit = 0xB3A8, kIconCloth = 0x3A9B, kIconWhite = 0xFFDF,
                   kIconJade = 0x2E8E, kIconPurple = 0x901A, kIconPaper = 0xEF17;

// A tint of the sample names' prefixes: cloth, gems and tassels differ
// between the items of one kind.
uint16_t IconTint(uint16_t number) {
  static const uint16_t tints[] = {0x3A9B, 0xB0A4, 0x2E8E, 0x901A, 0xC4C0, 0x4A69, 0x1B3F, 0xA8D7};
  return tints[number % std::size(tints)];
}

// The tile's face colour by the item's group: weapons steel blue, wearables
// brown, medicines green, the rest violet.
uint16_t IconGroundColour(uint8_t kind) {
  if (kind >= 1 && kind <= 6) return 0x2969;
  if (kind >= 7 && kind <= 17) return 0x4184;
  if (kind >= 18 && kind <= 33) return 0x2204;
  return 0x3106;
}

void IconObject(IconPainter& p, uint8_t kind, uint16_t number) {
  const uint16_t tint = IconTint(number), tintLit = LookScale(tint, 1.5f);
  switch (kind) {
    case 1:  // a broad curved blade
      p.Poly({{9, 28}, {25, 7}, {30, 6}, {27, 12}, {12, 31}}, kIconSteel);
      p.Line(12, 28, 27, 9, 1.2f, kIconSteelLit);
      p.Line(8, 26, 14, 32, 2.5f, kIconBrass);
      p.Line(4, 34, 10, 29, 3, kIconLeather);
      break;
    case 2:  // a straight sword
      p.Line(11, 25, 30, 6, 3, kIconSteel);
      p.Line(12, 24, 29, 7, 1, kIconSteelLit);
      p.Line(7, 22, 14, 29, 2.5f, kIconBrass);
      p.Line(5, 31, 10, 26, 2.5f, kIconLeather);
      p.Disc(4.5f, 31.5f, 1.8f, kIconBrass);
      break;
    case 3:  // a spear with its tassel
      p.Line(5, 32, 26, 11, 2, kIconLeatherLit);
      p.Poly({{24, 9}, {32, 4}, {28, 12}}, kIconSteel);
      p.Poly({{23, 10}, {25, 8}, {27, 13}, {25, 14}}, kIconSteel);
      p.Ellipse(22, 15, 2.5f, 4, tint);
      break;
    case 4:  // a jointed steel whip
      for (int i = 0; i < 8; ++i) {
        const float t = static_cast<float>(i) / 7;
        p.Disc(8 + 20 * t, 28 - 20 * t + 4 * std::sin(t * 6.28f), 2.6f, i % 2 ? kIconSteel : kIconSteelLit);
      }
      p.Line(4, 33, 8, 28, 3, kIconLeather);
      break;
    case 5:  // a staff with metal caps
      p.Line(6, 31, 30, 5, 3.5f, kIconLeatherLit);
      p.Line(6, 31, 9, 28, 4, kIconBrass);
      p.Line(27, 8, 30, 5, 4, kIconBrass);
      break;
    case 6:  // a throwing star
      for (int i = 0; i < 4; ++i) {
        const float a = 0.4f + static_cast<float>(i) * 1.5708f;
        p.Poly({{18 + 13 * std::cos(a), 18 + 13 * std::sin(a)},
                {18 + 4 * std::cos(a + 0.8f), 18 + 4 * std::sin(a + 0.8f)},
                {18 + 4 * std::cos(a - 0.8f), 18 + 4 * std::sin(a - 0.8f)}},
               kIconSteel);
      }
      p.Disc(18, 18, 3, kIconSteelDark);
      break;
    case 7:  // a helmet with its plume
      p.Ellipse(18, 20, 11, 10, kIconSteel);
      p.Rect(6, 20, 30, 31, 0);
      p.Rect(5, 19, 31, 23, kIconBrass);
      p.Rect(8, 23, 12, 29, kIconSteel);
      p.Rect(24, 23, 28, 29, kIconSteel);
      p.Ellipse(15, 14, 3, 4, kIconSteelLit);
      p.Line(18, 10, 18, 4, 3, tint);
      break;
    case 8:  // a necklace of beads and its pendant
      for (int i = 0; i <= 10; ++i) {
        const float a = 3.1416f * static_cast<float>(i) / 10;
        p.Disc(18 + 11 * std::cos(a), 10 + 12 * std::sin(a), 1.8f, kIconBrass);
      }
      p.Poly({{18, 22}, {22, 27}, {18, 33}, {14, 27}}, tint);
      p.Disc(17, 26, 1.2f, tintLit);
      break;
    case 9:  // a robe
      p.Poly({{10, 6}, {26, 6}, {33, 14}, {28, 17}, {26, 14}, {27, 32}, {9, 32}, {10, 14}, {8, 17}, {3, 14}}, tint);
      p.Poly({{14, 6}, {22, 6}, {18, 13}}, kIconPaper);
      p.Rect(9, 20, 27, 22, kIconBrass);
      break;
    case 10:  // a cape
      p.Poly({{13, 6}, {23, 6}, {31, 32}, {5, 32}}, tint);
      p.Poly({{13, 6}, {23, 6}, {21, 10}, {15, 10}}, LookScale(tint, 0.6f));
      p.Disc(18, 8, 2, kIconBrass);
      p.Line(12, 16, 9, 30, 1, tintLit);
      break;
    case 11:  // a bracer
      p.Rect(9, 9, 27, 27, kIconLeather);
      p.Rect(9, 9, 27, 12, kIconLeatherLit);
      p.Rect(9, 24, 27, 27, kIconLeatherLit);
      for (int i = 0; i < 3; ++i) p.Disc(13 + 5 * static_cast<float>(i), 18, 1.6f, kIconBrass);
      break;
    case 12:  // a boot
      p.Poly({{11, 4}, {22, 4}, {22, 22}, {32, 26}, {32, 32}, {8, 32}, {10, 22}}, kIconLeather);
      p.Rect(10, 4, 23, 8, tint);
      p.Rect(8, 30, 32, 33, kIconSteelDark);
      break;
    case 13:  // a ring with its gem
      p.Ring(18, 21, 7, 10, kIconBrass);
      p.Poly({{18, 5}, {23, 10}, {18, 15}, {13, 10}}, tint);
      p.Disc(17, 9, 1.2f, kIconWhite);
      break;
    case 18:  // a gourd of medicine
      p.Disc(18, 24, 9, kIconRed);
      p.Disc(18, 12, 6, kIconRed);
      p.Rect(16, 3, 20, 7, kIconLeather);
      p.Line(12, 17, 24, 17, 2, kIconBrass);
      p.Disc(14.5f, 22, 2.2f, kIconRedLit);
      break;
    case 19:  // a folded packet of powder
      p.Poly({{6, 12}, {30, 12}, {27, 31}, {9, 31}}, kIconPaper);
      p.Poly({{6, 12}, {18, 4}, {30, 12}, {18, 18}}, LookScale(kIconPaper, 0.85f));
      p.Rect(15, 20, 21, 26, kIconRed);
      break;
    case 20:  // a round jar of ointment
      p.Ellipse(18, 22, 12, 9, kIconJade);
      p.Rect(8, 11, 28, 16, LookScale(kIconJade, 0.7f));
      p.Ellipse(18, 11, 10, 3, kIconJade);
      p.Ellipse(14, 21, 3, 2, LookScale(kIconJade, 1.5f));
      break;
    case 32:  // a bottle of poison
      p.Ellipse(18, 24, 10, 9, kIconGreen);
      p.Rect(15, 7, 21, 16, kIconGreen);
      p.Rect(14, 4, 22, 8, kIconLeather);
      p.Disc(15, 23, 2, kIconWhite);
      p.Disc(21, 23, 2, kIconWhite);
      p.Rect(16, 27, 20, 29, kIconWhite);
      break;
    case 34:  // a fruit
      p.Disc(18, 21, 11, kIconRed);
      p.Disc(14, 17, 3, kIconRedLit);
      p.Line(18, 10, 20, 4, 2, kIconLeather);
      p.Ellipse(24, 7, 5, 2.5f, kIconGreen);
      break;
    case 33:  // a work tool: the furnace's tongs, else a pick
      if (number == kSmeltingTongs) {
        p.Line(5, 31, 19, 15, 2.5f, kIconSteelDark);
        p.Line(10, 33, 19, 15, 2.5f, kIconSteelDark);
        p.Line(19, 15, 31, 5, 2.5f, kIconSteel);
        p.Line(19, 15, 32, 10, 2.5f, kIconSteel);
        p.Disc(19, 15, 2.2f, kIconBrass);
        p.Line(4, 32, 7, 29, 3, kIconLeather);
        p.Line(9, 34, 12, 31, 3, kIconLeather);
      } else {
        p.Line(7, 32, 24, 11, 3, kIconLeatherLit);
        p.Line(8, 14, 19, 7, 3.5f, kIconSteel);
        p.Line(19, 7, 31, 12, 3.5f, kIconSteel);
        p.Line(9, 13, 19, 7.5f, 1, kIconSteelLit);
        p.Disc(21, 9, 2.5f, kIconSteelDark);
      }
      break;
    case 36:  // smelting stock: a lump of iron ore, else a bar of metal
      if (number == kIronOre) {
        p.Poly({{5, 25}, {9, 13}, {19, 6}, {29, 11}, {32, 23}, {23, 31}, {11, 31}}, 0x5A8A);
        p.Poly({{9, 13}, {19, 6}, {22, 14}, {13, 18}}, 0x7BCF);
        for (const auto& [x, y] : {std::pair{14.0f, 24.0f}, std::pair{24.0f, 20.0f}, std::pair{20.0f, 27.0f}})
          p.Disc(x, y, 2.2f, 0xA266);
      } else {
        static const uint16_t metals[] = {kIconSteel, kIconBrass, 0xB2C6};
        const uint16_t metal = metals[number % std::size(metals)];
        p.Poly({{4, 27}, {10, 15}, {26, 15}, {32, 27}}, metal);
        p.Poly({{10, 15}, {26, 15}, {24, 11}, {12, 11}}, LookScale(metal, 1.3f));
        p.Line(8, 25, 28, 25, 1, LookScale(metal, 0.7f));
      }
      break;
    case 38:  // a command token
      p.Rect(9, 4, 27, 32, kIconBrass);
      p.Rect(11, 6, 25, 30, kIconRed);
      p.Rect(16, 10, 20, 26, kIconBrass);
      p.Rect(12, 13, 24, 15, kIconBrass);
      break;
    case 40:  // a cut stone
      p.Poly({{10, 8}, {26, 8}, {32, 16}, {18, 32}, {4, 16}}, tint);
      p.Poly({{10, 8}, {26, 8}, {22, 16}, {14, 16}}, tintLit);
      p.Poly({{4, 16}, {14, 16}, {18, 32}}, LookScale(tint, 0.7f));
      break;
    case 41:  // a book of secret arts
      p.Rect(7, 5, 29, 32, tint);
      p.Rect(7, 5, 10, 32, LookScale(tint, 0.6f));
      p.Rect(14, 8, 25, 26, kIconPaper);
      for (int i = 0; i < 3; ++i)
        p.Rect(16, 11 + 5 * static_cast<float>(i), 23, 12.5f + 5 * static_cast<float>(i), 0x2104);
      break;
    case 46:  // a chest with a gold band
      p.Rect(5, 14, 31, 31, kIconLeather);
      p.Ellipse(18, 14, 13, 6, kIconLeatherLit);
      p.Rect(5, 14, 31, 17, kIconBrass);
      p.Rect(16, 14, 20, 31, kIconBrass);
      p.Rect(16.5f, 19, 19.5f, 23, 0x2104);
      break;
    case 50:  // raw material: ore and a log
      p.Line(6, 26, 26, 26, 6, kIconLeatherLit);
      p.Disc(26, 26, 3, kIconLeather);
      p.Poly({{10, 20}, {14, 9}, {22, 7}, {27, 15}, {22, 21}}, kIconSteelDark);
      p.Poly({{14, 9}, {22, 7}, {20, 13}}, kIconSteel);
      break;
    default:  // a pouch
      p.Ellipse(18, 22, 11, 10, tint);
      p.Rect(14, 8, 22, 14, tint);
      p.Line(12, 13, 24, 13, 2, kIconBrass);
      break;
  }
}

// The drawn item on its tile: a bevelled dark face (the four outermost
// corners transparent) with the object outlined in ink.
std::vector<uint16_t> IconPicture(int32_t side, uint8_t kind, uint16_t number) {
  IconPainter p(side);
  IconObject(p, kind, number);
  const uint16_t ground = IconGroundColour(kind);
  const int32_t ring = std::max(1, side / 36);
  std::vector<uint16_t> px(static_cast<size_t>(side) * side, 0);
  for (int32_t y = 0; y < side; ++y)
    for (int32_t x = 0; x < side; ++x) {
      const int32_t d = std::min({x, y, side - 1 - x, side - 1 - y});
      const float cx = static_cast<float>(x) / static_cast<float>(side) - 0.5f;
      const float cy = static_cast<float>(y) / static_cast<float>(side) - 0.5f;
      uint16_t v = LookScale(ground, 1.25f - 1.1f * (cx * cx + cy * cy));
      if (d < ring)
        v = kLookInk;
      else if (d < 2 * ring)
        v = x < side / 2 && y < side / 2 ? LookScale(ground, 1.8f) : LookScale(ground, 0.6f);
      px[static_cast<size_t>(y) * side + x] = v;
    }
  auto object = [&](int32_t x, int32_t y) {
    return x >= 0 && y >= 0 && x < side && y < side && p.layer[static_cast<size_t>(y) * side + x] != 0;
  };
  for (int32_t y = 0; y < side; ++y)
    for (int32_t x = 0; x < side; ++x) {
      const uint16_t c = p.layer[static_cast<size_t>(y) * side + x];
      if (c) {
        px[static_cast<size_t>(y) * side + x] = c;
      } else {
        bool edge = false;
        for (int32_t dy = -ring; dy <= ring && !edge; ++dy)
          for (int32_t dx = -ring; dx <= ring && !edge; ++dx) edge = object(x + dx, y + dy);
        if (edge && std::min({x, y, side - 1 - x, side - 1 - y}) >= ring)
          px[static_cast<size_t>(y) * side + x] = kLookInk;
      }
    }
  px[0] = px[static_cast<size_t>(side) - 1] = px[static_cast<size_t>(side - 1) * side] = px.back() = 0;
  return px;
}

}  // namespace

std::vector<uint16_t> DrawItemIcon(uint8_t kind, uint16_t number) { return IconPicture(36, kind, number); }

std::vector<uint16_t> DrawEquipHint(int32_t position) {
  // The kind of item each position takes: helmet, necklace, robe, cape,
  // the left hand's shield-like bracer, the weapon, bracer, ring, boots.
  static const uint8_t kinds[10] = {0, 7, 8, 9, 10, 11, 2, 11, 13, 12};
  IconPainter p(36);
  IconObject(p, position >= 1 && position <= 9 ? kinds[position] : 0, 0);
  std::vector<uint16_t> px(p.layer.size(), 0);
  for (size_t i = 0; i < px.size(); ++i)
    if (p.layer[i]) px[i] = 0x31A6;  // a faint grey shape on the cell's dark ground
  return px;
}

std::vector<uint8_t> DrawItemJpegRgb(uint8_t kind, uint16_t number) {
  // The tile inside a margin of the item's backdrop colour (a whole block
  // of the picture's coding, so the corners keep that colour).
  constexpr int32_t side = 120, margin = 8, tile = side - 2 * margin;
  const std::vector<uint16_t> icon = IconPicture(tile, kind, number);
  const uint32_t back = ItemJpegColour(number);
  std::vector<uint8_t> rgb(static_cast<size_t>(side) * side * 3);
  for (int32_t y = 0; y < side; ++y)
    for (int32_t x = 0; x < side; ++x) {
      uint32_t v = back;
      if (x >= margin && y >= margin && x < margin + tile && y < margin + tile) {
        const uint16_t c = icon[static_cast<size_t>(y - margin) * tile + (x - margin)];
        if (c != 0) {
          const uint32_t r = (c >> 11) & 31, g = (c >> 5) & 63, b = c & 31;
          v = (r * 255 / 31) << 16 | (g * 255 / 63) << 8 | (b * 255 / 31);
        }
      }
      uint8_t* out = &rgb[(static_cast<size_t>(y) * side + x) * 3];
      out[0] = static_cast<uint8_t>(v >> 16), out[1] = static_cast<uint8_t>(v >> 8), out[2] = static_cast<uint8_t>(v);
    }
  return rgb;
}

}  // namespace gendata
