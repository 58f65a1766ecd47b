// The checkpoint race of map 6457 over the own character: the marker of the
// next point of the role's route and the server's horses at the start line.
#include <array>
#include <memory>
#include <string>

#include "base/qm_frameclock.h"
#include "graphics/mem8bit.h"
#include "protocol/race_route.h"
#include "world/figure_canvas.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace {

// Where the seven riders of entries 1..7 line up before the start: odd
// entries walk off to the right, even ones to the left.
constexpr std::array<std::array<int32_t, 2>, 7> kRaceStartPoints = {{
    {7200, 2160}, {7140, 2200}, {7200, 2240}, {7140, 2280}, {7200, 2320}, {7140, 2360}, {7200, 2400},
}};

// A race entry's id from this value on names a figure of the server's own
// horses (the figure number plus this).
constexpr int32_t kRaceFigureBase = 100000000;

}  // namespace

void Tqm_Role::LoadAspectPictures() {
  if (!AspectPictures) AspectPictures = std::make_shared<std::array<Tqm_Mem8bit, 13>>();
  for (size_t k = 0; k < AspectPictures->size(); ++k) {
    const std::string entry = "Aspect_" + std::to_string(k);
    LoadOverlayPicture((*AspectPictures)[k], "pic\\Aspect.mrg", entry.c_str());
  }
  AspectFrameA = AspectFrameB = 0;
  AspectTime = qm_NowTime;
  AspectStartOffset = 0;
}

void Tqm_Role::DrawAspectMarker(int32_t originX, int32_t originY, Tqm_MemSur& dest) {
  if (qm_NowTime - AspectTime > 100) {
    AspectTime = qm_NowTime;
    AspectFrameA = static_cast<uint8_t>((AspectFrameA + 1) % 4);
    AspectFrameB = static_cast<uint8_t>((AspectFrameB + 1) % 2);
  }
  if (!AspectPictures || RaceRoute < 1 || RaceRoute > kRaceRouteCount || RaceNextPoint < 1 ||
      RaceNextPoint > kRaceRoutePoints)
    return;
  const TRacePoint& point = RaceRoutes[RaceRoute - 1][RaceNextPoint - 1];
  if (point.Kind >= AspectPictures->size()) return;
  if (point.X < originX || point.X > originX + 800 || point.Y < originY || point.Y > originY + 540) return;
  const Tqm_Mem8bit& picture = (*AspectPictures)[point.Kind];
  if (!picture.Pixels) return;
  // The end point's picture in frames of 162 x 95, the checkpoints' in
  // frames of 102 x 68, side by side.
  const bool end = point.Kind == kRaceEndPoint;
  const int32_t w = end ? 162 : 102, h = end ? 95 : 68, frame = end ? AspectFrameB : AspectFrameA;
  ManFigureCanvas().Keyed(point.X - originX, point.Y - originY, picture, TRect{frame * w, 0, frame * w + w, h}, dest);
}

void Tqm_Role::DrawAspectFigures(int32_t originX, int32_t originY, Tqm_MemSur& dest) {
  if (RaceNextPoint > 1) return;
  const bool started = RaceFlagD != 0;
  if (!started && !RaceActive) return;
  if (started && AspectStartOffset > 230) return;
  // Waiting for the start the riders stand in line; the walk starts afresh.
  if (!started) AspectStartOffset = 0;
  Tqm_FigureCanvas& canvas = ManFigureCanvas();
  for (size_t k = 1; k <= kRaceStartPoints.size(); ++k) {
    const int32_t value = RaceEntries[k].RiderId;
    if (value <= kRaceFigureBase) continue;
    const int32_t figure = value - kRaceFigureBase;
    const int32_t x = kRaceStartPoints[k - 1][0] - originX, y = kRaceStartPoints[k - 1][1] - originY;
    if (!started) {
      canvas.Role(true, x, y, figure, 2, 5, 2, 0, dest);
      continue;
    }
    const bool odd = k % 2 == 1;
    canvas.Role(true, odd ? x + AspectStartOffset : x - AspectStartOffset, y, figure, 1, odd ? 6 : 2, 2, 0, dest);
  }
  if (started) AspectStartOffset += 20;
}
