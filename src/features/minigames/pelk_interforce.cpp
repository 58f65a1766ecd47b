/*
 * Runs a 60-second contest between random draining and the player's clicks. Draw is both picture
 * and clock: it moves the hit rectangles, looks for an empty circle, calls DrainStep and decides
 * the result, while MouseDown only lowers levels. Both sides meet in Men[].Level, where a higher
 * number means less force left. Nothing drains before the first click sets Started.
 */
#include "features/minigames/pelk_interforce.h"

#include <string>

#include "base/qm_frameclock.h"
#include "features/minigames/drel_game.h"
#include "features/minigames/minigames_state.h"
#include "features/minigames/pelk_game.h"
#include "features/minigames/qm_minigames.h"
#include "platform/random.h"

TPelk_InterForce::TPelk_InterForce() {
  DrelLoadJpeg("pic\\DrelGB3.mrg", "IFBG", 800, 600, background_, bgr_);
  for (int i = 0; i < 6; ++i) {
    Man& m = Men[static_cast<size_t>(i)];
    m.X = 250 + 70 * i, m.Y = 255;
    m.Left = m.X + 22, m.Top = m.Y, m.Right = m.X + 86, m.Bottom = m.Y + 150;
    DrelLoadSprite("pic\\DrelGame4.mrg", "IFMana" + std::to_string(i + 1), standing_[static_cast<size_t>(i)]);
    DrelLoadSprite("pic\\DrelGame4.mrg", "IFManb" + std::to_string(i + 1), fallen_[static_cast<size_t>(i)]);
  }
  DrelLoadSprite("pic\\DrelGame4.mrg", "IFLife", circles_);
  DrelLoadSprite("pic\\DrelGame4.mrg", "IFMan", master_);
  DrelLoadSprite("pic\\DrelGame4.mrg", "IFRound", light_);
  StartTime = qm_NowTime;
}

// The first click restarts the drain clock, so the time spent reading the instructions is not
// drained in one go.
void TPelk_InterForce::MouseDown(uint8_t, uint32_t, int32_t x, int32_t y) {
  if (!Started) LastDrain = qm_NowTime;
  Started = true;
  if (Won) return;
  for (Man& m : Men)
    if (x >= m.Left && x < m.Right && y >= m.Top && y < m.Bottom && m.Level > 0) --m.Level;
}

// Nothing happens below 61 ms. From 61 to 179 ms one man loses a step; from 180 ms on, a slow
// frame is made up with e / 60 + 1 separate draws, so 180 ms gives 4 steps, and the same man may
// be drawn twice.
void TPelk_InterForce::DrainStep() {
  const int32_t picked = platform::Random(6);
  const uint32_t e = qm_NowTime - LastDrain;
  if (e < 61) return;
  if (e / 60 > 2) {
    for (uint32_t k = 0; k < e / 60 + 1; ++k) ++Men[static_cast<size_t>(platform::Random(6))].Level;
  } else {
    ++Men[static_cast<size_t>(picked)].Level;
  }
  LastDrain = qm_NowTime;
}

void TPelk_InterForce::Draw(Tqm_MemSur& dest) {
  const uint32_t now = qm_NowTime;
  if (background_.Width > 0) dest.Draw(80, 0, background_, false);
  if (!Started) {
    PelkInstructions(dest,
             "在每个人头上都会有一个内力圆圈，内力圆圈会随着时间渐渐减少，用滑鼠左键点击可以补充内力，"
             "在时间内没被打倒者算赢。");
    // Keeps moving the start while the instructions show, so the 60 s run from the first click.
    StartTime = now;
    return;
  }
  PelkDraw(dest, 90, 255, master_);
  if (Failed) {
    for (size_t i = 0; i < Men.size(); ++i) {
      PelkDraw(dest, Men[i].X + FallDx, Men[i].Y + FallDy, fallen_[i]);
      // The offsets are shared and advance per man, not per frame: six men add 6 to FallDx and
      // take 48 from FallDy in one frame, so the men drift apart as they fly off.
      ++FallDx;
      FallDy -= 8;
    }
    PelkBigText(dest, 325, 250, "闯关失败");
    if (now - FailureTime > 6000) {
      PelkEndGame();
      return;
    }
  }
  if (!Won) PelkBigText(dest, 380, 10, std::to_string(PelkSecondsLeft(now - StartTime, 60)));
  if (Failed) return;
  const bool odd = (now & 1) != 0;
  DrelDrawRect(dest, 192, 259, light_, odd ? TRect{63, 0, 128, 63} : TRect{0, 0, 63, 63});
  const int32_t shake = odd ? 0 : 3;
  for (size_t i = 0; i < Men.size(); ++i) {
    Man& m = Men[i];
    PelkDraw(dest, m.X + shake, m.Y, standing_[i]);
    // The hit rectangle takes the same 3-pixel shake as the picture, so a click matches what is on
    // screen.
    m.Left = m.X + 22 + shake, m.Top = m.Y, m.Right = m.X + 86 + shake, m.Bottom = m.Y + 150;
    // The strip holds circles 35 wide, indexed by level: level 0 shows 0..35, level 15 shows
    // 525..560. One step more is the loss tested below.
    DrelDrawRect(dest, m.X + 42 + shake, m.Y - 45, circles_, TRect{m.Level * 35, 0, (m.Level + 1) * 35, 35});
    if (m.Level > 15) {
      FailureTime = now;
      Failed = true;
      MiniGamesState::Of(MiniGamesModule::Get()).MiniGameResult = 0;
      break;
    }
  }
  if (!Won) DrainStep();
  if (now - StartTime > 60000) {
    Won = true;
    MiniGamesState::Of(MiniGamesModule::Get()).MiniGameResult = 1;
    PelkBigText(dest, 325, 250, "闯关成功");
    endTimer_.Start();
    if (endTimer_.Passed(6000)) PelkEndGame();
  }
}
