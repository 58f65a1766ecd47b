// The war pictures of battle mode 19 and the trees of battle mode 14's event
// maps, on the battle palette (pictures_battle.h), added to the archives
// the weather also fills:
//
// pic\Twelve.mrg, beside the weather's signs "Twelve31".."Twelve46":
// - "Twelve47".."Twelve61": effects around a fighter, cells of 290 x 290
//   side by side, the fighter's point 150 from a cell's left and 190 from
//   its top. "Twelve51" a frost swirl, "Twelve52" a ring of sparks,
//   "Twelve53" flames: 24 cells, a loop (the battle steps its effect
//   counter through 0..23). The others, which no drawing reads, are loops
//   of 8 cells in the same three looks and other colours.
// - "Twelve62": a seal turning over the field, 19 cells of 500 x 400, a loop.
//
// pic\Twelve2.mrg, beside the weather's ice and flames:
// - "Twelve_1".."Twelve_4": a tree growing, one 194 x 410 picture each.
// - "Twelve_5".."Twelve_7": the 42 frames of a tree swaying in the wind,
//   12, 10 and 20 cells of 194 x 410 (the trunk's foot 97 from a cell's
//   left, 396 from its top, under the cell the tree stands on).
// - "Twelve_8": a burst over the screen, 19 cells of 640 x 480, played once.
//   It is copied, not added: its light thins out instead of darkening.
// - "Twelve_9": a pillar of light over a fighter, 19 cells of 250 x 390,
//   the fighter's point 130 from a cell's left and 330 from its top,
//   played once.
// - "Snake1".."Snake4": snakes falling head first over the battle screen,
//   144 wide, four frames of their wriggle one under the other (a loop):
//   "Snake1" a big snake in frames of 144 x 144, the others smaller ones in
//   frames of 144 x 96.
//
// The added pictures hold levels of one ramp (and its brightest steps in
// the gold or white ramp); index 0 is the key colour.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "datawriter/datawriter.h"
#include "gendata/generator.h"
#include "gendata/pictures_battle.h"
#include "platform/paths.h"

namespace {

constexpr uint8_t kFxGold = 16, kFxBlue = 32, kFxRed = 48, kFxGreen = 64, kFxWhite = 80, kFxOrange = 96,
                  kFxViolet = 112, kFxBark = 128, kFxLeaf = 144;
constexpr double kFxPi = 3.14159265358979;

// A number in [0, 1) of n, the same every run.
double War19FxHash(uint32_t n) {
  n ^= n >> 16;
  n *= 0x7FEB352Du;
  n ^= n >> 15;
  n *= 0x846CA68Bu;
  n ^= n >> 16;
  return (n & 0xFFFFFF) / 16777216.0;
}

// A sheet of cells side by side.
struct War19FxSheet {
  int32_t cellW, cellH, cells;
  std::vector<uint8_t> px;
  War19FxSheet(int32_t w, int32_t h, int32_t n) : cellW(w), cellH(h), cells(n), px(static_cast<size_t>(w) * n * h, 0) {}
  datawriter::Bytes Picture() const {
    return datawriter::RlePicture(cellW * cells, cellH, 0, 0, gendata::BattlePictures_Palette(), px);
  }
};

// One cell of a sheet; drawing is clipped to it.
struct War19FxCell {
  War19FxSheet& sheet;
  int32_t left;
  uint8_t& At(int32_t x, int32_t y) {
    return sheet.px[static_cast<size_t>(y) * sheet.cellW * sheet.cells + left + x];
  }
  bool Inside(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < sheet.cellW && y < sheet.cellH; }
  void Put(int32_t x, int32_t y, uint8_t index) {
    if (Inside(x, y)) At(x, y) = index;
  }
  // A step of a ramp where it is brighter than what the pixel holds.
  void Glow(int32_t x, int32_t y, uint8_t ramp, double level) {
    const int l = std::clamp(static_cast<int>(level), 0, 15);
    if (l <= 1 || !Inside(x, y)) return;
    uint8_t& p = At(x, y);
    if (p == 0 || (p & 15) < l) p = static_cast<uint8_t>(ramp + l);
  }
  // A round spark: a bright core and a dimmer rim.
  void Spark(double cx, double cy, double r, uint8_t ramp, double level) {
    for (int32_t y = static_cast<int32_t>(cy - r) - 1; y <= static_cast<int32_t>(cy + r) + 1; ++y)
      for (int32_t x = static_cast<int32_t>(cx - r) - 1; x <= static_cast<int32_t>(cx + r) + 1; ++x) {
        const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / r;
        if (d <= 1.0) Glow(x, y, ramp, level * (1.0 - 0.6 * d));
      }
  }
  // A glowing stroke from (x0, y0) to (x1, y1), brightest on its middle line.
  void Stroke(double x0, double y0, double x1, double y1, double width, uint8_t ramp, double level) {
    const double dx = x1 - x0, dy = y1 - y0, len2 = std::max(1e-9, dx * dx + dy * dy);
    const int32_t xa = static_cast<int32_t>(std::min(x0, x1) - width) - 1, xb = static_cast<int32_t>(std::max(x0, x1) + width) + 1;
    const int32_t ya = static_cast<int32_t>(std::min(y0, y1) - width) - 1, yb = static_cast<int32_t>(std::max(y0, y1) + width) + 1;
    for (int32_t y = ya; y <= yb; ++y)
      for (int32_t x = xa; x <= xb; ++x) {
        const double t = std::clamp(((x + 0.5 - x0) * dx + (y + 0.5 - y0) * dy) / len2, 0.0, 1.0);
        const double d = std::hypot(x + 0.5 - (x0 + t * dx), y + 0.5 - (y0 + t * dy)) / width;
        if (d <= 1.0) Glow(x, y, ramp, level * (1.0 - 0.5 * d));
      }
  }
  // An elliptic ring round (cx, cy), its brightness along the ring given by
  // shade (the angle, counted from the right, clockwise on the screen).
  template <typename Shade>
  void Ring(double cx, double cy, double rx, double ry, double width, uint8_t ramp, Shade shade) {
    for (int32_t y = static_cast<int32_t>(cy - ry - width * ry) - 1; y <= static_cast<int32_t>(cy + ry + width * ry) + 1; ++y)
      for (int32_t x = static_cast<int32_t>(cx - rx - width * rx) - 1; x <= static_cast<int32_t>(cx + rx + width * rx) + 1; ++x) {
        const double u = (x + 0.5 - cx) / rx, v = (y + 0.5 - cy) / ry;
        const double d = std::abs(std::sqrt(u * u + v * v) - 1.0) / width;
        if (d <= 1.0) Glow(x, y, ramp, shade(std::atan2(v, u)) * (1.0 - 0.7 * d));
      }
  }
};

// ---- effects around a fighter (290 x 290, the point at 150, 190) -------------------------

constexpr int32_t kFxPointX = 150, kFxPointY = 190;

// A ring of sparks: a ground ring whose light runs round, six sparks
// circling the body with their trails, motes rising.
void War19FxSparkRing(War19FxCell c, int f, int n, uint8_t ramp) {
  const double phase = 2 * kFxPi * f / n;
  c.Ring(kFxPointX, kFxPointY, 104, 31, 0.09, ramp,
         [&](double a) { return 5 + 9 * (0.5 + 0.5 * std::cos(3 * a - phase)); });
  for (int k = 0; k < 6; ++k)
    for (int trail = 7; trail >= 0; --trail) {
      const double a = phase + k * kFxPi / 3 - trail * 0.07;
      const double x = kFxPointX + 82 * std::cos(a), y = 122 + 24 * std::sin(a);
      const double front = 0.75 + 0.25 * std::sin(a);  // nearer the viewer below the body
      c.Spark(x, y, trail == 0 ? 5.0 : 3.0, ramp, (15 - trail * 1.4) * front);
    }
  for (int k = 0; k < 10; ++k) {
    const double rise = std::fmod(static_cast<double>(f) / n + k / 10.0, 1.0);
    const double x = kFxPointX + 70 * std::sin(k * 2.4) + 6 * std::sin(phase + k);
    c.Spark(x, kFxPointY - 10 - 170 * rise, 2.2, ramp, 13 * (1 - rise));
  }
}

// A frost swirl: shards climbing round the body on a helix, a frosted
// ground disc with spikes turning slowly.
void War19FxFrostSwirl(War19FxCell c, int f, int n, uint8_t ramp) {
  const double phase = 2 * kFxPi * f / n;
  for (int32_t y = kFxPointY - 32; y <= kFxPointY + 32; ++y)
    for (int32_t x = kFxPointX - 100; x <= kFxPointX + 100; ++x) {
      const double u = (x + 0.5 - kFxPointX) / 92, v = (y + 0.5 - kFxPointY) / 28;
      const double d = std::sqrt(u * u + v * v);
      if (d > 1.0) continue;
      const double spike = std::pow(std::abs(std::cos(4 * std::atan2(v, u) + phase / 4)), 12);
      c.Glow(x, y, ramp, 2 + 2 * (1 - d) + 10 * spike * (1 - d * 0.6));
    }
  for (int k = 0; k < 16; ++k) {
    const double t = k / 16.0;
    const double a = phase + t * 4 * kFxPi;
    const double r = 72 * (1 - 0.35 * t);
    const double x = kFxPointX + r * std::cos(a), y = kFxPointY - 18 - 165 * t + 18 * std::sin(a);
    const double front = 0.6 + 0.4 * std::sin(a);
    const double s = 9 - 4 * t;
    // A shard: a diamond taller than wide, with a white core.
    for (int32_t j = static_cast<int32_t>(-s * 1.6); j <= static_cast<int32_t>(s * 1.6); ++j)
      for (int32_t i = static_cast<int32_t>(-s); i <= static_cast<int32_t>(s); ++i) {
        const double m = std::abs(i) / s + std::abs(j) / (s * 1.6);
        if (m > 1.0) continue;
        const int32_t px = static_cast<int32_t>(x) + i, py = static_cast<int32_t>(y) + j;
        if (m < 0.3) c.Glow(px, py, kFxWhite, 14 * front);
        else c.Glow(px, py, ramp, (15 - 8 * m) * front);
      }
  }
}

// Flames: twelve tongues round the ground ellipse, each flickering on its
// own beat: round at the foot, licking up to a thin tip that bends, gold in
// the core, the ramp's colour round it and red at the tip.
void War19FxFlames(War19FxCell c, int f, int n, uint8_t ramp) {
  const double phase = 2 * kFxPi * f / n;
  for (int k = 0; k < 12; ++k) {
    const double b = k * kFxPi / 6 + 0.2;
    const double bx = kFxPointX + 94 * std::cos(b), by = kFxPointY + 6 + 28 * std::sin(b);
    const double front = 0.75 + 0.25 * std::sin(b);
    const double height = 60 + 55 * (0.5 + 0.5 * std::sin(2 * phase + k * 1.7));
    const double width = 13 + 5 * (0.5 + 0.5 * std::cos(3 * phase + k * 2.3));
    for (int32_t y = static_cast<int32_t>(by - height); y <= static_cast<int32_t>(by); ++y) {
      const double t = (by - y) / height;  // 0 at the foot .. 1 at the tip
      const double half = width * std::sqrt(std::max(0.0, std::sin(kFxPi * (0.15 + 0.85 * t)))) * (1 - 0.5 * t) + 0.6;
      const double sway = 9 * std::sin(2.5 * t + 3 * phase + k) * t * t;
      for (int32_t x = static_cast<int32_t>(bx + sway - half) - 1; x <= static_cast<int32_t>(bx + sway + half) + 1; ++x) {
        const double e = std::abs(x + 0.5 - bx - sway) / half;
        if (e > 1.0) continue;
        const double level = (1 - e * e) * (14 - 9 * t) * front + 1;
        if (e < 0.5 * (1 - t / 0.55)) c.Glow(x, y, kFxGold, level + 1);
        else if (t > 0.7) c.Glow(x, y, kFxRed, level);
        else c.Glow(x, y, ramp, level);
      }
    }
  }
  c.Ring(kFxPointX, kFxPointY + 6, 94, 28, 0.16, ramp, [&](double a) { return 6 + 3 * std::sin(a + phase); });
}

enum class War19FxLook { SparkRing, FrostSwirl, Flames };

datawriter::Bytes War19FxAura(War19FxLook look, int cells, uint8_t ramp) {
  War19FxSheet s(290, 290, cells);
  for (int f = 0; f < cells; ++f) {
    War19FxCell c{s, 290 * f};
    switch (look) {
      case War19FxLook::SparkRing: War19FxSparkRing(c, f, cells, ramp); break;
      case War19FxLook::FrostSwirl: War19FxFrostSwirl(c, f, cells, ramp); break;
      case War19FxLook::Flames: War19FxFlames(c, f, cells, ramp); break;
    }
  }
  return s.Picture();
}

// ---- the seal over the field (500 x 400) ------------------------------------------

// Two rings of a circle seen aslant with twelve runes between them turning
// one rune on in a loop, a six-pointed star turning the other way, and a
// pulsing light in the middle.
datawriter::Bytes War19FxSeal() {
  constexpr int kCells = 19;
  constexpr double kCx = 250, kCy = 200, kRx = 220, kRy = 150;
  War19FxSheet s(500, 400, kCells);
  for (int f = 0; f < kCells; ++f) {
    War19FxCell c{s, 500 * f};
    const double loop = static_cast<double>(f) / kCells;
    const double pulse = 0.5 + 0.5 * std::cos(2 * kFxPi * loop);
    const auto steady = [&](double) { return 8 + 3 * pulse; };
    c.Ring(kCx, kCy, kRx, kRy, 0.025, kFxViolet, steady);
    c.Ring(kCx, kCy, kRx * 0.8, kRy * 0.8, 0.03, kFxViolet, steady);
    const double turn = loop * kFxPi / 6;
    for (int k = 0; k < 12; ++k) {
      const double a = turn + k * kFxPi / 6;
      const double x = kCx + 0.9 * kRx * std::cos(a), y = kCy + 0.9 * kRy * std::sin(a);
      // A rune: an upright stroke with a crossbar, of the gold ramp.
      c.Stroke(x, y - 9, x, y + 9, 2.2, kFxGold, 12);
      c.Stroke(x - 6, y - (k % 2 ? 3 : -3), x + 6, y + (k % 2 ? 3 : -3), 1.8, kFxGold, 10);
    }
    const double star = -loop * kFxPi / 3;
    for (int tri = 0; tri < 2; ++tri)
      for (int k = 0; k < 3; ++k) {
        const double a0 = star + tri * kFxPi / 3 + k * 2 * kFxPi / 3, a1 = a0 + 2 * kFxPi / 3;
        c.Stroke(kCx + 0.78 * kRx * std::cos(a0), kCy + 0.78 * kRy * std::sin(a0), kCx + 0.78 * kRx * std::cos(a1),
                 kCy + 0.78 * kRy * std::sin(a1), 2.5, kFxViolet, 10);
      }
    for (int32_t y = 140; y < 260; ++y)
      for (int32_t x = 170; x < 330; ++x) {
        const double d = std::hypot((x + 0.5 - kCx) / 70, (y + 0.5 - kCy) / 48);
        if (d < 1.0) c.Glow(x, y, kFxViolet, (1 - d) * (5 + 4 * pulse) + 1);
      }
  }
  return s.Picture();
}

// ---- the trees (194 x 410, the trunk's foot at 97, 396) -------------------------------

constexpr int32_t kFxTreeFootX = 97, kFxTreeFootY = 396;

// A broadleaf tree of the size scale (1 the full tree), bent by the wind
// sway (-1..1), its leaves fluttering with flutter (radians).
void War19FxTree(War19FxCell c, double scale, double sway, double flutter) {
  const int32_t w = c.sheet.cellW, h = c.sheet.cellH;
  // The shadow on the ground, every other pixel.
  for (int32_t y = kFxTreeFootY - 8; y <= kFxTreeFootY + 10; ++y)
    for (int32_t x = 0; x < w; ++x)
      if (std::hypot((x - kFxTreeFootX) / (62.0 * scale), (y - kFxTreeFootY - 1) / (9.0 * scale + 1)) <= 1.0 &&
          (x + y) % 2 == 0)
        c.Put(x, y, 2);
  // The trunk, bending with the wind, its roots flaring at the foot.
  const double trunkTop = kFxTreeFootY - 200 * scale;
  const auto trunkX = [&](double y) { return kFxTreeFootX + sway * 5 * scale * std::pow((kFxTreeFootY - y) / (200 * scale), 2); };
  for (int32_t y = static_cast<int32_t>(trunkTop); y <= kFxTreeFootY; ++y) {
    const double t = (kFxTreeFootY - y) / (200 * scale);
    const double half = (10 - 4 * t) * scale + 1 + 7 * scale * std::max(0.0, 1 - t * 8);
    const double cx = trunkX(y);
    for (int32_t x = static_cast<int32_t>(cx - half); x <= static_cast<int32_t>(cx + half); ++x) {
      const double e = (x + 0.5 - cx) / half;
      const int grain = ((x - static_cast<int32_t>(cx)) * 3 + y / 5) % 4 == 0 ? -2 : 0;
      c.Put(x, y, static_cast<uint8_t>(kFxBark + std::clamp(static_cast<int>(9 - 5 * e) + grain, 1, 15)));
    }
  }
  // Two boughs into the crown.
  for (int side : {-1, 1}) {
    const double y0 = kFxTreeFootY - (150 + 25 * side) * scale, x0 = trunkX(y0);
    const double x1 = x0 + side * 42 * scale + sway * 6 * scale, y1 = y0 - 55 * scale;
    const int32_t steps = static_cast<int32_t>(60 * scale) + 2;
    for (int32_t i = 0; i <= steps; ++i) {
      const double t = static_cast<double>(i) / steps, x = x0 + (x1 - x0) * t, y = y0 + (y1 - y0) * t;
      const double half = (4 - 2 * t) * scale + 0.8;
      for (int32_t dy = static_cast<int32_t>(-half); dy <= static_cast<int32_t>(half); ++dy)
        for (int32_t dx = static_cast<int32_t>(-half); dx <= static_cast<int32_t>(half); ++dx)
          c.Put(static_cast<int32_t>(x) + dx, static_cast<int32_t>(y) + dy, static_cast<uint8_t>(kFxBark + 7 - dx));
    }
  }
  // The crown: clumps of leaves lit from the upper left, the higher ones
  // swaying further, each fluttering on its own beat.
  struct Clump {
    double dx, dy, rx, ry;
  };
  // From the top down: the lower clumps stand in front.
  static const Clump kClumps[] = {{-4, -108, 30, 26}, {26, -66, 36, 32}, {-28, -58, 40, 34}, {0, -8, 60, 54},
                                  {40, 28, 40, 36}, {-40, 34, 42, 36}, {0, 58, 48, 30}};
  const double crownX = kFxTreeFootX, crownY = kFxTreeFootY - 240 * scale;
  std::vector<uint8_t> leaf(static_cast<size_t>(w) * h, 0);
  int k = 0;
  for (const Clump& cl : kClumps) {
    const double lift = (88 - cl.dy) / 222;  // 0 at the crown's foot .. 1 at its top
    const double cx = crownX + (cl.dx + sway * 14 * lift + 2.5 * std::sin(flutter + k * 1.9)) * scale;
    const double cy = crownY + (cl.dy + 1.5 * std::cos(flutter * 2 + k)) * scale;
    const double rx = cl.rx * scale + 1, ry = cl.ry * scale + 1;
    for (int32_t y = std::max(0, static_cast<int32_t>(cy - ry)); y <= std::min(h - 1, static_cast<int32_t>(cy + ry)); ++y)
      for (int32_t x = std::max(0, static_cast<int32_t>(cx - rx)); x <= std::min(w - 1, static_cast<int32_t>(cx + rx)); ++x) {
        const double u = (x + 0.5 - cx) / rx, v = (y + 0.5 - cy) / ry;
        const double d = u * u + v * v;
        if (d > 1.0) continue;
        // Leaf grain in the clump's own frame, so that it moves with it.
        const int32_t lx = x - static_cast<int32_t>(cx), ly = y - static_cast<int32_t>(cy);
        const double light = 0.55 - 0.45 * (0.6 * u + 0.8 * v);
        const int level = static_cast<int>(3 + 10 * light * (1 - 0.25 * d)) + ((lx * 7 + ly * 3) % 3 + 3) % 3 - 1;
        leaf[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(kFxLeaf + std::clamp(level, 1, 14));
      }
    ++k;
  }
  // The crown's edge in the darkest leaf, a few leaves catching the light.
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      const uint8_t p = leaf[static_cast<size_t>(y) * w + x];
      if (p == 0) continue;
      const auto empty = [&](int32_t i, int32_t j) {
        return i < 0 || j < 0 || i >= w || j >= h || leaf[static_cast<size_t>(j) * w + i] == 0;
      };
      const bool edge = empty(x - 1, y) || empty(x + 1, y) || empty(x, y - 1) || empty(x, y + 1);
      const bool glint = War19FxHash(static_cast<uint32_t>(y * 4099 + x * 31 + static_cast<int32_t>(flutter * 7))) < 0.012;
      c.Put(x, y, edge ? static_cast<uint8_t>(kFxLeaf + 1) : glint ? static_cast<uint8_t>(kFxLeaf + 15) : p);
    }
}

// Frames first .. first + cells - 1 of the tree's 42-frame sway.
datawriter::Bytes War19FxSwayingTree(int first, int cells) {
  War19FxSheet s(194, 410, cells);
  for (int i = 0; i < cells; ++i) {
    const double a = 2 * kFxPi * (first + i) / 42;
    War19FxTree(War19FxCell{s, 194 * i}, 1.0, std::sin(a), a);
  }
  return s.Picture();
}

datawriter::Bytes War19FxGrowingTree(double scale) {
  War19FxSheet s(194, 410, 1);
  War19FxTree(War19FxCell{s, 0}, scale, 0, 0);
  return s.Picture();
}

// ---- the burst over the screen (640 x 480, copied) ------------------------------------

// A flash in the middle, sixteen rays shooting out, a shock ring and sparks
// flying outwards; as it runs out the light keeps fewer and fewer pixels.
datawriter::Bytes War19FxScreenBurst() {
  constexpr int kCells = 19;
  constexpr double kCx = 320, kCy = 240;
  War19FxSheet s(640, 480, kCells);
  for (int f = 0; f < kCells; ++f) {
    War19FxCell c{s, 640 * f};
    const double t = (f + 1.0) / kCells;
    const double keep = f < 8 ? 1.0 : 1.0 - (f - 7.0) / 12.0;  // the share of lit pixels
    const double ring = 30 + 330 * t, ringWidth = 6 + 12 * (1 - t), rayLength = 400 * std::min(1.0, t * 2.5);
    for (int32_t y = 0; y < 480; ++y)
      for (int32_t x = 0; x < 640; ++x) {
        if (War19FxHash(static_cast<uint32_t>((y * 640 + x) * 19 + f)) >= keep) continue;
        const double dx = x + 0.5 - kCx, dy = (y + 0.5 - kCy) / 0.75;
        const double r = std::hypot(dx, dy);
        double level = 0;
        uint8_t ramp = kFxGold;
        const auto light = [&](double l, uint8_t r) {
          if (l > level) {
            level = l;
            ramp = r;
          }
        };
        if (f < 4 && r < 70 * (1 - f / 4.0)) light(15, kFxWhite);
        const double d = std::abs(r - ring);
        if (d < ringWidth) light(15 - 4 * d / ringWidth, d < ringWidth / 3 ? kFxWhite : kFxGold);
        if (r > 8) {
          const double a = std::atan2(dy, dx) / (2 * kFxPi) * 16;
          const double nearest = std::round(a);
          const double length = rayLength * (0.6 + 0.4 * War19FxHash(static_cast<uint32_t>(nearest + 16) * 7 + 3));
          const double off = std::abs(a - nearest) * (2 * kFxPi / 16) * r;  // pixels from the nearest ray
          const double half = 7 * (1 - r / length) + 1;
          if (r < length && off < half) light(14 - 3 * off / half, kFxGold);
        }
        if (level >= 10) c.Put(x, y, static_cast<uint8_t>(ramp + std::clamp(static_cast<int>(level), 10, 15)));
      }
    for (int k = 0; k < 40; ++k) {
      const double a = 2 * kFxPi * War19FxHash(static_cast<uint32_t>(k * 2 + 1));
      const double r = 40 + (300 + 120 * War19FxHash(static_cast<uint32_t>(k * 2 + 2))) * t;
      if (War19FxHash(static_cast<uint32_t>(k * 97 + f)) >= keep) continue;
      const int32_t x = static_cast<int32_t>(kCx + r * std::cos(a)), y = static_cast<int32_t>(kCy + 0.75 * r * std::sin(a));
      for (int32_t j = -1; j <= 1; ++j)
        for (int32_t i = -1; i <= 1; ++i) c.Put(x + i, y + j, static_cast<uint8_t>(kFxOrange + (i == 0 && j == 0 ? 15 : 12)));
    }
  }
  return s.Picture();
}

// ---- the pillar of light over a fighter (250 x 390, the point at 130, 330) ----------

// A column of light shooting up from the feet, a ring spreading on the
// ground and sparks rising; then it narrows and dims.
datawriter::Bytes War19FxPillar() {
  constexpr int kCells = 19;
  constexpr double kX = 130, kY = 330;
  War19FxSheet s(250, 390, kCells);
  for (int f = 0; f < kCells; ++f) {
    War19FxCell c{s, 250 * f};
    const double t = (f + 1.0) / kCells;
    const double grown = std::min(1.0, (f + 1) / 6.0);
    const double fade = f < 11 ? 1.0 : 1.0 - (f - 10) / 9.0;
    const double height = 320 * grown, half = 28 * (0.6 + 0.4 * fade);
    for (int32_t y = static_cast<int32_t>(kY - height); y <= static_cast<int32_t>(kY); ++y) {
      const double up = (kY - y) / 320;
      const double w = half * (1 - 0.35 * up);
      const double band = 2 * std::sin((y + f * 22) / 11.0);
      for (int32_t x = static_cast<int32_t>(kX - w); x <= static_cast<int32_t>(kX + w); ++x) {
        const double e = std::abs(x + 0.5 - kX) / w;
        if (e > 1.0) continue;
        const double level = fade * ((13 - 9 * e) + band * (1 - e)) * (1 - 0.3 * up);
        if (e < 0.3) c.Glow(x, y, kFxWhite, level);
        else c.Glow(x, y, kFxGold, level);
      }
    }
    c.Ring(kX, kY, 30 + 80 * t, (30 + 80 * t) * 0.3, 0.12, kFxGold, [&](double) { return 13 * fade + 1; });
    for (int k = 0; k < 16; ++k) {
      const double x = kX + 70 * (War19FxHash(static_cast<uint32_t>(k + 500)) - 0.5) * (0.5 + t);
      const double y = kY - 20 - (60 * War19FxHash(static_cast<uint32_t>(k + 600)) + 260 * t);
      c.Spark(x, y, 2.5, kFxGold, 14 * fade);
    }
  }
  return s.Picture();
}

// ---- the falling snakes (144 wide, four frames one under the other) ----------------

// The look of one snake: its skin, the bands over its back and its size.
struct SnakeFxLook {
  uint8_t skin, bands;
  double length, thickness, amplitude, lean;
};

// Frame f (0..3) of a snake falling head first: its spine waves from the
// tail at the top to the head at the bottom, the wave running down the body
// from frame to frame. The body is lit from the left, banded over its back,
// outlined; the head has two red eyes and flicks its tongue in frames 0 and 1.
void SnakeFxFrame(std::vector<uint8_t>& px, int32_t cellH, int f, const SnakeFxLook& look) {
  constexpr int32_t kW = 144;
  constexpr int kSamples = 160;
  const int32_t top = cellH * f;
  const double phase = 2 * kFxPi * f / 4;
  const double y0 = (cellH - look.length) / 2 - 2, x0 = kW / 2.0 - look.lean / 2;
  struct SpinePoint {
    double x, y, r;
  };
  std::vector<SpinePoint> spine(kSamples + 1);
  for (int i = 0; i <= kSamples; ++i) {
    const double t = static_cast<double>(i) / kSamples;  // 0 the tail, 1 the snout
    const double swing = look.amplitude * (0.35 + 0.65 * std::sin(kFxPi * std::min(1.0, t * 1.15)));
    const double x = x0 + look.lean * t + swing * std::sin(2 * kFxPi * 1.6 * t - phase);
    // Thin at the tail, widest before the neck, the head a wider oval.
    double r = look.thickness * (0.25 + 0.75 * std::pow(t, 0.6));
    if (t > 0.84) r *= 0.78 + 0.5 * std::sin(kFxPi * (t - 0.84) / 0.16 * 0.8);
    if (t > 0.96) r *= std::max(0.2, 1 - (t - 0.96) * 16);
    spine[static_cast<size_t>(i)] = {x, y0 + look.length * t, std::max(1.2, r)};
  }
  std::vector<uint8_t> body(static_cast<size_t>(kW) * cellH, 0);
  for (int32_t y = 0; y < cellH; ++y)
    for (int32_t x = 0; x < kW; ++x) {
      // The nearest spine point that covers the pixel, and on which side.
      double best = 2, across = 0, along = 0;
      for (int i = 0; i <= kSamples; ++i) {
        const SpinePoint& p = spine[static_cast<size_t>(i)];
        const double d = std::hypot(x + 0.5 - p.x, y + 0.5 - p.y) / p.r;
        if (d < best) {
          best = d;
          along = static_cast<double>(i) / kSamples;
          const SpinePoint& q = spine[static_cast<size_t>(std::min(i + 1, kSamples))];
          const SpinePoint& o = spine[static_cast<size_t>(std::max(i - 1, 0))];
          const double tx = q.x - o.x, ty = q.y - o.y, tl = std::max(1e-9, std::hypot(tx, ty));
          across = ((x + 0.5 - p.x) * ty - (y + 0.5 - p.y) * tx) / tl / p.r;  // > 0 on the left of the way down
        }
      }
      if (best > 1.0) continue;
      int level = static_cast<int>(8 + 5 * across - 3 * best * best);
      uint8_t ramp = look.skin;
      // Bands over the back, none on the head; scales as a light grain.
      const double band = std::fmod(along * 11 + 0.5, 1.0);
      if (along < 0.84 && band < 0.3 && std::abs(across) < 0.8) {
        ramp = look.bands;
        level += 1;
      }
      if ((x + 2 * y + (y / 3) % 2) % 5 == 0) level -= 2;
      body[static_cast<size_t>(y) * kW + x] = static_cast<uint8_t>(ramp + std::clamp(level, 2, 15));
    }
  for (int32_t y = 0; y < cellH; ++y)
    for (int32_t x = 0; x < kW; ++x) {
      const uint8_t p = body[static_cast<size_t>(y) * kW + x];
      if (p == 0) continue;
      const auto empty = [&](int32_t i, int32_t j) {
        return i < 0 || j < 0 || i >= kW || j >= cellH || body[static_cast<size_t>(j) * kW + i] == 0;
      };
      const bool edge = empty(x - 1, y) || empty(x + 1, y) || empty(x, y - 1) || empty(x, y + 1);
      px[static_cast<size_t>(top + y) * kW + x] = edge ? uint8_t{1} : p;
    }
  // The head: the eyes beside the snout, the tongue below it.
  const SpinePoint& neck = spine[static_cast<size_t>(kSamples * 88 / 100)];
  const SpinePoint& snout = spine[static_cast<size_t>(kSamples)];
  const double hx = snout.x - neck.x, hy = snout.y - neck.y, hl = std::max(1e-9, std::hypot(hx, hy));
  const double ux = hx / hl, uy = hy / hl;
  const auto put = [&](double x, double y, uint8_t index) {
    const int32_t ix = static_cast<int32_t>(std::floor(x)), iy = static_cast<int32_t>(std::floor(y));
    if (ix >= 0 && iy >= 0 && ix < kW && iy < cellH) px[static_cast<size_t>(top + iy) * kW + ix] = index;
  };
  const double eye = 0.45 * neck.r, eyeSize = std::max(1.0, neck.r * 0.18);
  for (int side : {-1, 1}) {
    const double ex = neck.x + 0.6 * hx - side * uy * eye, ey = neck.y + 0.6 * hy + side * ux * eye;
    for (double j = -eyeSize; j <= eyeSize; j += 0.5)
      for (double i = -eyeSize; i <= eyeSize; i += 0.5)
        if (i * i + j * j <= eyeSize * eyeSize) put(ex + i, ey + j, static_cast<uint8_t>(kFxRed + 15));
  }
  if (f < 2) {
    const double reach = 4 + 0.35 * look.thickness * (f == 0 ? 1.0 : 0.6);
    for (double k = 0; k <= reach; k += 0.5) put(snout.x + ux * (k + 1), snout.y + uy * (k + 1), static_cast<uint8_t>(kFxRed + 11));
    for (int side : {-1, 1})
      for (double k = 0; k <= 3; k += 0.5)
        put(snout.x + ux * (reach + 1 + k) - side * uy * k * 0.7, snout.y + uy * (reach + 1 + k) + side * ux * k * 0.7,
            static_cast<uint8_t>(kFxRed + 11));
  }
}

datawriter::Bytes SnakeFxSheet(int32_t cellH, const SnakeFxLook& look) {
  std::vector<uint8_t> px(static_cast<size_t>(144) * cellH * 4, 0);
  for (int f = 0; f < 4; ++f) SnakeFxFrame(px, cellH, f, look);
  return datawriter::RlePicture(144, cellH * 4, 0, 0, gendata::BattlePictures_Palette(), px);
}

void WriteWar19Effects(const std::string& root) {
  datawriter::MrgWriter twelve;
  // The effects no drawing reads: the three looks in turn, in other colours.
  static const uint8_t kOtherRamps[] = {kFxGreen, kFxViolet, kFxRed, kFxWhite, kFxBlue, kFxOrange};
  int other = 0;
  for (int n = 47; n <= 61; ++n) {
    datawriter::Bytes sheet;
    if (n == 51) sheet = War19FxAura(War19FxLook::FrostSwirl, 24, kFxBlue);
    else if (n == 52) sheet = War19FxAura(War19FxLook::SparkRing, 24, kFxGold);
    else if (n == 53) sheet = War19FxAura(War19FxLook::Flames, 24, kFxOrange);
    else {
      const War19FxLook look = other % 3 == 0 ? War19FxLook::SparkRing : other % 3 == 1 ? War19FxLook::FrostSwirl : War19FxLook::Flames;
      sheet = War19FxAura(look, 8, kOtherRamps[other % 6]);
      ++other;
    }
    twelve.Add("Twelve" + std::to_string(n), std::move(sheet));
  }
  twelve.Add("Twelve62", War19FxSeal());
  twelve.WriteFileKeeping(platform::ResolvePath(root, "pic\\Twelve.mrg"));

  datawriter::MrgWriter twelve2;
  const double kStages[] = {0.22, 0.42, 0.66, 0.85};
  for (int i = 0; i < 4; ++i) twelve2.Add("Twelve_" + std::to_string(i + 1), War19FxGrowingTree(kStages[i]));
  twelve2.Add("Twelve_5", War19FxSwayingTree(0, 12));
  twelve2.Add("Twelve_6", War19FxSwayingTree(12, 10));
  twelve2.Add("Twelve_7", War19FxSwayingTree(22, 20));
  twelve2.Add("Twelve_8", War19FxScreenBurst());
  twelve2.Add("Twelve_9", War19FxPillar());
  twelve2.Add("Snake1", SnakeFxSheet(144, {kFxGreen, kFxGold, 118, 11, 16, 14}));
  twelve2.Add("Snake2", SnakeFxSheet(96, {kFxLeaf, kFxBark, 78, 7, 11, -10}));
  twelve2.Add("Snake3", SnakeFxSheet(96, {kFxBark, kFxOrange, 74, 7.5, 12, 8}));
  twelve2.Add("Snake4", SnakeFxSheet(96, {kFxViolet, kFxGold, 80, 6.5, 10, -6}));
  twelve2.WriteFileKeeping(platform::ResolvePath(root, "pic\\Twelve2.mrg"));
}

gendata::RegisterFamily war19Effects("pictures_war19_effects", WriteWar19Effects);

}  // namespace
