// The docks: the ship part table "dat\ShipItem.dat" (54-byte records: id,
// name, durability of a new part, five materials, three life-skill needs,
// power, slot kind, capacity) and the shipyard's pictures "pic\DrelBoat.mrg"
// (the yard's background with a hull, the slot frame, the name plate, the
// order frame, the part strips of three build stages, the workers'
// animation columns and the large part pictures).
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "datawriter/datawriter.h"
#include "gendata/generator.h"
#include "gendata/pictures_samples.h"
#include "platform/paths.h"

namespace docks_gen {

using datawriter::Bytes;

// One row of the part table below; DocksPartTable sets each field at its fixed byte of the record.
// The numbers keep to one byte but for material, which takes two, so a capacity ends at 255; power
// is signed, as a part may have a negative one.
struct DocksPart {
  uint8_t id;
  const char* name;
  uint8_t durability;
  uint16_t material;
  uint8_t count;
  uint8_t skill, level;
  int8_t power;
  uint8_t kind, capacity;
};
// Parts of every slot kind: families 1 (masts) and 6 (hulls) build with the
// second tool picture.
constexpr DocksPart kDocksParts[] = {
    {10, "帆桅", 30, 44155, 2, 1, 1, 5, 1, 0},  {11, "主桅", 40, 44155, 3, 1, 2, 8, 1, 0},
    {20, "长程炮", 25, 44018, 2, 7, 1, 0, 6, 0}, {21, "中程炮", 25, 44018, 1, 7, 1, 0, 6, 0},
    {22, "中程炮", 20, 44018, 1, 7, 1, 0, 6, 0}, {23, "短程炮", 20, 44017, 1, 7, 1, 0, 6, 0},
    {40, "铁甲", 50, 44016, 2, 7, 2, -2, 2, 0},  {50, "粮仓", 30, 44154, 2, 2, 1, 0, 3, 200},
    {55, "水手室", 30, 44154, 2, 2, 1, 0, 4, 40}, {61, "船舵", 35, 44153, 2, 2, 2, 3, 5, 0},
    {66, "旗帜", 0, 0, 0, 0, 0, 0, 6, 0},       {99, "舰长室", 0, 0, 0, 0, 0, 0, 6, 0},
};

// Four bytes of record count, low byte first, then the records back to back: the 12 parts give 4 +
// 12 * 54 = 652 bytes.
Bytes DocksPartTable() {
  Bytes b;
  const auto n = static_cast<uint32_t>(std::size(kDocksParts));
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(n >> (8 * i)));
  for (const DocksPart& p : kDocksParts) {
    // Bytes not set below stay zero, such as 23, 27 to 43, 46 to 49 and 53, so a part names at
    // most one material and one skill.
    Bytes r(54, 0);
    r[0] = p.id;
    const std::string name = p.name;
    // The length counts bytes, not characters. The cap of 20 ends the name at byte 21, just before
    // the durability at 22.
    r[1] = static_cast<uint8_t>(std::min<size_t>(name.size(), 20));
    for (size_t i = 0; i < r[1]; ++i) r[2 + i] = static_cast<uint8_t>(name[i]);
    r[22] = p.durability;
    // Low byte first: 44155 is 0xAC7B, stored as 7B AC.
    r[24] = static_cast<uint8_t>(p.material & 0xFF);
    r[25] = static_cast<uint8_t>(p.material >> 8);
    r[26] = p.count;
    r[44] = p.skill;
    r[45] = p.level;
    // Two's complement in one byte: -2 becomes 0xFE.
    r[50] = static_cast<uint8_t>(p.power);
    r[51] = p.kind;
    r[52] = p.capacity;
    b.insert(b.end(), r.begin(), r.end());
  }
  return b;
}

// ---- pictures -----------------------------------------------------------------------

// Palette indices of the yard's pictures (0 transparent).
enum DocksInk : uint8_t { kClear, kSea, kSeaLight, kWood, kWoodLight, kWoodDark, kSail, kIron, kGold, kRed, kFrame, kSand };
// Indexed by DocksInk, so a new ink needs its colour here or it keeps the value 0.
std::vector<uint16_t> DocksPalette() {
  std::vector<uint16_t> p(256, 0);
  p[kSea] = 0x1A6F;
  p[kSeaLight] = 0x2BB6;
  p[kWood] = 0x8A85;
  p[kWoodLight] = 0xB469;
  p[kWoodDark] = 0x5162;
  p[kSail] = 0xEF5B;
  p[kIron] = 0x6B6D;
  p[kGold] = 0xFE60;
  p[kRed] = 0xC104;
  p[kFrame] = 0xFFE0;
  p[kSand] = 0xD5F0;
  return p;
}

// A row-major picture of one palette index per pixel, all kClear at first, so whatever is not
// drawn stays transparent.
struct DocksCanvas {
  int32_t w, h;
  std::vector<uint8_t> px;
  DocksCanvas(int32_t width, int32_t height) : w(width), h(height), px(static_cast<size_t>(width) * height, kClear) {}
  void Set(int32_t x, int32_t y, uint8_t c) {
    // Points outside are dropped, which lets shapes run over the edge without spilling into the
    // next row.
    if (x >= 0 && y >= 0 && x < w && y < h) px[static_cast<size_t>(y) * w + x] = c;
  }
  void Fill(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t c) {
    for (int32_t y = y0; y < y1; ++y)
      for (int32_t x = x0; x < x1; ++x) Set(x, y, c);
  }
  // x1 and y1 are exclusive as in Fill, hence the - 1: the same four numbers given to both put the
  // border on the fill's outermost pixels.
  void Frame(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t c) {
    for (int32_t x = x0; x < x1; ++x) Set(x, y0, c), Set(x, y1 - 1, c);
    for (int32_t y = y0; y < y1; ++y) Set(x0, y, c), Set(x1 - 1, y, c);
  }
  Bytes Picture() const { return datawriter::RlePicture(w, h, 0, 0, DocksPalette(), px); }
};

// The yard: sea with swells, a quay below, and a hull on its slipway.
Bytes DocksBackground() {
  DocksCanvas c(800, 600);
  // Integer division makes blocks of one shade, 7 wide and 5 high; each ninth diagonal of them is
  // a light swell.
  for (int32_t y = 0; y < 600; ++y)
    for (int32_t x = 0; x < 800; ++x) c.Set(x, y, ((x / 7 + y / 5) % 9 == 0) ? kSeaLight : kSea);
  c.Fill(0, 480, 800, 600, kSand);
  c.Fill(0, 470, 800, 480, kWoodDark);
  // The hull: a wide ellipse cut flat on top.
  for (int32_t y = 60; y < 470; ++y)
    for (int32_t x = 20; x < 690; ++x) {
      // Centre (355, 120), radii 335 and 350: the hull spans x 20 to 690 and its keel comes down
      // to the quay's edge at 470.
      const double dx = (x - 355) / 335.0, dy = (y - 120) / 350.0;
      // Planks are 12 rows high and alternate in shade; y > 70 makes the flat top.
      if (dx * dx + dy * dy < 1 && y > 70) c.Set(x, y, ((y / 12) % 2) ? kWood : kWoodLight);
    }
  c.Fill(700, 60, 800, 470, kWoodDark);
  // Four 68 x 68 frames, 105 apart: the tops are at 73, 178, 283 and 388, the last ending at 456
  // inside the dark panel.
  for (int32_t w = 0; w < 4; ++w) c.Frame(726, 73 + 105 * w, 794, 141 + 105 * w, kGold);
  return c.Picture();
}

Bytes DocksSlotFrame() {
  DocksCanvas c(60, 60);
  c.Frame(0, 0, 60, 60, kFrame);
  c.Frame(1, 1, 59, 59, kGold);
  return c.Picture();
}

Bytes DocksPlate(int32_t w, int32_t h) {
  DocksCanvas c(w, h);
  c.Fill(0, 0, w, h, kWoodDark);
  c.Frame(0, 0, w, h, kGold);
  return c.Picture();
}

// A part strip: three 52 x 52 frames of a growing part (stage 1, 2, done).
Bytes DocksPartStrip(uint8_t id) {
  DocksCanvas c(156, 52);
  // The tens digit is the part's family: 23 / 10 is 2, so iron. Families not named here are light
  // wood.
  const uint8_t ink = id / 10 == 2 ? kIron : id / 10 == 1 ? kSail : id / 10 == 6 ? kRed : kWoodLight;
  for (int32_t f = 0; f < 3; ++f) {
    // Sizes 14, 26 and 38, each centred in its own 52-pixel cell; the second starts at x 52 + 26 -
    // 13 = 65.
    const int32_t size = 14 + 12 * f;
    const int32_t x0 = 52 * f + 26 - size / 2, y0 = 26 - size / 2;
    c.Fill(x0, y0, x0 + size, y0 + size, ink);
    c.Frame(x0, y0, x0 + size, y0 + size, kWoodDark);
  }
  return c.Picture();
}

// A worker: a column of eight 50 x 50 frames of a swinging hammer.
Bytes DocksWorker(int32_t variant) {
  DocksCanvas c(50, 400);
  for (int32_t f = 0; f < 8; ++f) {
    const int32_t y0 = 50 * f;
    c.Fill(20, y0 + 20, 30, y0 + 45, variant % 2 ? kRed : kIron);
    c.Fill(21, y0 + 10, 29, y0 + 20, kSand);
    // Offsets 0, 3, 6, 9, 9, 6, 3, 0: the hammer goes down and back, so the column can repeat
    // without a jump.
    const int32_t swing = (f < 4 ? f : 7 - f) * 3;
    c.Fill(30, y0 + 14 + swing, 44, y0 + 18 + swing, kWoodDark);
  }
  return c.Picture();
}

Bytes DocksLargePart(uint8_t id) {
  DocksCanvas c(120, 120);
  c.Fill(10, 10, 110, 110, id / 10 == 2 ? kIron : kWoodLight);
  c.Frame(10, 10, 110, 110, kGold);
  return c.Picture();
}

void WriteDocks(const std::string& root) {
  datawriter::WriteFileBytes(platform::ResolvePath(root, "dat\\ShipItem.dat"), DocksPartTable());
  datawriter::MrgWriter yard;
  yard.Add("bsea001", DocksBackground());
  yard.Add("Empty", DocksSlotFrame());
  yard.Add("bname", DocksPlate(180, 40));
  yard.Add("bcomp1", DocksPlate(399, 507));
  yard.Add("BEmpty", DocksPlate(52, 52));
  for (const DocksPart& p : kDocksParts) {
    const std::string id = std::to_string(p.id);
    // Pads the id to three digits, 10 giving "B010" and "m010". The min keeps the unsigned
    // subtraction from wrapping if an id were longer.
    const std::string three = std::string(3 - std::min<size_t>(3, id.size()), '0') + id;
    yard.Add("B" + three, DocksPartStrip(p.id));
    yard.Add("m" + three, DocksLargePart(p.id));
  }
  // Id 70 has no row in kDocksParts, so the loop does not make its strip.
  yard.Add("B070", DocksPartStrip(70));
  for (int32_t i = 1; i <= 4; ++i) yard.Add("P00" + std::to_string(i), DocksWorker(i));
  yard.WriteFile(platform::ResolvePath(root, "pic\\DrelBoat.mrg"));
}

gendata::RegisterFamily docksFamily("docks", WriteDocks);

}  // namespace docks_gen

namespace gendata {

void AddDockPictures(std::vector<SamplePicture>& menu) {
  // Buttons are strips of two state frames.
  const SamplePicture pictures[] = {
      {"seaf01", 335, 436}, {"seaf06", 335, 436}, {"seaf08", 46, 23},   {"seaf09", 489, 331}, {"seaf10", 399, 507},
      {"seaf11", 128, 28},  {"seaf12", 128, 28},  {"seaf13", 30, 15},   {"seaf14", 30, 15},   {"seaf15", 78, 37},
      {"seaf16", 78, 37},   {"seaf17", 399, 507}, {"seaf20", 46, 23},   {"seaf21", 110, 26},  {"seaf22", 60, 60},
      {"seaf23", 60, 60},   {"seaf25", 20, 11},   {"seaf26", 20, 11},   {"seaf27", 32, 16},   {"seaf28", 32, 16},
      {"seaf29", 56, 28},   {"seaf30", 56, 28},   {"seaf31", 32, 44},   {"seaf33", 150, 40},  {"seaf34", 128, 28},
      {"seaf34s", 128, 28}, {"seaf35", 128, 28},  {"seaf35s", 128, 28}, {"seaf36", 1020, 105}, {"seaedit", 260, 350},
      {"org015", 96, 20},   {"org015s", 96, 20},  {"bok010", 96, 20},   {"bok010s", 96, 20},  {"lote01", 172, 30},
      {"gstove1", 244, 40}, {"gstove2", 230, 26}, {"market01", 522, 397}, {"add004", 194, 133}, {"btn001", 40, 20},   {"ash002", 254, 240},
      {"cls002", 32, 16},   {"life05", 302, 26},  {"life06", 220, 14},
  };
  for (const SamplePicture& p : pictures) {
    // An entry already in menu wins and keeps its own size. The search covers what this loop has
    // added too, so a repeated name goes in once and a second call adds nothing.
    const bool listed = std::any_of(menu.begin(), menu.end(), [&p](const SamplePicture& m) { return m.name == p.name; });
    if (!listed) menu.push_back(p);
  }
}

}  // namespace gendata
