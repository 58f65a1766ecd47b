/*
 * Runs the cake game from two entry points, a Draw for each frame and MouseDown. Draw does more
 * than paint: it times the intro, lets clicks in after it, checks the time limit and, once State
 * is 2, waits out the closing delay. MouseDown spends a try, rolls the find test and sets flags
 * and the result, which later frames turn into pictures and the ending.
 */
#include "features/minigames/zor_wantcake.h"

#include <string>

#include "features/minigames/drel_game.h"
#include "features/minigames/minigames_state.h"
#include "features/minigames/qm_minigames.h"
#include "graphics/qm_tpu_chin.h"
#include "graphics/sound_manager.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "scene/qm_scenectrl.h"

namespace {

constexpr const char* kCakeSprites = "pic\\DrelGame4.mrg";

void CakeDraw(Tqm_MemSur& dest, int32_t x, int32_t y, const Tqm_Mem8bit& picture) {
  DrelDrawRect(dest, x, y, picture, TRect{0, 0, picture.Width, picture.Height});
}

// The screen texts: wide spacing (the outlined mode, a 13-pixel half-width
// advance) on black.
void CakeText(Tqm_MemSur& dest, int32_t x, int32_t y, const std::string& text, int32_t colour, int32_t wrap) {
  if (ChineseFont) ChineseFont->DrawBigTextToMem(x, y, 1, colour, 0x0000, wrap, 30, text, dest, true);
}

}  // namespace

TZOR_WantCake::TZOR_WantCake() {
  DrelLoadJpeg("pic\\DrelGB3.mrg", "cakebg", 640, 480, Background, Bgr);
  DrelLoadSprite(kCakeSprites, "cakeopen", OpenPicture);
  DrelLoadSprite(kCakeSprites, "未命中", MissPicture);
  DrelLoadSprite(kCakeSprites, "start", StartPicture);
  DrelLoadSprite(kCakeSprites, IsSimplifiedMode(false) ? "tokenGB" : "token", TokenPicture);
  for (size_t i = 0; i < Cakes.size(); ++i) DrelLoadSprite(kCakeSprites, "cake" + std::to_string(i + 1), Cakes[i]);
  Tqm_MiniGames::HidePanels();
  // Taken after the pictures are loaded, so loading does not use up the player's time.
  StartTime = platform::TickCount();
}

// Spots run down the columns, four to each. Spot 6 has column 5 / 4 = 1 and row 5 % 4 = 1, which
// gives 235, 185 to 300, 230.
TRect TZOR_WantCake::SpotRect(int32_t spot) {
  const int32_t column = (spot - 1) / 4, row = (spot - 1) % 4;
  return TRect{135 + 100 * column, 85 + 100 * row, 200 + 100 * column, 130 + 100 * row};
}

int32_t TZOR_WantCake::SpotAt(int32_t x, int32_t y) {
  for (int32_t s = 1; s <= 24; ++s) {
    const TRect r = SpotRect(s);
    if (x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom) return s;
  }
  return 0;
}

// Draw k has to give exactly spot / k, so a number that splits in several ways has more chances:
// spot 4 matches as 1 x 4, 2 x 2 or 4 x 1, spot 20 only as 4 x 5.
bool TZOR_WantCake::FindTest(int32_t spot) {
  for (int32_t k = 1; k <= 4; ++k)
    if (spot == k * (platform::Random(5) + 1)) return true;
  return false;
}

void TZOR_WantCake::MouseDown(uint8_t button, uint32_t shift, int32_t x, int32_t y) {
  (void)shift;
  if (!ClicksEnabled || State == 2 || button != 0) return;
  const int32_t spot = SpotAt(x, y);
  if (spot == 0) return;
  OpenFlash = 1;
  OpenVisible = 1;
  // The last try is settled as a loss first and the find test runs after it, so a lucky fifth
  // click still turns the result into 1.
  if (TriesLeft > 0) --TriesLeft;
  if (TriesLeft == 0) {
    MiniGamesState::Of(MiniGamesModule::Get()).MiniGameResult = 0;
    State = 2;
  }
  if (FindTest(spot)) {
    Found = 1;
    MiniGamesState::Of(MiniGamesModule::Get()).MiniGameResult = 1;
    State = 2;
  }
}

void TZOR_WantCake::EndAfterDelay() {
  EndTimer.Start();
  if (!EndTimer.Passed(3000) || ended_) return;
  // Set before the call so that the end is asked for once; from then on Draw returns at its first
  // line.
  ended_ = true;
  if (qm_SceneCtrl) qm_SceneCtrl->EndMiniGame();
}

void TZOR_WantCake::Draw(Tqm_MemSur& dest) {
  if (ended_) return;
  if (State == 2) {
    Ending = 1;
    EndAfterDelay();
    if (ended_) return;
  }
  if (Background.Width > 0) dest.Draw(100, 0, Background, false);
  // Random(n) gives 0 to n - 1 and 0 is raised to 1, so k stays within 1..5 and the index in
  // range. With Flicker at 1 or 2 each cake is the first picture.
  if (++Flicker >= 7) Flicker = 1;
  for (int32_t c = 0; c < 6; ++c)
    for (int32_t r = 0; r < 4; ++r) {
      int32_t k = platform::Random(Flicker);
      if (k == 0) k = 1;
      CakeDraw(dest, 10 + 100 * c, 100 * r - 50, Cakes[static_cast<size_t>(k - 1)]);
    }
  if (Ending) CakeText(dest, 351, 25, "游戏即将结束", 0x07E0, 200);
  const uint32_t elapsed = platform::TickCount() - StartTime;
  const int32_t seconds = static_cast<int32_t>(elapsed / 1000);
  if (Intro) {
    IntroTimer.Start();
    CakeDraw(dest, 300, 160, OpenPicture);
    CakeText(dest, 361, 20, "找烧饼:", 0xF800, 200);
    CakeText(dest, 271, 50, "玩家需于 20 秒内找到", 0x001F, 260);
    // TokenTimer is never started, so it counts from its creation and stays passed once three
    // seconds are over.
    if (TokenTimer.Passed(3000)) TokenShown = 0;
    if (TokenShown) CakeDraw(dest, 380, 100, TokenPicture);
    else CakeDraw(dest, 280, 220, StartPicture);
    CakeText(dest, 591, 25, "倒数开始:" + std::to_string(TimeLimit - seconds - 100), 0xFFE0, 200);
    if (IntroTimer.Passed(5000)) {
      Intro = 0;
      ClicksEnabled = 1;
    }
  } else if (static_cast<int64_t>(TimeLimit) * 1000 - static_cast<int64_t>(elapsed) < 1) {
    State = 2;
    CakeText(dest, 351, 25, "游戏即将结束", 0x07E0, 200);
    EndAfterDelay();
    if (ended_) return;
  } else if (State == 0) {
    CakeText(dest, 591, 25, "剩余时间:" + std::to_string(TimeLimit - seconds), 0xFFE0, 200);
    CakeText(dest, 351, 25, "剩余次数:" + std::to_string(TriesLeft), 0x07E0, 200);
  }
  if (OpenFlash) {
    OpenTimer.Start();
    if (OpenVisible) {
      CakeDraw(dest, 300, 160, OpenPicture);
      CakeDraw(dest, 300, 200, MissPicture);
    }
    if (OpenTimer.Passed(400)) OpenFlash = OpenVisible = 0;
  }
  if (Found) {
    CakeDraw(dest, 300, 160, OpenPicture);
    CakeDraw(dest, 380, 100, TokenPicture);
    CakeText(dest, 351, 55, std::string("找到了") + kTokenName, 0xFFE0, 200);
  }
}
