// The checkpoint race of map 6457: four routes of up to 75 points that the
// own role walks in order. A point's kind 0 is the route's end point, 1..12
// a checkpoint on the way (also the marker picture shown there); the points
// after the end point are kind 255, no point.
#pragma once
#include <array>
#include <cstdint>

struct TRacePoint {
  int32_t X = 0;
  int32_t Y = 0;
  uint8_t Kind = 255;
};

inline constexpr int kRaceRouteCount = 4;
inline constexpr int kRaceRoutePoints = 75;
inline constexpr uint8_t kRaceEndPoint = 0;
inline constexpr uint8_t kRaceNoPoint = 255;

using TRaceRoute = std::array<TRacePoint, kRaceRoutePoints>;

// Routes 1..4 at [0..3]; point n of a route at [n - 1].
extern const std::array<TRaceRoute, kRaceRouteCount> RaceRoutes;
