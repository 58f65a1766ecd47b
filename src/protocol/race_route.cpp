#include "protocol/race_route.h"

#include <initializer_list>

namespace {

// A stretch of the route: the points run evenly from the previous point to
// (X, Y), the last of them on it.
struct TRaceLeg {
  int32_t X;
  int32_t Y;
  int32_t Steps;
};

// The route from its first points and its stretches; the checkpoints of the
// stretches show the twelve markers in turn, the last point is the end.
constexpr TRaceRoute BuildRaceRoute(std::initializer_list<TRacePoint> first, std::initializer_list<TRaceLeg> legs) {
  TRaceRoute route{};
  int n = 0;
  for (const TRacePoint& p : first) route[n++] = p;
  for (const TRaceLeg& leg : legs) {
    const TRacePoint from = route[n - 1];
    for (int32_t s = 1; s <= leg.Steps; ++s) {
      route[n] = {from.X + (leg.X - from.X) * s / leg.Steps, from.Y + (leg.Y - from.Y) * s / leg.Steps,
                  static_cast<uint8_t>(1 + n % 12)};
      ++n;
    }
  }
  route[n - 1].Kind = kRaceEndPoint;
  return route;
}

}  // namespace

const std::array<TRaceRoute, kRaceRouteCount> RaceRoutes = {
    BuildRaceRoute({{7392, 2352, 3}, {8688, 2064, 11}, {8208, 1680, 1}},
                   {{9312, 2928, 18}, {8400, 3840, 18}, {6720, 3456, 18}, {7104, 2448, 18}}),
    BuildRaceRoute({{6816, 2352, 9}}, {{5856, 2976, 15}, {6336, 4032, 15}, {7680, 3648, 15}, {6720, 2544, 14}}),
    BuildRaceRoute({{7728, 2448, 7}, {6192, 4704, 7}}, {{7488, 5184, 16}, {8544, 4128, 16}, {7200, 2640, 16}}),
    BuildRaceRoute({{7728, 2448, 7}, {6192, 4704, 7}},
                   {{5472, 3792, 17}, {6288, 2640, 17}, {7680, 2160, 17}, {7488, 2736, 17}}),
};
