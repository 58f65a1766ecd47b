#include "world/qm_mapctrl.h"

Tqm_MapCtrl* qm_MapCtrl = nullptr;

namespace {

// One axis of CenterOn: the centre point, the map's and the screen's extent.
void CenterAxis(int32_t centre, int32_t mapSize, int32_t viewSize, int32_t& origin, int32_t& lowest, int32_t& highest) {
  if (mapSize < viewSize) {
    lowest = highest = origin = -((viewSize - mapSize) / 2);
    return;
  }
  lowest = 0;
  highest = mapSize - viewSize;
  origin = centre - viewSize / 2;
  if (origin < 0) origin = 0;
  if (centre + viewSize / 2 > mapSize) origin = highest;
}

}  // namespace

void Tqm_MapCtrl::CenterOn(int32_t x, int32_t y) {
  CenterAxis(x, MapWidth, kViewWidth, OriginX, MinOriginX, MaxOriginX);
  CenterAxis(y, MapHeight, kViewHeight, OriginY, MinOriginY, MaxOriginY);
}
