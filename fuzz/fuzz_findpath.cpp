// The path finders over block maps built from the input: every returned path
// steps from neighbour to neighbour, never enters a blocked cell (the
// walker's own cell aside) and ends at the goal; a straight line stops
// before the first blocked cell; the turn lists index the path in order.
//
// Input: width, height, path limit, walker x, y, goal x, y (bytes; the
// positions may lie a little outside the window), then the block bits row
// by row.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "world/qm_finddiamondpath.h"
#include "world/qm_findpath.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

bool Neighbours(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  return std::abs(x1 - x0) <= 1 && std::abs(y1 - y0) <= 1 && (x0 != x1 || y0 != y1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 7 || size > 4096) return 0;
  const int32_t w = 1 + data[0] % 60, h = 1 + data[1] % 45, maxPath = 1 + data[2] % 400;
  const auto pos = [&](size_t i, int32_t extent) { return static_cast<int32_t>(data[i] % (extent + 4)) - 2; };
  const int32_t wx = pos(3, w), wy = pos(4, h), gx = pos(5, w), gy = pos(6, h);
  std::vector<bool> blocked(static_cast<size_t>(w * h), false);
  for (size_t i = 0; i < blocked.size(); ++i) {
    const size_t byte = 7 + i / 8;
    blocked[i] = byte < size && (data[byte] >> (i % 8)) & 1;
  }
  const auto isBlocked = [&](int32_t x, int32_t y) {
    return x < 0 || y < 0 || x >= w || y >= h || blocked[static_cast<size_t>(y * w + x)];
  };
  Tqm_FindPath f(w, h, maxPath);
  const auto fill = [&] {
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x) f.SetCell(x, y, isBlocked(x, y) ? Tqm_FindPath::kBlocked : 0);
  };
  const auto checkTurns = [&] {
    f.MarkTurns();
    Check(f.GetTurnCount() <= f.GetPathLength());
    if (f.GetPathLength() >= 2) Check(f.GetTurnCount() >= 1 && f.TurnAt(0) == 0);
    for (int32_t i = 1; i < f.GetTurnCount(); ++i) Check(f.TurnAt(i) > f.TurnAt(i - 1) && f.TurnAt(i) < f.GetPathLength());
  };

  fill();
  const bool found = f.Find(wx, wy, gx, gy);
  const int32_t n = f.GetPathLength();
  if (found) {
    Check(n >= 1 && n <= maxPath);
    Check(f.PathAt(0) == (Tqm_FindPath::Cell{wx, wy}));
    Check(f.PathAt(n - 1) == (Tqm_FindPath::Cell{gx, gy}));
    for (int32_t i = 1; i < n; ++i) {
      const auto& a = f.PathAt(i - 1);
      const auto& b = f.PathAt(i);
      Check(Neighbours(a.X, a.Y, b.X, b.Y));
      Check(!isBlocked(b.X, b.Y));
    }
    checkTurns();
  } else {
    Check(n == 0);
  }

  fill();
  f.WalkLine(wx, wy, gx, gy);
  const int32_t m = f.GetPathLength();
  Check(m <= maxPath);
  for (int32_t i = 0; i < m; ++i) {
    const auto& c = f.PathAt(i);
    Check(!isBlocked(c.X, c.Y));
    if (i > 0) Check(Neighbours(f.PathAt(i - 1).X, f.PathAt(i - 1).Y, c.X, c.Y));
  }
  if (m > 0) Check(f.PathAt(0) == (Tqm_FindPath::Cell{wx, wy}));
  checkTurns();

  // The diamond finder on the same map (x columns, y cells per column).
  Tqm_FindDiamondPath d(h, w, 1 + data[2] % 60);
  d.Reset();
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) d.SetBlocked(x, y, isBlocked(x, y) ? 1 : 0);
  if (d.Find(wx, wy, gx, gy) && (wx != gx || wy != gy)) {
    Check(d.StepCount >= 1 && d.StepCount <= w * h);
    Check(Neighbours(wx, wy, d.FirstStep.X, d.FirstStep.Y) && !isBlocked(d.FirstStep.X, d.FirstStep.Y));
    Check(d.TurnCount >= 1 && d.TurnCount <= d.GetCapacity());
    Check(d.Turns[0] == (Tqm_FindDiamondPath::Point{gx, gy}));
    for (int32_t i = 0; i < d.TurnCount; ++i) Check(!isBlocked(d.Turns[static_cast<size_t>(i)].X, d.Turns[static_cast<size_t>(i)].Y));
  }
  return 0;
}
