/*
 * Runs the bee-catching round on three independent timers in Step, which move the bees, spawn new
 * ones and count down the seconds. A press and its release drive the catch state, which is kept in
 * the global screen cursor and not in a member, so anything else that changes the cursor changes
 * the game. The remaining seconds live in the shared minigame state, and the final score is
 * written there before the game is closed.
 */
#include "features/minigames/bee.h"

#include <cstdlib>
#include <string>

#include "base/qm_frameclock.h"
#include "features/minigames/drel_game.h"
#include "features/minigames/minigames_state.h"
#include "features/minigames/qm_minigames.h"
#include "graphics/qm_tpu_chin.h"
#include "graphics/widgets/qm_cursor.h"
#include "platform/clock.h"
#include "platform/cursor.h"
#include "platform/random.h"
#include "scene/qm_scenectrl.h"

namespace {

// The bee games' time stamps carry over from one game to the next.
uint32_t beeAnimationStamp = 0, beeMoveStamp = 0, beeSecondStamp = 0;

}  // namespace

// The three cursors are loaded before the first is shown. The countdown is shared state, so it has
// to be reset for each new game.
CBee::CBee() {
  DrelLoadJpeg("pic\\wq_jpg.mrg", "bee", 640, 480, Background, Bgr);
  DrelLoadSprite("pic\\wq_bmp.mrg", "bee", Sheet);
  Tqm_Cursor::LoadNumbered(kReady, "cursor\\Cur82_01.ani");
  Tqm_Cursor::LoadNumbered(kMissed, "cursor\\Cur82_02.ani");
  Tqm_Cursor::LoadNumbered(kCarrying, "cursor\\Cur82_03.ani");
  SetCursorNumber(kReady);
  LitHive = platform::Random(3);
  MiniGamesState::Of(MiniGamesModule::Get()).BeeSecondsLeft = 60;
}

// The cursor outlives the game, so number 0 is put back.
CBee::~CBee() { SetCursorNumber(0); }

int32_t CBee::CursorNumber() { return platform::ScreenCursors().Shown(); }

void CBee::SetCursorNumber(int32_t number) { platform::ScreenCursors().Show(number, qm_NowTime); }

void CBee::RandomPoint(int32_t& x, int32_t& y) {
  x = 80 + platform::Random(600);
  y = 200 + platform::Random(260);
}

void CBee::Spawn() {
  for (Slot& b : Bees) {
    if (b.State != -1) continue;
    b.State = 1;
    if (platform::Random(2) == 0) {
      b.X = 110;
      b.Direction = 1;
    } else {
      b.X = 680;
      b.Direction = -1;
    }
    // RandomPoint fills two values; x is thrown away because a bee enters at a side edge.
    int32_t x = 0;
    RandomPoint(x, b.Y);
    RandomPoint(b.TargetX, b.TargetY);
    return;
  }
}

// Gives a bee a new target once it is within 14 pixels on both axes; steps of 8 and 5 would seldom
// hit the target exactly. Targets reach down to 459, so a bee heading below 440 leaves the field
// and frees its slot.
void CBee::CheckTarget(Slot& b) {
  if (std::abs(b.X - b.TargetX) < 15 && std::abs(b.Y - b.TargetY) < 15) RandomPoint(b.TargetX, b.TargetY);
  if (b.X < 70 || b.X > 680 || b.Y > 440) b.State = -1;
  if (b.Y < 200) RandomPoint(b.TargetX, b.TargetY);
}

void CBee::MoveBees() {
  for (Slot& b : Bees) {
    if (b.State != 1) continue;
    CheckTarget(b);
    b.Direction = b.TargetX > b.X ? 1 : -1;
    b.X += b.TargetX > b.X ? 8 : -8;
    b.Y += b.TargetY > b.Y ? 5 : -5;
    // Checked again after the move, so a bee that has just left is neither drawn nor catchable.
    CheckTarget(b);
  }
}

void CBee::Step() {
  if (ended_) return;
  const uint32_t now = platform::TickCount();
  if (now - beeAnimationStamp > 180) {
    beeAnimationStamp = now;
    HiveFrame = 1 - HiveFrame;
    MoveBees();
  }
  // A second timer for the same movement: bees advance on this one and on the 180 ms wing timer.
  if (now - beeMoveStamp > 100) {
    beeMoveStamp = now;
    MoveBees();
  }
  if (now - beeSecondStamp > 1000) {
    beeSecondStamp = now;
    Spawn();
    // The end is tied to reaching exactly 0, and ended_ stops later calls from counting below it.
    if (--MiniGamesState::Of(MiniGamesModule::Get()).BeeSecondsLeft == 0) {
      ended_ = true;
      MiniGamesState::Of(MiniGamesModule::Get()).MiniGameResult = Score;
      if (qm_SceneCtrl) qm_SceneCtrl->EndMiniGame();
    }
  }
}

void CBee::HitBee(int32_t x, int32_t y) {
  for (Slot& b : Bees) {
    // Up to 12 pixels either way covers the 25-pixel sprite that Draw centres on the bee.
    if (b.State != 1 || std::abs(b.X - x) >= 13 || std::abs(b.Y - y) >= 13) continue;
    // The slot is free at once, so a new bee can spawn while this one is carried.
    b.State = -1;
    SetCursorNumber(kCarrying);
    return;
  }
  SetCursorNumber(kMissed);
}

void CBee::Click(int32_t x, int32_t y) {
  // A press while carrying or after a miss is ignored until MouseUp restores the ready cursor.
  if (CursorNumber() == kReady) HitBee(x, y);
}

void CBee::MouseUp(int32_t x, int32_t y) {
  const int32_t cursor = CursorNumber();
  if (cursor == kCarrying) {
    const auto& hive = kHives[static_cast<size_t>(LitHive)];
    // A release away from the lit hive loses the bee without a point. The next lit hive may be the
    // same one.
    if (std::abs(x - hive[0]) < 30 && std::abs(y - hive[1]) < 30) {
      ++Score;
      LitHive = platform::Random(3);
    }
    SetCursorNumber(kReady);
  } else if (cursor == kMissed) {
    SetCursorNumber(kReady);
  }
}

void CBee::Draw(Tqm_MemSur& dest) {
  if (Background.Width > 0) dest.Draw(80, 0, Background, false);
  for (int32_t i = 0; i < 3; ++i) {
    const auto& hive = kHives[static_cast<size_t>(i)];
    // The lit hive alternates between two cells of the sheet's second row, at x 0 and 80.
    const TRect cell = i == LitHive ? TRect{80 * HiveFrame, 100, 80 * HiveFrame + 80, 200} : TRect{0, 0, 80, 100};
    DrelDrawRect(dest, hive[0] - 40, hive[1] - 50, Sheet, cell);
  }
  for (const Slot& b : Bees)
    if (b.State == 1)
      DrelDrawRect(dest, b.X - 12, b.Y - 12, Sheet, b.Direction == 1 ? TRect{280, 25, 305, 50} : TRect{280, 0, 305, 25});
  DrelDrawRect(dest, 80, 0, Sheet, TRect{280, 120, 320, 160});
  // The score and the seconds in wide spacing (the outlined mode, a 13-pixel
  // half-width advance).
  if (!ChineseFont) return;
  ChineseFont->DrawBigTextToMem(120, 0, 1, 0xFFE0, 0x0000, 640, 24, std::to_string(Score), dest, true);
  ChineseFont->DrawBigTextToMem(400, 0, 1, 0xF800, 0x0000, 640, 24,
                                std::to_string(MiniGamesState::Of(MiniGamesModule::Get()).BeeSecondsLeft), dest, true);
}
