/*
 * Runs an NPC on the map: its look comes from the NPC table, Update advances idling, walking and
 * the timed texts, and the drawing methods place figure, labels and speech at the map position
 * less the view's origin. WalkState 0 stands and 1 walks. A walk is computed from its start point
 * and start time, not from the previous position, so a new target needs a new start as well.
 * Walking range, blocking and figure drawing depend on the scene kind. The overhead lines take
 * their number from one index in NPCManager that the NPCs share.
 */
#include "world/qm_npc.h"

#include <cmath>

#include "base/qm_frameclock.h"
#include "gamedata/const_texts.h"
#include "gamedata/npc_table.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/qm_tpu_chin.h"
#include "platform/random.h"
#include "world/figure_hover.h"
#include "world/home_figures.h"
#include "world/mainrole.h"
#include "world/mapview_hooks.h"
#include "world/npc_hooks.h"
#include "world/qm_man.h"
#include "world/qm_mapctrl.h"
#include "world/qm_npcmanager.h"
#include "world/qm_placement.h"
#include "world/qm_role.h"

namespace {

// The practice spots of map 2885: x, y, group.
constexpr int32_t kSpots[24][3] = {
    {200, 1740, 1}, {300, 1700, 1},  {40, 1640, 1},   {140, 1580, 1},  {860, 1420, 2},  {960, 1380, 2},
    {720, 1320, 2}, {840, 1260, 2},  {1600, 1160, 3}, {1640, 1280, 3}, {1860, 1420, 3}, {2080, 1380, 3},
    {480, 940, 4},  {700, 860, 4},   {480, 780, 4},   {260, 860, 4},   {620, 260, 5},   {380, 200, 5},
    {620, 120, 5},  {800, 200, 5},   {2020, 340, 6},  {1980, 320, 6},  {1940, 300, 6},  {1900, 280, 6}};

constexpr uint16_t kYellow = 0xFFE0, kGreen = 0x07E0;

// Draws nothing without a font or for an empty text, so callers pass optional texts unchecked.
void Text(int32_t x, int32_t y, uint16_t colour, int32_t wrap, int32_t step, const std::string& text,
          Tqm_MemSur& dest, uint16_t second = 0) {
  if (!ChineseFont || text.empty()) return;
  ChineseFont->DrawTextToMem(x, y, Tqm_Man::kMapTextMode, colour, second, wrap, step, text, dest, true);
}

// Counts bytes, not characters; the label code allows 8 pixels for each.
int32_t Length(const std::string& s) { return static_cast<int32_t>(s.size()); }

}  // namespace

// The distance covered is speed * t / 2000 pixels. From (0, 0) to (300, 400) at speed 100, after
// 1000 ms, that is 50 of 500 pixels: (30, 40). Start and target must differ, since the length is a
// divisor.
void WalkPointAt(int32_t startX, int32_t startY, int32_t targetX, int32_t targetY, int32_t speed, uint32_t t,
                 int32_t& nx, int32_t& ny) {
  const int32_t dx = targetX - startX, dy = targetY - startY;
  const float d = static_cast<float>(std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy));
  auto axis = [&](int32_t start, int32_t delta) {
    long double v = static_cast<long double>(delta) / 2000.0L;
    v *= speed;
    v *= static_cast<long double>(t);
    v /= static_cast<long double>(d);
    v = static_cast<long double>(start) + v;
    // Rounding to float before the cut absorbs tiny errors: a result a hair below 30 becomes 30,
    // not 29.
    const float f = static_cast<float>(v);
    return static_cast<int32_t>(std::trunc(f));
  };
  nx = axis(startX, dx);
  ny = axis(startY, dy);
  // Keeps x + y even, so (31, 40) becomes (32, 40). The limits below must come after this step:
  // they take back an overshoot and land exactly on the target, which Update waits for to end the
  // walk.
  if (((nx + ny) & 1) != 0) ++nx;
  if (targetX >= startX && nx > targetX) nx = targetX;
  if (targetX <= startX && nx < targetX) nx = targetX;
  if (targetY >= startY && ny > targetY) ny = targetY;
  if (targetY <= startY && ny < targetY) ny = targetY;
}

// Scene kind 0 has 16-pixel cells and passes the column first; kind 1 has 20-pixel cells and
// passes the row first. The point (330, 250) is asked as (20, 15) or as (12, 16). Other kinds, or
// a hook that is not set, block nothing.
bool WalkPointBlocked(uint8_t kind, int32_t x, int32_t y) {
  if (kind == 0) return MapViewHooks.MapBlocked && MapViewHooks.MapBlocked(x / 16, y / 16);
  if (kind == 1) return MapViewHooks.SceneBlocked && MapViewHooks.SceneBlocked(y / 20, x / 20);
  return false;
}

// White above 350, yellow from -350 to 350 with both ends included, cyan below.
uint16_t NpcNameColour(int32_t alignment) {
  if (alignment > 350) return 0xFFFF;
  if (alignment >= -350) return kYellow;
  return 0x07FF;
}

// Two code ranges share one unbroken table: 10..37 are entries 0..27, and 52 follows as entry 28.
// Code 55 has a title only with upTo55; codes between the ranges have none.
std::string NpcSchoolTitle(int32_t code, bool upTo55) {
  // Codes 1..9 have no entry in the school-name table: no title.
  if (code >= 10 && code <= 37) return std::string(gamedata::SchoolNames[static_cast<size_t>(code - 10)]);
  if (code >= 52 && code <= (upTo55 ? 55 : 54)) return std::string(gamedata::SchoolNames[static_cast<size_t>(code - 24)]);
  return {};
}

Tqm_NPC::Tqm_NPC() {
  StartTime = WalkFrameTime = IdleStart = OverheadTime = qm_NowTime;
  // Between 2600 and 3199 ms, so NPCs created together do not all set off at the same moment.
  IdleTime = 2600 + platform::Random(600);
  // The first click is never refused by the click interval.
  FSelectTime = qm_NowTime - qm_NPCGap;
}

void Tqm_NPC::LoadRecord(int32_t index) {
  if (index < 0 || index > static_cast<int32_t>(gamedata::kNpcCapacity)) index = 0;
  const gamedata::NpcRecord& r = gamedata::NpcTable[static_cast<size_t>(index)];
  Portrait = r.Portrait();
  Figure = r.Figure();
  SchoolCode = r.SchoolCode();
  Alignment = r.Alignment();
  AltFigure = Figure;
}

uint8_t Tqm_NPC::DirectionTo(int32_t x, int32_t y, int32_t tx, int32_t ty) { return Tqm_Man::DirectionTo(x, y, tx, ty); }

// Draws both ends of the walk to the present position. IdleStart is left as it was.
void Tqm_NPC::Stop() {
  TargetX = StartX = X;
  TargetY = StartY = Y;
  StartTime = qm_NowTime;
  WalkState = 0;
}

// Mode 1 walks between home and the second point; from anywhere but home, as after a blocked walk,
// it heads home first. Modes 2 to 5 pick a random point in a growing square around home. Other
// modes leave the target alone.
void Tqm_NPC::PickWanderTarget() {
  const uint8_t kind = NpcSceneKind();
  if (MoveMode == 1) {
    if (X == HomeX && Y == HomeY) {
      TargetX = SecondX;
      TargetY = SecondY;
    } else {
      TargetX = HomeX;
      TargetY = HomeY;
    }
    return;
  }
  if (MoveMode < 2 || MoveMode > 5) return;
  static constexpr int32_t kNear[4] = {75, 110, 150, 190}, kFar[4] = {100, 150, 200, 250};
  int32_t r = 75;
  if (kind == 0) r = kNear[MoveMode - 2];
  else if (kind == 1 || kind == 6 || kind == 8) r = kFar[MoveMode - 2];
  // Mode 3 in scene kind 0 has r = 110, so each offset lies between -110 and 109.
  int32_t tx = HomeX + platform::Random(2 * r) - r, ty = HomeY + platform::Random(2 * r) - r;
  if (tx < 1) tx = 0;
  if (ty < 1) ty = 0;
  // The same even x + y that WalkPointAt keeps.
  if (((tx + ty) & 1) != 0) ++tx;
  if (kind == 0 || kind == 1) {
    static Tqm_Placement placement;
    placement.MoveToFreeCellNear(tx, ty, 50);
  }
  TargetX = static_cast<int16_t>(tx);
  TargetY = static_cast<int16_t>(ty);
}

void Tqm_NPC::Update() {
  // A hidden NPC stands still in every respect: no frames, walking or text changes.
  if (!Visible) return;
  const uint32_t now = qm_NowTime;
  if (Number == 56666 && NpcMapNumber() == 2885 && NpcHooks.PracticeGroundState) {
    static constexpr uint16_t kPracticeFigures[6] = {44091, 44086, 44082, 44088, 44079, 44090};
    const uint8_t state = NpcHooks.PracticeGroundState();
    if (state < 6) Figure = kPracticeFigures[state];
  }
  if (WalkState == 0) {
    // StartTime has two uses: the frame clock while standing, the start of the walk while walking.
    if (MsSince(StartTime) > FrameDelay) {
      Frame = static_cast<uint8_t>((Frame + 1) % 8);
      StartTime = now;
    }
    if (MoveMode != 0 && static_cast<int64_t>(MsSince(IdleStart)) > IdleTime) {
      WalkState = 1;
      // The target must be picked before Dir is worked out from it, and StartTime reset so that
      // the walk begins at distance 0.
      PickWanderTarget();
      StartX = X;
      StartY = Y;
      StartTime = now;
      IdleStart = now;
      Dir = DirectionTo(X, Y, TargetX, TargetY);
    }
  } else if (WalkState == 1) {
    const int32_t dx = TargetX - StartX, dy = TargetY - StartY;
    // Has to come before WalkPointAt, which would divide by a length of zero.
    if (dx == 0 && dy == 0) {
      X = StartX;
      Y = StartY;
      WalkState = 0;
      // Gives up a walk that is too long on either axis: -3000 is still allowed, 3000 is not.
      IdleStart = now;
    } else if (dx < -3000 || dx >= 3000 || dy < -3000 || dy >= 3000) {
      StartX = X;
      StartY = Y;
      WalkState = 0;
      IdleStart = now;
    } else {
      int32_t nx = 0, ny = 0;
      WalkPointAt(StartX, StartY, TargetX, TargetY, Speed, MsSince(StartTime), nx, ny);
      // Tested before X and Y change, so a blocked NPC stays on its last free point and waits
      // there for its next walk.
      if (WalkPointBlocked(NpcSceneKind(), nx, ny)) {
        StartX = X;
        StartY = Y;
        WalkState = 0;
        IdleStart = now;
      } else {
        X = nx;
        Y = ny;
        if (X == TargetX && Y == TargetY) {
          WalkState = 0;
          IdleStart = now;
        }
        // Walking frames need their own clock because StartTime holds the start of the walk. A
        // FrameDelay of 0 freezes them.
        if (FrameDelay != 0 && MsSince(WalkFrameTime) > FrameDelay) {
          WalkFrameTime = now;
          Frame = static_cast<uint8_t>((Frame + 1) % 8);
        }
      }
    }
  }
  if (BubbleVisible && MsSince(BubbleTime) > 2000) {
    BubbleVisible = 0;
    BubbleText.clear();
  }
  // An empty first text switches the overhead lines off. With two NPCs taking turns, one shows its
  // texts 0, 2, 4 and the other 1, 3, 5; an empty entry shows nothing for its turn.
  if (!Texts[0].empty() && MsSince(OverheadTime) > 4000 && NPCManager) {
    if (NPCManager->TextIndex > 9) NPCManager->TextIndex = 0;
    OverheadTime = now;
    OverheadText = Texts[static_cast<size_t>(NPCManager->TextIndex)];
    ++NPCManager->TextIndex;
  }
}

void Tqm_NPC::Say(const std::string& text) {
  const int32_t ox = qm_MapCtrl ? qm_MapCtrl->OriginX : 0;
  // Right of the middle of the 800-pixel view the bubble goes to the left: X 900 with origin 300
  // is at 600, giving -40.
  BubbleDx = X - ox > 400 ? -40 : 40;
  BubbleDy = -200;
  BubbleVisible = 1;
  BubbleTime = qm_NowTime;
  BubbleText = text;
}

void Tqm_NPC::Draw(int32_t originX, int32_t originY, Tqm_MemSur& dest) {
  if (!MainRole) return;
  const uint8_t kind = NpcSceneKind();
  const int32_t action = WalkState == 1 ? 1 : 2;
  const int32_t sx = X - originX, sy = Y - originY;
  if (kind == 0) {
    DrawFigureUnderMouse(
        [&] { MainRole->DrawRole2(sx, sy, nullptr, Figure, action, Dir, Frame, dest, 0, 0, 1, 1, 0, 0); }, this);
  } else if (kind == 1) {
    // The player homes show their figures at three quarters.
    if (ViewSmallSceneFigures()) {
      DrawFigureUnderMouse(
          [&] { MainRole->DrawRole2(sx, sy, nullptr, Figure, action, Dir, Frame, dest, 0, 0, 1, 1, 0, 0); }, this);
      return;
    }
    if (NpcRegionNpcsHidden()) return;
    int32_t code = Figure;
    // The region event goes before the special scene's figure. DrawLabels tests the same number
    // range and event for its label, so change both together.
    if (Number >= 60028 && Number <= 60063 && NpcSwitches.RegionEventKind == 3) code = 20435;
    else if (NpcSpecialScene()) code = AltFigure;
    DrawFigureUnderMouse([&] { MainRole->DrawRole(sx, sy, nullptr, code, action, Dir, Frame, dest, 0, 0, 1, 1, 0, 0); },
                         this);
    if (InBattle == 1 && ChineseFont)
      ChineseFont->DrawTextToMem(sx - 40, sy - 60, 0, 0xF800, 0, 300, 15, "战役进行中", dest, true);
  }
}

void Tqm_NPC::DrawLabels(int32_t originX, int32_t originY, Tqm_MemSur& dest) {
  const int32_t x0 = X - originX - 40;
  int32_t y = Y - originY - 100;
  // While the control panel hides the region's NPCs, their title, name and
  // rank are not written (the mouse still finds the name's place).
  const bool hidden = NpcRegionNpcsHidden();
  if (!hidden) Text(x0, y, kGreen, 200, 15, NpcSchoolTitle(SchoolCode, false), dest);
  y += 18;
  const uint16_t colour = NpcNameColour(Alignment);
  if (!hidden) {
    if (NpcSwitches.RegionEventKind == 3 && Number >= 60028 && Number <= 60063)
      Text(x0, y, colour, 200, 15, "黄金猪", dest);
    else if (NpcHooks.OwnIsListedTestId && NpcHooks.OwnIsListedTestId())
      Text(x0 + 8 * Length(Name), y, colour, 200, 15, std::to_string(Number), dest);  // a tester sees the number
    Text(x0, y, colour, 200, 15, Name, dest);
  }
  if (Number == 41288) y += DrawRankLabel(x0, y, colour, hidden, dest);
  if (qm_MenuHandler) {
    const int32_t mx = qm_MenuHandler->MouseX, my = qm_MenuHandler->MouseY;
    // The name's box is 8 pixels per byte wide and 15 high: a 6-byte name reaches 48 pixels from
    // x0.
    if (mx >= x0 && mx <= x0 + 8 * Length(Name) && my >= y && my <= y + 15) qm_MenuHandler->Hover = this;
  }
  // In test mode three NPCs that were moved name the map id they had.
  y += 18;
  if (TestIdFlag && (Number == 41073 || Number == 41074 || Number == 41231))
    Text(x0, y, colour, 200, 15, "原先编号:" + std::to_string(MapId), dest);
  // The range check also guards the array: 56662 reads entry 2, the third label.
  if (Number >= 56660 && Number <= 56665 && !hidden) {
    static const char* const kLabels[6] = {"适合实战10万玩家", "适合实战500万玩家", "适合实战1千万玩家",
                                           "适合实战5千万玩家", "适合实战1亿玩家", "适合实战1亿5千万玩家"};
    Text(X - originX - 60, Y - originY - 60, kYellow, 160, 18, kLabels[Number - 56660], dest);
  }
}

// Returns how far the caller must move down, 36 or 0. It depends on the map alone, so the layout
// is the same while the labels are hidden.
int32_t Tqm_NPC::DrawRankLabel(int32_t x0, int32_t y, uint16_t colour, bool hidden, Tqm_MemSur& dest) const {
  int32_t rank = 0;
  if (MapId == 13 || MapId == 14 || MapId == 37) rank = 4;
  else if (MapId == 35) rank = 3;
  else if (MapId == 38) rank = 1;
  else if (MapId == 39) rank = 2;
  if (rank == 0) return 0;
  // Hidden ranks 1 to 3 fall through to the end, where the same flag keeps the names from being
  // written.
  if (rank <= 3 && !hidden) {
    static const char* const kPlaces[3] = {"冠军", "亚军", "季军"};
    Text(x0, y, colour, 200, 15, kPlaces[rank - 1], dest);
    if (NpcHooks.RankingName) Text(x0, y + 18, kYellow, 160, 18, NpcHooks.RankingName(rank), dest);
    return 36;
  }
  // Rank 4 names the ranking's holder: his organisation and himself.
  std::string orgName, holderName;
  if (!hidden && NpcHooks.RankingHolderNames && NpcHooks.RankingHolderNames(orgName, holderName))
    Text(x0, y, colour, 300, 50, orgName + "-" + holderName, dest);
  return 36;
}

void Tqm_NPC::DrawOverheadText(int32_t originX, int32_t originY, Tqm_MemSur& dest) {
  Text(X - originX - 80, Y - originY - 170, kYellow, 160, 18, OverheadText, dest);
  // This pass also decides whether the NPC is shown: a counter of 0, or no valid spot, hides it,
  // and Update then does nothing. It must be called for hidden NPCs too, since a counter that
  // rises again brings them back here.
  if (Number >= 56660 && Number <= 56665) {
    const int32_t counter = SpotIndex >= 1 && SpotIndex <= 24 ? NpcSwitches.PracticeCounters[SpotIndex] : 0;
    if (counter != 0) {
      Visible = 1;
      Text(X - originX - 15, Y - originY - 20, 0x001F, 160, 18, std::to_string(counter), dest, kGreen);
    } else {
      Visible = 0;
    }
  }
}

void Tqm_NPC::DrawBubble(int32_t originX, int32_t originY, Tqm_MemSur& dest) {
  // The line stays on the screen, whole.
  int32_t x = X + BubbleDx - originX + 20, y = Y + BubbleDy - originY + 10;
  // The wrap width of 160 and line step of 18 must match the drawing below, or the height is
  // wrong: three lines take 54 pixels.
  const int32_t lines = ChineseFont ? ChineseFont->TextLines(BubbleText, 0, 160) : 1;
  Tqm_Man::KeepBubbleOnScreen(x, y, 160, lines * 18);
  Text(x, y, kYellow, 160, 18, BubbleText, dest);
}

// Only an exact match of both coordinates counts. SpotIndex is numbered from 1, while the result
// is the spot's group: (480, 940) sets 13 and returns 4. Without a match it returns 0 and
// SpotIndex keeps its value.
uint8_t Tqm_NPC::AssignSpot(int32_t x, int32_t y, uint16_t number) {
  if (NpcMapNumber() != 2885 || number < 56660 || number > 56665) return 0;
  for (int i = 0; i < 24; ++i) {
    if (kSpots[i][0] == x && kSpots[i][1] == y) {
      SpotIndex = static_cast<uint8_t>(i + 1);
      return static_cast<uint8_t>(kSpots[i][2]);
    }
  }
  return 0;
}
