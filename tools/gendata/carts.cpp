// The scheduled cart and ferry lines and the children's route lines of the
// demo: the stations, the six routes with their timetables and map entries,
// the waypoints of the legs that cross the demo maps (line 1 through the
// town 8000), the interior scenes of a cart, a cave cart and a ferry, and
// the route lines and city lists of the children. Written into
// "dat\CartSta.dat", "dat\CartRoot.dat", "dat\CartPath.dat",
// "dat\ChildLine.dat", "dat\CityChild.dat" and "dat\WSG11.dat"; the
// figures of the two carts (42104, 42106) go into "role\npc29.mrg". The routes'
// stop orders come from the client's shared line table, and the files are
// read back and checked against it.
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "datawriter/datawriter.h"
#include "datawriter/frameset.h"
#include "datawriter/scenewriter.h"
#include "features/sea/drel_stagethings.h"
#include "gamedata/cart_lines.h"
#include "gendata/generator.h"
#include "platform/paths.h"

namespace carts_gen {

using cartlines::CartPoint;

void CartsPut16(std::string& s, uint32_t v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>((v >> 8) & 0xFF));
}

void CartsPut32(std::string& s, uint32_t v) {
  CartsPut16(s, v & 0xFFFF);
  CartsPut16(s, v >> 16);
}

std::string CartsCount(uint32_t n) {
  std::string s;
  CartsPut32(s, n);
  return s;
}

void CartsWrite(const std::string& root, const char* name, const std::string& bytes) {
  datawriter::WriteFileBytes(platform::ResolvePath(root, name), datawriter::Bytes(bytes.begin(), bytes.end()));
}

// Station 10 (stop 2 of line 1) stands in the town; line 1 comes in from the
// east on leg 5-6 and leaves south-west on leg 6-7.
constexpr CartPoint kCartsTownStop{880, 600};

std::vector<CartPoint> CartsLeg3() {
  std::vector<CartPoint> p;
  for (int32_t y = 1400; y > 600; y -= 200) p.push_back({1880, y});
  for (int32_t x = 1880; x >= kCartsTownStop.X; x -= 200) p.push_back({x, 600});
  return p;
}

std::vector<CartPoint> CartsLeg4() {
  return {{880, 600}, {680, 600}, {480, 600}, {480, 800}, {480, 1000}, {480, 1200}, {480, 1400}};
}

// The point A of every station: the town's station 10, the others spread.
CartPoint CartsStationPoint(int id) {
  if (id == 10) return kCartsTownStop;
  return {400 + 150 * (id % 10), 400 + 120 * (id / 10)};
}

// Stop n of line `line` arrives at ArriveMinute and leaves ten minutes
// later; line 1's second stop is reached 301 minutes after departure.
int32_t CartsArrive(int line, int n) {
  if (n == 1) return 0;
  const int32_t first = line == 1 ? 301 : 40;
  return first + 40 * (n - 2);
}

cartlines::CartRouteRec CartsRoute(int line) {
  cartlines::CartRouteRec r;
  r.StopCount = CartLines::StopCount(line);
  for (int n = 1; n <= r.StopCount; ++n) {
    auto& s = r.Stops[static_cast<size_t>(n - 1)];
    s.StationId = CartLines::StationAt(line, n);
    s.ArriveMinute = CartsArrive(line, n);
    s.LeaveMinute = n == 1 ? 0 : s.ArriveMinute + 10;
  }
  // Map entry j starts entry leg j; its exit minute is when the leg before
  // it leaves the previous scene, spread over the journey of its step.
  r.EntryCount = cartlines::EntryLegCount(line);
  for (int step = 2; step < 2 * r.StopCount; step += 2) {
    const auto legs = cartlines::StepLegs(line, step);
    const int s = step / 2;
    const int32_t leave = r.Stops[static_cast<size_t>(s - 1)].LeaveMinute;
    const int32_t arrive = r.Stops[static_cast<size_t>(s)].ArriveMinute;
    for (size_t i = 0; i < legs.size(); ++i) {
      if (legs[i].Entry == 0) continue;
      const int j = legs[i].Entry;
      const cartlines::CartLegFacing entry = cartlines::EntryLeg(line, j);
      const int entryLeg = cartlines::LegNumber(line, entry.Leg.From, entry.Leg.To);
      auto& e = r.Entries[static_cast<size_t>(j - 1)];
      e.SceneId = cartlines::LegScene(line, entryLeg);
      e.ExitMinute = static_cast<uint16_t>(leave + (arrive - leave) * static_cast<int32_t>(i + 1) /
                                                       static_cast<int32_t>(legs.size()));
      const CartPoint at = line == 1 && entryLeg == 3 ? CartsLeg3().front() : CartPoint{200, 200};
      e.X = static_cast<uint16_t>(at.X);
      e.Y = static_cast<uint16_t>(at.Y);
    }
  }
  return r;
}

// The routes as the client reads them must stop where the shared table says.
void CartsCheckRoutes(const std::string& file) {
  const auto routes = cartlines::ReadRoutes(file);
  if (routes.size() != static_cast<size_t>(cartlines::kLineCount))
    throw std::runtime_error("dat\\CartRoot.dat: " + std::to_string(routes.size()) + " routes, not 6");
  for (int line = 1; line <= cartlines::kLineCount; ++line) {
    const auto& r = routes[static_cast<size_t>(line - 1)];
    if (r.StopCount != CartLines::StopCount(line))
      throw std::runtime_error("dat\\CartRoot.dat: line " + std::to_string(line) + " has " +
                               std::to_string(r.StopCount) + " stops");
    for (int n = 1; n <= r.StopCount; ++n)
      if (r.Stops[static_cast<size_t>(n - 1)].StationId != CartLines::StationAt(line, n) ||
          CartLines::StopName(line, n).empty())
        throw std::runtime_error("dat\\CartRoot.dat: line " + std::to_string(line) + " stop " + std::to_string(n) +
                                 " is not the shared table's station");
  }
}

std::string CartsChildLine(uint8_t lineNo, uint16_t key, CartPoint from, CartPoint step) {
  std::string s(1, static_cast<char>(lineNo));
  CartsPut16(s, key);
  CartsPut16(s, 0);
  for (int i = 0; i < 20; ++i) {
    CartsPut16(s, static_cast<uint32_t>(from.X + step.X * i));
    CartsPut16(s, static_cast<uint32_t>(from.Y + step.Y * i));
  }
  s.push_back('\0');
  return s;
}

// A cart seen from the map's slant, facing direction d (0 up,
// counter-clockwise): a box body on two wheels whose spokes turn with the
// frame, a shaft toward the facing. Palette: 1 body, 2 roof, 3 wheel, 4 ink.
datawriter::FrameSetFrame CartsFrame(int32_t d, int32_t frame, bool cave) {
  constexpr int32_t w = 120, h = 110;
  datawriter::FrameSetFrame f;
  f.width = w, f.height = h;
  f.offsetX = -w / 2;
  f.offsetY = static_cast<int16_t>(-h + 20 + 50);  // the compositor lifts looks by 50
  f.indices.assign(static_cast<size_t>(w) * h, 0);
  const auto put = [&](int32_t x, int32_t y, uint8_t v) {
    if (x >= 0 && x < w && y >= 0 && y < h) f.indices[static_cast<size_t>(y) * w + x] = v;
  };
  const bool side = d == 2 || d == 6;
  const int32_t bw = side ? 80 : 56, top = cave ? 34 : 24;
  for (int32_t y = top; y < 80; ++y)
    for (int32_t x = (w - bw) / 2; x < (w + bw) / 2; ++x) put(x, y, y < top + 12 ? 2 : (x + y) % 9 == 0 ? 4 : 1);
  for (int32_t wheel = 0; wheel < 2; ++wheel) {
    const int32_t cx = side ? (wheel ? 80 : 40) : (wheel ? (w + bw) / 2 : (w - bw) / 2), cy = 84;
    for (int32_t y = -14; y <= 14; ++y)
      for (int32_t x = -14; x <= 14; ++x) {
        const int32_t r2 = x * x + y * y;
        if (r2 <= 196 && r2 >= 130) put(cx + x, cy + y, 3);
        if (r2 < 130 && ((x == 0 && frame % 2 == 0) || (y == 0 && frame % 2 == 1))) put(cx + x, cy + y, 4);
      }
  }
  const double angle = 3.14159265358979 / 2 + d * 3.14159265358979 / 4;
  for (int32_t k = 0; k < 36; ++k)
    put(w / 2 + static_cast<int32_t>(std::cos(angle) * (30 + k)), 70 - static_cast<int32_t>(std::sin(angle) * (15 + k / 2)), 4);
  return f;
}

void WriteCartFigures(const std::string& root) {
  std::vector<uint16_t> palette(256, 0);
  palette[1] = 0x9A84, palette[2] = 0x5A02, palette[3] = 0x2104, palette[4] = 0x1082;
  datawriter::MrgWriter figures;
  for (int32_t figure : {42104, 42106}) {
    std::vector<datawriter::FrameSetFrame> frames;
    for (int32_t d = 0; d < 8; ++d)
      for (int32_t k = 0; k < 8; ++k) frames.push_back(CartsFrame(d, k, figure == 42106));
    const datawriter::Bytes set = datawriter::FrameSetEntry(palette, frames);
    const std::string stem = "role\\" + std::to_string(figure);
    figures.Add(stem + "w.cp", set);
    figures.Add(stem + "s.cp", set);
  }
  figures.WriteFile(platform::ResolvePath(root, "role\\npc29.mrg"));
}

void WriteCarts(const std::string& root) {
  platform::MakeDirectories(root + "/role");
  WriteCartFigures(root);
  platform::MakeDirectories(root + "/dat");
  std::string stations = CartsCount(CartLines::kStationCount);
  for (int id = 1; id <= CartLines::kStationCount; ++id) {
    const CartPoint a = CartsStationPoint(id);
    stations += cartlines::StationRecordBytes(cartlines::CartStationRec{static_cast<uint16_t>(id), a, {a.X, a.Y + 100},
                                                                        {a.X + 100, a.Y + 100}, {a.X - 100, a.Y + 100}});
  }
  CartsWrite(root, "dat\\CartSta.dat", stations);

  std::string routes = CartsCount(cartlines::kLineCount);
  for (int line = 1; line <= cartlines::kLineCount; ++line) routes += cartlines::RouteRecordBytes(CartsRoute(line));
  CartsCheckRoutes(routes);
  CartsWrite(root, "dat\\CartRoot.dat", routes);

  const std::vector<cartlines::CartPathRec> paths = {{1, 3, CartsLeg3()}, {1, 4, CartsLeg4()}};
  std::string pathBytes = CartsCount(static_cast<uint32_t>(paths.size()));
  for (const auto& p : paths) pathBytes += cartlines::PathRecordBytes(p);
  CartsWrite(root, "dat\\CartPath.dat", pathBytes);

  // Children's route lines in the town and the country, and two cities.
  std::string lines;
  CartsPut16(lines, 3);
  lines += CartsChildLine(2, 8000, {300, 300}, {65, 40});
  lines += CartsChildLine(2, 1000, {600, 500}, {100, 60});
  lines += CartsChildLine(1, 9852, {200, 200}, {50, 50});
  CartsWrite(root, "dat\\ChildLine.dat", lines);
  std::string cities;
  CartsPut16(cities, 2);
  for (int city = 0; city < 2; ++city)
    for (int slot = 0; slot < 100; ++slot) {
      const bool used = slot < 12;
      CartsPut32(cities, used ? (city == 0 ? 8000u : 1000u) : 0u);
      CartsPut16(cities, used ? static_cast<uint32_t>(300 + 90 * slot) : 0u);
      CartsPut16(cities, used ? static_cast<uint32_t>(500 + 30 * (slot % 4)) : 0u);
    }
  CartsWrite(root, "dat\\CityChild.dat", cities);

  // The interior scenes: a cart, a cave cart and a ferry on the house's floor.
  datawriter::MrgWriter scenes;
  for (const char* name : {"0007", "0061", "0109"}) {
    datawriter::SceneWriter w("1101", 800, 600);
    w.BlockPixels(0, 0, 800, 120);
    scenes.Add(name, w.Build());
  }
  scenes.WriteFile(platform::ResolvePath(root, "dat\\WSG11.dat"));
}

}  // namespace carts_gen

gendata::RegisterFamily carts("carts", carts_gen::WriteCarts);
