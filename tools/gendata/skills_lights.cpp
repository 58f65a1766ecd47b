// Sample light effects of the self-made arts: for each light 1..144 the
// grid's animated cell "L01".."L144" (pic\DrelGame4.mrg, six 80 x 80 frames
// stacked) and the preview's effect "1001".."1144" (350 x 350 frames, six
// up to light 80 and twelve above; lights 1..80 in pic\KongFu6.mrg, the
// others in pic\KongFu7.mrg). A light's cell and its preview show the same
// effect: one of six shapes (a ring wave, a star burst, a spiral, sparks, a
// sweeping slash, opening petals) in one of twelve colours, the second half
// of the lights with more arms and a second layer; no two lights look alike.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "datawriter/datawriter.h"
#include "gendata/generator.h"
#include "gendata/rgb565.h"
#include "platform/paths.h"

namespace {

constexpr int kLightCount = 144;
constexpr double kLightPi = 3.14159265358979;

struct LightRgb {
  int r, g, b;
};
// The twelve colours of the lights.
constexpr LightRgb kLightHues[12] = {{255, 60, 40},   {255, 140, 30}, {255, 210, 40}, {170, 240, 40},
                                     {60, 230, 80},   {40, 220, 190}, {50, 200, 255}, {80, 140, 255},
                                     {120, 80, 255},  {200, 70, 255}, {255, 60, 200}, {255, 110, 130}};

// Sixteen levels: transparent, then the colour rising to a white core (the
// second half of the lights in a deeper shade of their colour).
std::vector<uint16_t> LightPalette(int light) {
  const LightRgb hue = kLightHues[((light - 1) / 6) % 12];
  const int shade = light > 72 ? 4 : 5;
  const LightRgb c{hue.r * shade / 5, hue.g * shade / 5, hue.b * shade / 5};
  std::vector<uint16_t> palette(16, 0);
  for (int i = 1; i < 16; ++i) {
    const double k = std::min(1.0, i / 10.0), white = std::max(0.0, (i - 10) / 5.0) * 0.8;
    const auto ch = [&](int v) { return static_cast<int>(std::clamp(v * k + (255 - v * k) * white, 0.0, 255.0)); };
    palette[static_cast<size_t>(i)] = gendata::PackRgb565(ch(c.r), ch(c.g), ch(c.b));
  }
  return palette;
}

// A soft dot at (x, y) (frame units, -1..1 across), radius r, brightness
// level (0..15).
struct LightGlow {
  double x, y, r, level;
};

// The glows of frame f of count frames of the light.
std::vector<LightGlow> LightFrameGlows(int light, int f, int count) {
  const int shape = (light - 1) % 6, second = (light - 1) / 72;
  const int arms = 3 + ((light - 1) / 6) % 3 + 2 * second;
  const double t = count > 1 ? f / static_cast<double>(count - 1) : 0.0;
  const double fade = 15.0 * (1.0 - 0.45 * t);
  std::vector<LightGlow> g;
  const auto ring = [&](double radius, int dots, double size, double level, double turn) {
    for (int i = 0; i < dots; ++i) {
      const double a = turn + 2 * kLightPi * i / dots;
      g.push_back({radius * std::cos(a), radius * std::sin(a), size, level});
    }
  };
  switch (shape) {
    case 0:  // a ring wave spreading out
      g.push_back({0, 0, 0.3 * (1 - t) + 0.06, 15});
      ring(0.15 + 0.7 * t, 36, 0.07, fade, 0);
      if (second) ring(0.08 + 0.45 * t, 24, 0.05, fade * 0.8, 0.1);
      break;
    case 1:  // a star burst of turning rays
      g.push_back({0, 0, 0.25 * (1 - t) + 0.1, 15});
      for (int a = 0; a < arms; ++a) {
        const double angle = 2 * kLightPi * a / arms + t * 0.8;
        const double length = 0.3 + 0.6 * t;
        for (int k = 1; k <= 8; ++k)
          g.push_back({length * k / 8 * std::cos(angle), length * k / 8 * std::sin(angle), 0.08 - 0.006 * k, fade});
      }
      break;
    case 2:  // spiral arms winding out
      g.push_back({0, 0, 0.12, 15});
      for (int a = 0; a < arms; ++a)
        for (int k = 1; k <= 10; ++k) {
          const double angle = 2 * kLightPi * a / arms + k * 0.35 + t * 3.0;
          const double radius = k * 0.08 * (0.5 + 0.5 * t);
          g.push_back({radius * std::cos(angle), radius * std::sin(angle), 0.07 - 0.004 * k, fade - k * 0.4});
        }
      break;
    case 3:  // sparks flying apart
      for (int s = 0; s < 18 + 6 * second; ++s) {
        const double angle = s * 2.39996 + light * 0.7;
        const double speed = 0.45 + 0.5 * (((s * 37 + light * 11) % 17) / 16.0);
        const double d = speed * (0.1 + 0.9 * t);
        g.push_back({d * std::cos(angle), d * std::sin(angle), 0.06, fade});
        g.push_back({d * 0.8 * std::cos(angle), d * 0.8 * std::sin(angle), 0.035, fade * 0.6});
      }
      g.push_back({0, 0, 0.2 * (1 - t) + 0.04, 14});
      break;
    case 4:  // a slash sweeping across (crossed by a second one)
      for (int cut = 0; cut <= second; ++cut) {
        const double start = -2.6 + cut * 1.6 + t * 2.2, span = 2.0;
        for (int k = 0; k <= 24; ++k) {
          const double u = k / 24.0, angle = start + span * u;
          const double taper = std::sin(u * kLightPi);
          g.push_back({0.65 * std::cos(angle), 0.65 * std::sin(angle), 0.03 + 0.07 * taper, fade * (0.4 + 0.6 * taper)});
        }
      }
      break;
    default:  // petals opening about the centre
      g.push_back({0, 0, 0.14, 15});
      for (int p = 0; p < arms + 2; ++p) {
        const double angle = 2 * kLightPi * p / (arms + 2) + t * 0.4;
        const double length = 0.2 + 0.6 * t;
        for (int k = 1; k <= 7; ++k) {
          const double u = k / 7.0, width = std::sin(u * kLightPi) * 0.12;
          const double ax = length * u * std::cos(angle), ay = length * u * std::sin(angle);
          g.push_back({ax - width * std::sin(angle), ay + width * std::cos(angle), 0.05, fade * 0.8});
          g.push_back({ax + width * std::sin(angle), ay - width * std::cos(angle), 0.05, fade * 0.8});
        }
      }
      break;
  }
  return g;
}

// The light's strip: count frames of size x size stacked from the top.
datawriter::Bytes LightStrip(int light, int32_t size, int count) {
  std::vector<uint8_t> px(static_cast<size_t>(size) * size * count, 0);
  const double half = size / 2.0;
  for (int f = 0; f < count; ++f)
    for (const LightGlow& glow : LightFrameGlows(light, f, count)) {
      const double cx = half + glow.x * half * 0.95, cy = half + glow.y * half * 0.95;
      const double r = std::max(1.5, glow.r * half);
      const int32_t x0 = std::max(0, static_cast<int32_t>(cx - r)), x1 = std::min(size - 1, static_cast<int32_t>(cx + r));
      const int32_t y0 = std::max(0, static_cast<int32_t>(cy - r)), y1 = std::min(size - 1, static_cast<int32_t>(cy + r));
      for (int32_t y = y0; y <= y1; ++y)
        for (int32_t x = x0; x <= x1; ++x) {
          const double d = ((x + 0.5 - cx) * (x + 0.5 - cx) + (y + 0.5 - cy) * (y + 0.5 - cy)) / (r * r);
          if (d >= 1.0) continue;
          const int level = static_cast<int>(std::clamp(glow.level * (1.0 - d * d), 0.0, 15.0));
          uint8_t& at = px[(static_cast<size_t>(f) * size + static_cast<size_t>(y)) * size + static_cast<size_t>(x)];
          at = std::max(at, static_cast<uint8_t>(level));
        }
    }
  return datawriter::RlePicture(size, size * count, 0, 0, LightPalette(light), px);
}

void WriteLights(const std::string& root) {
  datawriter::MrgWriter grid, previewFirst, previewSecond;
  char name[16];
  for (int light = 1; light <= kLightCount; ++light) {
    std::snprintf(name, sizeof name, "L%02d", light);
    grid.Add(name, LightStrip(light, 80, 6));
    std::snprintf(name, sizeof name, "1%03d", light);
    (light <= 80 ? previewFirst : previewSecond).Add(name, LightStrip(light, 350, light > 80 ? 12 : 6));
  }
  grid.WriteFileKeeping(platform::ResolvePath(root, "pic\\DrelGame4.mrg"));
  previewFirst.WriteFileKeeping(platform::ResolvePath(root, "pic\\KongFu6.mrg"));
  previewSecond.WriteFileKeeping(platform::ResolvePath(root, "pic\\KongFu7.mrg"));
}

// After skills_effects, which writes the two effect archives anew.
gendata::RegisterFamily skillsLightsFamily("skills_lights", WriteLights);

}  // namespace
