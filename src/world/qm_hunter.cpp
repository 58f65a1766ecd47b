/*
 * Runs the hunters, monsters that stroll around a home point, chase characters and start an
 * encounter on contact. Tick calls Update on each hunter, and its State selects strolling, chasing
 * or waiting. The client asks for a chase and reports giving up, while SetState applies the
 * commands that start a chase, a fight or a return. Movement is a timed segment from Start to
 * Target, which Stop collapses to a point, so targets must be chosen after Stop. The manager owns
 * the hunters and lends them two shared path finders, one for the map view and one for scenes.
 */
#include "world/qm_hunter.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "base/qm_filelog.h"
#include "base/qm_frameclock.h"
#include "gamedata/npc_table.h"
#include "graphics/qm_tpu_chin.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qm_cursor.h"
#include "platform/random.h"
#include "protocol/requests/move.h"
#include "world/figure_hover.h"
#include "world/mainrole.h"
#include "world/mapview_hooks.h"
#include "world/npc_hooks.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"
#include "world/qm_npc.h"
#include "world/qm_placement.h"
#include "world/qm_role.h"

Tqm_HunterManager* HunterManager = nullptr;

namespace {

bool IsOwn(const Tqm_Man* man) { return man && man == OwnMan(); }

// The sea monsters walk the sea: on the map view their test is the sea at
// the pixel instead of the walk cells.
bool IsSeaHunter(uint16_t number) { return number == 50012 || (number >= 50016 && number <= 50020); }

bool HunterCellBlocked(uint8_t kind, uint16_t number, int32_t x, int32_t y) {
  // Without a SeaBlocked hook the sea counts as free, here and in FillGrid.
  if (kind == 0 && IsSeaHunter(number)) return NpcHooks.SeaBlocked && NpcHooks.SeaBlocked(x, y);
  return WalkPointBlocked(kind, x, y);
}

void SendChase(uint16_t id) {
  const uint16_t w[1] = {id};
  if (qm_MsgSender) SendHunterChase(*qm_MsgSender, w);
}

void SendGiveUp(uint16_t id) {
  const uint16_t w[1] = {id};
  if (qm_MsgSender) SendHunterGiveUp(*qm_MsgSender, w);
}

// The grid window of a path step: cells of size cell, at most maxCols x
// maxRows apart, a window of width x height.
struct Window {
  int32_t left = 0, top = 0;
  int32_t sc = 0, sr = 0, gc = 0, gr = 0;
};

// Turns pixel positions into cells and places a window around both. When they lie too far apart,
// it fails without clamp, or with clamp pulls the goal in to the limit and leaves the start alone.
// The limits are 3 cells smaller than the window, so both ends always lie inside it with a margin
// of at least one cell.
bool MakeWindow(int32_t x, int32_t y, int32_t tx, int32_t ty, int32_t cell, int32_t maxCols, int32_t maxRows,
                int32_t width, int32_t height, bool clamp, Window& w) {
  w.sc = x / cell, w.sr = y / cell, w.gc = tx / cell, w.gr = ty / cell;
  int32_t c1 = std::min(w.sc, w.gc), c2 = std::max(w.sc, w.gc);
  int32_t r1 = std::min(w.sr, w.gr), r2 = std::max(w.sr, w.gr);
  if (c2 - c1 > maxCols || r2 - r1 > maxRows) {
    if (!clamp) return false;
    if (c2 - c1 > maxCols) {
      // The goal is brought within reach along the column axis.
      if (w.gc > w.sc) w.gc = w.sc + maxCols;
      else w.gc = w.sc - maxCols;
    }
    if (r2 - r1 > maxRows) {
      if (w.gr > w.sr) w.gr = w.sr + maxRows;
      else w.gr = w.sr - maxRows;
    }
    c1 = std::min(w.sc, w.gc), c2 = std::max(w.sc, w.gc);
    r1 = std::min(w.sr, w.gr), r2 = std::max(w.sr, w.gr);
  }
  // The window is centred on the span.
  w.left = c1 - (c1 + width - c2) / 2;
  w.top = r1 - (r1 + height - r2) / 2;
  return true;
}

// The three tests take different arguments: the sea wants pixels, the scene wants row before
// column, the map wants column before row. A missing hook leaves the cells free.
void FillGrid(Tqm_FindPath& f, const Window& w, int32_t width, int32_t height, bool scene, bool sea) {
  for (int32_t r = 0; r < height; ++r) {
    for (int32_t c = 0; c < width; ++c) {
      bool b = false;
      if (sea && !scene) b = NpcHooks.SeaBlocked && NpcHooks.SeaBlocked((w.left + c) * 16, (w.top + r) * 16);
      else if (scene) b = MapViewHooks.SceneBlocked && MapViewHooks.SceneBlocked(w.top + r, w.left + c);
      else b = MapViewHooks.MapBlocked && MapViewHooks.MapBlocked(w.left + c, w.top + r);
      f.SetCell(c, r, b ? Tqm_FindPath::kBlocked : Tqm_FindPath::kFree);
    }
  }
}

// Replaces the goal in tx, ty with the next point to walk to. Both become -1 when the goal is out
// of reach or no path exists, which ChaseStep checks for. In the same cell, or on a path without a
// further turn, the goal stays as the exact pixel passed in.
void PathStep(Tqm_FindPath& f, int32_t x, int32_t y, int32_t& tx, int32_t& ty, int32_t cell, int32_t maxCols,
              int32_t maxRows, int32_t width, int32_t height, bool scene, bool sea) {
  Window w;
  if (!MakeWindow(x, y, tx, ty, cell, maxCols, maxRows, width, height, false, w)) {
    tx = ty = -1;
    return;
  }
  if (w.sc == w.gc && w.sr == w.gr) return;
  FillGrid(f, w, width, height, scene, sea);
  if (!f.Find(w.sc - w.left, w.sr - w.top, w.gc - w.left, w.gr - w.top)) {
    tx = ty = -1;
    return;
  }
  f.MarkTurns();
  if (f.GetTurnCount() <= 1) return;
  const Tqm_FindPath::Cell& p = f.PathAt(f.TurnAt(1));
  // Goes back from window cells to pixels at the cell's centre: with left 80, column 30 and cells
  // of 16, x is 110 * 16 + 8 = 1768.
  tx = (w.left + p.X) * cell + cell / 2;
  ty = (w.top + p.Y) * cell + cell / 2;
}

}  // namespace

// ---- the hunter ------------------------------------------------------------------

Tqm_Hunter::Tqm_Hunter() {
  const uint32_t now = qm_NowTime;
  StartTime = FrameTime = StateTime = MarkTime = now;
  // The random share keeps hunters loaded together from all setting off at the same moment.
  IdleTime = 900 + platform::Random(300);
  // Dating the last touch 3 seconds back leaves about 7 of the 10 seconds' cool-down in
  // WantsToChase, so a new hunter does not chase at once. The test for 10000 keeps the subtraction
  // from wrapping below zero.
  LastTouchTime = now <= 10000 ? now : now - 3000;
}

// Looks the character up anew by id on each call, so no pointer outlives a character who has left
// the map.
Tqm_Man* Tqm_Hunter::Chased() const {
  if (ChasedId == 0 || !ManManager) return nullptr;
  return ManManager->FindMan(ChasedId);
}

// An index outside 0..kNpcCapacity falls back to record 0. AltFigure starts equal to Figure;
// LoadMapHunters may replace it afterwards.
void Tqm_Hunter::LoadRecord(int32_t index) {
  if (index < 0 || index > static_cast<int32_t>(gamedata::kNpcCapacity)) index = 0;
  const gamedata::NpcRecord& r = gamedata::NpcTable[static_cast<size_t>(index)];
  Portrait = r.Portrait();
  Figure = r.Figure();
  SchoolCode = r.SchoolCode();
  Alignment = r.Alignment();
  AltFigure = Figure;
}

uint8_t Tqm_Hunter::DirectionTo(int32_t x, int32_t y, int32_t tx, int32_t ty) {
  return Tqm_Man::DirectionTo(x, y, tx, ty);
}

// Only entry 3 of both tables counts here. A start of 255 means always visible; otherwise both
// ends are included and a span may pass midnight: from 10 until 2 shows the hunter at 10, 11, 0, 1
// and 2.
void Tqm_Hunter::UpdateVisibility() {
  Visible = 1;
  const uint8_t f = ShowFrom[3], u = ShowUntil[3];
  if (f == 255) return;
  const uint8_t h = NpcDoubleHour();
  bool on = false;
  if (f == u) on = h == f;
  else if (f < u) on = h >= f && h <= u;
  else on = h >= f || h <= u;
  if (!on) Visible = 0;
}

// Makes the segment zero length, which Stroll and Chase read as arrived, and restarts the state's
// timer. State itself is left to the caller.
void Tqm_Hunter::Stop() {
  TargetX = StartX = X;
  TargetY = StartY = Y;
  StartTime = StateTime = qm_NowTime;
}

// Stays in GaveUp until SetState or a reset moves it on; meanwhile Update calls this again after 4
// seconds, which repeats the message.
void Tqm_Hunter::GiveUp() {
  StateTime = qm_NowTime;
  State = GaveUp;
  SendGiveUp(Id);
}

void Tqm_Hunter::RequestChase() {
  StateTime = qm_NowTime;
  State = Asked;
  const Tqm_Man* own = OwnMan();
  const int32_t figure = own ? own->GetFigure() : 0;
  // For these figures of the own character no request goes out, yet State is already Asked, so the
  // hunter stands until Update returns it to Idle after 4 seconds.
  if ((figure >= 11 && figure <= 18) || (figure >= 138 && figure <= 145)) return;
  SendChase(Id);
}

// Stop comes first because it restarts StateTime, from which Update counts the 4 seconds before a
// touched hunter gives up. The other hunters chasing the own character are sent off before the
// encounter starts.
void Tqm_Hunter::TouchNow() {
  Stop();
  State = Touched;
  if (HunterManager) {
    HunterManager->LastTouchedId = Id;
    HunterManager->OthersGiveUp(Id);
  }
  if (NpcHooks.HappenObject) NpcHooks.HappenObject(ObjId);
}

// Contact counts only if CheckObject allows this object; a refusal or a missing hook ends the
// chase instead.
void Tqm_Hunter::Touch() {
  if (!NpcHooks.CheckObject || !NpcHooks.CheckObject(ObjId)) {
    Stop();
    GiveUp();
    return;
  }
  TouchNow();
}

void Tqm_Hunter::Click() {
  const int32_t cursor = qm_Cursor ? qm_Cursor->CurrentCursor : 0;
  // A missing cursor reads as 0 and returns here, so the Reset below has an object. Unlike Touch,
  // a click starts the encounter without asking CheckObject.
  if ((cursor != 2 && cursor != 10) || State == Touched || State == Fighting || State == Vanished) return;
  qm_Cursor->Reset();
  TouchNow();
}

// The box is half open: with r = 110 and home at 1000, x from 890 to 1109 is near.
bool Tqm_Hunter::IsNearHome() const {
  const uint8_t kind = NpcSceneKind();
  const int32_t r = kind == 1 ? 150 : 110;
  return X >= HomeX - r && X < HomeX + r && Y >= HomeY - r && Y < HomeY + r;
}

bool Tqm_Hunter::IsOutsideLeash() const {
  const uint8_t kind = NpcSceneKind();
  int32_t r = 0;
  if (kind == 0) r = 450;
  else if (kind == 1) r = 600;
  else return false;
  // Each axis is tested alone, so the leash is a square, and exactly r away is still inside.
  return std::abs(X - HomeX) > r || std::abs(Y - HomeY) > r;
}

// Hunters react sooner on the maps 10611..10643 and while the own role's
// advanced life skills' flag is set.
static bool HuntsQuickly(uint16_t map) {
  return (map >= 10611 && map <= 10643) || (NpcHooks.AdvancedSkillFlag && NpcHooks.AdvancedSkillFlag());
}

// Cheap tests run first and the object check last. A call that gets that far also stamps
// LastAskTime, so the check runs at most once in 2 seconds per hunter, whatever its answer;
// calling this twice in a row therefore gives false the second time.
bool Tqm_Hunter::WantsToChase() {
  const uint32_t now = qm_NowTime;
  const uint16_t map = NpcOwnMap();
  const uint32_t coolDown = (HuntsQuickly(map)) ? 300 : 10000;
  if (MsSince(LastTouchTime) < coolDown) return false;
  if (NpcHooks.AboardShipState && NpcHooks.AboardShipState() == 7) return false;
  const Tqm_Man* own = OwnMan();
  if (!own) return false;
  // The night cloak in the second visible slot (equipment slot 3) hides
  // the character until the third double-hour.
  if (own->VisibleItems()[1] == 27068 && NpcDoubleHour() < 3) return false;
  if (qm_Role1 && qm_Role1->FCarriageId != 0) return false;
  const int32_t dx = own->GetX() - X, dy = own->GetY() - Y;
  if (dx < -600 || dx >= 600 || dy < -450 || dy >= 450) return false;
  const uint8_t kind = NpcSceneKind();
  int32_t r = 0;
  if (kind == 0) r = 450;
  else if (kind == 1) r = 600;
  else return false;
  const int32_t hx = own->GetX() - HomeX, hy = own->GetY() - HomeY;
  // The own character must be within the same distance of home that IsOutsideLeash uses; otherwise
  // a chase could begin only to be given up as soon as the hunter followed him out.
  if (hx < -r || hx >= r || hy < -r || hy >= r) return false;
  if (MsSince(LastAskTime) <= 2000) return false;
  LastAskTime = now;
  return NpcHooks.CheckObject && NpcHooks.CheckObject(ObjId);
}

void Tqm_Hunter::CheckChase() {
  if (WantsToChase()) RequestChase();
}

// Brings a strayed hunter back towards home by one window at most. It walks a line over the grid
// and takes the last cell of the resulting path as the target.
void Tqm_Hunter::WanderStep(int32_t tx, int32_t ty, bool scene) {
  if (!HunterManager) return;
  Tqm_FindPath& f = scene ? HunterManager->SceneFinder : HunterManager->MapFinder;
  const int32_t cell = scene ? 20 : 16;
  const int32_t width = scene ? 41 : 51, height = scene ? 31 : 39;
  Window w;
  // The result needs no check: with clamp set, MakeWindow always succeeds.
  MakeWindow(X, Y, tx, ty, cell, scene ? 38 : 48, scene ? 28 : 36, width, height, true, w);
  if (w.sc == w.gc && w.sr == w.gr) return;
  FillGrid(f, w, width, height, scene, IsSeaHunter(Number));
  f.WalkLine(w.sc - w.left, w.sr - w.top, w.gc - w.left, w.gr - w.top);
  // With no cell to move to, the hunter becomes its own target; if it also starts there, Stroll
  // sees a zero-length segment and goes back to Idle.
  if (f.GetPathLength() < 2) {
    TargetX = X;
    TargetY = Y;
    return;
  }
  const Tqm_FindPath::Cell& p = f.PathAt(f.GetPathLength() - 1);
  TargetX = (w.left + p.X) * cell + cell / 2;
  TargetY = (w.top + p.Y) * cell + cell / 2;
}

void Tqm_Hunter::PickWanderTarget() {
  const uint8_t kind = NpcSceneKind();
  if (kind == 6 || kind == 8) return;
  const int32_t r = kind == 1 ? 150 : 110;
  int32_t tx = HomeX + platform::Random(2 * r) - r, ty = HomeY + platform::Random(2 * r) - r;
  if (tx < 1) tx = 0;
  if (ty < 1) ty = 0;
  // Makes the sum of the coordinates even: (101, 200) becomes (102, 200). The search for a free
  // cell may still move the point afterwards.
  if (((tx + ty) & 1) != 0) ++tx;
  if (kind == 0 || kind == 1) {
    static Tqm_Placement placement;
    placement.MoveToFreeCellNear(tx, ty, 50);
  }
  // The test looks at where the hunter stands, not at the new point. Near home it walks straight
  // there, and Stroll ends the walk at the first blocked point; farther out the grid limits the
  // step.
  if (IsNearHome()) {
    TargetX = tx;
    TargetY = ty;
  } else if (kind == 0 || kind == 1) {
    WanderStep(tx, ty, kind == 1);
  }
}

// Plans the next leg and notes where the chased character stood, which Chase compares with his
// later position to decide on a new plan. Callers set Start to the current position first.
void Tqm_Hunter::ChaseStep() {
  const Tqm_Man* man = Chased();
  if (!man) return;
  ChasedX = man->GetX();
  ChasedY = man->GetY();
  int32_t tx = ChasedX, ty = ChasedY;
  const uint8_t kind = NpcSceneKind();
  if ((kind == 0 || kind == 1) && HunterManager) {
    if (kind == 0) HunterManager->ChaseStepOnMap(X, Y, tx, ty, Number);
    else HunterManager->ChaseStepOnScene(X, Y, tx, ty);
    // Without a path the old target stays. After an arrival that is the hunter's own position, so
    // Chase sees an empty segment and plans again next frame.
    if (tx != -1) {
      TargetX = tx;
      TargetY = ty;
    }
  }
  Dir = DirectionTo(X, Y, TargetX, TargetY);
}

void Tqm_Hunter::Stroll() {
  const uint32_t now = qm_NowTime;
  const int32_t dx = TargetX - StartX, dy = TargetY - StartY;
  auto end = [&] {
    State = Idle;
    StateTime = now;
    StartX = X;
    StartY = Y;
  };
  if (dx == 0 && dy == 0) {
    X = StartX;
    Y = StartY;
    end();
    return;
  }
  // A segment this long is dropped without moving the hunter, and no chase is considered in that
  // frame.
  if (dx < -3000 || dx >= 3000 || dy < -3000 || dy >= 3000) {
    end();
    return;
  }
  int32_t nx = 0, ny = 0;
  WalkPointAt(StartX, StartY, TargetX, TargetY, Speed, MsSince(StartTime), nx, ny);
  // The next point is tested before it is taken, so a blocked stroll leaves the hunter on its last
  // position.
  if (HunterCellBlocked(NpcSceneKind(), Number, nx, ny)) {
    end();
  } else {
    X = nx;
    Y = ny;
    if (X == TargetX && Y == TargetY) {
      State = Idle;
      StateTime = now;
    }
  }
  // Runs after the state changes above, since RequestChase sets Asked and a later change to Idle
  // would lose it.
  CheckChase();
}

void Tqm_Hunter::Chase() {
  Tqm_Man* man = Chased();
  if (!man) {
    // The chased character has left the map: the chase ends where it stands.
    ChasedId = 0;
    Stop();
    State = Idle;
    FrameDelay = 120;
    return;
  }
  const bool own = IsOwn(man);
  const int32_t dx = man->GetX() - X, dy = man->GetY() - Y;
  // Beyond 3000 pixels on either axis the distance stays at 5000, which falls under the give-up
  // test for more than 800.
  double d = 5000;
  if (dx >= -3000 && dx < 3000 && dy >= -3000 && dy < 3000) d = std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy);
  if (d < 60) {
    // Contact and giving up are reported only for the own character. A hunter after someone else
    // just stops moving in these cases and waits for SetState.
    if (own) Touch();
    return;
  }
  if (d > 800) {
    if (own) GiveUp();
    return;
  }
  const uint32_t now = qm_NowTime;
  const int32_t sx = TargetX - StartX, sy = TargetY - StartY;
  if (sx == 0 && sy == 0) {
    X = StartX = TargetX;
    Y = StartY = TargetY;
    StartTime = now;
    ChaseStep();
  } else if (sx < -3000 || sx >= 3000 || sy < -3000 || sy >= 3000) {
    TargetX = StartX = X;
    TargetY = StartY = Y;
    StartTime = now;
    ChaseStep();
  } else {
    int32_t nx = 0, ny = 0;
    WalkPointAt(StartX, StartY, TargetX, TargetY, ChaseSpeed, MsSince(StartTime), nx, ny);
    X = nx;
    Y = ny;
    // Measures how far the chased character has moved since the last plan. More than 30000
    // squared, about 173 pixels, makes a new plan before the leg is done: an offset of (150, 100)
    // gives 32500 and replans, (120, 120) gives 28800 and does not.
    const int64_t mx = ChasedX - man->GetX(), my = ChasedY - man->GetY();
    if (X == TargetX && Y == TargetY) {
      StartX = X;
      StartY = Y;
      StartTime = now;
      ChaseStep();
    } else if (mx * mx + my * my > 30000) {
      StartX = X;
      StartY = Y;
      StartTime = now;
      ChaseStep();
    }
  }
  if (own && IsOutsideLeash()) GiveUp();
}

void Tqm_Hunter::Update() {
  if (!Visible) return;
  const uint32_t now = qm_NowTime;
  const uint16_t map = NpcOwnMap();
  // Where hunters react quickly, 600 ms come off the pause: 900 becomes 300. The signed comparison
  // below lets a pause that has gone negative count as over.
  const int32_t p = static_cast<int16_t>(HuntsQuickly(map) ? IdleTime - 600 : IdleTime);
  if (FrameDelay != 0) {
    const uint32_t e = MsSince(FrameTime);
    if (e > FrameDelay) {
      // Keeps the remainder so the animation holds its rhythm: 130 ms at a delay of 120 puts
      // FrameTime 10 ms back. A long gap still advances a single frame.
      FrameTime = now - (e % FrameDelay);
      Frame = static_cast<uint8_t>((Frame + 1) % 8);
    }
  }
  switch (State) {
    case Idle:
      if (static_cast<int64_t>(MsSince(StateTime)) > p) {
        // Strolling is set before CheckChase, so a request made in the same frame can replace it
        // with Asked.
        State = Strolling;
        PickWanderTarget();
        StartX = X;
        StartY = Y;
        StartTime = StateTime = now;
        Dir = DirectionTo(X, Y, TargetX, TargetY);
        CheckChase();
      }
      break;
    case Strolling: Stroll(); break;
    case Chasing: Chase(); break;
    case GaveUp:
    case Touched:
      if (MsSince(StateTime) > 4000) GiveUp();
      break;
    case Asked:
      // No answer to the chase request within 4 seconds returns the hunter to Idle.
      if (MsSince(StateTime) > 4000) {
        Stop();
        State = Idle;
      }
      break;
    default: break;
  }
}

void Tqm_Hunter::SetState(uint8_t command, uint32_t characterId) {
  const uint32_t now = qm_NowTime;
  const Tqm_Man* own = OwnMan();
  // Worked out before the switch, because the commands clear ChasedId and 3 and 4 still need to
  // know whether the own character was being chased to restart the cool-down.
  const bool chasingOwn = ChasedId != 0 && own && static_cast<uint32_t>(own->Id) == ChasedId;
  switch (command) {
    case 0:
      Stop();
      State = Vanished;
      FrameDelay = 120;
      Visible = 0;
      ChasedId = 0;
      break;
    case 1: {
      Tqm_Man* man = ManManager ? ManManager->FindMan(characterId) : nullptr;
      // An unknown character leaves the hunter entirely unchanged, its state included.
      if (!man) return;
      Stop();
      State = Chasing;
      FrameDelay = 90;
      ChasedId = characterId;
      // Needs ChasedId for the lookup and must follow Stop, which would overwrite the new target.
      ChaseStep();
      if (own && static_cast<uint32_t>(own->Id) == characterId) LastTouchTime = now;
      break;
    }
    case 2:
      Stop();
      State = Fighting;
      FrameDelay = 120;
      break;
    case 3:
      Stop();
      State = Idle;
      if (chasingOwn) LastTouchTime = now;
      ChasedId = 0;
      FrameDelay = 120;
      break;
    case 4:
      // The position is set before Stop, which copies it into the segment; the other way round the
      // hunter would keep a target at its old place.
      X = HomeX;
      Y = HomeY;
      UpdateVisibility();
      if (chasingOwn) LastTouchTime = now;
      ChasedId = 0;
      Stop();
      State = Idle;
      FrameDelay = 120;
      break;
    default: break;
  }
}

// Restarts the cool-down even for a hunter still fighting, which otherwise stays as it is. A
// vanished one returns at its home, the others idle where they stand.
void Tqm_Hunter::ResetAfterBattle() {
  LastTouchTime = qm_NowTime;
  if (State == Fighting) return;
  if (State == Vanished) {
    X = HomeX;
    Y = HomeY;
  }
  UpdateVisibility();
  ChasedId = 0;
  Stop();
  State = Idle;
  FrameDelay = 120;
}

void Tqm_Hunter::Draw(int32_t originX, int32_t originY, Tqm_MemSur& dest) {
  // Vanished is tested besides Visible because ResyncAll can set Visible again on a vanished
  // hunter.
  if (!Visible || State == Vanished || !MainRole) return;
  const int32_t action = (State == Strolling || State == Chasing) ? 1 : 2;
  const uint8_t kind = NpcSceneKind();
  const int32_t sx = X - originX, sy = Y - originY;
  // The monster becomes the object under the mouse when the pointer is on
  // its figure, so an attack cursor's click reaches it.
  if (kind == 0) {
    DrawFigureUnderMouse(
        [&] {
          if (Number == 50012) MainRole->DrawRole(sx, sy, nullptr, Figure, action, Dir, Frame, dest, 0, 0, 1, 1, 0, 0);
          else MainRole->DrawRole2(sx, sy, nullptr, Figure, action, Dir, Frame, dest, 0, 0, 1, 1, 0, 0);
        },
        this);
  } else if (kind == 1) {
    // In a special scene the alternative figure is shown, except for numbers 55001 to 55004, which
    // keep their own.
    const int32_t code = (NpcSpecialScene() && (Number < 55001 || Number > 55004)) ? AltFigure : Figure;
    DrawFigureUnderMouse([&] { MainRole->DrawRole(sx, sy, nullptr, code, action, Dir, Frame, dest, 0, 0, 1, 1, 0, 0); },
                         this);
  }
}

void Tqm_Hunter::DrawLabels(int32_t originX, int32_t originY, Tqm_MemSur& dest) {
  if (Number == 50012 || !ChineseFont) return;
  const int32_t x0 = X - originX - 40, y = Y - originY - 100;
  const std::string title = NpcSchoolTitle(SchoolCode, true);
  if (!title.empty()) ChineseFont->DrawTextToMem(x0, y, 0, 0x07E0, 0, 200, 15, title, dest, true);
  if (!Name.empty()) ChineseFont->DrawTextToMem(x0, y + 18, 0, NpcNameColour(Alignment), 0, 200, 15, Name, dest, true);
}

void Tqm_Hunter::DrawBattleMark(int32_t originX, int32_t originY) {
  if (State != Fighting) return;
  if (MsSince(MarkTime) > 240) {
    MarkTime = qm_NowTime;
    if (++MarkFrame >= 6) MarkFrame = 0;
  }
  const uint8_t kind = NpcSceneKind();
  const int32_t sx = X - originX, sy = Y - originY;
  TRect dest;
  if (kind == 0) dest = TRect{sx - 16, sy - 120, sx + 24, sy - 90};
  else if (kind == 1) dest = TRect{sx - 24, sy - 150, sx + 36, sy - 105};
  else return;
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  const int32_t picture = canvas.FindPicture("fgt001");
  if (picture < 0) return;
  // The picture is a strip of six frames, each 80 by 60: frame 2 is cut from x 160 to 240. It is
  // drawn at half size on the map and at three quarters in scenes.
  canvas.DrawPictureStretch(picture, dest, TRect{MarkFrame * 80, 0, MarkFrame * 80 + 80, 60}, true);
}

// ---- the manager -----------------------------------------------------------------

Tqm_HunterManager::Tqm_HunterManager() : MapFinder(51, 39, 360), SceneFinder(41, 31, 288) {}

// Slots are filled in order and given back only by Clear, so HighWater is both the next free slot
// and the end of the loops. The manager owns the new hunter.
int32_t Tqm_HunterManager::AddHunter(uint16_t id, uint16_t objId, uint16_t number) {
  // A full table takes nothing more.
  if (HighWater >= kCapacity) return -1;
  auto* h = new Tqm_Hunter();
  h->Id = id;
  h->ObjId = objId;
  h->Number = number;
  h->LoadRecord(gamedata::NpcIndex[number]);
  const int32_t slot = HighWater++;
  ++Count;
  Slots[static_cast<size_t>(slot)] = h;
  return slot;
}

// Appends to what is already there, so Clear has to run between maps; otherwise ids repeat and
// IndexOfId finds the older hunter.
void Tqm_HunterManager::LoadMapHunters(std::span<const MapHunterEntry> list) {
  const uint8_t kind = NpcSceneKind();
  // Entries are in cells: X 10 becomes pixel 480 on the map and 200 in a scene. For other kinds
  // the factor 0 puts all hunters at the origin.
  const int32_t factor = kind == 0 ? 48 : kind == 1 ? 20 : 0;
  for (size_t i = 0; i < list.size(); ++i) {
    const MapHunterEntry& e = list[i];
    // The id is the place in the list, and SetHunterState finds hunters by it, so skipping or
    // reordering entries would direct commands to the wrong hunter.
    const int32_t slot = AddHunter(static_cast<uint16_t>(i), e.ObjId, e.Number);
    if (slot < 0) break;
    Tqm_Hunter& h = *Slots[static_cast<size_t>(slot)];
    h.Name = e.Name;
    h.X = h.StartX = h.HomeX = h.TargetX = e.X * factor;
    h.Y = h.StartY = h.HomeY = h.TargetY = e.Y * factor;
    h.Dir = e.Dir;
    h.ShowFrom = e.ShowFrom;
    h.ShowUntil = e.ShowUntil;
    h.UpdateVisibility();
    if (NpcSpecialScene() && (h.Number < 55001 || h.Number > 55004) && h.AltFigure / 1000 != 41)
      h.AltFigure = 10664 + platform::Random(4);
  }
}

int32_t Tqm_HunterManager::IndexOfId(uint16_t id) const {
  for (int32_t i = 0; i < HighWater; ++i) {
    const Tqm_Hunter* h = Slots[static_cast<size_t>(i)];
    if (h && h->Id == id) return i;
  }
  return -1;
}

// Gives null for -1, so an unknown id passed on from IndexOfId is simply ignored by
// SetHunterState.
Tqm_Hunter* Tqm_HunterManager::Items(int32_t slot) const {
  if (slot < 0 || slot >= HighWater) return nullptr;
  return Slots[static_cast<size_t>(slot)];
}

void Tqm_HunterManager::SetHunterState(uint16_t id, uint8_t command, uint32_t characterId) {
  if (Tqm_Hunter* h = Items(IndexOfId(id))) h->SetState(command, characterId);
}

void Tqm_HunterManager::ResetAll() {
  for (int32_t i = 0; i < HighWater; ++i)
    if (Tqm_Hunter* h = Slots[static_cast<size_t>(i)]) h->ResetAfterBattle();
}

// Re-evaluates the visible hours alone; positions, states and chases go on.
void Tqm_HunterManager::ResyncAll() {
  for (int32_t i = 0; i < HighWater; ++i)
    if (Tqm_Hunter* h = Slots[static_cast<size_t>(i)]) h->UpdateVisibility();
}

void Tqm_HunterManager::Tick() {
  const uint8_t kind = NpcSceneKind();
  if (kind == 6 || kind == 8) return;
  for (int32_t i = 0; i < HighWater; ++i) {
    Tqm_Hunter* h = Slots[static_cast<size_t>(i)];
    if (!h) continue;
    // Caught per hunter, so one failing update is logged and the rest still run this frame.
    try {
      h->Update();
    } catch (const std::exception& e) {
      LogWarning(std::string("hunter ") + std::to_string(h->Id) + " update: " + e.what());
    }
  }
}

void Tqm_HunterManager::AddVisibleToDrawList(int32_t ox, int32_t oy) {
  TNpcViewRect view;
  if (!NpcDrawRect(ox, oy, view) || !qm_MapCtrl) return;
  for (int32_t i = 0; i < HighWater; ++i) {
    Tqm_Hunter* h = Slots[static_cast<size_t>(i)];
    if (h && h->Visible && view.Contains(h->X, h->Y))
      qm_MapCtrl->AddDrawItem(h, 0, h->X, h->Y);
  }
}

void Tqm_HunterManager::DrawLabels(int32_t ox, int32_t oy, Tqm_MemSur& dest) {
  // The hunters of the frame's draw list: the visible ones inside its box.
  TNpcViewRect view;
  if (!NpcDrawRect(ox, oy, view) || !Tqm_MapCtrl::NamesShown()) return;
  for (int32_t i = 0; i < HighWater; ++i) {
    Tqm_Hunter* h = Slots[static_cast<size_t>(i)];
    if (!h || !h->Visible || h->State == Tqm_Hunter::Vanished || !view.Contains(h->X, h->Y)) continue;
    h->DrawLabels(ox, oy, dest);
  }
}

void Tqm_HunterManager::Clear() {
  for (int32_t i = 0; i < kCapacity; ++i) {
    delete Slots[static_cast<size_t>(i)];
    Slots[static_cast<size_t>(i)] = nullptr;
  }
  Count = HighWater = 0;
}

void Tqm_HunterManager::ChaseStepOnMap(int32_t x, int32_t y, int32_t& tx, int32_t& ty, uint16_t number) {
  // The window of 51 by 39 must match the size MapFinder was constructed with, and the 16 must
  // match the cell size in WanderStep.
  PathStep(MapFinder, x, y, tx, ty, 16, 48, 36, 51, 39, false, IsSeaHunter(number));
}

void Tqm_HunterManager::ChaseStepOnScene(int32_t x, int32_t y, int32_t& tx, int32_t& ty) {
  // Same rule for scenes: 41 by 31 is SceneFinder's size, with cells of 20 pixels.
  PathStep(SceneFinder, x, y, tx, ty, 20, 38, 28, 41, 31, true, false);
}

// Puts the other hunters chasing the own character back at their homes and reports each as given
// up, so one encounter is started at a time. The hunter named by id and those chasing someone else
// are left alone.
void Tqm_HunterManager::OthersGiveUp(uint16_t id) {
  const Tqm_Man* own = OwnMan();
  if (!own) return;
  for (int32_t i = 0; i < HighWater; ++i) {
    Tqm_Hunter* h = Slots[static_cast<size_t>(i)];
    if (!h || h->Id == id || h->State != Tqm_Hunter::Chasing || h->ChasedId != static_cast<uint32_t>(own->Id)) continue;
    h->X = h->HomeX;
    h->Y = h->HomeY;
    h->GiveUp();
  }
}
