#include "gendata/pictures_worldmap.h"

#include <cmath>
#include <cstdlib>

#include "gendata/rgb565.h"

namespace gendata {

namespace {

uint16_t WorldmapRgb(int r, int g, int b) {
  auto c = [](int v) { return v < 0 ? 0 : v > 255 ? 255 : v; };
  return PackRgb565(c(r), c(g), c(b));
}

struct SheetSpec {
  const char* Name;
  int32_t X, Y, W, H;  // world position and size
};

// The sheets' places on the world picture. The east sheet reaches down to
// the south row's foot: the view of the east column's lower row shows it
// from its middle, beside the two sheets west of it.
constexpr SheetSpec kSheets[] = {
    {"Map027", -400, 0, 400, 600}, {"Map031", 0, 0, 800, 600},     {"Map025", 0, -300, 800, 300},
    {"Map028", 0, 600, 800, 300},  {"Map029", 800, -600, 800, 300}, {"Map026", 800, -300, 800, 300},
    {"Map030", 800, 0, 800, 600},  {"Map032", 800, 600, 800, 300},  {"Map024", 1600, 0, 400, 900},
};

const SheetSpec* FindSheet(const std::string& name) {
  for (const SheetSpec& s : kSheets)
    if (name == s.Name) return &s;
  return nullptr;
}

// The height of the land at a world point: a few smooth waves, a continent
// that falls to the sea towards the outer edges.
double Height(double x, double y) {
  const double cx = (x - 600) / 1100.0, cy = (y - 150) / 800.0;
  double h = 0.55 - (cx * cx + cy * cy);
  h += 0.18 * std::sin(x / 97.0) * std::cos(y / 83.0);
  h += 0.10 * std::sin((x + 2 * y) / 41.0);
  h += 0.05 * std::cos((3 * x - y) / 23.0);
  return h;
}

uint16_t Terrain(int32_t x, int32_t y) {
  const double h = Height(x, y);
  // Rivers: a thin band where a slow wave crosses zero, on land only.
  const double river = std::fabs(std::sin(x / 160.0 + std::sin(y / 70.0) * 1.3));
  if (h < 0) {
    const int depth = static_cast<int>(-h * 160);
    return WorldmapRgb(30, 70 - depth / 3, 150 - depth / 2);
  }
  if (h < 0.04) return WorldmapRgb(214, 196, 140);  // shore
  if (river < 0.025 && h < 0.45) return WorldmapRgb(60, 110, 190);
  if (h > 0.5) {
    const int shade = static_cast<int>((h - 0.5) * 300);
    return WorldmapRgb(120 + shade, 110 + shade, 100 + shade);  // mountains, snow caps higher up
  }
  const int g = static_cast<int>(h * 120);
  return WorldmapRgb(70 + g / 2, 140 - g / 3, 60 + g / 4);
}

void Dot(std::vector<uint16_t>& px, int32_t stride, int32_t cx, int32_t cy, double r, uint16_t fill, uint16_t edge) {
  for (int32_t y = 0; y < 12; ++y)
    for (int32_t x = 0; x < 12; ++x) {
      const double d = std::hypot(x + 0.5 - 6, y + 0.5 - 6);
      if (d <= r) px[static_cast<size_t>(cy + y - 6) * stride + (cx + x - 6)] = d <= r - 1.5 ? fill : edge;
    }
}

// An arrow pointing (dx, dy) in each 25 x 25 frame of a two-frame strip.
std::vector<uint16_t> Arrow(int dx, int dy) {
  std::vector<uint16_t> px(50 * 25, 0);
  for (int f = 0; f < 2; ++f) {
    const uint16_t face = f ? WorldmapRgb(250, 220, 90) : WorldmapRgb(230, 180, 60), edge = WorldmapRgb(70, 40, 10);
    for (int32_t y = 0; y < 25; ++y)
      for (int32_t x = 0; x < 25; ++x) {
        // Along the arrow's direction a runs -12..12, across it b.
        const int a = (x - 12) * dx + (y - 12) * dy, b = std::abs((x - 12) * dy - (y - 12) * dx);
        const bool inside = a >= -10 && a <= 10 && b <= (10 - a) / 2;
        const bool border = inside && (a == -10 || b == (10 - a) / 2);
        if (inside) px[static_cast<size_t>(y) * 50 + 25 * f + x] = border ? edge : face;
      }
  }
  return px;
}

struct Plain {
  const char* Name;
  int32_t W, H;
};
// The world map's small pictures (the close button cls002, the input field
// yes003 and the boards of the talk, choice and confirmation windows are
// the widget kits' pictures of the first menu archive).
constexpr Plain kPictures[] = {
    {"inf005", 36, 12}, {"inf006", 36, 12}, {"fpoint", 24, 12}, {"Map018", 12, 12}, {"map011", 50, 25},
    {"map012", 50, 25}, {"map013", 50, 25}, {"map014", 50, 25}, {"arr202", 72, 20},
};

bool Drawn(const std::string& name) {
  for (const char* n : {"inf005", "inf006", "fpoint", "Map018", "map011", "map012", "map013", "map014"})
    if (name == n) return true;
  return FindSheet(name) != nullptr;
}

}  // namespace

void AddWorldMapPictures(std::vector<SamplePicture>& out) {
  for (const SheetSpec& s : kSheets) out.push_back({s.Name, s.W, s.H});
  for (const Plain& p : kPictures) {
    out.push_back({p.Name, p.W, p.H});
    if (!Drawn(p.Name)) out.push_back({std::string(p.Name) + "s", p.W, p.H});
  }
}

bool IsWorldMapPicture(const std::string& name) { return Drawn(name); }

std::vector<uint16_t> DrawWorldMapPicture(const std::string& name, int32_t width, int32_t height) {
  std::vector<uint16_t> px(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  if (const SheetSpec* s = FindSheet(name)) {
    for (int32_t y = 0; y < height; ++y)
      for (int32_t x = 0; x < width; ++x) {
        const uint16_t c = Terrain(s->X + x, s->Y + y);
        px[static_cast<size_t>(y) * width + x] = c ? c : 1;  // never the transparent black
      }
    return px;
  }
  if (name == "inf005") Dot(px, width, 18, 6, 5.5, WorldmapRgb(240, 40, 40), WorldmapRgb(255, 255, 255));
  if (name == "inf006") Dot(px, width, 18, 6, 5.5, WorldmapRgb(250, 220, 30), WorldmapRgb(60, 30, 0));
  if (name == "fpoint") Dot(px, width, 6, 6, 5.5, WorldmapRgb(40, 230, 240), WorldmapRgb(0, 40, 80));
  if (name == "Map018") Dot(px, width, 6, 6, 4.5, WorldmapRgb(200, 60, 200), WorldmapRgb(255, 255, 255));
  if (name == "map011") px = Arrow(-1, 0);
  if (name == "map012") px = Arrow(1, 0);
  if (name == "map013") px = Arrow(0, -1);
  if (name == "map014") px = Arrow(0, 1);
  return px;
}

}  // namespace gendata
