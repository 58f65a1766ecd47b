#include "features/minigames/player.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/qm_frameclock.h"
#include "features/minigames/enemyfight.h"
#include "features/minigames/minigames_state.h"
#include "features/minigames/qm_minigames.h"
#include "graphics/sound_manager.h"
#include "platform/random.h"

namespace {

int32_t PlayerCountdown() {
  return MiniGamesState::Of(MiniGamesModule::Get()).EnemyFight ? MiniGamesState::Of(MiniGamesModule::Get()).EnemyFight->Countdown : 62;
}

// A random integer in 1..limit - 1 (drawn below limit, again while 0 or above max).
int32_t PlayerDraw(int32_t limit, int32_t max) {
  int32_t v = 0;
  do {
    v = platform::Random(limit);
  } while (v < 1 || v > max);
  return v;
}

}  // namespace

TPlayer::TPlayer() {
  pictures_.LoadSprites({"Dodge02"});
  for (;;) {
    X = PlayerDraw(640, 639);
    Y = PlayerDraw(480, 399);
    if (Y > 560 - (3 * X) / 4) break;
  }
  MoveTime = FallTime = RunTime = qm_NowTime;
}

void TPlayer::HoldTarget(int32_t& mx, int32_t& my) {
  mx = std::clamp(mx, 135, 600);
  my = std::max(my, 570 - (3 * mx) / 4);
  my = std::min(my, 435);
}

void TPlayer::Step(int32_t mx, int32_t my) {
  ++Frames;
  PointerX = mx;
  PointerY = my;
  if (PlayerCountdown() <= 0 || Hit) return;
  HoldTarget(mx, my);
  const float s = static_cast<float>(MsSince(MoveTime)) * Speed * 0.007f;
  const int32_t dx = mx - X - StandX, dy = my - Y - StandY;
  const float d = std::sqrt(static_cast<float>(dx) * dx + static_cast<float>(dy) * dy);
  if (d > 0.0f) {
    if (dx != 0) {
      const auto m = static_cast<int32_t>(static_cast<float>(std::abs(dx)) * s / d);
      X += dx > 0 ? m : -m;
    }
    if (dy != 0) {
      const auto m = static_cast<int32_t>(static_cast<float>(std::abs(dy)) * s / d);
      Y += dy > 0 ? m : -m;
    }
  }
  if ((dx > 0 && mx < X + StandX) || (dx < 0 && mx > X + StandX)) {
    X = mx - StandX;
    if ((dy > 0 && my < Y + StandY) || (dy < 0 && my > Y + StandY)) Y = my - StandY;
  }
  if (dx == 0) {
    if (dy < 0 && my != Y + StandY) --Y;
    if ((dy > 0 && my < Y + 71) || (dy < 0 && my > Y + 71)) Y = my - StandY;
  }
}

void TPlayer::Draw(Tqm_MemSur& dest) {
  ++DrawnFrames;
  const Tqm_Mem8bit& figure = pictures_.Sprite(0);
  if (MsSince(RunTime) > 40) {
    RunFrame = static_cast<uint16_t>(RunFrame % 6 + 1);
    RunTime = qm_NowTime;
  }
  if (Hit && MsSince(FallTime) > 100) {
    if (FallFrame < 3) ++FallFrame;
    FallTime = qm_NowTime;
    if (FallFrame == 3 && SoundPending) {
      PlaySound("sg01", true);
      SoundPending = 0;
    }
  }
  if (!Hit) {
    const int32_t f = RunFrame;
    DrelDrawRect(dest, X + 74, Y + 4, figure, TRect{108 * (f - 1), 0, 108 * f, 108});
    for (const ArcherRec& a : MiniGamesState::Of(MiniGamesModule::Get()).FightArchers) {
      const int32_t tx = a.ArrowX + 86, ty = a.ArrowY + 44;
      if (tx >= X + 37 && tx < X + 66 && ty >= Y + 36 && ty < Y + 85) {
        Hit = 1;
        MiniGamesState::Of(MiniGamesModule::Get()).MiniGameResult = 0;
        PlaySound("sg11", true);
        EndTime = qm_NowTime;
        FallTime = qm_NowTime;
        break;
      }
    }
  } else if (FallFrame > 0) {
    const int32_t h = FallFrame;
    DrelDrawClipped(dest, X + 74, Y + 4, figure, TRect{144 * (h - 1), 216, 144 * h, 360});
  }
  const int32_t countdown = PlayerCountdown();
  if (countdown <= 0 && !Hit) {
    DrelBigText(dest, 364, 404, "Winner!", 0xFFE0, 0xF800);
    if (SoundPending) {
      PlaySound("sg17", true);
      MiniGamesState::Of(MiniGamesModule::Get()).MiniGameResult = 1;
      EndTime = qm_NowTime;
      SoundPending = 0;
    }
  } else if (Hit) {
    DrelBigText(dest, 364, 404, "Loser!", 0xFFE0, 0xF800);
  }
  if (MiniGamesState::Of(MiniGamesModule::Get()).EnemyFight) DrelDrawBorder(dest, MiniGamesState::Of(MiniGamesModule::Get()).EnemyFight->Background());
  MoveTime = qm_NowTime;
}
