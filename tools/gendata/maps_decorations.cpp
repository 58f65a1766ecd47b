// Decorations of the map view, drawn procedurally in one world palette:
// trees, pines, bushes, rocks, flowers, fences, haystacks, a banner that
// flutters in four frames, pebbles, reeds, houses, a barn and a well (in
// "pic\Mib_Com.mrg", with the kind files "pic\Comt2.Pos" and "Pic\S02.pak");
// the work and crop pictures ("pic\Mib_Com.mrg", "pic\workpic2.mrg"); the
// coast sheets "Coast" and "Coast2" (sand and foam over the edge between
// water and land, one 96 x 96 piece for each of the fourteen ways water and
// land share four cells) and the mountain sheet "Mt1" (shaded peaks with
// snow caps, one for every piece of the sheet).
#include "gendata/maps_decorations.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "datawriter/datawriter.h"
#include "datawriter/mapwriter.h"
#include "gendata/generator.h"
#include "platform/paths.h"

namespace gendata {

uint8_t CoastByte(int32_t waterBits) {
  if (waterBits <= 0 || waterBits >= 15) return 0;
  const int32_t i = waterBits - 1;
  const int32_t kind = i < 9 ? 12 + i / 3 : 27 + (i - 9) / 3;
  const int32_t column = i < 9 ? i % 3 : (i - 9) % 3;
  return static_cast<uint8_t>(3 * kind + column + 1);
}

}  // namespace gendata

namespace {

using datawriter::Bytes;

constexpr double kPi = 3.14159265358979323846;

uint32_t Hash(int32_t x, int32_t y, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

double Rand(int32_t x, int32_t y, uint32_t seed) { return (Hash(x, y, seed) & 0xFFFF) / 65536.0; }

double Noise(double x, double y, double cell, uint32_t seed) {
  const double gx = x / cell, gy = y / cell;
  const auto cx = static_cast<int32_t>(std::floor(gx)), cy = static_cast<int32_t>(std::floor(gy));
  const double fx = gx - cx, fy = gy - cy;
  const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const double top = Rand(cx, cy, seed) + (Rand(cx + 1, cy, seed) - Rand(cx, cy, seed)) * sx;
  const double bottom = Rand(cx, cy + 1, seed) + (Rand(cx + 1, cy + 1, seed) - Rand(cx, cy + 1, seed)) * sx;
  return top + (bottom - top) * sy;
}

struct Rgb {
  double r, g, b;
};

// ---- the world palette --------------------------------------------------------
// Ramps of sixteen shades, dark to light; every picture of this family takes
// its colours from them (index 0 is the key colour).

enum Ramp { Leaf, Pine, Bark, Roof, Plaster, Stone, Sand, Water, Snow, Wood, Straw, Petal, Cloth, Foam, RampCount };

constexpr Rgb kRampEnds[RampCount][2] = {
    {{30, 64, 28}, {128, 176, 76}},    // Leaf
    {{18, 48, 34}, {76, 122, 80}},     // Pine
    {{52, 36, 22}, {128, 96, 62}},     // Bark
    {{88, 34, 26}, {184, 92, 62}},     // Roof
    {{140, 126, 100}, {232, 220, 190}},// Plaster
    {{72, 68, 62}, {190, 184, 170}},   // Stone
    {{150, 128, 86}, {226, 206, 156}}, // Sand
    {{28, 70, 120}, {96, 150, 190}},   // Water
    {{170, 180, 196}, {248, 250, 252}},// Snow
    {{86, 60, 36}, {176, 136, 90}},    // Wood
    {{150, 120, 50}, {230, 206, 120}}, // Straw
    {{150, 40, 60}, {246, 200, 90}},   // Petal
    {{120, 20, 24}, {220, 60, 48}},    // Cloth
    {{180, 200, 210}, {246, 250, 250}},// Foam
};

uint16_t To565(Rgb c) {
  const auto r = static_cast<uint16_t>(std::clamp(c.r, 0.0, 255.0)) >> 3;
  const auto g = static_cast<uint16_t>(std::clamp(c.g, 0.0, 255.0)) >> 2;
  const auto b = static_cast<uint16_t>(std::clamp(c.b, 0.0, 255.0)) >> 3;
  const uint16_t v = static_cast<uint16_t>((r << 11) | (g << 5) | b);
  return v == 0 ? 0x0821 : v;  // never the key colour
}

const std::vector<uint16_t>& WorldPalette() {
  static const std::vector<uint16_t> palette = [] {
    std::vector<uint16_t> p{0};
    for (const auto& ends : kRampEnds)
      for (int s = 0; s < 16; ++s) {
        const double t = s / 15.0;
        p.push_back(To565({ends[0].r + (ends[1].r - ends[0].r) * t, ends[0].g + (ends[1].g - ends[0].g) * t,
                           ends[0].b + (ends[1].b - ends[0].b) * t}));
      }
    return p;
  }();
  return palette;
}

// The palette index of shade t (0 dark .. 1 light) of a ramp.
uint8_t Shade(Ramp ramp, double t) {
  const int s = std::clamp(static_cast<int>(std::lround(t * 15)), 0, 15);
  return static_cast<uint8_t>(1 + ramp * 16 + s);
}

// A picture being drawn: palette indices, 0 transparent.
struct Canvas {
  int32_t w, h;
  std::vector<uint8_t> px;
  Canvas(int32_t width, int32_t height) : w(width), h(height), px(static_cast<size_t>(width) * height, 0) {}
  void Set(int32_t x, int32_t y, uint8_t v) {
    if (x >= 0 && y >= 0 && x < w && y < h) px[static_cast<size_t>(y) * w + x] = v;
  }
  uint8_t Get(int32_t x, int32_t y) const {
    return x >= 0 && y >= 0 && x < w && y < h ? px[static_cast<size_t>(y) * w + x] : 0;
  }
  // A shaded ellipse blob lit from the upper left, with a noisy rim.
  void Blob(double cx, double cy, double rx, double ry, Ramp ramp, uint32_t seed, double light = 0.0) {
    for (int32_t y = static_cast<int32_t>(cy - ry - 2); y <= cy + ry + 2; ++y)
      for (int32_t x = static_cast<int32_t>(cx - rx - 2); x <= cx + rx + 2; ++x) {
        const double dx = (x - cx) / rx, dy = (y - cy) / ry;
        const double d = dx * dx + dy * dy;
        if (d > 1.0 - 0.35 * (Noise(x, y, 5, seed) - 0.5)) continue;
        const double lit = 0.55 - 0.35 * dx - 0.35 * dy + 0.35 * (Noise(x, y, 3, seed + 1) - 0.5) + light;
        Set(x, y, Shade(ramp, lit));
      }
  }
  void Rect(int32_t x0, int32_t y0, int32_t x1, int32_t y1, Ramp ramp, double t, uint32_t seed = 0, double grain = 0) {
    for (int32_t y = y0; y < y1; ++y)
      for (int32_t x = x0; x < x1; ++x) Set(x, y, Shade(ramp, t + grain * (Rand(x, y, seed) - 0.5)));
  }
  Bytes Picture() const { return datawriter::RlePicture(w, h, 0, 0, WorldPalette(), px); }
};

// ---- decorations ---------------------------------------------------------------

Canvas Tree(uint32_t seed) {
  Canvas c(96, 128);
  c.Rect(43, 70, 53, 124, Bark, 0.35, seed, 0.3);
  c.Rect(43, 70, 46, 124, Bark, 0.6, seed, 0.2);
  for (int i = 0; i < 7; ++i) {
    const double a = i * 2 * kPi / 7 + Rand(i, 0, seed);
    c.Blob(48 + 22 * std::cos(a), 48 + 18 * std::sin(a), 20, 17, Leaf, seed + i, -0.1);
  }
  c.Blob(48, 42, 26, 24, Leaf, seed + 20, 0.05);
  return c;
}

Canvas PineTree(uint32_t seed) {
  Canvas c(72, 128);
  c.Rect(33, 100, 39, 124, Bark, 0.3, seed, 0.3);
  for (int32_t y = 6; y < 108; ++y) {
    const double tier = std::fmod(y - 6, 26.0) / 26.0;
    const double half = (4 + (y - 6) * 0.28) * (0.55 + 0.45 * tier);
    for (int32_t x = static_cast<int32_t>(36 - half); x <= 36 + half; ++x) {
      const double lit = 0.5 - 0.4 * (x - 36) / half + 0.3 * (Rand(x, y, seed) - 0.5) - 0.2 * tier;
      c.Set(x, y, Shade(Pine, lit));
    }
  }
  return c;
}

Canvas Bush(uint32_t seed) {
  Canvas c(48, 40);
  c.Blob(16, 26, 13, 11, Leaf, seed, -0.15);
  c.Blob(32, 25, 13, 12, Leaf, seed + 1, -0.1);
  c.Blob(24, 18, 14, 12, Leaf, seed + 2);
  return c;
}

Canvas Rock(uint32_t seed) {
  Canvas c(64, 48);
  c.Blob(28, 30, 24, 16, Stone, seed, -0.05);
  c.Blob(44, 34, 14, 10, Stone, seed + 1, -0.1);
  return c;
}

// A grey boulder with streaks of yellow ore.
Canvas OreVein(uint32_t seed) {
  Canvas c(64, 48);
  c.Blob(30, 28, 26, 18, Stone, seed, -0.2);
  c.Blob(46, 34, 14, 10, Stone, seed + 1, -0.25);
  for (int32_t k = 0; k < 5; ++k) {
    const int32_t x = 12 + 9 * k, y = 18 + (k * 7) % 16;
    c.Rect(x, y, x + 6, y + 3, Sand, 0.9);
    c.Rect(x + 2, y + 3, x + 4, y + 5, Sand, 0.7);
  }
  return c;
}

Canvas Flowers(uint32_t seed) {
  Canvas c(48, 48);
  for (int i = 0; i < 14; ++i) {
    const auto x = static_cast<int32_t>(4 + Rand(i, 1, seed) * 40), y = static_cast<int32_t>(6 + Rand(i, 2, seed) * 38);
    c.Rect(x, y, x + 1, y + 4, Leaf, 0.3);
    const double hue = Rand(i, 3, seed);
    c.Blob(x + 0.5, y, 2.2, 2.2, Petal, seed + i, hue - 0.3);
  }
  return c;
}

Canvas Fence(bool across) {
  Canvas c(across ? 48 : 16, across ? 32 : 64);
  if (across) {
    for (int32_t x : {2, 22, 42}) c.Rect(x, 4, x + 4, 32, Wood, 0.45, 7, 0.2);
    c.Rect(0, 10, 48, 13, Wood, 0.65, 8, 0.2);
    c.Rect(0, 20, 48, 23, Wood, 0.55, 9, 0.2);
  } else {
    c.Rect(6, 0, 10, 64, Wood, 0.5, 10, 0.2);
    c.Rect(5, 0, 11, 4, Wood, 0.7, 11, 0.1);
    c.Rect(5, 30, 11, 34, Wood, 0.7, 12, 0.1);
  }
  return c;
}

Canvas Hay(uint32_t seed) {
  Canvas c(48, 48);
  c.Blob(24, 30, 20, 16, Straw, seed);
  c.Blob(24, 18, 12, 10, Straw, seed + 1, 0.1);
  return c;
}

// Four frames of 32 x 64 one under the other: a pole and a cloth that waves.
Canvas Banner() {
  Canvas c(32, 64 * 4);
  for (int f = 0; f < 4; ++f) {
    const int32_t top = f * 64;
    c.Rect(4, top + 2, 7, top + 64, Wood, 0.4, 13, 0.2);
    for (int32_t x = 7; x < 30; ++x) {
      const double wave = 3 * std::sin((x - 7) * 0.35 - f * kPi / 2) * (x - 7) / 23.0;
      for (int32_t y = 6; y < 26; ++y)
        c.Set(x, top + y + static_cast<int32_t>(wave), Shade(Cloth, 0.6 + 0.25 * std::sin((x - 7) * 0.35 - f * kPi / 2)));
    }
  }
  return c;
}

Canvas Pebbles(uint32_t seed) {
  Canvas c(48, 48);
  for (int i = 0; i < 9; ++i)
    c.Blob(6 + Rand(i, 4, seed) * 36, 8 + Rand(i, 5, seed) * 32, 2.5 + 2 * Rand(i, 6, seed), 2 + Rand(i, 7, seed),
           Stone, seed + i);
  return c;
}

Canvas Reeds(uint32_t seed) {
  Canvas c(48, 48);
  for (int i = 0; i < 16; ++i) {
    const auto x = static_cast<int32_t>(3 + Rand(i, 8, seed) * 42);
    const auto top = static_cast<int32_t>(8 + Rand(i, 9, seed) * 18);
    for (int32_t y = top; y < 46; ++y) c.Set(x + (46 - y) / 12, y, Shade(Straw, 0.3 + 0.3 * (y - top) / 40.0));
    c.Rect(x - 1, top - 4, x + 2, top + 3, Bark, 0.35);
  }
  return c;
}

// A house of w x h: plaster walls with a door and windows under a roof.
Canvas Building(int32_t w, int32_t h, Ramp roof, uint32_t seed) {
  Canvas c(w, h);
  const int32_t eaves = h / 2 - 4, base = h - 2;
  c.Rect(6, eaves, w - 6, base, Plaster, 0.55, seed, 0.15);
  c.Rect(w - 6 - 12, eaves, w - 6, base, Plaster, 0.3, seed, 0.1);  // the shaded side
  c.Rect(w / 2 - 8, base - 34, w / 2 + 8, base, Wood, 0.3, seed + 1, 0.2);
  for (int32_t x : {18, w - 38}) {
    c.Rect(x, eaves + 16, x + 18, eaves + 32, Wood, 0.2);
    c.Rect(x + 2, eaves + 18, x + 16, eaves + 30, Water, 0.25);
  }
  for (int32_t y = 4; y < eaves + 6; ++y) {
    const int32_t inset = (eaves + 6 - y) * (w / 2 - 2) / (eaves + 2);
    for (int32_t x = inset; x < w - inset; ++x) {
      const double tile = ((y / 5) % 2 ? 0.1 : 0.0) + ((x + (y / 5) * 4) % 9 == 0 ? -0.2 : 0.0);
      c.Set(x, y, Shade(roof, 0.55 - 0.35 * (x > w / 2) + tile + 0.2 * (Rand(x, y, seed) - 0.5)));
    }
  }
  c.Rect(w / 2 - 2, 2, w / 2 + 2, eaves + 6, roof, 0.85);  // the ridge
  return c;
}

Canvas Well() {
  Canvas c(64, 72);
  c.Rect(10, 40, 54, 68, Stone, 0.5, 21, 0.35);
  c.Blob(32, 40, 22, 7, Stone, 22, 0.1);
  c.Blob(32, 40, 16, 4, Water, 23, -0.3);
  c.Rect(12, 8, 16, 44, Wood, 0.4, 24, 0.2);
  c.Rect(48, 8, 52, 44, Wood, 0.3, 25, 0.2);
  for (int32_t y = 0; y < 12; ++y) c.Rect(8 + y / 2, y, 56 - y / 2, y + 1, Roof, 0.4 + y * 0.03);
  return c;
}

// Work and crop pictures: small plants of a colour and height.
Canvas Plant(int32_t w, int32_t h, Ramp fruit, double stem, uint32_t seed) {
  Canvas c(w, h);
  for (int i = 0; i < 5; ++i) {
    const int32_t x = 4 + i * (w - 8) / 4;
    const auto top = static_cast<int32_t>(h * (1 - stem) + 4 * Rand(i, 0, seed));
    c.Rect(x, top, x + 2, h - 2, Leaf, 0.35);
    c.Blob(x + 1, top, 3, 3, fruit, seed + i);
  }
  return c;
}

// ---- coasts ----------------------------------------------------------------------

// The 96 x 96 shore piece of the 2 x 2 cells with water bits (8 top-left, 4
// top-right, 2 bottom-left, 1 bottom-right): drawn only between the four cell
// centres, so that the pieces of neighbouring blocks meet without overlap.
void ShorePiece(Canvas& sheet, int32_t left, int32_t top, int32_t bits, uint32_t seed) {
  const double tl = bits & 8 ? 1 : 0, tr = bits & 4 ? 1 : 0, bl = bits & 2 ? 1 : 0, br = bits & 1 ? 1 : 0;
  auto field = [&](double px, double py) {
    const double u = (px - 24) / 48, v = (py - 24) / 48;
    const double f = tl * (1 - u) * (1 - v) + tr * u * (1 - v) + bl * (1 - u) * v + br * u * v;
    // A wave that repeats every cell, so that neighbouring pieces agree.
    return f + 0.07 * std::sin(2 * kPi * px / 48) * std::sin(2 * kPi * py / 48 + 1.3);
  };
  for (int32_t py = 24; py < 72; ++py)
    for (int32_t px = 24; px < 72; ++px) {
      const double f = field(px + 0.5, py + 0.5);
      const double gx = field(px + 1.5, py + 0.5) - field(px - 0.5, py + 0.5);
      const double gy = field(px + 0.5, py + 1.5) - field(px + 0.5, py - 0.5);
      const double grad = std::max(std::sqrt(gx * gx + gy * gy) / 2, 1e-4);
      const double dist = (f - 0.5) / grad;  // pixels from the shore line, water side positive
      const bool groundIsWater = (px < 48 ? (py < 48 ? tl : bl) : (py < 48 ? tr : br)) > 0.5;
      const double grain = Rand(px, py, seed) - 0.5;
      uint8_t v = 0;
      if (dist >= 0 && dist < 3 + 2 * Noise(px, py, 6, seed)) {
        v = Shade(Foam, 0.6 + grain * 0.5);
      } else if (dist >= 0 && !groundIsWater) {
        v = Shade(Water, 0.45 + 0.3 * Noise(px, py, 12, seed + 1) + 0.1 * grain);
      } else if (dist < 0 && dist > -4) {
        v = Shade(Sand, 0.25 + grain * 0.2);  // wet sand
      } else if (dist < 0 && (dist > -9 - 3 * Noise(px, py, 8, seed + 2) || groundIsWater)) {
        v = Shade(Sand, 0.7 + grain * 0.35);
      }
      if (v) sheet.Set(left + px, top + py, v);
    }
}

Bytes CoastSheet(uint32_t seed) {
  Canvas sheet(432, 2 * 1488);
  for (int32_t bits = 1; bits <= 14; ++bits) {
    const int32_t i = bits - 1;
    const int32_t variantTop = i < 9 ? 0 : 1488;
    const int32_t j = i < 9 ? i : i - 9;
    ShorePiece(sheet, 96 * (j % 3), variantTop + 1200 + 96 * (j / 3), bits, seed);
  }
  return sheet.Picture();
}

// ---- mountains -------------------------------------------------------------------

// A peak filling the region (x0, top, w, h): a ridge line from noise, faces
// lit from the left, snow on the tall ones, a ragged foot.
void Peak(Canvas& sheet, int32_t x0, int32_t top, int32_t w, int32_t h, uint32_t seed) {
  const double summit = w * (0.4 + 0.2 * Rand(x0, top, seed));
  const double peakY = top + 6 + 10 * Rand(x0, top, seed + 1);
  const int32_t base = top + h - 2;
  auto ridge = [&](double x) {
    const double t = x < summit ? (summit - x) / summit : (x - summit) / (w - summit);
    return peakY + (base - peakY) * std::pow(t, 0.9) * 0.95 + 8 * (Noise(x, top, 9, seed) - 0.5);
  };
  for (int32_t x = 0; x < w; ++x) {
    const double ry = ridge(x);
    for (auto y = static_cast<int32_t>(std::max<double>(ry, top)); y <= base; ++y) {
      const double height = 1.0 - (y - peakY) / (base - peakY);
      const bool sunny = x < summit + 6 * (Noise(x, y, 14, seed + 2) - 0.5) * (1 - height);
      const double strata = 0.12 * std::sin(y * 0.35 + 4 * Noise(x, y, 20, seed + 3));
      uint8_t v = Shade(Stone, (sunny ? 0.62 : 0.3) + strata + 0.15 * (Rand(x, y, seed) - 0.5));
      if (h > 120 && height > 0.72 + 0.08 * Noise(x, y, 7, seed + 4)) v = Shade(Snow, sunny ? 0.85 : 0.45);
      // The foot frays into the ground.
      if (y > base - 6 && Rand(x, y, seed + 6) < (y - (base - 6)) / 7.0) continue;
      sheet.Set(x0 + x, y, v);
    }
  }
}

Bytes MountainSheet() {
  Canvas sheet(432, 2112);
  struct Kind {
    int32_t width, top, bottom;
  };
  // Every piece of the sheet at its full height (the layer cuts some shorter).
  const Kind kinds[] = {{144, 0, 240},     {144, 240, 480},   {96, 480, 672},    {144, 672, 864},
                        {144, 864, 1056},  {96, 864, 912},    {96, 1056, 1248},  {144, 1248, 1440},
                        {96, 1344, 1392},  {144, 1440, 1632}, {96, 1632, 1824},  {96, 1824, 1920},
                        {96, 1920, 2016},  {96, 2016, 2108}};
  uint32_t seed = 60;
  for (const Kind& k : kinds)
    for (int32_t c = 0; c < 3; ++c) {
      if (k.width == 96 && k.top == 864) continue;  // shares its rows with the wide kind 5
      Peak(sheet, c * k.width, k.top, k.width, k.bottom - k.top, seed++);
    }
  return sheet.Picture();
}

// ---- writing ---------------------------------------------------------------------

void WriteDecorations(const std::string& root) {
  using namespace gendata;
  datawriter::MrgWriter com;
  std::vector<datawriter::DecoKind> kinds;
  auto add = [&](int32_t id, const char* name, const Canvas& c, int32_t anchorX, int32_t anchorY,
                 uint8_t frames = 255, uint8_t delay = 0) {
    com.Add(name, c.Picture());
    kinds.push_back({std::string(name) + ".bmp", id, c.w, frames == 255 ? c.h : c.h / frames, anchorX, anchorY,
                     frames, delay});
  };
  add(kDecoTree, "Tree", Tree(31), 24, 80);
  add(kDecoPine, "Pine", PineTree(32), 12, 80);
  add(kDecoBush, "Bush", Bush(33), 0, 0);
  add(kDecoRock, "Rock", Rock(34), 8, 6);
  add(kDecoOreVein, "OreVein", OreVein(55), 8, 6);
  add(kDecoFlowers, "Flowers", Flowers(35), 0, 0);
  add(kDecoFenceH, "FenceH", Fence(true), 0, 0);
  add(kDecoFenceV, "FenceV", Fence(false), 0, 16);
  add(kDecoHay, "Hay", Hay(36), 0, 4);
  add(kDecoBanner, "Banner", Banner(), 0, 24, 4, 4);
  add(kDecoPebbles, "Pebbles", Pebbles(37), 0, 0);
  add(kDecoReeds, "Reeds", Reeds(38), 0, 4);
  add(kDecoHouse, "House", Building(144, 144, Roof, 39), 0, 96);
  add(kDecoWell, "Well", Well(), 8, 28);
  add(kDecoBarn, "Barn", Building(144, 128, Wood, 40), 0, 80);
  // The work pictures (cut trees, dropped stone, farm states and crops).
  const std::pair<const char*, Canvas> work[] = {
      {"DropStone", Rock(41)},          {"farm1", Plant(48, 24, Leaf, 0.2, 42)},
      {"farm2", Plant(48, 32, Leaf, 0.4, 43)}, {"farm3", Plant(48, 40, Leaf, 0.6, 44)},
      {"farm4", Plant(48, 44, Straw, 0.7, 45)}, {"farm5", Plant(48, 48, Straw, 0.8, 46)},
      {"fruit", Plant(24, 24, Roof, 0.5, 47)},  {"Mayn", Plant(24, 24, Straw, 0.6, 48)},
      {"My", Plant(24, 24, Straw, 0.4, 49)},    {"Rice", Plant(24, 24, Sand, 0.7, 50)},
      {"Vigitable", Plant(24, 24, Leaf, 0.3, 51)}, {"Ma", Plant(24, 24, Petal, 0.5, 52)},
      {"KTree", Bush(53)},              {"KSTree", Rock(54)}};
  for (const auto& [name, c] : work) com.Add(name, c.Picture());
  com.Add("Coast", CoastSheet(70));
  com.Add("Mt1", MountainSheet());
  com.WriteFile(platform::ResolvePath(root, "pic\\Mib_Com.mrg"));
  datawriter::MrgWriter com4;
  com4.Add("Coast2", CoastSheet(71));
  com4.WriteFile(platform::ResolvePath(root, "pic\\Mib_Com4.mrg"));
  datawriter::MrgWriter crops;
  for (int32_t i = 0; i < 28; ++i) {
    const int32_t id = i < 4 ? 44218 + i : (i < 7 ? 55001 + (i - 4) : 55028 + (i - 7));
    crops.Add(std::to_string(id), Plant(24, 24, i % 2 ? Petal : Straw, 0.3 + 0.02 * i, 80 + i).Picture());
  }
  crops.WriteFile(platform::ResolvePath(root, "pic\\workpic2.mrg"));
  const datawriter::DecoKindFiles files = datawriter::DecoKindData(kinds);
  datawriter::WriteFileBytes(platform::ResolvePath(root, "pic\\Comt2.Pos"), files.positions);
  datawriter::WriteFileBytes(platform::ResolvePath(root, "Pic\\S02.pak"), files.kinds);
}

gendata::RegisterFamily decorations("maps_decorations", WriteDecorations);

}  // namespace
