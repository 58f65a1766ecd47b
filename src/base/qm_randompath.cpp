#include "base/qm_randompath.h"

#include <cmath>
#include <random>

#include "base/qm_frameclock.h"

namespace {

struct PathNode {
  int32_t x, y, count;
  std::array<int32_t, 4> links;
};

constexpr std::array<PathNode, Tqm_RandomPath::kWaypointCount> kPathNetwork{{
    {43, 15, 1, {1, 0, 0, 0}},   {43, 33, 4, {0, 2, 3, 4}},   {23, 39, 2, {1, 6, 0, 0}},
    {49, 41, 4, {1, 4, 5, 7}},   {63, 37, 3, {1, 3, 8, 0}},   {32, 47, 2, {3, 6, 0, 0}},
    {17, 57, 3, {2, 5, 9, 0}},   {44, 58, 3, {3, 9, 10, 0}},  {67, 58, 3, {4, 10, 13, 0}},
    {28, 64, 4, {6, 7, 11, 12}}, {57, 65, 3, {7, 8, 12, 0}},  {16, 73, 2, {9, 14, 0, 0}},
    {44, 70, 2, {9, 10, 0, 0}},  {71, 73, 3, {8, 14, 15, 0}}, {44, 85, 3, {11, 13, 15, 0}},
    {66, 87, 2, {13, 14, 0, 0}},
}};

// An axis still moving towards its delta.
bool PathAxisUnderWay(float delta, float step) {
  return (delta > 0.0f && step < delta) || (delta < 0.0f && step > delta);
}

}  // namespace

Tqm_RandomPath::Tqm_RandomPath() {
  for (int32_t i = 0; i < kWaypointCount; ++i) {
    const PathNode& n = kPathNetwork[i];
    Waypoints[i] = Waypoint{n.count, n.x, n.y, n.links};
  }
}

int32_t Tqm_RandomPath::Roll(int32_t n) {
  if (n <= 1) return 0;
  if (Random) {
    const int32_t v = Random(n);
    return v < 0 ? 0 : (v >= n ? n - 1 : v);
  }
  static std::mt19937 engine{std::random_device{}()};
  return std::uniform_int_distribution<int32_t>(0, n - 1)(engine);
}

int32_t Tqm_RandomPath::LinkPosition(int32_t at, int32_t neighbour) const {
  const Waypoint& w = Waypoints[at];
  for (int32_t i = 0; i < w.LinkCount; ++i)
    if (w.Links[i] == neighbour) return i;
  return 0;
}

void Tqm_RandomPath::PickNext() {
  const int32_t w = Roll(kWaypointCount);
  const int32_t k = Roll(Waypoints[w].LinkCount);
  Origin = w;
  Target = Waypoints[w].Links[k];
  PointX = Waypoints[w].X;
  PointY = Waypoints[w].Y;
  LegStart = FrameTime = qm_NowTime;
}

void Tqm_RandomPath::Update() {
  const uint32_t elapsed = qm_NowTime - LegStart;
  const Waypoint& from = Waypoints[Origin];
  const Waypoint& to = Waypoints[Target];
  const float dx = static_cast<float>(to.X - from.X);
  const float dy = static_cast<float>(to.Y - from.Y);
  const float length = std::sqrt(dx * dx + dy * dy);
  const float time = static_cast<float>(elapsed);
  const float sx = length > 0.0f ? dx * Speed * time / length : 0.0f;
  const float sy = length > 0.0f ? dy * Speed * time / length : 0.0f;
  if (PathAxisUnderWay(dx, sx) || PathAxisUnderWay(dy, sy)) {
    PointX = from.X + static_cast<int32_t>(std::nearbyint(sx));
    PointY = from.Y + static_cast<int32_t>(std::nearbyint(sy));
  } else {
    PointX = to.X;
    PointY = to.Y;
    NextLeg();
  }
  if (qm_NowTime - FrameTime > 250) {
    FrameTime = qm_NowTime;
    Frame = Frame + 1 >= 2 ? 0 : Frame + 1;
  }
}

void Tqm_RandomPath::NextLeg() {
  LegStart = qm_NowTime;
  const int32_t c = Target;
  const int32_t p = Origin;
  const Waypoint& w = Waypoints[c];
  Origin = c;
  switch (w.LinkCount) {
    case 1:
      Target = p;
      break;
    case 2:
      Target = w.Links[0] == p ? w.Links[1] : w.Links[0];
      break;
    case 3:
    case 4: {
      const int32_t r = Roll(w.LinkCount - 1);
      const int32_t i = LinkPosition(c, p);
      Target = w.Links[(i + r + 1) % w.LinkCount];
      break;
    }
    default:
      Target = p;
      break;
  }
}
