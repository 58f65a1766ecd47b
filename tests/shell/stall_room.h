// A place on the demo town's ground where a stall of a kind has room (the
// stall tests move the own character there before setting up).
#pragma once

#include <cstdint>

#include "features/trade/stall_rules.h"
#include "scene/mib_draw.h"
#include "ui/registries.h"
#include "world/qm_walkground.h"

namespace shelltest {

// The stall footprint at (x, y) on the map view covers no blocked cell and
// no resource spot.
inline bool StallGroundOpen(StallKind kind, int32_t x, int32_t y) {
  StallFootprint cells;
  StallFootprintCells(kind, 0, x, y, cells);
  for (int32_t r = cells.FirstRow; r <= cells.LastRow; ++r)
    for (int32_t c = cells.FirstColumn; c <= cells.LastColumn; ++c)
      if (MibDraw->IsBlocked(c, r) || WalkGround.SpotAt(c, r)) return false;
  return true;
}

// The first point, row by row over the open square north of the gate, whose
// stall footprint covers no blocked cell and that no placed object (another
// stall, a resource spot) takes; false when there is none.
inline bool FindStallRoom(StallKind kind, int32_t& x, int32_t& y) {
  for (int32_t py = 600; py <= 1000; py += 16)
    for (int32_t px = 900; px <= 1300; px += 16)
      if (StallGroundOpen(kind, px, py) && !ui_registry::PlacedObjectAt(px, py)) {
        x = px;
        y = py;
        return true;
      }
  return false;
}

}  // namespace shelltest
