// A place on the demo town's ground where a stall of a kind has room (the
// stall tests move the own character there before setting up).
#pragma once

#include <cstdint>

#include "features/trade/stall_rules.h"
#include "scene/mib_draw.h"

namespace shelltest {

// The first point, row by row over the open square north of the gate, whose
// stall footprint covers no blocked cell; false when there is none.
inline bool FindStallRoom(StallKind kind, int32_t& x, int32_t& y) {
  StallFootprint cells;
  for (int32_t py = 600; py <= 1000; py += 16)
    for (int32_t px = 900; px <= 1300; px += 16) {
      StallFootprintCells(kind, 0, px, py, cells);
      bool open = true;
      for (int32_t r = cells.FirstRow; r <= cells.LastRow && open; ++r)
        for (int32_t c = cells.FirstColumn; c <= cells.LastColumn && open; ++c) open = !MibDraw->IsBlocked(c, r);
      if (open) {
        x = px;
        y = py;
        return true;
      }
    }
  return false;
}

}  // namespace shelltest
