/*
 * Runs the fruit-catching game on four independent timers: falling, releasing, walking with
 * catching, and the catch effect. Click only sets a target that the walker approaches in Step.
 * Each fruit sits in a slot whose State is -1 when free and 1 while falling; Release fills a slot,
 * and Fall or Catch frees it. The game ends through the release timer, and Draw changes nothing.
 */
#include "features/minigames/fruit.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "features/minigames/drel_game.h"
#include "features/minigames/minigames_state.h"
#include "features/minigames/qm_minigames.h"
#include "graphics/qm_tpu_chin.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "scene/qm_scenectrl.h"

namespace {

// The time stamps of the fruit games: they carry over from one game to the
// next (tick count, 0 at program start).
uint32_t fruitFallStamp = 0, fruitReleaseStamp = 0, fruitWalkStamp = 0, fruitEffectStamp = 0;

}  // namespace

// Asking for the current mode does nothing, so Role::Step can call this every time without
// restarting the walking frames.
void Role::SetMode(int32_t mode) {
  if (Mode == 1 && mode == 2) {
    Mode = 2;
    Frame = 0;
  } else if (Mode == 2 && mode == 1) {
    Mode = 1;
    Frame = 0;
    Direction = 0;
  }
}

void Role::Step() {
  Direction = TargetX > X ? 1 : -1;
  // The distance of 10 suits the step of 15: from 10 away the walker overshoots by 5, which is
  // under 10, so it stops instead of swinging back and forth.
  SetMode(std::abs(TargetX - X) >= 10 ? 2 : 1);
  if (Mode == 1) {
    Frame = 0;
  } else {
    X += 15 * Direction;
    if (++Frame >= 4) Frame = 0;
  }
  X = std::clamp(X, 140, 660);
}

CFruit::CFruit() {
  DrelLoadJpeg("pic\\wq_jpg.mrg", "fruit", 640, 480, Background, Bgr);
  DrelLoadSprite("pic\\wq_bmp.mrg", "fruit", Sheet);
}

void CFruit::Click(int32_t x, int32_t /*y*/) {
  // The same limits as in Role::Step; a target beyond them would leave the walker stepping against
  // the edge.
  Walker.TargetX = std::clamp(x, 140, 660);
}

// Fills the first free slot. With none free nothing is released or counted, and bad items never
// add to Released.
void CFruit::Release() {
  for (Slot& s : Slots) {
    if (s.State != -1) continue;
    s.X = 130 + platform::Random(540);
    s.Y = 0;
    s.State = 1;
    s.Kind = platform::Random(6);
    if (s.Kind != kBadItem) ++Released;
    return;
  }
}

void CFruit::Fall() {
  for (Slot& s : Slots) {
    if (s.State != 1) continue;
    s.Y += 10;
    // From 0 a fruit needs 47 steps of 10 to pass 460, a little over four seconds. Only a missed
    // good fruit leaves a landing mark.
    if (s.Y > 460) {
      s.Y = 460;
      s.State = -1;
      if (s.Kind != kBadItem) {
        LandingX = s.X;
        LandingY = 460;
      }
    }
  }
}

void CFruit::Catch() {
  for (Slot& s : Slots) {
    // Both distances must be under 20, so exactly 20 is a miss.
    if (s.State != 1 || std::abs(s.X - Walker.X) >= 20 || std::abs(s.Y - Walker.Y) >= 20) continue;
    s.State = -1;
    if (s.Kind == kBadItem) {
      Walker.Effect = 1;
      Walker.EffectCounter = 0;
      // A bad item costs 5 points but the score stops at 0: 3 becomes 0.
      Score = std::max(Score - 5, 0);
    } else {
      ++Score;
      Walker.Effect = 2;
      Walker.EffectCounter = 0;
    }
  }
}

void CFruit::Step() {
  if (ended_) return;
  const uint32_t now = platform::TickCount();
  // The unsigned difference stays right when the tick count wraps around to 0.
  if (now - fruitFallStamp > 90) {
    Fall();
    fruitFallStamp = now;
  }
  if (now - fruitReleaseStamp > 1400) {
    Release();
    fruitReleaseStamp = now;
    // Release adds at most one, so the test for equality cannot skip 60. The game ends as the
    // sixtieth good fruit appears; fruits still in the air no longer score.
    if (Released == 60) {
      ended_ = true;
      MiniGamesState::Of(MiniGamesModule::Get()).MiniGameResult = Score;
      if (qm_SceneCtrl) qm_SceneCtrl->EndMiniGame();
      return;
    }
  }
  if (now - fruitWalkStamp > 120) {
    fruitWalkStamp = now;
    Walker.Step();
    Catch();
  }
  if (now - fruitEffectStamp > 100) {
    fruitEffectStamp = now;
    // A catch sets the counter to 0; the third tick makes it 3 and puts both fields back to -1,
    // meaning no effect.
    if (Walker.EffectCounter != -1 && ++Walker.EffectCounter > 2) Walker.Effect = Walker.EffectCounter = -1;
  }
}

void CFruit::Draw(Tqm_MemSur& dest) {
  if (Background.Width > 0) dest.Draw(80, 0, Background, false);
  // The standing cell is the default; walking right uses the row at 80 and walking left the row at
  // 190. Cells are 120 by 110, so the offsets 60 and 55 centre them on the walker.
  TRect cell{0, 300, 120, 410};
  if (Walker.Mode == 2 && Walker.Direction == 1) cell = TRect{120 * Walker.Frame, 80, 120 * Walker.Frame + 120, 190};
  else if (Walker.Mode == 2) cell = TRect{120 * Walker.Frame, 190, 120 * Walker.Frame + 120, 300};
  if (Sheet.Width > 0) {
    if (Walker.Effect == 1) dest.DrawBrightRect(Walker.X - 60, Walker.Y - 55, Sheet, 40, cell, true);
    else if (Walker.Effect == 2) dest.DrawBrightRect(Walker.X - 60, Walker.Y - 55, Sheet, 128, cell, true);
    else DrelDrawRect(dest, Walker.X - 60, Walker.Y - 55, Sheet, cell);
  }
  for (const Slot& s : Slots)
    if (s.State == 1) DrelDrawRect(dest, s.X - 20, s.Y - 20, Sheet, TRect{40 * s.Kind, 0, 40 * s.Kind + 40, 40});
  if (LandingX != 0 && LandingY != 0) DrelDrawRect(dest, LandingX - 20, LandingY - 20, Sheet, TRect{0, 40, 40, 80});
  // The score in wide spacing (the outlined mode, a 13-pixel half-width advance).
  if (ChineseFont)
    ChineseFont->DrawBigTextToMem(80, 0, 1, 0xFFE0, 0x0000, 640, 24,
                                  "分数=" + std::to_string(Score) + "/" + std::to_string(Released), dest, true);
}
