/*
 * Works out facing directions, points along a line and cell positions, and looks for a free place
 * around a point. For that search, CandidatePoints goes from screen to world and back to lay out
 * eight points indexed by direction code. FindFreeCellNear then walks them in the order of one
 * FreeCellSearchOrder row and asks the hooks of the current scene kind about each. The scene's
 * answers come from the global MapViewHooks, and nothing is kept between calls.
 */
#include "world/map_geometry.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "world/mapview_hooks.h"
#include "world/projection.h"
#include "world/qm_manmanager.h"

// Every row ends with its own direction; the diagonal rows start with the
// opposite direction and alternate outwards from it (row 7 follows that rule).
const std::array<std::array<uint8_t, 8>, 8> FreeCellSearchOrder = {{
    {3, 5, 2, 6, 1, 7, 4, 0},
    {5, 4, 6, 3, 7, 2, 0, 1},
    {6, 5, 7, 4, 0, 3, 1, 2},
    {7, 6, 0, 5, 1, 4, 2, 3},
    {7, 1, 6, 2, 5, 3, 0, 4},
    {1, 0, 2, 7, 3, 6, 4, 5},
    {2, 1, 3, 0, 4, 7, 5, 6},
    {3, 2, 4, 1, 5, 0, 6, 7},
}};

namespace {

int Sign(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

int32_t Checked(int64_t v) {
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
    throw std::overflow_error("integer overflow");
  return static_cast<int32_t>(v);
}

}  // namespace

// Since k is about the tangent of 22.5 degrees, the signs a to d tell on which side of four lines
// the step lies, and two of them fix a 45-degree sector. From (130, 100) towards (100, 100) all
// four are -1, which gives 2, left. For one point all are 0, no test holds and r stays 0.
uint8_t DirectionBetween(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  constexpr double k = 0.41421;
  const double dx = static_cast<double>(x0) - x1;
  const double dy = static_cast<double>(y1) - y0;
  const int a = Sign(k * dx - dy), b = Sign(dx - k * dy), c = Sign(dx + k * dy), d = Sign(k * dx + dy);
  uint8_t r = 0;
  if (c >= 0 && b < 0) r = 0;
  if (d >= 0 && c < 0) r = 1;
  if (a <= 0 && d < 0) r = 2;
  if (b <= 0 && a > 0) r = 3;
  if (c <= 0 && b > 0) r = 4;
  if (d <= 0 && c > 0) r = 5;
  if (a >= 0 && d > 0) r = 6;
  if (b >= 0 && a < 0) r = 7;
  return r;
}

uint8_t ReverseDirection(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  // Adding 4 turns by half a circle: 6 becomes 10 % 8 = 2. Two equal points give 4, not 0.
  return static_cast<uint8_t>((DirectionBetween(x0, y0, x1, y1) + 4) % 8);
}

MapPoint LinePointAt(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t dx, int32_t dy, int32_t step) {
  // llabs works in 64 bits, so even the lowest 32-bit value has a valid magnitude.
  if (std::llabs(dx) >= std::llabs(dy)) {
    if (x1 == x0) throw std::domain_error("division by zero");
    const int64_t along = Checked(static_cast<int64_t>(step) * dx);
    // Multiplying before dividing keeps precision: from (0, 0) to (10, 5) with dx 3 and step 2,
    // along is 6 and across 30, giving (6, 3). The end point does not stop the walk.
    const int64_t across = Checked(along * (static_cast<int64_t>(y1) - y0));
    return {Checked(x0 + along), Checked(y0 + across / (static_cast<int64_t>(x1) - x0))};
  }
  if (y1 == y0) throw std::domain_error("division by zero");
  const int64_t along = Checked(static_cast<int64_t>(step) * dy);
  const int64_t across = Checked(along * (static_cast<int64_t>(x1) - x0));
  return {Checked(x0 + across / (static_cast<int64_t>(y1) - y0)), Checked(y0 + along)};
}

MapPoint IndexToCell(int32_t width, int32_t index) {
  if (width < 1 || index < 1) throw std::invalid_argument("invalid index");
  // In rows of 10, index 10 is (9, 0) and index 11 is (0, 1).
  return {(index - 1) % width, (index - 1) / width};
}

void CandidatePoints(int32_t x, int32_t y, int32_t r, std::array<int32_t, 8>& xs, std::array<int32_t, 8>& ys) {
  const WorldPoint w = ScreenToWorld(static_cast<float>(x), static_cast<float>(y));
  const int64_t X = static_cast<int64_t>(w.X), Y = static_cast<int64_t>(w.Y);
  // e is r / sqrt(2), so diagonal points lie as far out as straight ones: 20 gives about 14.14,
  // rounded to 14. The opposite side is mirrored as 2 * X - px.
  const double e = std::sqrt(static_cast<double>(r) * r / 2.0);
  const auto round = [](double v) { return static_cast<int64_t>(std::nearbyint(v)); };
  const int64_t px = round(static_cast<double>(X) + e), py = round(static_cast<double>(Y) + e);
  const int64_t wx[8] = {X, 2 * X - px, X - r, 2 * X - px, X, px, X + r, px};
  const int64_t wy[8] = {Y - r, 2 * Y - py, Y, py, Y + r, py, Y, 2 * Y - py};
  for (size_t i = 0; i < 8; ++i) {
    const WorldPoint s = WorldToScreen(static_cast<float>(wx[i]), static_cast<float>(wy[i]), 0.0f);
    xs[i] = static_cast<int32_t>(s.X);
    ys[i] = static_cast<int32_t>(s.Y);
  }
}

bool FindFreeCellNear(int32_t x, int32_t y, int32_t r, uint8_t preferred, int32_t& outX, int32_t& outY) {
  std::array<int32_t, 8> xs{}, ys{};
  CandidatePoints(x, y, r, xs, ys);
  const uint8_t kind = MapViewHooks.SceneKind ? MapViewHooks.SceneKind() : 0;
  const auto& h = MapViewHooks;
  // Headquarters and houses measure reachability from the own child, or
  // from the own character when there is no child.
  int32_t refX = 0, refY = 0;
  bool haveRef = false;
  if ((kind == 6 || kind == 8) && h.GridCellOfPoint) {
    int32_t px = 0, py = 0;
    if (h.OwnChildPosition && h.OwnChildPosition(px, py)) haveRef = true;
    else if (const Tqm_Man* own = OwnMan()) px = own->X, py = own->Y, haveRef = true;
    if (haveRef) h.GridCellOfPoint(kind, px, py, refX, refY);
  }
  const auto& order = FreeCellSearchOrder[preferred % 8];
  for (uint8_t i : order) {
    bool free = false;
    switch (kind) {
      case 0: {
        // Cells count from 1 here, so a point at pixel 15 falls in cell 0 and is refused.
        const int32_t cx = xs[i] / 16, cy = ys[i] / 16;
        free = cx >= 1 && cx <= 12800 && cy >= 1 && cy <= 9600 && !(h.MapBlocked && h.MapBlocked(cx, cy));
        break;
      }
      case 1:
        free = !(h.SceneBlocked && h.SceneBlocked(ys[i] / 20, xs[i] / 20));
        break;
      case 6:
      case 8:
        // haveRef is set only when GridCellOfPoint is installed, so it also guards the call below.
        // Without a reference position no candidate counts as free.
        if (haveRef && h.CanReachCell) {
          int32_t cx = 0, cy = 0;
          h.GridCellOfPoint(kind, xs[i], ys[i], cx, cy);
          free = h.CanReachCell(refX, refY, cx, cy);
        }
        break;
      default:
        break;
    }
    if (free) {
      outX = xs[i];
      outY = ys[i];
      return true;
    }
  }
  return false;
}

int32_t MapGroupOf(int32_t m) {
  const int32_t g = m / 100;
  if (g == 13 || g == 28 || g == 33 || g == 81 || g == 107) return g;
  // The listed hundreds come first, so 2800 gives 28, while 5000 reaches this line and gives 5.
  if (m % 1000 == 0) return m / 1000;
  if (m == 9852) return 98;
  if (m == 9804) return 7;
  return -1;
}

// Without the hook the map number is 0, which yields group 0, not -1.
int32_t MapGroupOfCurrentMap() { return MapGroupOf(MapViewHooks.MapNumber ? MapViewHooks.MapNumber() : 0); }
