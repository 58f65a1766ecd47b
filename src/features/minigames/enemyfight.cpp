/*
 * Walks the archers between random waypoints and keeps one arrow per archer in flight. Step moves
 * the archers first and then calls TArrow::Step, so a new arrow leaves from the archer's latest
 * position. The archers' records and the player's Hit flag sit in MiniGamesState, where both
 * classes here read them. Draw advances the running and shooting frames and also lowers the
 * countdown. Once the countdown is 0 or the player is hit, Step moves nothing and waits to end the
 * game.
 */
#include "features/minigames/enemyfight.h"

#include <algorithm>
#include <cmath>

#include "base/qm_frameclock.h"
#include "features/minigames/minigames_state.h"
#include "features/minigames/player.h"
#include "features/minigames/qm_minigames.h"
#include "graphics/sound_manager.h"
#include "platform/random.h"
#include "scene/qm_scenectrl.h"

namespace {

enum FightSprite : size_t { kFightArchers = 0 };

// The arrow shares the archers' sheet; its cell lies right of the two shooting poses, which end at
// x 288.
const TRect kArrowCell{295, 140, 383, 185};

// start + the part of |dir| covered by v along a direction of length d.
int32_t FightAlong(int32_t start, int32_t dir, float v, float d) {
  // A zero length would otherwise divide by zero.
  if (dir == 0 || d <= 0.0f) return start;
  const auto step = static_cast<int32_t>(static_cast<float>(std::abs(dir)) * v / d);
  return dir > 0 ? start + step : start - step;
}

// Puts the arrow at the archer's current position and starts the shooting animation, which Draw
// plays and ends. The start point is kept because TArrow::Step measures the flight from it.
void FightLaunch(ArcherRec& a) {
  a.ArrowX = a.ArrowStartX = a.X + 20;
  a.ArrowY = a.ArrowStartY = a.Y + 15;
  a.ArrowGone = 0;
  a.Shooting = 1;
  a.ShootTime = qm_NowTime;
  a.ArrowTime = qm_NowTime;
}

}  // namespace

// The groups are plain index ranges repeated in Group, so adding or removing a point means
// changing the bounds there too. Negative coordinates lie beyond the top or left edge of the play
// area; the archers are drawn clipped.
const std::array<std::array<int16_t, 2>, 55> TEnemyFight::kWaypoints = {{
    // group A
    {316, 90}, {374, 66}, {429, 31}, {480, 1}, {503, -38}, {589, -68}, {481, -90}, {293, 27}, {455, -46},
    {187, 92}, {380, -53}, {350, -86}, {358, -2}, {291, -44}, {205, 47}, {163, 65}, {229, -19}, {171, 38},
    {217, 24}, {179, 143},
    // group B
    {285, 112}, {117, 68}, {61, 34}, {25, 65}, {99, 25}, {144, 24}, {120, 45}, {100, 112}, {49, 1}, {133, 97},
    {65, 64}, {26, 29}, {29, 156}, {72, 159}, {25, 122}, {102, 137}, {191, 73}, {68, 95}, {148, 113},
    {228, 105}, {-72, 360},
    // group C
    {49, 143}, {31, 171}, {77, 145}, {-30, 190}, {-39, 188}, {38, 184}, {-65, 240}, {52, 170}, {29, 146},
    {-72, 300}, {-54, 280}, {53, 117}, {78, 123}, {127, 137},
}};

void TEnemyFight::Group(size_t archer, int32_t& first, int32_t& last) {
  if (archer <= 2) {
    first = 0;
    last = 19;
  } else if (archer <= 5) {
    first = 20;
    last = 40;
  } else {
    first = 41;
    last = 54;
  }
}

// Draws again until both coordinates differ, so each group needs at least one such point for every
// point in it, or the loop would not end.
void TEnemyFight::NewTarget(size_t archer, int32_t fromX, int32_t fromY, int32_t& x, int32_t& y) {
  int32_t first = 0, last = 0;
  Group(archer, first, last);
  for (;;) {
    const auto& p = kWaypoints[static_cast<size_t>(first + platform::Random(last - first + 1))];
    if (p[0] != fromX && p[1] != fromY) {
      x = p[0];
      y = p[1];
      return;
    }
  }
}

// With X 100 and TargetX 200, DirX is 46: the full vector brings the middle of the 108-pixel
// running cell to the target, not its left edge. X, Y and the target must be set before the call.
void TEnemyFight::Aim(ArcherRec& a) {
  a.StartX = a.X;
  a.StartY = a.Y;
  a.DirX = a.TargetX - a.X - 54;
  a.DirY = a.TargetY - a.Y - 54;
  a.MoveTime = qm_NowTime;
}

// Writes to the shared archer records, so the archers must already have their positions for the
// arrows to start beside them.
TArrow::TArrow() : CreateTime(qm_NowTime) {
  for (ArcherRec& a : MiniGamesState::Of(MiniGamesModule::Get()).FightArchers) {
    a.ArrowX = a.ArrowStartX = a.X + 20;
    a.ArrowY = a.ArrowStartY = a.Y + 15;
    a.ArrowGone = 0;
  }
}

void TArrow::Step(int32_t countdown) {
  if (countdown <= 0) return;
  // Holds the first volley for two seconds or until the countdown reaches 60, whichever comes
  // first.
  if (MsSince(CreateTime) < 2000 && countdown > 60) return;
  if (!Launched) {
    Launched = 1;
    for (ArcherRec& a : MiniGamesState::Of(MiniGamesModule::Get()).FightArchers) FightLaunch(a);
  }
  for (ArcherRec& a : MiniGamesState::Of(MiniGamesModule::Get()).FightArchers) {
    if (!a.ArrowGone) {
      // The speed is 0.28 pixels per millisecond on each axis, so after one second the arrow is
      // about 280 right and 280 down of its start.
      const auto d = static_cast<int32_t>(static_cast<float>(MsSince(a.ArrowTime)) * Speed * 0.007f);
      a.ArrowX = a.ArrowStartX + d;
      a.ArrowY = a.ArrowStartY + d;
      if (a.ArrowX > 710 || a.ArrowY > 480) a.ArrowGone = 1;
    }
    // A spent arrow is launched again in the same frame, from wherever its archer stands now.
    if (a.ArrowGone) FightLaunch(a);
  }
}

void TArrow::Draw(Tqm_MemSur& dest, const Tqm_Mem8bit& sprite) const {
  if (!Launched) return;
  for (const ArcherRec& a : MiniGamesState::Of(MiniGamesModule::Get()).FightArchers)
    if (!a.ArrowGone) DrelDrawClipped(dest, a.ArrowX + 74, a.ArrowY + 4, sprite, kArrowCell);
}

TEnemyFight::TEnemyFight() {
  platform::GlobalRandom().SetState(qm_NowTime);
  pictures_.LoadBackground("Dodge");
  pictures_.LoadSprites({"Dodge01"});
  MiniGamesState::Of(MiniGamesModule::Get()).DrelNumber.reset();
  MiniGamesState::Of(MiniGamesModule::Get()).DrelNumber.reset(new TDrel_Number());
  MiniGamesState::Of(MiniGamesModule::Get()).DrelNumber->X = 86;
  MiniGamesState::Of(MiniGamesModule::Get()).DrelNumber->Y = 16;
  for (size_t i = 0; i < MiniGamesState::Of(MiniGamesModule::Get()).FightArchers.size(); ++i) {
    ArcherRec& a = MiniGamesState::Of(MiniGamesModule::Get()).FightArchers[i];
    int32_t first = 0, last = 0;
    Group(i, first, last);
    const auto& start = kWaypoints[static_cast<size_t>(first + platform::Random(last - first + 1))];
    a.X = start[0];
    a.Y = start[1];
    // The start waypoint is passed as the point to differ from, so the first walk leads elsewhere;
    // Aim then needs both position and target.
    NewTarget(i, a.X, a.Y, a.TargetX, a.TargetY);
    Aim(a);
    a.Shooting = 0;
  }
  RunTime = CountdownTime = qm_NowTime;
  // The member was first built before this body ran. Building it again puts the arrows beside the
  // archers just placed and restarts the two-second wait.
  Arrow = TArrow();
}

TEnemyFight::~TEnemyFight() {
  MiniGamesState::Of(MiniGamesModule::Get()).DrelNumber.reset();
}

void TEnemyFight::Step() {
  ++Frames;
  const bool hit = MiniGamesState::Of(MiniGamesModule::Get()).FightPlayer && MiniGamesState::Of(MiniGamesModule::Get()).FightPlayer->Hit;
  if (Countdown <= 0 || hit) {
    // The three seconds count from the player's EndTime; without a player the game is not ended
    // here.
    if (MiniGamesState::Of(MiniGamesModule::Get()).FightPlayer && MsSince(MiniGamesState::Of(MiniGamesModule::Get()).FightPlayer->EndTime) > 3000 &&
        qm_SceneCtrl)
      qm_SceneCtrl->EndMiniGame();
    return;
  }
  for (size_t i = 0; i < MiniGamesState::Of(MiniGamesModule::Get()).FightArchers.size(); ++i) {
    ArcherRec& a = MiniGamesState::Of(MiniGamesModule::Get()).FightArchers[i];
    // Passing the target on one axis is enough, and the sign of the direction decides which side
    // counts as passed. A new direction that already meets the test gets another target on the
    // next frame.
    const bool passed = (a.DirX > 0 && a.X >= a.TargetX) || (a.DirX < 0 && a.X <= a.TargetX) ||
                        (a.DirY > 0 && a.Y >= a.TargetY) || (a.DirY < 0 && a.Y <= a.TargetY);
    if (passed) {
      // The old target goes in by value, so it can be compared safely while the same fields
      // receive the new one.
      NewTarget(i, a.TargetX, a.TargetY, a.TargetX, a.TargetY);
      Aim(a);
    }
    // The walk covers 0.14 pixels per millisecond. With a direction of 30, 40 the length is 50;
    // after 100 ms v is about 14 and the archer stands 8 right and 11 down of its start. Measuring
    // from the start keeps rounding from adding up.
    const float v = static_cast<float>(MsSince(a.MoveTime)) * Speed * 0.007f;
    const float d = std::sqrt(static_cast<float>(a.DirX) * a.DirX + static_cast<float>(a.DirY) * a.DirY);
    a.X = FightAlong(a.StartX, a.DirX, v, d);
    a.Y = FightAlong(a.StartY, a.DirY, v, d);
  }
  Arrow.Step(Countdown);
}

void TEnemyFight::Draw(Tqm_MemSur& dest) {
  ++DrawnFrames;
  const Tqm_Mem8bit& archers = pictures_.Sprite(kFightArchers);
  const bool hit = MiniGamesState::Of(MiniGamesModule::Get()).FightPlayer && MiniGamesState::Of(MiniGamesModule::Get()).FightPlayer->Hit;
  DrelDrawBackground(dest, pictures_.Background);
  if (Countdown < 61 && MiniGamesState::Of(MiniGamesModule::Get()).DrelNumber) MiniGamesState::Of(MiniGamesModule::Get()).DrelNumber->Draw(dest, Countdown);
  if (MsSince(RunTime) > 50) {
    RunFrame = RunFrame % 6 + 1;
    RunTime = qm_NowTime;
  }
  const TRect run{108 * (RunFrame - 1), 0, 108 * RunFrame, 108};
  if (hit) {
    // Frozen where they stood, the nearer (lower) ones over the farther.
    if (DrawOrder.empty()) {
      for (size_t i = 0; i < MiniGamesState::Of(MiniGamesModule::Get()).FightArchers.size(); ++i)
        DrawOrder.push_back(static_cast<int32_t>(i));
      std::stable_sort(DrawOrder.begin(), DrawOrder.end(), [](int32_t a, int32_t b) {
        return MiniGamesState::Of(MiniGamesModule::Get()).FightArchers[static_cast<size_t>(a)].Y <
               MiniGamesState::Of(MiniGamesModule::Get()).FightArchers[static_cast<size_t>(b)].Y;
      });
    }
    for (int32_t i : DrawOrder) {
      const ArcherRec& a = MiniGamesState::Of(MiniGamesModule::Get()).FightArchers[static_cast<size_t>(i)];
      DrelDrawClipped(dest, a.X + 74, a.Y + 4, archers, run);
    }
  } else {
    for (ArcherRec& a : MiniGamesState::Of(MiniGamesModule::Get()).FightArchers) {
      if (a.Shooting) {
        // ShootFrame runs 1, 2, 3 with poses 1, 2, 2; the fourth step ends the shot and resets the
        // counter for the next launch.
        if (MsSince(a.ShootTime) > 60) {
          ++a.ShootFrame;
          a.ShootTime = qm_NowTime;
          PlaySound("sg05", true);
          a.Pose = static_cast<uint8_t>(std::min<int32_t>(a.ShootFrame, 2));
          if (a.ShootFrame > 3) {
            a.Shooting = 0;
            a.ShootFrame = 0;
          }
        }
      }
      if (a.Shooting) {
        const int32_t p = a.Pose;
        // Pose 0 has no cell: its rectangle would begin at -144.
        if (p > 0) DrelDrawClipped(dest, a.X + 74, a.Y + 4, archers, TRect{144 * (p - 1), 108, 144 * p, 216});
      } else {
        DrelDrawClipped(dest, a.X + 74, a.Y + 4, archers, run);
      }
    }
  }
  // The seconds are counted while drawing, so the game's time stands still when Draw is not
  // called.
  if (MsSince(CountdownTime) > 1000 && Countdown > 0 && !hit) {
    --Countdown;
    CountdownTime = qm_NowTime;
  }
  if (!hit && Countdown > 0) Arrow.Draw(dest, archers);
}

