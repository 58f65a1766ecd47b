// The sea: the demo sea map 9805 (open water with three islands and a reef,
// its sea bitmap), the hull figures of the eight ship kinds with their
// damaged and wrecked looks, the night lights of the three hull sizes, the
// effect animations of shots and hits, the rain tiles, the NPC ship records
// (the ship part table is the docks' family). Written into "pic\MapMrg6.mrg",
// "dat\SeaBK1.mrg", "role\npc30.mrg", "pic\BWFire.mrg", "pic\DrelShip.mrg",
// "pic\DrelShip01.mrg" and "dat\SerShip.Dat".
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "datawriter/frameset.h"
#include "datawriter/mapwriter.h"
#include "gendata/generator.h"
#include "platform/paths.h"

namespace sea_gen {

using datawriter::Bytes;

constexpr double kPi = 3.14159265358979323846;
constexpr uint16_t kSeaMap = 9805;
// The sea map in 48-pixel cells (12800 x 9600 pixels).
constexpr int32_t kColumns = 266, kRows = 200;
constexpr uint8_t kWater = 84, kShallow = 80, kSand = 0, kGrass = 44;

struct Island {
  int32_t cx, cy, rx, ry;
};
// Islands (cells): the player's harbour island, a big one and a reef.
constexpr Island kIslands[] = {{30, 30, 9, 6}, {80, 55, 14, 9}, {60, 22, 3, 2}};

double IslandReach(const Island& i, int32_t x, int32_t y) {
  const double dx = static_cast<double>(x - i.cx) / i.rx, dy = static_cast<double>(y - i.cy) / i.ry;
  return dx * dx + dy * dy;
}

// A deep-water texture (480 x 384) of long swells; k shifts the swell.
Bytes WaterTexture(int32_t k) {
  constexpr int32_t w = 480, h = 384;
  std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      const double swell = 0.5 + 0.5 * std::sin(x * 2 * kPi / 120 + y * 2 * kPi / 96 + k);
      const double ripple = 0.5 + 0.5 * std::sin(x * 2 * kPi / 40 - y * 2 * kPi / 48 + 2 * k);
      const double v = 0.65 * swell + 0.35 * ripple;
      uint8_t* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
      p[0] = static_cast<uint8_t>(20 + 30 * v);
      p[1] = static_cast<uint8_t>(60 + 60 * v);
      p[2] = static_cast<uint8_t>(110 + 70 * v);
    }
  return datawriter::JpegPicture(w, h, rgb);
}

void WriteMap(const std::string& root) {
  datawriter::MapWriter m(kColumns, kRows);
  datawriter::SeaWriter sea;
  for (int32_t x = 0; x < kColumns; ++x)
    for (int32_t y = 0; y < kRows; ++y) {
      auto& c = m.Cell(x, y);
      double reach = 9;
      for (const Island& i : kIslands) reach = std::min(reach, IslandReach(i, x, y));
      c.maskColumn = static_cast<uint8_t>((x * 7 + y * 3) % 4);
      if (reach <= 0.6) {
        // Land: closed to ships, open to walkers (a landing party goes ashore).
        c.terrain = reach <= 0.3 ? kGrass : kSand;
        sea.SetBlocked(x, y);
      } else if (reach <= 1.0) {
        c.terrain = kShallow;
        sea.SetBlocked(x, y);
        m.BlockCell(x, y);
      } else {
        c.terrain = kWater;
        m.BlockCell(x, y);
      }
    }
  m.SetScrollSteps(2, 1);
  // The sea maps show the timed water textures (water7..water9).
  datawriter::MrgWriter textures;
  for (int32_t k = 7; k <= 9; ++k) textures.Add("water" + std::to_string(k), WaterTexture(k));
  textures.WriteFile(platform::ResolvePath(root, "pic\\Mib_J4.mrg"));
  datawriter::MrgWriter maps;
  maps.Add(std::to_string(kSeaMap), m.Packed());
  maps.WriteFile(platform::ResolvePath(root, "pic\\MapMrg6.mrg"));
  datawriter::MrgWriter seas;
  seas.Add(std::to_string(kSeaMap), sea.Data());
  seas.WriteFile(platform::ResolvePath(root, "dat\\SeaBK1.mrg"));
}

// ---- hulls ---------------------------------------------------------------------------

// Palette of the hulls: 1 dark wood, 2 light wood, 3 sail, 4 ink, 5 charred,
// 6 flag.
std::vector<uint16_t> HullPalette(uint16_t flag) {
  std::vector<uint16_t> p(256, 0);
  p[1] = 0x6204;
  p[2] = 0xA3A8;
  p[3] = 0xEF7B;
  p[4] = 0x2104;
  p[5] = 0x3186;
  p[6] = flag;
  return p;
}

// Size of a kind's hull in pixels (length along its heading, beam).
void HullSize(int32_t figure, int32_t& length, int32_t& beam) {
  const bool large = figure == 20605 || figure == 20606 || figure == 20607 || figure == 41094;
  const bool middle = figure == 20603 || figure == 20604 || figure == 20608;
  length = large ? 150 : middle ? 120 : 90;
  beam = large ? 44 : middle ? 36 : 28;
}

// One frame of a hull seen from above at the slant of the map: the hull
// an ellipse along the direction (0 up, counter-clockwise), the mast and a
// sail whose swell moves with the frame; damaged hulls are charred at the
// stern and lose the sail; a wreck is a half-sunk charred hull.
datawriter::FrameSetFrame HullFrame(int32_t figure, int32_t direction, int32_t frame) {
  int32_t length = 0, beam = 0;
  HullSize(figure, length, beam);
  const bool wreck = figure == 41094 || figure == 41095;
  const bool damaged = figure >= 20607 && figure <= 20609;
  const int32_t w = length + 20, h = length + 60;
  datawriter::FrameSetFrame f;
  f.width = static_cast<uint16_t>(w);
  f.height = static_cast<uint16_t>(h);
  f.offsetX = static_cast<int16_t>(-w / 2);
  f.offsetY = static_cast<int16_t>(-h + 30 + 50);  // the compositor lifts looks by 50
  f.indices.assign(static_cast<size_t>(w) * h, 0);
  const double angle = kPi / 2 + direction * kPi / 4;  // 0 up, counter-clockwise
  const double ux = std::cos(angle), uy = -std::sin(angle) * 0.5;
  const double cx = w / 2.0, cy = h - 30.0;
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      const double dx = x - cx, dy = (y - cy) * 2;
      const double along = dx * ux + dy * uy * 2, across = -dx * uy * 2 + dy * ux;
      const double e = (along * along) / (length * length / 4.0) + (across * across) / (beam * beam / 4.0);
      if (e > 1) continue;
      uint8_t v = e > 0.8 ? 4 : (along > 0 ? 2 : 1);
      if ((damaged && along < -length / 6.0) || wreck) v = e > 0.8 ? 4 : 5;
      if (wreck && (y + x + frame) % 3 == 0) continue;  // water washing over it
      f.indices[static_cast<size_t>(y) * w + x] = v;
    }
  if (!wreck) {
    const int32_t mastTop = static_cast<int32_t>(cy) - length / 2 - 10;
    for (int32_t y = mastTop; y < static_cast<int32_t>(cy); ++y)
      for (int32_t x = static_cast<int32_t>(cx) - 1; x <= static_cast<int32_t>(cx) + 1; ++x)
        f.indices[static_cast<size_t>(y) * w + x] = 4;
    for (int32_t k = 0; k < 3; ++k) f.indices[static_cast<size_t>(mastTop + k) * w + static_cast<int32_t>(cx) + 2 + k] = 6;
    if (!damaged) {
      const int32_t swell = frame % 2;
      for (int32_t y = mastTop + 6; y < static_cast<int32_t>(cy) - 12; ++y) {
        const int32_t half = beam / 2 + swell - (y - mastTop) / 8;
        for (int32_t x = static_cast<int32_t>(cx) - half; x <= static_cast<int32_t>(cx) + half; ++x)
          if (x >= 0 && x < w && std::abs(x - static_cast<int32_t>(cx)) > 1) f.indices[static_cast<size_t>(y) * w + x] = 3;
      }
    }
  }
  return f;
}

Bytes HullSet(int32_t figure, int32_t frames) {
  std::vector<datawriter::FrameSetFrame> all;
  for (int32_t d = 0; d < 8; ++d)
    for (int32_t f = 0; f < frames; ++f) all.push_back(HullFrame(figure, d, f));
  const uint16_t flag = figure == 20602 ? 0x001F : figure == 20604 || figure == 20606 ? 0x07E0 : 0xF800;
  return datawriter::FrameSetEntry(HullPalette(flag), all);
}

void WriteHulls(const std::string& root) {
  datawriter::MrgWriter npc;
  for (int32_t figure : {20601, 20602, 20603, 20604, 20605, 20606, 20607, 20608, 20609, 41094, 41095}) {
    const std::string stem = "role\\" + std::to_string(figure);
    npc.Add(stem + "w.cp", HullSet(figure, 4));
    npc.Add(stem + "s.cp", HullSet(figure, 4));
  }
  npc.WriteFile(platform::ResolvePath(root, "role\\npc30.mrg"));
}

// ---- lights and effects ----------------------------------------------------------------

// A glow of light levels (palette entry i is the level i, up to peak) over
// an ellipse filling the picture.
Bytes Glow(int32_t w, int32_t h, int32_t peak, double spread) {
  std::vector<uint16_t> palette(256, 0);
  for (int32_t i = 0; i < 256; ++i) palette[static_cast<size_t>(i)] = static_cast<uint16_t>(i);
  std::vector<uint8_t> px(static_cast<size_t>(w) * h, 0);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      const double dx = (x - w / 2.0) / (w / 2.0), dy = (y - h / 2.0) / (h / 2.0);
      const double d = std::sqrt(dx * dx + dy * dy);
      if (d < 1) px[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(peak * std::pow(1 - d, spread));
    }
  return datawriter::RlePicture(w, h, 0, 0, palette, px);
}

// Fire colours from dark red to white.
std::vector<uint16_t> FirePalette() {
  std::vector<uint16_t> p(256, 0);
  for (int32_t i = 1; i < 256; ++i) {
    const int32_t r = std::min(31, i / 4 + 6), g = std::min(63, std::max(0, i / 2 - 20)), b = std::max(0, i / 8 - 20);
    p[static_cast<size_t>(i)] = static_cast<uint16_t>(r << 11 | g << 5 | b);
  }
  return p;
}

std::vector<uint16_t> WaterPalette() {
  std::vector<uint16_t> p(256, 0);
  for (int32_t i = 1; i < 256; ++i) {
    const int32_t v = i / 8;
    p[static_cast<size_t>(i)] = static_cast<uint16_t>((v / 2) << 11 | std::min(63, v * 2) << 5 | std::min(31, v + 4));
  }
  return p;
}

// An animation of frames stacked from the top: a ball of fire (or a plume of
// water) that grows for the first half and fades in the second.
Bytes Burst(int32_t w, int32_t h, int32_t frames, bool water) {
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * frames, 0);
  for (int32_t f = 0; f < frames; ++f) {
    const double t = (f + 1.0) / frames;
    const double size = std::min(1.0, t * 2);
    const double heat = t < 0.5 ? 1.0 : 2 * (1 - t) + 0.1;
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x) {
        const double dx = (x - w / 2.0) / (w / 2.0 * size), dy = (y - h * 0.6) / (h * 0.6 * size);
        const double d = water ? std::sqrt(dx * dx * 4 + std::max(0.0, dy) * dy * 8 + std::min(0.0, dy) * dy)
                               : std::sqrt(dx * dx + dy * dy);
        if (d >= 1) continue;
        const double noise = ((x * 13 + y * 7 + f * 29) % 17) / 34.0;
        const int32_t v = static_cast<int32_t>(255 * heat * (1 - d * d) * (0.75 + noise));
        if (v > 8) px[(static_cast<size_t>(f) * h + y) * w + x] = static_cast<uint8_t>(std::min(255, v));
      }
  }
  return datawriter::RlePicture(w, h * frames, 0, 0, water ? WaterPalette() : FirePalette(), px);
}

// A rain tile: slanted streaks shifted by the frame.
Bytes Rain(int32_t frame) {
  const int32_t w = 300, h = 100;
  std::vector<uint16_t> palette(256, 0);
  palette[1] = 0x2945;
  std::vector<uint8_t> px(static_cast<size_t>(w) * h, 0);
  for (int32_t k = 0; k < 40; ++k) {
    const int32_t x0 = (k * 53 + frame * 11) % w, y0 = (k * 37 + frame * 19) % h;
    for (int32_t s = 0; s < 9; ++s) {
      const int32_t x = (x0 + s / 3) % w, y = (y0 + s) % h;
      px[static_cast<size_t>(y) * w + x] = 1;
    }
  }
  return datawriter::RlePicture(w, h, 0, 0, palette, px);
}

void WriteEffects(const std::string& root) {
  datawriter::MrgWriter lights;
  lights.Add("AFire1", Glow(270, 224, 60, 0.8));
  lights.Add("AFire2", Glow(270, 224, 52, 0.9));
  lights.Add("BFire1", Glow(220, 224, 56, 0.8));
  lights.Add("BFire2", Glow(220, 224, 48, 0.9));
  lights.Add("CFire1", Glow(214, 114, 52, 0.8));
  lights.Add("CFire2", Glow(214, 114, 44, 0.9));
  for (int32_t i = 1; i <= 5; ++i) lights.Add("DFire" + std::to_string(i), Glow(160, 120, 30 + 5 * i, 1.0));
  lights.WriteFile(platform::ResolvePath(root, "pic\\BWFire.mrg"));

  datawriter::MrgWriter ship;
  ship.Add("Ammu01", Burst(70, 50, 8, false));
  ship.Add("Ammu02", Burst(230, 210, 14, false));
  ship.Add("Ammu03", Burst(250, 210, 17, false));
  ship.Add("BigW", Burst(78, 105, 5, true));
  ship.Add("MinW", Burst(58, 85, 5, true));
  ship.Add("SmlW", Burst(23, 48, 5, true));
  ship.Add("torpedo2", Burst(96, 96, 9, false));
  ship.Add("torpedo3", Burst(144, 144, 9, false));
  for (int32_t i = 1; i <= 5; ++i) ship.Add("rain0" + std::to_string(i), Rain(i));
  ship.WriteFile(platform::ResolvePath(root, "pic\\DrelShip.mrg"));

  datawriter::MrgWriter ship01;
  ship01.Add("mwood", Burst(248, 247, 5, false));
  ship01.Add("bwood", Burst(320, 320, 7, false));
  ship01.Add("bfire3", Burst(120, 180, 10, false));
  ship01.Add("bfire5", Burst(110, 110, 10, false));
  ship01.WriteFile(platform::ResolvePath(root, "pic\\DrelShip01.mrg"));
}

// ---- tables -------------------------------------------------------------------------------

void PutWord(Bytes& b, uint16_t v) {
  b.push_back(static_cast<uint8_t>(v & 0xFF));
  b.push_back(static_cast<uint8_t>(v >> 8));
}

void PutLong(Bytes& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

struct NpcShip {
  uint32_t id;
  const char* name;
  uint16_t homeX, homeY;
};
// The NPC ships of the demo sea (class = id mod 10).
constexpr NpcShip kNpcShips[] = {{100000013, "海盗船", 2600, 2200}, {100000025, "巡逻舰", 5200, 1600},
                                 {100000031, "渔船", 2200, 3400}};

void WriteTables(const std::string& root) {
  Bytes ships;
  for (const NpcShip& s : kNpcShips) {
    PutLong(ships, s.id);
    const std::string name = s.name;
    ships.push_back(static_cast<uint8_t>(name.size()));
    for (size_t i = 0; i < 22; ++i) ships.push_back(i < name.size() ? static_cast<uint8_t>(name[i]) : 0);
    PutWord(ships, s.homeX);
    PutWord(ships, s.homeY);
  }
  datawriter::WriteFileBytes(platform::ResolvePath(root, "dat\\SerShip.Dat"), ships);
}

void WriteSea(const std::string& root) {
  WriteMap(root);
  WriteHulls(root);
  WriteEffects(root);
  WriteTables(root);
}

gendata::RegisterFamily seaFamily("sea", WriteSea);

}  // namespace sea_gen
