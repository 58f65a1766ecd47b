// The plot maps 17152..17158 and their twenty copies each (17176..17315):
// sorted-layer elements numbered by plot, shown while the plot's flag is set
// and placed at one of a few fixed spots by the number's last digit.
#include "scene/wex_scenehandle.h"

namespace {

struct Spot {
  uint16_t X, Y;
};

struct PlotRange {
  int32_t First, Last;  // the element numbers of the range
  int32_t Base, Step;
  Spot Spots[6];        // by last digit 1..5; {0, 0} for none
  int32_t DepthFirst, DepthLast, DepthOffset;
};

const PlotRange kRanges[] = {
    {17152011, 17152204, 17152000, 10, {{}, {516, 1059}, {766, 1059}, {1016, 1059}, {1266, 1059}, {}}, 5, 20, 75},
    {171530101, 171532004, 171530000, 100, {{}, {586, 901}, {836, 901}, {1083, 900}, {1333, 900}, {}}, 5, 20, 74},
    {171540101, 171541203, 171540000, 100, {{}, {1170, 708}, {1420, 708}, {1670, 708}, {}, {}}, 4, 12, 58},
    {171550101, 171552004, 171550000, 100, {{}, {787, 686}, {1037, 686}, {1287, 684}, {1520, 684}, {}}, 5, 20, 67},
    {171560101, 171562004, 171560000, 100, {{}, {678, 738}, {928, 738}, {1178, 738}, {1428, 738}, {}}, 1, 20, 67},
    {17157011, 17157204, 17157000, 10, {{}, {659, 698}, {909, 698}, {1159, 698}, {1409, 698}, {}}, 5, 20, 66},
    {17158031, 17158103, 17158000, 10, {{}, {155, 1155}, {405, 1155}, {655, 1155}, {}, {}}, 3, 10, 67},
    {17158111, 17158225, 17158000, 10, {{}, {483, 826}, {733, 826}, {983, 826}, {1233, 826}, {1483, 826}}, 5, 20, 67},
};

// The family (0..6) of a plot map, -1 for any other map.
int32_t PlotFamily(int32_t map) {
  if (map >= 17152 && map <= 17158) return map - 17152;
  if (map >= 17176 && map <= 17315) return (map - 17176) / 20;
  return -1;
}

}  // namespace

bool Wex_SceneHandle::IsPlotElementShown(int32_t slot, int32_t v) {
  const int32_t family = PlotFamily(OwnMapNumber());
  if (family < 0 || slot < 0 || slot >= kLayerSlots) return true;
  const PlotRange* range = nullptr;
  if (family < 6) {
    range = &kRanges[family];
    if (v < range->First || v > range->Last) return true;
  } else if (v >= kRanges[6].First && v <= kRanges[6].Last) {
    range = &kRanges[6];
  } else if (v >= kRanges[7].First && v <= kRanges[7].Last) {
    range = &kRanges[7];
  } else {
    return true;
  }
  TElmHandle& e = *elements_[1][slot];
  const int32_t d = v % 10;
  if (d >= 1 && d <= 5 && range->Spots[d].X != 0) {
    e.X = range->Spots[d].X;
    e.Y = range->Spots[d].Y;
  }
  const int32_t n = (v - range->Base) / range->Step;
  if (n >= range->DepthFirst && n <= range->DepthLast) e.Depth = static_cast<int16_t>(n + range->DepthOffset);
  return n >= 1 && n <= 22 && SceneHandleHooks.PlotFlag && SceneHandleHooks.PlotFlag(n);
}
