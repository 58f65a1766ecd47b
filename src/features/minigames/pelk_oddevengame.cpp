/*
 * Plays one throw of two dice, with all progress made inside Draw. MouseDown only records wishes:
 * a throw, a side or leaving. Draw starts rolling once a throw and a side are both there, steps
 * the cup, draws the dice and compares them with Guess. Step picks the cup picture, while
 * StepsSincePress tells a finished throw from one not yet begun, as Step is 0 in both cases.
 */
#include "features/minigames/pelk_oddevengame.h"

#include <string>

#include "base/qm_frameclock.h"
#include "features/minigames/drel_game.h"
#include "features/minigames/minigames_state.h"
#include "features/minigames/pelk_game.h"
#include "features/minigames/qm_minigames.h"
#include "graphics/cachepicdb.h"
#include "platform/random.h"

namespace {

bool OddEvenInside(int32_t x, int32_t y, int32_t l, int32_t t, int32_t r, int32_t b) {
  return x >= l && x < r && y >= t && y < b;
}

}  // namespace

TPelk_OddEvenGame::TPelk_OddEvenGame() {
  platform::GlobalRandom().Randomize();  // each game draws its dice from the clock
  DrelLoadJpeg("pic\\GambleB2.mrg", "BG2", 800, 600, background_, bgr_);
  for (int i = 0; i < 6; ++i) DrelLoadSprite("pic\\Gamble2.mrg", std::to_string(i + 1), faces_[static_cast<size_t>(i)]);
  // The prefix keeps the names three digits long: 0 gives "100", 9 gives "109" and 12 gives "112".
  for (int k = 0; k < 13; ++k)
    DrelLoadSprite("pic\\Gamble2.mrg", (k < 10 ? "10" : "1") + std::to_string(k), cup_[static_cast<size_t>(k)]);
  DrelLoadSprite("pic\\Gamble2.mrg", PelkPictureName("Throw1"), throw1_);
  DrelLoadSprite("pic\\Gamble2.mrg", PelkPictureName("Throw2"), throw2_);
  DrelLoadSprite("pic\\Gamble1.mrg", PelkPictureName("Leavea"), leave1_);
  DrelLoadSprite("pic\\Gamble1.mrg", PelkPictureName("Leaveb"), leave2_);
  // An index of -1 marks a picture that cannot be drawn; Draw tests for it.
  for (int i = 0; i < 4; ++i)
    choices_[static_cast<size_t>(i)] = PicDB ? PicDB->FindPicture(PelkPictureName("gbl00" + std::to_string(i + 1))) : -1;
}

void TPelk_OddEvenGame::MouseDown(uint8_t button, uint32_t, int32_t x, int32_t y) {
  StepsSincePress = 0;
  if (button != 0) return;
  // A throw asked for before a side is chosen is kept, and the roll begins as soon as the side is
  // picked.
  if (OddEvenInside(x, y, 200, 420, 338, 463)) ThrowLook = ThrowRequested = true;
  if (OddEvenInside(x, y, 480, 420, 618, 463)) LeaveLook = LeavePressed = true;
  // Choosing one side clears the other, so at most one of the two shows as chosen.
  if (OddEvenInside(x, y, 150, 80, 220, 125)) {
    OddChosen = true, EvenChosen = false, Guess = 0, SideChosen = true;
  }
  if (OddEvenInside(x, y, 150, 150, 220, 195)) {
    EvenChosen = true, OddChosen = false, Guess = 1, SideChosen = true;
  }
}

void TPelk_OddEvenGame::Draw(Tqm_MemSur& dest) {
  if (background_.Width > 0) dest.Draw(0, 0, background_, false);
  PelkDraw(dest, 200, 420, ThrowLook ? throw2_ : throw1_);
  PelkDraw(dest, 480, 420, LeaveLook ? leave2_ : leave1_);
  if (PicDB) {
    if (choices_[OddChosen ? 1 : 0] >= 0) PicDB->DrawToMem(choices_[OddChosen ? 1 : 0], dest, 150, 80, true);
    if (choices_[EvenChosen ? 3 : 2] >= 0) PicDB->DrawToMem(choices_[EvenChosen ? 3 : 2], dest, 150, 150, true);
  }
  if (ThrowRequested && SideChosen) Rolling = true;
  if (Rolling) {
    stepTimer_.Start();
    if (stepTimer_.Passed(200)) {
      ++Step;
      ++StepsSincePress;
      // The dice are drawn on the thirteenth step. The request is cleared here, or the test above
      // would set Rolling again after the result.
      if (Step == 13) {
        Step = 0;
        ThrowRequested = false;
        Die1 = platform::Random(6);
        Die2 = platform::Random(6);
      }
    }
  } else if (StepsSincePress != 13) {
    PelkBigText(dest, 330, 90, "请选择单或双");
  }
  if (Step >= 1 && Step <= 12) {
    PelkDraw(dest, 300, 0, cup_[static_cast<size_t>(Step)]);
  } else if (StepsSincePress == 13) {
    Rolling = false;
    PelkDraw(dest, 390, 230, faces_[static_cast<size_t>(Die1)]);
    PelkDraw(dest, 420, 205, faces_[static_cast<size_t>(Die2)]);
    // The dice hold 0..5, one less than their faces. Two missing ones do not change the parity: 2
    // and 3 add to 5, faces 3 and 4 to 7, both odd, so parity is 0.
    const uint8_t parity = (Die1 + Die2) % 2 == 0 ? 1 : 0;  // 1 even
    const int32_t result = parity == Guess ? 1 : 0;
    PelkBigText(dest, 330, 90, result ? "你赢了" : "你输了");
    MiniGamesState::Of(MiniGamesModule::Get()).MiniGameResult = result;
    // This branch runs in each frame of the result, so the time is taken only once; otherwise the
    // 3 s would never pass.
    if (!ResultShown) {
      ResultTime = qm_NowTime;
      ResultShown = true;
    }
  }
  // The wait depends on ResultShown, so a click that hides the result does not stop the game from
  // ending.
  if ((ResultShown && qm_NowTime - ResultTime > 3000) || LeavePressed) {
    PelkEndGame();
    return;
  }
}
