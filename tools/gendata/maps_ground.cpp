// Sample maps of the map view: the town 1001 (a stone square, roads, houses,
// wells and trees, a river along its east side) and the open country 1002
// (grassland of two kinds and dirt from value noise, a lake and a coast in
// the east with its sea bitmap, mountains in the north-west, a road across,
// woods and rocks). Written into "pic\MapMrg5.mrg" and "dat\SeaBK.mrg".
#include <cstdint>
#include <string>

#include "datawriter/mapwriter.h"
#include "gendata/generator.h"
#include "platform/paths.h"

namespace {

using datawriter::MapWriter;

// Terrain codes of the terrain kind table.
constexpr uint8_t kDirt = 0, kDirt2 = 4, kRoad = 20, kStone = 24, kGrass1 = 44, kGrass2 = 48, kWater = 80,
                  kWater2 = 84;

// Decoration ids.
constexpr int32_t kTree = 101, kPine = 102, kBush = 103, kRock = 110, kHouse = 1500, kWell = 1501, kFlowers = 120;

uint32_t Hash(int32_t x, int32_t y, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

// Smooth value noise in [0, 1) with cells of the given size.
double Noise(int32_t x, int32_t y, int32_t cell, uint32_t seed) {
  const int32_t cx = x / cell, cy = y / cell;
  const double fx = static_cast<double>(x % cell) / cell, fy = static_cast<double>(y % cell) / cell;
  auto v = [&](int32_t i, int32_t j) { return (Hash(cx + i, cy + j, seed) & 0xFFFF) / 65536.0; };
  const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const double top = v(0, 0) + (v(1, 0) - v(0, 0)) * sx;
  const double bottom = v(0, 1) + (v(1, 1) - v(0, 1)) * sx;
  return top + (bottom - top) * sy;
}

bool IsWater(uint8_t t) { return t == kWater || t == kWater2; }

// Coast pieces on land cells beside water: piece number + 1 by the side the
// water lies on (1 west, 2 east, 3 north, 4 south, 5..8 the corners).
void PlaceCoasts(MapWriter& m) {
  for (int32_t x = 0; x < m.Width(); ++x)
    for (int32_t y = 0; y < m.Height(); ++y) {
      if (IsWater(m.Cell(x, y).terrain)) continue;
      auto water = [&](int dx, int dy) {
        const int32_t nx = x + dx, ny = y + dy;
        return nx >= 0 && ny >= 0 && nx < m.Width() && ny < m.Height() && IsWater(m.Cell(nx, ny).terrain);
      };
      uint8_t piece = 0;
      if (water(-1, 0)) piece = 1;
      else if (water(1, 0)) piece = 2;
      else if (water(0, -1)) piece = 3;
      else if (water(0, 1)) piece = 4;
      else if (water(-1, -1)) piece = 5;
      else if (water(1, -1)) piece = 6;
      else if (water(-1, 1)) piece = 7;
      else if (water(1, 1)) piece = 8;
      m.Cell(x, y).coast = piece;
    }
}

MapWriter Town() {
  MapWriter m(40, 30);
  for (int32_t x = 0; x < 40; ++x)
    for (int32_t y = 0; y < 30; ++y) {
      auto& c = m.Cell(x, y);
      c.terrain = Noise(x, y, 6, 11) < 0.5 ? kGrass1 : kGrass2;
      c.maskColumn = static_cast<uint8_t>(Hash(x, y, 3) % 4);
      if (x >= 14 && x < 26 && y >= 10 && y < 20) c.terrain = kStone;  // the square
      if ((y == 14 || y == 15) || (x == 19 || x == 20)) c.terrain = kRoad;
      if (x >= 36) c.terrain = x == 36 ? kDirt2 : kWater;  // the river and its bank
      if (IsWater(c.terrain)) m.BlockCell(x, y);
    }
  PlaceCoasts(m);
  // Houses around the square, a well in its middle, trees along the edges.
  const int32_t houses[][2] = {{8, 6}, {14, 6}, {24, 6}, {30, 6}, {8, 22}, {14, 23}, {24, 23}, {30, 22}};
  for (const auto& h : houses) {
    m.AddDeco(1, kHouse, h[0], h[1]);
    for (int dx = 0; dx < 3; ++dx)
      for (int dy = 0; dy < 2; ++dy) m.BlockCell(h[0] + dx, h[1] + dy);
  }
  m.AddDeco(1, kWell, 17, 12);
  m.BlockCell(17, 12);
  for (int32_t x = 1; x < 35; x += 3) {
    m.AddDeco(1, kTree, x, 1);
    m.BlockCell(x, 1);
    m.AddDeco(1, kTree, x, 28);
    m.BlockCell(x, 28);
  }
  for (int32_t i = 0; i < 12; ++i) m.AddDeco(0, kFlowers, 3 + static_cast<int32_t>(Hash(i, 1, 5) % 10), 3 + i * 2);
  m.SetBlock(0, 0, true);
  return m;
}

MapWriter Country(datawriter::SeaWriter& sea) {
  MapWriter m(80, 60);
  for (int32_t x = 0; x < 80; ++x)
    for (int32_t y = 0; y < 60; ++y) {
      auto& c = m.Cell(x, y);
      const double n = Noise(x, y, 8, 21);
      c.terrain = n < 0.35 ? kDirt : (n < 0.7 ? kGrass1 : kGrass2);
      c.maskColumn = static_cast<uint8_t>(Hash(x, y, 7) % 4);
      // The sea east of a wavy shore line; a lake in the south.
      const int32_t shore = 62 + static_cast<int32_t>(Noise(0, y, 5, 31) * 8);
      const int32_t lx = x - 25, ly = y - 45;
      if (x >= shore) c.terrain = x >= shore + 4 ? kWater2 : kWater;
      else if (lx * lx + 2 * ly * ly < 40) c.terrain = kWater;
      // Mountains in the north-west.
      if (x + y < 18 && !IsWater(c.terrain)) c.mountain = static_cast<uint8_t>(1 + Hash(x, y, 9) % 4);
      // A road from the west edge to the shore.
      if (y == 30 && x < shore) c.terrain = kRoad;
      if (IsWater(c.terrain)) {
        m.BlockCell(x, y);
      } else {
        sea.SetBlocked(x, y);  // ships keep off the land
      }
      if (c.mountain) m.BlockCell(x, y);
    }
  PlaceCoasts(m);
  // Woods and rocks where the noise says so, away from road and water.
  for (int32_t x = 1; x < 79; ++x)
    for (int32_t y = 1; y < 59; ++y) {
      const auto& c = m.Cell(x, y);
      if (IsWater(c.terrain) || c.terrain == kRoad || c.mountain || c.coast || y == 29 || y == 31) continue;
      const uint32_t h = Hash(x, y, 41) % 100;
      const double wood = Noise(x, y, 10, 51);
      if (wood > 0.65 && h < 35) {
        m.AddDeco(1, h % 2 ? kTree : kPine, x, y);
        m.BlockCell(x, y);
      } else if (h < 2) {
        m.AddDeco(1, kRock, x, y);
        m.BlockCell(x, y);
      } else if (h < 6) {
        m.AddDeco(0, kBush, x, y);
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
