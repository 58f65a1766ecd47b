/*
 * Turns a target point into a walk of straight legs and tells whether another character can be
 * reached. On the grids a window of cells is marked free or blocked, then a straight line is tried
 * and after it a path search; in buildings a diamond search is shortened to the way points it
 * needs. The first leg goes out at once, while the plan and a walk state are kept for Continue,
 * which sends the following legs one by one; a state of -1 means nothing is left. The way points
 * themselves stay in the finder, so planning again on the same finder replaces them.
 */
#include "world/qm_manwalk.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>

#include "world/qm_groupmanager.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"
#include "world/qm_role.h"
#include "world/qm_walkground.h"

Tqm_ManWalk* ManWalk = nullptr;

namespace {

// The view's origin in map pixels.
void ViewOrigin(int32_t& x, int32_t& y) {
  x = qm_MapCtrl ? qm_MapCtrl->OriginX : 0;
  y = qm_MapCtrl ? qm_MapCtrl->OriginY : 0;
}

// The k-th point of the line from (ax, ay) towards (px, py) in 6-pixel
// steps of the longer axis, the other coordinate interpolated.
void StepPoint(int32_t ax, int32_t ay, int32_t px, int32_t py, int32_t k, int32_t& x, int32_t& y) {
  // The two points must differ, or longer is 0 and the division fails; the loops here run to
  // StepCount, which is 0 for equal points. From (0, 0) towards (60, 30), k = 2 gives along 12 and
  // the point (12, 6). The product is taken in 64 bits so that it cannot overflow.
  const int32_t dx = px - ax, dy = py - ay;
  const int32_t longer = std::max(std::abs(dx), std::abs(dy));
  const int32_t along = 6 * k;
  if (std::abs(dx) >= std::abs(dy)) {
    x = ax + (dx > 0 ? along : -along);
    y = ay + static_cast<int32_t>(static_cast<int64_t>(dy) * along / longer);
  } else {
    y = ay + (dy > 0 ? along : -along);
    x = ax + static_cast<int32_t>(static_cast<int64_t>(dx) * along / longer);
  }
}

int32_t StepCount(int32_t ax, int32_t ay, int32_t px, int32_t py) {
  // Rounds down: 20 pixels give 3 steps, the last one at 18.
  return std::max(std::abs(px - ax), std::abs(py - ay)) / 6;
}

// The clockwise neighbour order of the reachability waves, from north.
constexpr int32_t kClockX[8] = {0, 1, 1, 1, 0, -1, -1, -1};
constexpr int32_t kClockY[8] = {-1, -1, 0, 1, 1, 1, 0, -1};

}  // namespace

Tqm_ManWalk::Tqm_ManWalk()
    : MapFinder(kMapColumns, kMapRows, kMapMaxPath),
      SceneFinder(kSceneColumns, kSceneRows, kSceneMaxPath),
      DiamondFinder(kDiamondCells, kDiamondCells, kDiamondCapacity) {}

Tqm_ManWalk::Walker Tqm_ManWalk::OwnWalker() {
  // Without a characters' manager the state has nowhere to live: a scratch
  // value takes it.
  static int32_t noManager = -1;
  // The planners touch the walk only through this value: a call that sends a leg, the state and
  // the plan. The last two are pointers to the live data, so what a planner writes is what
  // Continue reads later.
  return Walker{[this](int32_t x, int32_t y, bool aboard) { Leg(x, y, aboard); },
                ManManager ? &ManManager->WalkState : &noManager, &Walk};
}

void Tqm_ManWalk::Leg(int32_t x, int32_t y, bool aboard) {
  Tqm_Man* own = OwnMan();
  // The move request carries 16-bit coordinates.
  if (!own || x < 0 || y < 0 || x > 0xFFFF || y > 0xFFFF) return;
  // A deck walk ends here: neither the group nor RequestMove takes part in it.
  if (aboard) {
    own->WalkAboardTo(x, y);
    if (WalkGround.TellDeckWalk) WalkGround.TellDeckWalk(x, y);
    return;
  }
  // A group leader walks with his group, the members taking their places
  // behind him; the group's move goes out before his own move request.
  Tqm_Group* group = own->GroupLeader && qm_GroupManager ? qm_GroupManager->GroupOfLeader(static_cast<uint32_t>(own->Id)) : nullptr;
  const bool leads = group && group->MemberCount > 0;
  const int32_t kind = WalkGround.Kind();
  if (leads && (kind == 0 || kind == 1)) group->MoveTo(x, y, static_cast<uint8_t>(kind), Placement);
  else if (leads && (kind == 6 || kind == 8)) group->MoveToDiamond(x, y);
  else own->WalkTo(x, y);
  if (WalkGround.RequestMove) WalkGround.RequestMove(x, y);
}

// ---- the grids of the map view, the element scenes and the deck ---------------

void Tqm_ManWalk::WalkToOnMap(int32_t x, int32_t y) {
  const Tqm_Man* own = OwnMan();
  if (!own) return;
  // On map 6457 only the role's flag there lets a click walk.
  if (own->MapNo == kFlagMap && !(qm_Role1 && qm_Role1->Scene6457Flag)) return;
  // Cells of 16 pixels, with the spots reported by SpotAt counted as blocked. FollowOnMap leaves
  // the spots out of the test, so its path may cross or end on one.
  Click({&MapFinder, 16, 0, true, false}, own->X, own->Y, x, y);
}

void Tqm_ManWalk::WalkToOnScene(int32_t x, int32_t y) {
  const Tqm_Man* own = OwnMan();
  if (own) Click({&SceneFinder, 20, 1, false, false}, own->X, own->Y, x, y);
}

void Tqm_ManWalk::WalkAboard(int32_t x, int32_t y) {
  const Tqm_Man* own = OwnMan();
  // Position and target are in deck coordinates. The finder is the one WalkToOnScene uses, so a
  // plan made here replaces a path from there.
  if (own) Click({&SceneFinder, 20, 1, false, true}, own->DeckX, own->DeckY, x, y);
}

void Tqm_ManWalk::FollowOnMap(int32_t x, int32_t y) { Follow({&MapFinder, 16, 0, false, false}, x, y); }

void Tqm_ManWalk::FollowOnScene(int32_t x, int32_t y) { Follow({&SceneFinder, 20, 1, false, false}, x, y); }

void Tqm_ManWalk::Click(const GridWalk& w, int32_t ownX, int32_t ownY, int32_t x, int32_t y) {
  PlanClick(w, OwnWalker(), ownX, ownY, x, y);
}

void Tqm_ManWalk::PlanClick(const GridWalk& w, const Walker& who, int32_t ownX, int32_t ownY, int32_t x, int32_t y) {
  int32_t vx = 0, vy = 0;
  ViewOrigin(vx, vy);
  const int32_t column = vx / w.Cell, row = vy / w.Cell;
  // Cells are counted from the window's corner, which is the view's origin: with 16-pixel cells, a
  // view at 320 and a character at 500 give 31 - 20 = 11.
  const int32_t ownC = ownX / w.Cell - column, ownR = ownY / w.Cell - row;
  const int32_t goalC = x / w.Cell - column, goalR = y / w.Cell - row;
  if (ownC == goalC && ownR == goalR) {
    who.Leg(x, y, w.Aboard);  // aboard, the own leg tells the ship where it stands
    *who.State = -1;
    return;
  }
  PlanInWindow(w, who, column, row, ownC, ownR, goalC, goalR, x, y);
}

void Tqm_ManWalk::Follow(const GridWalk& w, int32_t x, int32_t y) {
  const Tqm_Man* own = OwnMan();
  if (!own) return;
  const int32_t ownC = own->X / w.Cell, ownR = own->Y / w.Cell;
  const int32_t goalC = x / w.Cell, goalR = y / w.Cell;
  const int32_t dx = std::abs(goalC - ownC), dy = std::abs(goalR - ownR);
  const int32_t width = w.Finder->GetWidth(), height = w.Finder->GetHeight();
  // Two cells that no single window can hold, or that are the same, get one leg straight to the
  // target and no plan.
  if (dx > width - 1 || dy > height - 1 || (dx == 0 && dy == 0)) {
    Leg(x, y, false);
    if (ManManager) ManManager->WalkState = -1;
    return;
  }
  // Centres the window on the pair instead of the view. With a width of 40 and columns 100 and
  // 110, the window starts at 100 - 15 = 85, so the two stand at 15 and 25. At the largest dx
  // allowed, width - 1, they take the first and last column.
  const int32_t column = std::min(ownC, goalC) - (width - dx) / 2;
  const int32_t row = std::min(ownR, goalR) - (height - dy) / 2;
  PlanInWindow(w, OwnWalker(), column, row, ownC - column, ownR - row, goalC - column, goalR - row, x, y);
}

void Tqm_ManWalk::PlanInWindow(const GridWalk& w, const Walker& who, int32_t column, int32_t row, int32_t ownC, int32_t ownR,
                               int32_t goalC, int32_t goalR, int32_t x, int32_t y) {
  Tqm_FindPath& f = *w.Finder;
  for (int32_t r = 0; r < f.GetHeight(); ++r)
    for (int32_t c = 0; c < f.GetWidth(); ++c) {
      const int32_t mc = column + c, mr = row + r;
      // The sign is tested first, so GridBlocked and SpotAt are not asked about negative cells.
      const bool blocked = mc < 0 || mr < 0 || WalkGround.GridBlocked(w.Kind, mc, mr) || (w.Spots && WalkGround.SpotAt(mc, mr));
      f.SetCell(c, r, blocked ? Tqm_FindPath::kBlocked : Tqm_FindPath::kFree);
    }
  const auto centre = [&](const Tqm_FindPath::Cell& cell, int32_t& px, int32_t& py) {
    // Middle of the cell in map pixels: column 20, cell 3 and a size of 16 give 23 * 16 + 8 = 376.
    px = (column + cell.X) * w.Cell + w.Cell / 2;
    py = (row + cell.Y) * w.Cell + w.Cell / 2;
  };
  // The straight line first.
  f.WalkLine(ownC, ownR, goalC, goalR);
  const int32_t n = f.GetPathLength();
  // Copied now, because Find below works on the same finder and walkToLineEnd may still need the
  // end of the line after it fails.
  const Tqm_FindPath::Cell last = n > 0 ? f.PathAt(n - 1) : Tqm_FindPath::Cell{};
  const auto walkToLineEnd = [&] {
    if (n < 2) return;
    int32_t px = 0, py = 0;
    centre(last, px, py);
    who.Leg(px, py, w.Aboard);
    *who.State = -1;
  };
  // The line got through to the goal cell, so the leg goes to the exact point asked for, not to
  // the cell's centre.
  if (n > 1 && last == Tqm_FindPath::Cell{goalC, goalR}) {
    who.Leg(x, y, w.Aboard);
    *who.State = -1;
    return;
  }
  if (f.GetCell(goalC, goalR) == Tqm_FindPath::kBlocked) return walkToLineEnd();
  if (!f.Find(ownC, ownR, goalC, goalR)) return walkToLineEnd();
  f.MarkTurns();
  if (f.GetTurnCount() <= 1) {
    who.Leg(x, y, w.Aboard);
    *who.State = -1;
    return;
  }
  int32_t px = 0, py = 0;
  centre(f.PathAt(f.TurnAt(1)), px, py);
  // State 1 stands for the turn now being walked to. With three turns, this leg goes to turn 1,
  // ContinuePlan then sends turn 2 and after that the exact goal, setting the state to -1.
  who.Leg(px, py, w.Aboard);
  *who.Walk = Plan{PlanKind::Grid, &f, w.Cell, column, row, x, y, w.Aboard};
  *who.State = 1;
}

// ---- houses and headquarters -----------------------------------------------------

bool Tqm_ManWalk::SegmentBlocked(int32_t ax, int32_t ay, int32_t px, int32_t py) {
  if (ax == px && ay == py) return false;
  const int32_t steps = StepCount(ax, ay, px, py);
  // Starting at 1 leaves the first point untested; a character's own place does not block its way.
  for (int32_t k = 1; k <= steps; ++k) {
    int32_t x = 0, y = 0;
    StepPoint(ax, ay, px, py, k, x, y);
    if (WalkGround.PointBlocked(x, y)) return true;
  }
  return false;
}

void Tqm_ManWalk::WalkInBuilding(int32_t x, int32_t y) {
  const Tqm_Man* own = OwnMan();
  if (own) PlanInBuilding(DiamondFinder, OwnWalker(), own->X, own->Y, x, y);
}

// Plans in the building's slanted cells a and b, then reduces the path to way points in map pixels
// kept in f.User. Without a building, or when not even one step is free, it sends nothing and
// leaves plan and state alone.
void Tqm_ManWalk::PlanInBuilding(Tqm_FindDiamondPath& f, const Walker& who, int32_t ownX, int32_t ownY, int32_t x,
                                 int32_t y) {
  const Tqm_WalkGround& g = WalkGround;
  if (!g.HasBuilding()) return;
  int32_t aOwn = 0, bOwn = 0, aGoal = 0, bGoal = 0;
  g.BuildingMapToCell(ownX, ownY, aOwn, bOwn);
  g.BuildingMapToCell(x, y, aGoal, bGoal);
  if (aOwn == aGoal && bOwn == bGoal) {
    who.Leg(x, y, false);
    *who.State = -1;
    return;
  }
  int32_t vx = 0, vy = 0, aWin = 0, bWin = 0;
  ViewOrigin(vx, vy);
  g.BuildingMapToCell(vx, vy, aWin, bWin);
  aWin -= 9;
  f.Reset();
  // The finder's row is a and its column is b, hence (b, a) in the call to Find and the crossed
  // t.Y and t.X when a turn is turned back into map pixels.
  for (int32_t r = 0; r < kDiamondCells; ++r)
    for (int32_t c = 0; c < kDiamondCells; ++c) f.SetBlocked(c, r, g.CellBlocked(aWin + r, bWin + c) ? 1 : 0);
  f.UserCount = 0;
  if (f.Find(bOwn - bWin, aOwn - aWin, bGoal - bWin, aGoal - aWin)) {
    // String pulling: a way point only where the straight way from the last
    // one is blocked.
    int32_t anchorX = ownX, anchorY = ownY, lastX = 0, lastY = 0;
    g.BuildingSnapToCell(ownX, ownY, lastX, lastY);
    // Runs downwards because the turns are kept from the goal's end back to the start. Index 0 is
    // left out, since the exact point (x, y) is added at the end in its place.
    for (int32_t i = f.TurnCount - 1; i >= 1; --i) {
      const Tqm_FindDiamondPath::Point& t = f.Turns[static_cast<size_t>(i)];
      int32_t px = 0, py = 0;
      g.BuildingCellToMap(aWin + t.Y, bWin + t.X, px, py);
      // If turns A and B can be reached straight from the anchor but the next one, C, cannot, B is
      // added and becomes the new anchor, and A is dropped.
      if (SegmentBlocked(anchorX, anchorY, px, py)) {
        f.AddUser(lastX, lastY);
        anchorX = lastX, anchorY = lastY;
      }
      lastX = px, lastY = py;
    }
    if (SegmentBlocked(anchorX, anchorY, x, y)) f.AddUser(lastX, lastY);
    f.AddUser(x, y);
  } else {
    // No path: as far as the straight line is free.
    const int32_t steps = StepCount(ownX, ownY, x, y);
    for (int32_t k = 1; k <= steps; ++k) {
      int32_t px = 0, py = 0;
      StepPoint(ownX, ownY, x, y, k, px, py);
      if (g.PointBlocked(px, py)) break;
      // Each free point replaces the one before, so a single way point remains: the last one
      // before the obstacle.
      f.UserCount = 0;
      f.AddUser(px, py);
    }
  }
  if (f.UserCount == 0) return;
  const Tqm_FindDiamondPath::Point first = f.User[0];
  // Here the state is the index of the next way point, unlike on the grids, where it is the turn
  // under way. With three points, User[0] goes out now and the state is 1; ContinuePlan sends
  // User[1] and User[2], then finds 3 not below UserCount and sets -1.
  who.Leg(first.X, first.Y, false);
  *who.Walk = Plan{PlanKind::Building, nullptr, 0, aWin, bWin, x, y, false};
  *who.State = f.UserCount >= 2 ? 1 : -1;
}

// ---- the continuation ------------------------------------------------------------

void Tqm_ManWalk::Continue() {
  const Tqm_Man* own = OwnMan();
  // The next leg waits until the own character's Action is back to 0, so it does not cut the
  // current one short.
  if (!own || !ManManager || ManManager->WalkState < 1 || own->Action != 0) return;
  ContinuePlan(OwnWalker(), DiamondFinder);
}

void Tqm_ManWalk::ContinuePlan(const Walker& who, const Tqm_FindDiamondPath& diamond) {
  const int32_t state = *who.State;
  if (state < 1) return;
  // Only the four walking scene kinds go on (a battle screen holds the walk).
  const int32_t kind = WalkGround.Kind();
  if (kind != 0 && kind != 1 && kind != 6 && kind != 8) return;
  const Plan& walk = *who.Walk;
  if (walk.Kind == PlanKind::Grid && walk.Finder) {
    const Tqm_FindPath& f = *walk.Finder;
    const int32_t next = state + 1;
    if (next >= f.GetTurnCount()) {
      *who.State = -1;
      who.Leg(walk.GoalX, walk.GoalY, walk.Aboard);
      return;
    }
    *who.State = next;
    // The turn is read from the finder, not from the plan, so column, row and cell size must be
    // those of the window this path was searched in.
    const Tqm_FindPath::Cell& p = f.PathAt(f.TurnAt(next));
    who.Leg((walk.Column + p.X) * walk.Cell + walk.Cell / 2, (walk.Row + p.Y) * walk.Cell + walk.Cell / 2, walk.Aboard);
    return;
  }
  // A building plan stores no finder, so the caller must pass the one that PlanInBuilding filled
  // for this walker.
  if (walk.Kind == PlanKind::Building && state < diamond.UserCount) {
    const Tqm_FindDiamondPath::Point p = diamond.User[static_cast<size_t>(state)];
    *who.State = state + 1;
    who.Leg(p.X, p.Y, false);
    return;
  }
  *who.State = -1;
}

// ---- reachability ------------------------------------------------------------------

bool Tqm_ManWalk::CanReachMan(uint32_t id) {
  const Tqm_Man* other = ManManager ? ManManager->FindMan(id) : nullptr;
  return other && Reach(*other, 0);
}

bool Tqm_ManWalk::CanReach(const Tqm_Man& man) { return Reach(man, 1); }

bool Tqm_ManWalk::Reach(const Tqm_Man& man, int32_t shift) {
  const Tqm_Man* own = OwnMan();
  if (!own || man.MapNo != own->MapNo) return false;
  const int32_t kind = WalkGround.Kind();
  if (kind == 6 || kind == 8) {
    if (!WalkGround.HasBuilding()) return false;
    int32_t a1 = 0, b1 = 0, a2 = 0, b2 = 0;
    WalkGround.BuildingMapToCell(own->X, own->Y, a1, b1);
    WalkGround.BuildingMapToCell(man.X, man.Y, a2, b2);
    return Tqm_Placement::CanReachInHouse(a1, b1, a2, b2);
  }
  if (kind != 0 && kind != 1) return false;
  const int32_t cell = Tqm_Placement::CellSize(kind);
  const int32_t x0 = own->X / cell, y0 = own->Y / cell, x1 = man.X / cell, y1 = man.Y / cell;
  // Characters in the same cell reach each other without a look at the ground.
  if (x0 == x1 && y0 == y1) return true;
  const int32_t dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
  constexpr int32_t kColumns = 45, kRows = 34;
  if (dx > kColumns - 2 || dy > kRows - 2) return false;
  const int32_t ox = std::min(x0, x1) - (kColumns - 2 - dx) / 2 - shift;
  const int32_t oy = std::min(y0, y1) - (kRows - 2 - dy) / 2 - shift;
  const auto interior = [&](int32_t c, int32_t r) { return c >= 1 && r >= 1 && c < kColumns - 1 && r < kRows - 1; };
  // The spare room is halved rounding down, so the shift decides the limit: columns up to 41 apart
  // pass with shift 0 and up to 42 with shift 1. At 42 and shift 0 the nearer one would stand in
  // column 0, which belongs to the blocked ring.
  if (!interior(x0 - ox, y0 - oy) || !interior(x1 - ox, y1 - oy)) return false;
  std::array<uint8_t, kColumns * kRows> grid{};
  const auto at = [&](int32_t c, int32_t r) -> uint8_t& { return grid[static_cast<size_t>(r * kColumns + c)]; };
  for (int32_t r = 0; r < kRows; ++r)
    for (int32_t c = 0; c < kColumns; ++c) {
      const bool ring = !interior(c, r);
      const int32_t mc = ox + c, mr = oy + r;
      at(c, r) = (ring || mc < 0 || mr < 0 || WalkGround.GridBlocked(kind, mc, mr)) ? 0xFF : 0;
    }
  // Marked after the fill, so both starting cells count as open even if the ground there is
  // blocked.
  at(x0 - ox, y0 - oy) = 1;
  at(x1 - ox, y1 - oy) = 2;
  // Two waves, one from each character, grown in turns; each cell joins a
  // wave once, so a frontier never outgrows the grid.
  struct Wave {
    std::array<std::array<int32_t, 2>, kColumns * kRows> Cells[2];
    int32_t Count[2] = {1, 0};
    int Current = 0;
  };
  auto own_wave = std::make_unique<Wave>();
  auto other_wave = std::make_unique<Wave>();
  own_wave->Cells[0][0] = {x0 - ox, y0 - oy};
  other_wave->Cells[0][0] = {x1 - ox, y1 - oy};
  // 1: met, 0: went on, -1: cannot grow.
  const auto grow = [&](Wave& w, uint8_t mark, uint8_t otherMark) {
    // An empty frontier cannot grow. The two cell lists take turns as the current frontier and the
    // next one, so the wave moves on without copying.
    if (w.Count[w.Current] == 0) return -1;
    const int next = 1 - w.Current;
    w.Count[next] = 0;
    for (int32_t k = 0; k < w.Count[w.Current]; ++k) {
      const auto [c, r] = w.Cells[w.Current][static_cast<size_t>(k)];
      for (int n = 0; n < 8; ++n) {
        const int32_t nc = c + kClockX[n], nr = r + kClockY[n];
        uint8_t& v = at(nc, nr);  // the ring keeps every neighbour inside the grid
        // Touching a cell of the other wave proves a way between the two. Diagonal neighbours
        // count, whatever lies on either side of the step.
        if (v == otherMark) return 1;
        if (v == 0) {
          v = mark;
          w.Cells[next][static_cast<size_t>(w.Count[next]++)] = {nc, nr};
        }
      }
    }
    if (w.Count[next] == 0) return -1;
    w.Current = next;
    return 0;
  };
  // This ends because each round either marks fresh cells of a finite grid or returns. A wave that
  // can no longer grow has filled its closed area without meeting the other, so the answer is
  // false.
  for (;;) {
    int result = grow(*own_wave, 1, 2);
    if (result != 0) return result == 1;
    result = grow(*other_wave, 2, 1);
    if (result != 0) return result == 1;
  }
}
