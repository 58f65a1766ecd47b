// Sample pictures of the sailing panel (first menu archive): the panel's
// face, the compass ring, ship symbol, heading needles and wind, the gun
// fire, the label strip, the bars with the covers and shell icons, the sail
// frames, the status icons and mark, the command and rudder buttons (strips
// of two state frames) and their covers; the crew pop-up with its mast row,
// the crew allotment window and the boarding invitation window.
#include <cmath>
#include <string>
#include <vector>

#include "gendata/pictures_look.h"
#include "gendata/pictures_samples.h"

namespace gendata {

namespace {

struct SailingPicture {
  const char* name;
  int32_t width, height;
};

const SailingPicture kSailingPictures[] = {
    {"seaf37", 800, 158}, {"seaf38", 228, 76},  {"seaf39", 608, 76},  {"seaf40", 608, 152}, {"seaf41", 608, 152},
    {"seaf42", 304, 608}, {"seaf43", 344, 83},  {"seaf44", 102, 78},  {"seaf65", 102, 78},  {"seaf45", 169, 234},
    {"seaf56", 176, 46},  {"seaf63", 18, 72},   {"seaf69", 18, 18},   {"seaf77", 28, 24},   {"seaf75", 19, 19},
    {"seaf71", 19, 19},   {"seaf61", 72, 36},   {"seaf62", 72, 36},   {"seaf60", 72, 36},   {"seaf59", 72, 36},
    {"seaf58", 72, 36},   {"seaf57", 72, 36},   {"seaf73", 50, 25},   {"seaf70", 50, 25},   {"seaf52", 38, 19},
    {"seaf53", 38, 19},   {"seaf54", 38, 19},   {"seaf50", 38, 19},   {"seaf51", 38, 19},   {"seaf47", 70, 17},
    {"seaf47s", 70, 17},  {"seaf76", 70, 17},   {"seaf48", 40, 17},   {"seaf49", 40, 17},   {"seaf55", 435, 130},
    {"seaf74", 40, 26},   {"seaf07", 330, 489}, {"ash001", 270, 350},
};

constexpr double kSailPi = 3.14159265358979323846;
constexpr uint16_t kSea = 0x2A5B, kWhite = 0xFFFF, kRed = 0xF800, kGreen = 0x07E0, kSky = 0x867F;

// A needle from the centre of a 76-pixel cell at (x0, y0), at a compass
// angle in degrees (0 up, clockwise).
void SailNeedle(PictureCanvas& c, int32_t x0, int32_t y0, double degrees, int32_t length, uint16_t colour) {
  const double a = degrees * kSailPi / 180;
  for (int32_t r = 0; r <= length; ++r) {
    const int32_t x = x0 + 38 + static_cast<int32_t>(std::lround(r * std::sin(a)));
    const int32_t y = y0 + 38 - static_cast<int32_t>(std::lround(r * std::cos(a)));
    c.Box(x - 1, y - 1, x + 2, y + 2, colour);
  }
}

// A button strip of two frames: raised, then pressed (darker).
void SailButtons(PictureCanvas& c, uint16_t face, uint16_t mark) {
  const int32_t w = c.w / 2;
  for (int f = 0; f < 2; ++f) {
    const int32_t x0 = f * w;
    c.Box(x0, 0, x0 + w, c.h, f ? LookScale(face, 0.7f) : face);
    c.Frame(x0, 0, x0 + w, c.h, kLookInk);
    c.Frame(x0 + 1, 1, x0 + w - 1, c.h - 1, f ? kLookInk : kLookGold);
    c.Disc(x0 + w / 2, c.h / 2, std::min(w, c.h) / 4, mark);
  }
}

std::vector<uint16_t> DrawSailing(const SailingPicture& p) {
  PictureCanvas c(p.width, p.height);
  const std::string name = p.name;
  if (name == "seaf37") {
    // The panel: a wooden board below a clear top band, the compass well,
    // the gun bay on the left and the store panel on the right.
    for (int32_t y = 30; y < c.h; ++y)
      for (int32_t x = 0; x < c.w; ++x) c.Set(x, y, LookTexel(LookTexture::Wood, x, y, 64));
    c.Frame(0, 30, c.w, c.h, kLookInk);
    c.Frame(1, 31, c.w - 1, c.h - 1, kLookGold);
    c.Box(2, 62, 128, 132, kLookStone);
    c.Frame(2, 62, 128, 132, kLookInk);
    c.Disc(396, 71, 40, kLookInk);
    c.Disc(396, 71, 38, kSea);
    c.Box(670, 38, 796, 132, kLookPaper);
    c.Frame(670, 38, 796, 132, kLookInk);
    c.Box(230, 135, 570, 158, kLookPaper);
    c.Box(588, 140, 666, 150, kLookInk);
    c.Box(708, 140, 786, 150, kLookInk);
  } else if (name == "seaf38") {
    for (int f = 0; f < 3; ++f) {
      const int32_t x0 = 76 * f;
      c.Disc(x0 + 38, 38, 36, kLookGold);
      c.Disc(x0 + 38, 38, 32, kSea);
      for (int k = 0; k < 8; ++k) SailNeedle(c, x0, 0, 45 * k + 15 * f, 34, k % 2 ? kLookWoodLight : kWhite);
      c.Disc(x0 + 38, 38, 26, kSea);
    }
  } else if (name == "seaf39") {
    for (int f = 1; f <= 8; ++f) SailNeedle(c, 76 * (f - 1), 0, 45.0 * (f - 1), 12, kLookWoodLight);
  } else if (name == "seaf40" || name == "seaf41") {
    static constexpr int kAngles[17] = {0, 90, 113, 135, 158, 180, 203, 225, 248, 270, 293, 315, 338, 0, 23, 45, 68};
    for (int f = 1; f <= 16; ++f) {
      const int32_t x0 = f <= 8 ? 76 * (f - 1) : 76 * (f - 9), y0 = f <= 8 ? 0 : 76;
      SailNeedle(c, x0, y0, kAngles[f], 24, name == "seaf40" ? kGreen : kRed);
    }
  } else if (name == "seaf42") {
    for (int s = 0; s < 8; ++s)
      for (int f = 0; f < 4; ++f) {
        const double a = (180 + 45 * s) * kSailPi / 180;
        const int32_t x = 76 * f + 38 + static_cast<int32_t>(std::lround((20 + 3 * f) * std::sin(a)));
        const int32_t y = 76 * s + 38 - static_cast<int32_t>(std::lround((20 + 3 * f) * std::cos(a)));
        c.Disc(x, y, 5, kSky);
        c.Disc(x + 4, y - 2, 4, kWhite);
      }
  } else if (name == "seaf43") {
    for (int f = 0; f < 4; ++f) {
      c.Disc(86 * f + 43, 42, 10 + 8 * f, 0xFC00);
      c.Disc(86 * f + 43, 42, 6 + 5 * f, 0xFFE0);
    }
  } else if (name == "seaf44" || name == "seaf65") {
    for (int k = 0; k < 5; ++k) {
      c.Box(0, 16 * k, 102, 16 * k + 14, kLookWoodLight);
      c.Frame(0, 16 * k, 102, 16 * k + 14, kLookInk);
    }
    c.Text(4, 0, "粮食", kLookInk);
    c.Text(4, 16, "弹药", kLookInk);
    c.Text(4, 32, "水手", kLookInk);
    c.Text(4, 48, "其它", kLookInk);
    c.Text(4, 64, "仰角", kLookInk);
  } else if (name == "seaf45") {
    // Shell icons, the closed compass, the two bars and the gun bay cover.
    const uint16_t shells[6] = {kLookInk, 0xF800, 0x001F, 0x07E0, 0xFFE0, 0xF81F};
    const int32_t cells[6][2] = {{70, 0}, {96, 26}, {70, 26}, {122, 26}, {122, 0}, {143, 0}};
    for (int k = 0; k < 6; ++k) c.Disc(cells[k][0] + 13, cells[k][1] + 13, 10, shells[k]);
    c.Disc(37, 130, 36, kLookStone);
    c.Disc(37, 130, 30, kLookInk);
    c.Box(74, 126, 143, 132, kGreen);
    c.Box(74, 132, 143, 139, kRed);
    c.Box(0, 168, 103, 234, kLookStone);
    c.Frame(0, 168, 103, 234, kLookInk);
  } else if (name == "seaf56") {
    for (int f = 1; f <= 16; ++f) {
      const int32_t x0 = f <= 8 ? 22 * (f - 1) : 22 * (f - 9), y0 = f <= 8 ? 0 : 23;
      const int32_t lean = (f - 1) % 8 - 4;
      for (int32_t y = 3; y < 20; ++y) c.Box(x0 + 6 + lean * (y - 3) / 8, y0 + y, x0 + 16 + lean * (y - 3) / 8, y0 + y + 1, kWhite);
      c.Box(x0 + 10, y0 + 1, x0 + 12, y0 + 22, kLookWood);
    }
  } else if (name == "seaf63") {
    const uint16_t icons[4] = {kWhite, kLookInk, kLookWoodLight, kGreen};
    for (int k = 0; k < 4; ++k) {
      c.Box(0, 18 * k, 18, 18 * k + 18, kLookPaper);
      c.Disc(9, 18 * k + 9, 6, icons[k]);
    }
  } else if (name == "seaf69") {
    c.Box(0, 0, 18, 18, kLookPaper);
    c.Disc(9, 9, 6, kLookWood);
  } else if (name == "seaf75" || name == "seaf71" || name == "seaf77") {
    c.Box(0, 0, c.w, c.h, kLookStone);
    c.Frame(0, 0, c.w, c.h, kLookInk);
  } else if (name.compare(0, 4, "seaf") == 0 && p.height <= 36 && name != "seaf74") {
    const bool command = p.width == 72 || p.width == 50;
    SailButtons(c, command ? kLookWoodLight : kLookStone, name == "seaf53" ? kRed : command ? kLookGold : kWhite);
  } else if (name == "seaf74") {
    c.Box(0, 0, 40, 26, kLookWoodLight);
    c.Frame(0, 0, 40, 26, kLookInk);
  } else {
    // The pop-up and the two windows: a wooden window with a paper face.
    LookWindow(c.px, c.w, c.h, 0, 0, c.w, c.h, LookTexture::Wood, LookTexture::Paper, 8);
  }
  return c.px;
}

}  // namespace

void AddSailingPictures(std::vector<SamplePicture>& menu) {
  for (const SailingPicture& p : kSailingPictures) {
    bool taken = false;
    for (const SamplePicture& m : menu) taken = taken || m.name == p.name;
    if (!taken) menu.push_back({p.name, p.width, p.height});
  }
}

bool IsSailingPicture(const std::string& name, int32_t width, int32_t height) {
  for (const SailingPicture& p : kSailingPictures)
    if (name == p.name) return width == p.width && height == p.height;
  return false;
}

std::vector<uint16_t> DrawSailingPicture(const std::string& name) {
  for (const SailingPicture& p : kSailingPictures)
    if (name == p.name) return DrawSailing(p);
  return {};
}

}  // namespace gendata
