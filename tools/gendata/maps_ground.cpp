// Sample maps of the map view: the town 1001 (a stone square, roads, houses
// with fenced yards, a well and banners, trees, a river along its east side)
// and the open country 1002 (grassland of two kinds and dirt from value
// noise, a lake and a coast in the east with its sea bitmap, a mountain range
// in the north-west with a mine at its foot, a winding road with a branch to
// a farmstead and a path to the mine, woods,
// rocks, reeds and flowers). Written into "pic\MapMrg5.mrg" and
// "dat\SeaBK.mrg"; the pictures are the maps_decorations family's.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "datawriter/mapwriter.h"
#include "gendata/generator.h"
#include "gendata/maps_decorations.h"
#include "platform/paths.h"

namespace {

using datawriter::MapWriter;

// Terrain codes of the terrain kind table.
constexpr uint8_t kDirt = 0, kDirt2 = 4, kRoad = 20, kStone = 24, kGrass1 = 44, kGrass2 = 48, kWater = 80,
                  kWater2 = 84;

using namespace gendata;

uint32_t GroundHash(int32_t x, int32_t y, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

// Smooth value noise in [0, 1) with cells of the given size.
double Noise(int32_t x, int32_t y, int32_t cell, uint32_t seed) {
  const int32_t cx = x / cell, cy = y / cell;
  const double fx = static_cast<double>(x % cell) / cell, fy = static_cast<double>(y % cell) / cell;
  auto v = [&](int32_t i, int32_t j) { return (GroundHash(cx + i, cy + j, seed) & 0xFFFF) / 65536.0; };
  const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const double top = v(0, 0) + (v(1, 0) - v(0, 0)) * sx;
  const double bottom = v(0, 1) + (v(1, 1) - v(0, 1)) * sx;
  return top + (bottom - top) * sy;
}

bool IsWater(uint8_t t) { return t == kWater || t == kWater2; }

// The coast byte of every cell: the shore piece of the four cells whose
// top-left it is (cells past the edge count as their neighbour inside).
void PlaceCoasts(MapWriter& m) {
  auto water = [&](int32_t x, int32_t y) {
    x = std::clamp(x, 0, m.Width() - 1);
    y = std::clamp(y, 0, m.Height() - 1);
    return IsWater(m.Cell(x, y).terrain);
  };
  for (int32_t x = 0; x < m.Width(); ++x)
    for (int32_t y = 0; y < m.Height(); ++y)
      m.Cell(x, y).coast = CoastByte((water(x, y) ? 8 : 0) | (water(x + 1, y) ? 4 : 0) | (water(x, y + 1) ? 2 : 0) |
                                     (water(x + 1, y + 1) ? 1 : 0));
}

// A fence around the cells x0..x1, y0..y1 with a gap at gapX on the south side.
void FenceYard(MapWriter& m, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t gapX) {
  for (int32_t x = x0; x <= x1; ++x) {
    m.AddDeco(1, kDecoFenceH, x, y0);
    if (x != gapX) m.AddDeco(1, kDecoFenceH, x, y1 + 1);
  }
  for (int32_t y = y0; y <= y1; ++y) {
    m.AddDeco(1, kDecoFenceV, x0, y);
    m.AddDeco(1, kDecoFenceV, x1 + 1, y);
  }
  for (int32_t x = 3 * x0; x < 3 * (x1 + 1); ++x) {
    m.SetBlock(x, 3 * y0);
    if (x / 3 != gapX) m.SetBlock(x, 3 * (y1 + 1));
  }
  for (int32_t y = 3 * y0; y < 3 * (y1 + 1); ++y) {
    m.SetBlock(3 * x0, y);
    m.SetBlock(3 * (x1 + 1), y);
  }
}

MapWriter Town() {
  MapWriter m(40, 30);
  for (int32_t x = 0; x < 40; ++x)
    for (int32_t y = 0; y < 30; ++y) {
      auto& c = m.Cell(x, y);
      c.terrain = Noise(x, y, 6, 11) < 0.5 ? kGrass1 : kGrass2;
      c.maskColumn = static_cast<uint8_t>(GroundHash(x, y, 3) % 4);
      if (x >= 14 && x < 26 && y >= 10 && y < 20) c.terrain = kStone;  // the square
      if ((y == 14 || y == 15) || (x == 19 || x == 20)) c.terrain = kRoad;
      if (x >= 36) c.terrain = x == 36 ? kDirt2 : kWater;  // the river and its bank
      if (IsWater(c.terrain)) m.BlockCell(x, y);
    }
  PlaceCoasts(m);
  // Houses around the square (standing on their lower row), a well in its
  // middle, banners at its corners, trees along the edges, yards with fences.
  const int32_t houses[][2] = {{8, 6}, {14, 6}, {24, 6}, {30, 6}, {8, 22}, {14, 23}, {24, 23}, {30, 22}};
  for (const auto& h : houses) {
    m.AddDeco(1, kDecoHouse, h[0], h[1] + 1);
    for (int dx = 0; dx < 3; ++dx)
      for (int dy = 0; dy < 2; ++dy) m.BlockCell(h[0] + dx, h[1] + dy);
  }
  m.AddDeco(1, kDecoWell, 17, 12);
  m.BlockCell(17, 12);
  for (const auto& b : {std::pair{14, 10}, std::pair{25, 10}, std::pair{14, 19}, std::pair{25, 19}}) {
    m.AddDeco(1, kDecoBanner, b.first, b.second);
    m.BlockCell(b.first, b.second);
  }
  for (int32_t x = 1; x < 35; x += 3) {
    m.AddDeco(1, x % 2 ? kDecoTree : kDecoPine, x, 1);
    m.BlockCell(x, 1);
    m.AddDeco(1, kDecoTree, x, 28);
    m.BlockCell(x, 28);
  }
  FenceYard(m, 3, 9, 7, 12, 5);
  m.AddDeco(1, kDecoHay, 4, 10);
  m.AddDeco(1, kDecoHay, 6, 11);
  FenceYard(m, 29, 16, 33, 19, 31);
  for (int32_t i = 0; i < 12; ++i)
    m.AddDeco(0, kDecoFlowers, 3 + static_cast<int32_t>(GroundHash(i, 1, 5) % 10), 3 + i * 2);
  for (int32_t y = 2; y < 28; y += 3) m.AddDeco(1, kDecoReeds, 35, y);
  for (int32_t i = 0; i < 6; ++i)
    m.AddDeco(0, kDecoPebbles, 15 + static_cast<int32_t>(GroundHash(i, 2, 5) % 10), 16 + static_cast<int32_t>(GroundHash(i, 3, 5) % 4));
  m.SetBlock(0, 0, true);
  return m;
}

MapWriter Country(datawriter::SeaWriter& sea) {
  MapWriter m(80, 60);
  // The road: winding from the west edge to the shore, a branch north to the
  // farmstead.
  auto roadRow = [](int32_t x) { return 30 + static_cast<int32_t>(std::lround(3 * std::sin(x / 7.0))); };
  for (int32_t x = 0; x < 80; ++x)
    for (int32_t y = 0; y < 60; ++y) {
      auto& c = m.Cell(x, y);
      const double n = Noise(x, y, 8, 21);
      c.terrain = n < 0.35 ? kDirt : (n < 0.7 ? kGrass1 : kGrass2);
      c.maskColumn = static_cast<uint8_t>(GroundHash(x, y, 7) % 4);
      // The sea east of a wavy shore line; a lake in the south.
      const int32_t shore = 62 + static_cast<int32_t>(Noise(0, y, 5, 31) * 8);
      const int32_t lx = x - 25, ly = y - 45;
      if (x >= shore) c.terrain = x >= shore + 4 ? kWater2 : kWater;
      else if (lx * lx + 2 * ly * ly < 40) c.terrain = kWater;
      const int32_t r = roadRow(x);
      if (x < shore - 1 && (y == r || y == r + 1)) c.terrain = kRoad;
      if (x >= 40 && x <= 41 && y >= 18 && y < roadRow(x)) c.terrain = kRoad;
      // The path north to the mine at the mountains' foot.
      if (x >= 22 && x <= 23 && y >= 10 && y < roadRow(x)) c.terrain = kRoad;
      if (IsWater(c.terrain)) {
        m.BlockCell(x, y);
      } else {
        sea.SetBlocked(x, y);  // ships keep off the land
      }
    }
  PlaceCoasts(m);
  // The mountain range in the north-west: big peaks on a staggered grid,
  // small ones along its foot; their ground is blocked.
  for (int32_t y = 0; y < 16; y += 2)
    for (int32_t x = 1 + (y / 2) % 2; x < 30; x += 3) {
      const int32_t reach = 26 - y - static_cast<int32_t>(Noise(x, y, 6, 61) * 6);
      if (x > reach) continue;
      auto& c = m.Cell(x, y);
      const bool small = x > reach - 3;
      c.mountain = small ? SmallPeakByte(static_cast<int32_t>(GroundHash(x, y, 62))) : BigPeakByte(static_cast<int32_t>(GroundHash(x, y, 63)));
      const int32_t rows = small ? 2 : 5;
      for (int32_t dy = small ? 0 : 1; dy < rows && y + dy < 60; ++dy)
        for (int32_t dx = -1; dx <= (small ? 0 : 1); ++dx)
          if (x + dx >= 0) m.BlockCell(x + dx, y + dy);
    }
  // The mine: an ore vein at the end of the path, in the mountains' foot
  // (the country's third mine, pixels 573-1148, 17-465).
  m.AddDeco(1, kDecoOreVein, 22, 8);
  m.BlockCell(22, 8);
  m.BlockCell(23, 8);
  // A farmstead north of the road: a barn and a house in a fenced yard with
  // haystacks, fields of flowers beside it.
  m.AddDeco(1, kDecoBarn, 43, 16);
  m.AddDeco(1, kDecoHouse, 47, 16);
  for (int32_t x = 43; x <= 49; ++x)
    for (int32_t y = 15; y <= 16; ++y) m.BlockCell(x, y);
  FenceYard(m, 42, 12, 50, 19, 44);
  for (const auto& h : {std::pair{44, 18}, std::pair{48, 18}, std::pair{49, 13}}) m.AddDeco(1, kDecoHay, h.first, h.second);
  for (int32_t x = 52; x < 58; ++x)
    for (int32_t y = 13; y < 19; y += 2) m.AddDeco(0, kDecoFlowers, x, y);
  // Woods, rocks, bushes, pebbles; reeds at the lake.
  for (int32_t x = 1; x < 79; ++x)
    for (int32_t y = 1; y < 59; ++y) {
      const auto& c = m.Cell(x, y);
      const int32_t r = roadRow(x);
      const bool nearWater = c.coast != 0 || (x > 0 && m.Cell(x - 1, y).coast) || (y > 0 && m.Cell(x, y - 1).coast);
      if (IsWater(c.terrain) || c.terrain == kRoad || y == r - 1 || y == r + 2 || (x >= 41 && x <= 51 && y >= 11 && y <= 21))
        continue;
      if (x + y < 34 && y < 20) continue;  // the mountains
      const uint32_t h = GroundHash(x, y, 41) % 100;
      if (nearWater) {
        if (h < 25 && x < 40) m.AddDeco(1, kDecoReeds, x, y);
        continue;
      }
      const double wood = Noise(x, y, 10, 51);
      if (wood > 0.62 && h < 40) {
        m.AddDeco(1, h % 3 ? kDecoTree : kDecoPine, x, y);
        m.BlockCell(x, y);
      } else if (h < 2) {
        m.AddDeco(1, kDecoRock, x, y);
        m.BlockCell(x, y);
      } else if (h < 6) {
        m.AddDeco(0, kDecoBush, x, y);
      } else if (h < 8) {
        m.AddDeco(0, kDecoPebbles, x, y);
      }
    }
  m.SetScrollSteps(2, 1);
  return m;
}

void WriteMaps(const std::string& root) {
  datawriter::MrgWriter maps;
  maps.Add("1001", Town().Packed());
  datawriter::SeaWriter sea;
  maps.Add("1002", Country(sea).Packed());
  // The demo game's maps: the town as map 8000 and the country as map 1000,
  // both map-view maps of the scene rules (1001 and 1002 are element scenes).
  maps.Add("8000", Town().Packed());
  datawriter::SeaWriter countrySea;
  maps.Add("1000", Country(countrySea).Packed());
  maps.WriteFile(platform::ResolvePath(root, "pic\\MapMrg5.mrg"));
  datawriter::MrgWriter seas;
  seas.Add("1002", sea.Data());
  seas.Add("1000", countrySea.Data());
  seas.WriteFile(platform::ResolvePath(root, "dat\\SeaBK.mrg"));
}

gendata::RegisterFamily maps("maps_ground", WriteMaps);

}  // namespace
