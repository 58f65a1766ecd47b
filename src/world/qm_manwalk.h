// The own character's planned walks: a ground click (or a group leader's
// reported move) becomes a path on a small grid window around the view, and
// the own character walks it leg by leg, each leg's end handed to the move
// request. On the map view the window is 51 x 39 cells of 16 pixels, in
// element scenes and on a ship's deck 41 x 31 cells of 20 pixels, in houses
// and headquarters 28 x 28 cells of the building's diamond grid. Also the
// test whether the own character could walk to another one.
//
// The walk state (the next turning point to take, -1 none) is the
// characters' manager's WalkState; the manager's per-frame step calls
// Continue.
#pragma once
#include <cstdint>
#include <functional>

#include "world/qm_finddiamondpath.h"
#include "world/qm_findpath.h"
#include "world/qm_placement.h"

class Tqm_Man;

class Tqm_ManWalk {
 public:
  static constexpr int32_t kMapColumns = 51, kMapRows = 39, kMapMaxPath = 360;
  static constexpr int32_t kSceneColumns = 41, kSceneRows = 31, kSceneMaxPath = 288;
  static constexpr int32_t kDiamondCells = 28, kDiamondCapacity = 224;
  // The map on which a click walks only while the role's flag there is set.
  static constexpr uint16_t kFlagMap = 6457;

  Tqm_ManWalk();

  // A ground click: on the map view, in an element scene, on the deck of a
  // sailing ship, in a house or headquarters. (x, y) is the map point.
  void WalkToOnMap(int32_t x, int32_t y);
  void WalkToOnScene(int32_t x, int32_t y);
  void WalkAboard(int32_t x, int32_t y);
  void WalkInBuilding(int32_t x, int32_t y);
  // A group member follows its leader's reported move.
  void FollowOnMap(int32_t x, int32_t y);
  void FollowOnScene(int32_t x, int32_t y);
  void FollowInBuilding(int32_t x, int32_t y) { WalkInBuilding(x, y); }
  // The per-frame continuation: when the own character stands at the end of
  // its leg, the next leg of the walk starts.
  void Continue();

  // Whether the own character could walk to the character with that id (or
  // to that character): same map, near enough and connected.
  bool CanReachMan(uint32_t id);
  bool CanReach(const Tqm_Man& man);

  // How the running walk was planned: its finder and cell size stay with it
  // until it ends, whatever the scene does meanwhile.
  enum class PlanKind : uint8_t { None, Grid, Building };
  struct Plan {
    PlanKind Kind = PlanKind::None;
    Tqm_FindPath* Finder = nullptr;
    int32_t Cell = 0;               // pixels per cell of that finder's grid
    int32_t Column = 0, Row = 0;    // the window's origin in cells
    int32_t GoalX = 0, GoalY = 0;   // the clicked point
    bool Aboard = false;            // legs are deck walks
  };
  Plan Walk;

  // How one walk on a grid is set up.
  struct GridWalk {
    Tqm_FindPath* Finder;
    int32_t Cell;
    int32_t Kind;        // the grid's scene kind (0 map view, 1 scene and deck)
    bool Spots;          // resource spots block (clicks on the map view)
    bool Aboard;
  };
  // Who walks a plan: where its legs go (aboard: a deck walk) and where its
  // walk state (-1 none, n >= 1 the next leg) and its plan are kept. The
  // own character and the own child plan with the same routines, each with
  // finders of its own.
  struct Walker {
    std::function<void(int32_t x, int32_t y, bool aboard)> Leg;
    int32_t* State;
    Plan* Walk;
  };
  // A click from (ownX, ownY) to (x, y) on a grid whose window follows the
  // view: the own cell walks straight, else steps 4 to 9 below.
  static void PlanClick(const GridWalk& w, const Walker& who, int32_t ownX, int32_t ownY, int32_t x, int32_t y);
  // Steps 4 to 9 of a grid walk: own and goal cells relative to the window
  // whose origin is (column, row): the straight line, the search, the
  // first leg.
  static void PlanInWindow(const GridWalk& w, const Walker& who, int32_t column, int32_t row, int32_t ownC,
                           int32_t ownR, int32_t goalC, int32_t goalR, int32_t x, int32_t y);
  // A walk in a house or headquarters from (ownX, ownY) with that diamond
  // finder: the way points by string pulling, or the straight approach.
  static void PlanInBuilding(Tqm_FindDiamondPath& f, const Walker& who, int32_t ownX, int32_t ownY, int32_t x,
                             int32_t y);
  // The next leg of a plan once its walker stands at the end of the last
  // one (diamond: the finder holding the plan's way points).
  static void ContinuePlan(const Walker& who, const Tqm_FindDiamondPath& diamond);

  Tqm_FindPath MapFinder;
  Tqm_FindPath SceneFinder;
  Tqm_FindDiamondPath DiamondFinder;
  Tqm_Placement Placement;

 private:
  void Click(const GridWalk& w, int32_t ownX, int32_t ownY, int32_t x, int32_t y);
  void Follow(const GridWalk& w, int32_t x, int32_t y);
  // One leg: the own character walks to P, and the move request follows
  // (aboard: the deck walk and its report).
  void Leg(int32_t x, int32_t y, bool aboard);
  // The own character as the walker of the plans.
  Walker OwnWalker();
  // The reachability test with the work grid shifted by shift cells up and
  // left (CanReachMan 0, CanReach 1).
  bool Reach(const Tqm_Man& man, int32_t shift);

 public:
  // The segment test of the buildings: 6-pixel steps of the longer axis from
  // A towards P, blocked at the first blocked step point.
  static bool SegmentBlocked(int32_t ax, int32_t ay, int32_t px, int32_t py);
};

// The own character's walks; null outside the game stage.
extern Tqm_ManWalk* ManWalk;
