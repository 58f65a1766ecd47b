// Battle mode 19: the sample hero table (dat\Dota.dat, 51 heroes of four
// skills at five levels, a primary attribute, a name and an attack range)
// with its notes (dat\Dota_Note.DAT), the marks that stand over a marked
// fighter (pic\Quellanor.mrg), and the names and sizes of the mode's panel
// pictures in the first menu archive (plain boxes of the sample look).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "datawriter/datawriter.h"
#include "gendata/generator.h"
#include "gendata/pictures_samples.h"
#include "gendata/rgb565.h"
#include "platform/paths.h"

namespace gendata {

namespace {

constexpr size_t kWar19GenHeroSize = 1473;

void War19GenLong(datawriter::Bytes& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}

void War19GenShort(datawriter::Bytes& b, size_t at, const std::string& text) {
  b[at] = static_cast<uint8_t>(text.size());
  for (size_t i = 0; i < text.size(); ++i) b[at + 1 + i] = static_cast<uint8_t>(text[i]);
}

// The skill names of the sample heroes: two GBK characters and a digit.
const char* const kWar19GenSkillNames[4] = {"烈焰", "寒冰", "疾风", "雷霆"};

void WriteWar19Tables(const std::string& root) {
  datawriter::Bytes heroes(51 * kWar19GenHeroSize, 0);
  for (uint32_t h = 1; h <= 51; ++h) {
    const size_t rec = (h - 1) * kWar19GenHeroSize;
    heroes[rec] = 1;
    heroes[rec + 1] = static_cast<uint8_t>(1 + h % 3);  // primary attribute
    for (uint32_t s = 1; s <= 4; ++s)
      for (uint32_t v = 1; v <= 5; ++v) {
        const size_t at = rec + 2 + (s - 1) * 360 + (v - 1) * 72;
        // Skill ids 4079..4118: the pictures "Dota1".."Dota40" of the first maps.
        War19GenLong(heroes, at, 4079 + (h * 4 + s) % 40);
        War19GenShort(heroes, at + 4, std::string(kWar19GenSkillNames[s - 1]) + std::to_string(v));
        heroes[at + 23] = s == 4 ? 1 : 2;                         // kind: the fourth skill is passive
        heroes[at + 24] = static_cast<uint8_t>(10 * v + 5 * s);   // inner-force cost
        heroes[at + 27] = static_cast<uint8_t>(2 + s);            // range
        heroes[at + 28] = static_cast<uint8_t>(4 + 2 * s);        // cooldown (s)
        heroes[at + 30] = static_cast<uint8_t>(2 * v - 1 + (s == 4 ? 5 : 0));  // required level
        heroes[at + 31] = static_cast<uint8_t>(s % 4);            // area shape
        War19GenLong(heroes, at + 40, v);                         // area size
      }
    War19GenShort(heroes, rec + 1442, "英雄" + std::to_string(h));
    heroes[rec + 1459] = static_cast<uint8_t>(1 + h % 4);  // attack range
  }
  datawriter::WriteFileBytes(platform::ResolvePath(root, "dat\\Dota.dat"), heroes);
  datawriter::Bytes notes(1020 * 101, 0);
  for (size_t n = 1; n <= 1020; ++n) {
    const size_t h = (n - 1) / 20 + 1, s = (n - 1) % 20 / 5 + 1, v = (n - 1) % 5 + 1;
    War19GenShort(notes, (n - 1) * 101,
                  "英雄" + std::to_string(h) + "的第" + std::to_string(s) + "招，第" + std::to_string(v) + "重");
  }
  datawriter::WriteFileBytes(platform::ResolvePath(root, "dat\\Dota_Note.DAT"), notes);
}

RegisterFamily war19Tables("tables_war19", WriteWar19Tables);

// A mark over a fighter, drawn added to the screen with its corner 162 left
// of and 240 above the fighter's point: an arrow pointing down at the head,
// in a glowing ring, and a thin ring round the feet. Index 0 is transparent;
// 1..8 run from the dim edge to the bright core of the mark's colour.
datawriter::Bytes War19GenMark(int r, int g, int b) {
  constexpr int32_t kW = 324, kH = 256, kCx = 162, kArrowTop = 64, kArrowTip = 118, kFeetY = 240;
  std::vector<uint16_t> palette(9, 0);
  for (int k = 1; k <= 8; ++k) {
    const int rr = r * k / 8, gg = g * k / 8, bb = b * k / 8;
    palette[static_cast<size_t>(k)] = PackRgb565(rr, gg, bb);
  }
  std::vector<uint8_t> px(static_cast<size_t>(kW) * kH, 0);
  const auto put = [&](int32_t x, int32_t y, int level) {
    if (x < 0 || y < 0 || x >= kW || y >= kH) return;
    uint8_t& at = px[static_cast<size_t>(y) * kW + x];
    at = static_cast<uint8_t>(std::max<int>(at, level));
  };
  // The arrow: a triangle pointing down, brighter towards its middle line.
  for (int32_t y = kArrowTop; y <= kArrowTip; ++y) {
    const int32_t half = (kArrowTip - y) * 22 / (kArrowTip - kArrowTop);
    for (int32_t x = kCx - half; x <= kCx + half; ++x) {
      const int edge = half == 0 ? 8 : 8 - 5 * std::abs(x - kCx) / (half + 1);
      put(x, y, std::max(3, edge));
    }
  }
  // The ring round the arrow and the one round the feet.
  const auto ring = [&](double cx, double cy, double rx, double ry, double width, int level) {
    for (int32_t y = 0; y < kH; ++y)
      for (int32_t x = 0; x < kW; ++x) {
        const double u = (x + 0.5 - cx) / rx, v = (y + 0.5 - cy) / ry;
        const double d = std::abs(std::sqrt(u * u + v * v) - 1.0);
        if (d < width) put(x, y, level - static_cast<int>(d / width * (level - 1)));
      }
  };
  ring(kCx, (kArrowTop + kArrowTip) / 2.0, 36, 36, 0.07, 6);
  ring(kCx, kFeetY, 44, 13, 0.12, 5);
  return datawriter::RlePicture(kW, kH, 0, 0, palette, px);
}

void WriteWar19Marks(const std::string& root) {
  datawriter::MrgWriter marks;
  const int colours[4][3] = {{255, 210, 60}, {255, 80, 60}, {80, 170, 255}, {110, 255, 120}};
  for (int i = 0; i < 4; ++i)
    marks.Add("Quellanor" + std::to_string(i + 1), War19GenMark(colours[i][0], colours[i][1], colours[i][2]));
  marks.WriteFile(platform::ResolvePath(root, "pic\\Quellanor.mrg"));
}

RegisterFamily war19Marks("pictures_war19", WriteWar19Marks);

}  // namespace

void AddWar19Pictures(std::vector<SamplePicture>& menu) {
  menu.push_back({"war19_01", 800, 156});
  for (const char* n : {"war19_02", "war19_03", "war19_04"}) menu.push_back({n, 185, 17});
  menu.push_back({"war19_05", 82, 172});
  menu.push_back({"Dota112", 60, 150});
  for (const char* n : {"Dota50", "Dota51", "Dota52", "Dota53", "Dota54", "Dota55", "Dota56", "Dota57", "Dota58",
                        "Dota113", "Dota114"})
    menu.push_back({n, 36, 36});
  menu.push_back({"Dota116", 38, 38});
  menu.push_back({"Dota115", 123, 85});  // the shop's battle-bag grid
  menu.push_back({"Dota49", 516, 36});  // 16 cooldown frames 32 apart
  menu.push_back({"DotaGroup", 84, 12});
  menu.push_back({"Dota_Jm", 190, 120});
  for (int i = 1; i <= 11; ++i) menu.push_back({"Dota_J" + std::to_string(i), 24, 24});
  // Skill pictures of the first maps (skill ids 4079..4118) and the status
  // icons of the four map groups and of the items.
  for (int i = 1; i <= 40; ++i) menu.push_back({"Dota" + std::to_string(i), 36, 36});
  for (int i = 64; i <= 111; ++i) menu.push_back({"Dota" + std::to_string(i), 14, 14});
  for (int i = 1; i <= 12; ++i) menu.push_back({"Dota2_" + std::to_string(i), 14, 14});
  for (int i = 1; i <= 99; ++i) menu.push_back({"Dota4_" + std::to_string(i), 14, 14});
  menu.push_back({"Dota4_00", 14, 14});
  for (int i = 1; i <= 44; ++i) menu.push_back({"Dota6_" + std::to_string(i), 14, 14});
  for (int i = 1; i <= 77; ++i) menu.push_back({"Dthing" + std::to_string(i), 14, 14});
}

}  // namespace gendata
