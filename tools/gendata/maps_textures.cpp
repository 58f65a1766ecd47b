// Terrain textures and the transition mask of the map view: 480 x 384 JPEG
// textures (value noise over a colour ramp, slabs for paved ground, ripples
// for water in three phases) in "pic\Mib_J.mrg" (the default "Dirt1") and
// "pic\Mib_J5.mrg" (which holds "Dirt1" too); "Mask3" (4 mask columns x 8 directions of 48 x 48 pieces,
// white where the neighbour's ground shows) in "pic\Mib_Com5.mrg".
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "datawriter/datawriter.h"
#include "gendata/generator.h"
#include "platform/paths.h"

namespace {

constexpr int32_t kWidth = 480, kHeight = 384;

uint32_t TexturesHash(int32_t x, int32_t y, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

// Smooth value noise in [0, 1), wrapping every kWidth x kHeight pixels so
// that the texture tiles.
double TexturesNoise(int32_t x, int32_t y, int32_t cell, uint32_t seed) {
  const int32_t wx = kWidth / cell, wy = kHeight / cell;
  const int32_t cx = x / cell, cy = y / cell;
  const double fx = static_cast<double>(x % cell) / cell, fy = static_cast<double>(y % cell) / cell;
  auto v = [&](int32_t i, int32_t j) { return (TexturesHash((cx + i) % wx, (cy + j) % wy, seed) & 0xFFFF) / 65536.0; };
  const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const double top = v(0, 0) + (v(1, 0) - v(0, 0)) * sx;
  const double bottom = v(0, 1) + (v(1, 1) - v(0, 1)) * sx;
  return top + (bottom - top) * sy;
}

struct TexturesRgb {
  double r, g, b;
};

TexturesRgb Mix(TexturesRgb a, TexturesRgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

enum class Style { Ground, Paved, Water };

struct Texture {
  const char* name;
  TexturesRgb dark, light;
  Style style;
  uint32_t seed;
};

// One palette: earth browns, grass greens, stone greys, water blues.
const Texture kTextures[] = {
    {"Dirt2", {96, 72, 46}, {150, 118, 80}, Style::Ground, 2},
    {"Road1", {120, 100, 74}, {178, 156, 120}, Style::Ground, 3},
    {"StonePlace1", {112, 108, 100}, {176, 170, 156}, Style::Paved, 4},
    {"Grass1", {52, 96, 40}, {104, 150, 64}, Style::Ground, 5},
    {"Grass2", {44, 84, 44}, {86, 128, 58}, Style::Ground, 6},
    {"Water1", {28, 70, 120}, {70, 130, 178}, Style::Water, 7},
    {"Water2", {24, 60, 108}, {62, 118, 168}, Style::Water, 8},
    {"Water3", {26, 66, 114}, {66, 124, 172}, Style::Water, 9},
};
const Texture kDefault = {"Dirt1", {104, 80, 52}, {160, 128, 88}, Style::Ground, 1};

datawriter::Bytes TexturePicture(const Texture& t, int phase) {
  std::vector<uint8_t> rgb(static_cast<size_t>(kWidth) * kHeight * 3);
  for (int32_t y = 0; y < kHeight; ++y)
    for (int32_t x = 0; x < kWidth; ++x) {
      double v = 0.55 * TexturesNoise(x, y, 48, t.seed) + 0.3 * TexturesNoise(x, y, 16, t.seed + 17) +
                 0.15 * ((TexturesHash(x, y, t.seed + 33) & 0xFF) / 255.0);
      if (t.style == Style::Paved) {
        // Slabs of 48 x 24 in a running bond with dark joints.
        const int32_t row = y / 24, sx = (x + (row % 2) * 24) % 48, sy = y % 24;
        if (sx < 2 || sy < 2) v *= 0.45;
        else v = 0.5 * v + 0.5 * ((TexturesHash((x + (row % 2) * 24) / 48, row, t.seed) & 0xFF) / 255.0);
      } else if (t.style == Style::Water) {
        const double wave = std::sin((x * 0.09) + (y * 0.05) + phase * 2.1 + 6 * TexturesNoise(x, y, 96, t.seed + 5));
        v = 0.6 * v + 0.4 * (0.5 + 0.5 * wave);
      }
      const TexturesRgb c = Mix(t.dark, t.light, std::clamp(v, 0.0, 1.0));
      uint8_t* p = &rgb[(static_cast<size_t>(y) * kWidth + x) * 3];
      p[0] = static_cast<uint8_t>(c.r);
      p[1] = static_cast<uint8_t>(c.g);
      p[2] = static_cast<uint8_t>(c.b);
    }
  return datawriter::JpegPicture(kWidth, kHeight, rgb);
}

// The transition mask: column m, direction d (the neighbour on the side
// 7 - d of the eight, upper-left first). Index 0 white (the neighbour shows),
// 1 black (cut away); a noisy edge, wider for higher mask columns.
datawriter::Bytes MaskPicture() {
  constexpr int32_t kColumns = 4, kSide = 48;
  const int32_t width = kColumns * kSide, height = 8 * kSide;
  std::vector<uint8_t> indices(static_cast<size_t>(width) * height, 1);
  static constexpr int32_t kOffsets[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
  for (int32_t m = 0; m < kColumns; ++m)
    for (int32_t d = 0; d < 8; ++d) {
      const int32_t dx = kOffsets[7 - d][0], dy = kOffsets[7 - d][1];
      for (int32_t y = 0; y < kSide; ++y)
        for (int32_t x = 0; x < kSide; ++x) {
          // Distance from the neighbour's side (or corner) in pixels.
          const double ex = dx < 0 ? x : (dx > 0 ? kSide - 1 - x : 1e9);
          const double ey = dy < 0 ? y : (dy > 0 ? kSide - 1 - y : 1e9);
          const double dist = (dx && dy) ? std::sqrt(ex * ex + ey * ey) : std::min(ex, ey);
          const double reach = (dx && dy ? 12.0 : 10.0) + 3.0 * m +
                               8.0 * ((TexturesHash(m * 8 + d, (dx ? y : x) / 4, 77) & 0xFF) / 255.0);
          if (dist < reach) indices[static_cast<size_t>(d * kSide + y) * width + m * kSide + x] = 0;
        }
    }
  return datawriter::RlePicture(width, height, 0, 0, {0xFFFF, 0x0000}, indices);
}

void WriteTextures(const std::string& root) {
  datawriter::MrgWriter base;
  base.Add(kDefault.name, TexturePicture(kDefault, 0));
  base.WriteFile(platform::ResolvePath(root, "pic\\Mib_J.mrg"));
  datawriter::MrgWriter textures;
  textures.Add(kDefault.name, TexturePicture(kDefault, 0));  // maps that use it name it too
  int phase = 0;
  for (const Texture& t : kTextures) textures.Add(t.name, TexturePicture(t, t.style == Style::Water ? phase++ : 0));
  textures.WriteFile(platform::ResolvePath(root, "pic\\Mib_J5.mrg"));
  datawriter::MrgWriter mask;
  mask.Add("Mask3", MaskPicture());
  mask.WriteFile(platform::ResolvePath(root, "pic\\Mib_Com5.mrg"));
}

gendata::RegisterFamily textures("maps_textures", WriteTextures);

}  // namespace
