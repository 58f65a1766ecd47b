// The wandering figure of the body map: a tiny figure that walks at random
// over a fixed network of 16 waypoints inside a map picture of about 90 by
// 100 pixels. The owning window sets the speed, calls PickNext once, and on
// every paint calls Update and GetPoint; it draws the figure's frame itself.
#pragma once
#include <array>
#include <cstdint>
#include <functional>

class Tqm_RandomPath {
 public:
  struct Waypoint {
    int32_t LinkCount = 0;
    int32_t X = 0, Y = 0;
    std::array<int32_t, 4> Links{};
  };
  struct Point {
    int32_t X = 0, Y = 0;
  };
  static constexpr int32_t kWaypointCount = 16;

  // Fills the network; speed, leg, point, times and frame stay 0.
  Tqm_RandomPath();

  // Starts a fresh leg at a random waypoint along one of its links.
  void PickNext();
  // Brings the point and the frame up to qm_NowTime.
  void Update();
  // Chooses the leg after arriving at the target waypoint.
  void NextLeg();
  void GetPoint(Point& out) const { out = Point{PointX, PointY}; }

  int32_t Target = 0;  // waypoint walked to
  int32_t Origin = 0;  // waypoint the leg started from
  int32_t PointX = 0, PointY = 0;
  std::array<Waypoint, kWaypointCount> Waypoints{};
  float Speed = 0.0f;      // pixels per millisecond
  uint32_t LegStart = 0;   // qm_NowTime when the leg began
  uint32_t FrameTime = 0;  // qm_NowTime at the last frame change
  int32_t Frame = 0;       // 0 or 1

  // The random source: a uniform integer in 0..n-1 (a default generator
  // when empty).
  std::function<int32_t(int32_t n)> Random;

 private:
  int32_t Roll(int32_t n);
  int32_t LinkPosition(int32_t at, int32_t neighbour) const;
};
