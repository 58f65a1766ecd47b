/*
 * Runs a drinking race as three states that Step moves through, while Draw carries part of the
 * logic as well. Step pours both cups on timers and starts a drink by setting the drinking flag
 * and frame 1; DrawDrinkers then advances the frames, lowers the gauge and empties the cup. Both
 * must therefore run each frame, or a drink never finishes. Surfaces and gauges are y positions,
 * so pouring and filling make the numbers smaller. Step clamps the gauges to their full mark, and
 * equality with that mark decides the outcome.
 */
#include "features/minigames/mib_drinkwine.h"

#include <algorithm>

#include "base/qm_frameclock.h"
#include "features/minigames/minigames_state.h"
#include "features/minigames/qm_minigames.h"
#include "graphics/qm_tpu_chin.h"
#include "graphics/sound_manager.h"
#include "platform/random.h"
#include "scene/qm_scenectrl.h"

namespace {

// The values index the sprites in the order in which the constructor loads them, so the two lists
// have to change together.
enum DrinkSprite : size_t { kDrink01 = 0, kDrink02 = 1, kWineQty = 2 };

// One pour step of a side: 0, 0, 4, 4, 4, 8, 8, 8, 12 ... pixels.
void DrinkPourStep(int32_t& top, int32_t& speed, int32_t& steps, uint32_t& stamp) {
  ++steps;
  if (steps % 3 == 0) speed += 4;
  top -= speed;
  stamp = qm_NowTime;
}

bool DrinkDue(uint32_t stamp, uint32_t ms) { return MsSince(stamp) > ms; }

}  // namespace

TMib_DrinkWine::TMib_DrinkWine() {
  pictures_.LoadBackground("DrinkBG");
  pictures_.LoadSprites({"Drink01", "Drink02", "WineQty"});
  StateStart = OpponentPourTime = PlayerPourTime = SpillTime = qm_NowTime;
  OpponentTarget = NewOpponentTarget();
}

int32_t TMib_DrinkWine::NewOpponentTarget() {
  int32_t t = 0;
  // Draws again until the value exceeds 240. With 23 of 264 values accepted, that takes about
  // eleven draws on average.
  do {
    t = platform::Random(264);
  } while (t <= 240);
  return t;
}

void TMib_DrinkWine::Step() {
  ++Frames;
  switch (State) {
    case 0:
      if (DrinkDue(StateStart, kStartMs)) {
        State = 1;
        // Forgets a button release made during the challenge, which would otherwise count as
        // drinking from an empty cup.
        Released = 0;
        PlaySound("sg04", true);
      }
      break;
    case 1:
      // Holding the button pours one step about every 150 ms until the surface passes the brim:
      // from 53 it goes 53, 53, 49, 45, 41, 33, 25, 17, 5, -7. The negative value stops the
      // pouring and makes DrawDrinkers show the spill.
      if (Held && !PlayerDrinking && DrinkDue(PlayerPourTime, kPourStepMs) && PlayerTop >= kPlayerPourTarget)
        DrinkPourStep(PlayerTop, PlayerSpeed, PlayerSteps, PlayerPourTime);
      if (Released && !PlayerDrinking) {
        PlayerDrinking = 1;
        PlayerFrame = 1;
        PlayerDrinkTime = qm_NowTime;
        // The next pour starts slowly again; without the reset it would go on at the speed reached
        // here.
        PlayerSpeed = PlayerSteps = 0;
      }
      // The sound plays once per refill, as soon as more than 5 pixels are poured. The first pour
      // has no pending flag, because the change to state 1 has already played it.
      if (PlayerSoundPending && kPlayerCupBottom - 5 > PlayerTop) {
        PlaySound("sg04", true);
        PlayerSoundPending = 0;
      }
      // The opponent stops only after its surface has passed the target, so it overshoots: with
      // target 250 it goes from 254 to 242, with target 263 it stops at 262.
      if (DrinkDue(OpponentPourTime, kPourStepMs) && OpponentTop >= OpponentTarget) {
        DrinkPourStep(OpponentTop, OpponentSpeed, OpponentSteps, OpponentPourTime);
      } else if (OpponentTop < OpponentTarget && !OpponentDrinking) {
        OpponentDrinking = 1;
        OpponentFrame = 1;
        OpponentDrinkTime = qm_NowTime;
        OpponentSpeed = OpponentSteps = 0;
      }
      if (OpponentSoundPending && kOpponentCupBottom - 5 > OpponentTop) {
        PlaySound("sg04", true);
        OpponentSoundPending = 0;
      }
      // A drink can carry a gauge past its full mark, for example from 12 by 15 to -3. The clamp
      // brings it back to 7, and the equality tests here and in the drawing code depend on that.
      OpponentGauge = std::max<int32_t>(OpponentGauge, OpponentFull);
      PlayerGauge = std::max<int32_t>(PlayerGauge, PlayerFull);
      if (OpponentGauge == OpponentFull || PlayerGauge == PlayerFull) {
        State = 2;
        StateStart = qm_NowTime;
        PlaySound(OpponentGauge == OpponentFull ? "sg01" : "sg17", true);
      }
      break;
    case 2:
      // The opponent's gauge is tested first: a frame that fills both loses.
      if (OpponentGauge == OpponentFull)
        MiniGamesState::Of(MiniGamesModule::Get()).MiniGameResult = 0;
      else if (PlayerGauge == PlayerFull)
        MiniGamesState::Of(MiniGamesModule::Get()).MiniGameResult = 1;
      // The result is written on each frame of this state, so it is set before the message reads
      // it and the game ends.
      if (DrinkDue(StateStart, kEndMs)) {
        if (qm_SceneCtrl && qm_SceneCtrl->MiniGameKind == 62)
          EventResultMessage(MiniGamesState::Of(MiniGamesModule::Get()).MiniGameResult == 1);
        if (qm_SceneCtrl) qm_SceneCtrl->EndMiniGame();
        return;
      }
      break;
    default:
      break;
  }
}

// ---- drawing ------------------------------------------------------------------------------------

void TMib_DrinkWine::Text(Tqm_MemSur& dest, int32_t x, int32_t y, const char* text) const {
  if (ChineseFont) ChineseFont->DrawBigTextToMem(x, y, 1, 0xFFE0, 0, 640, 24, text, dest, true);
}

void TMib_DrinkWine::DrawGauges(Tqm_MemSur& dest) const {
  const Tqm_Mem8bit& qty = pictures_.Sprite(kWineQty);
  DrelDrawRect(dest, 104, 124, qty, TRect{0, 0, 40, 236});
  // Source and destination both start at the gauge level, so the lower edge stays at y 352 while
  // the column grows upwards. An empty gauge of 228 gives a rectangle of no height.
  DrelDrawRect(dest, 110, OpponentGauge + 124, qty, TRect{42, OpponentGauge, 69, kGaugeEmpty});
  DrelDrawRect(dest, 644, 124, qty, TRect{0, 0, 40, 236});
  DrelDrawRect(dest, 650, PlayerGauge + 124, qty, TRect{42, PlayerGauge, 69, kGaugeEmpty});
}

// Both drinkers at rest and the player's empty cup.
void TMib_DrinkWine::DrawResting(Tqm_MemSur& dest) const {
  const Tqm_Mem8bit& left = pictures_.Sprite(kDrink01);
  const Tqm_Mem8bit& right = pictures_.Sprite(kDrink02);
  DrelDrawRect(dest, 242, 321, left, TRect{290, 145, 557, 297});
  DrelDrawRect(dest, 175, 206, left, TRect{145, 145, 290, 290});
  DrelDrawRect(dest, 286, OpponentTop + 61, left, TRect{111, OpponentTop, 144, kOpponentCupBottom});
  DrelDrawRect(dest, 446, 184, right, TRect{772, 0, 944, 289});
  DrelDrawRect(dest, 421, 289, right, TRect{944, 53, 1005, 106});
}

void TMib_DrinkWine::DrawDrinkers(Tqm_MemSur& dest) {
  if (OpponentGauge == OpponentFull || PlayerGauge == PlayerFull) {
    DrawResting(dest);
    return;
  }
  const Tqm_Mem8bit& left = pictures_.Sprite(kDrink01);
  const Tqm_Mem8bit& right = pictures_.Sprite(kDrink02);
  // The player.
  if (!PlayerDrinking) {
    DrelDrawRect(dest, 446, 184, right, TRect{772, 0, 944, 289});
  } else if (kPlayerCupBottom - 5 > PlayerTop) {
    // Frames 3 and 4 share the third picture and frame 5 ends the drink, so drinking takes a
    // little over 400 ms.
    if (DrinkDue(PlayerDrinkTime, 100)) {
      ++PlayerFrame;
      PlayerDrinkTime = qm_NowTime;
    }
    const int32_t f = std::min<int32_t>(PlayerFrame, 3);
    DrelDrawRect(dest, 446, 184, right, TRect{193 * (f - 1), 0, 193 * f, 289});
    if (f == 3) PlaySound("sg13", true);
  } else {
    // With 5 pixels or less poured, a single picture stands for 500 ms and the frame then jumps
    // straight to the finished value.
    DrelDrawRect(dest, 446, 184, right, TRect{579, 0, 772, 289});
    if (DrinkDue(PlayerDrinkTime, 500)) PlayerFrame = 5;
  }
  // A finished drink fills the gauge by a quarter of the height poured, once.
  if (PlayerDrinking && PlayerFrame > 4) {
    // The division drops the remainder: a surface at 5 gives (53 - 5) / 4 = 12 of the 221 pixels
    // between empty and full.
    PlayerGauge -= (kPlayerCupBottom - PlayerTop) / 4;
    PlayerDrinking = 0;
    PlayerFrame = 0;
    PlayerTop = kPlayerCupBottom;
    // Also drops a release made while drinking; Step would otherwise start another drink at once.
    Released = 0;
    PlayerPourTime = qm_NowTime;
    PlayerSoundPending = 1;
  }
  // The opponent.
  DrelDrawRect(dest, 242, 321, left, TRect{290, 145, 557, 297});
  if (!OpponentDrinking) {
    DrelDrawRect(dest, 175, 206, left, TRect{145, 145, 290, 290});
    DrelDrawRect(dest, 286, OpponentTop + 61, left, TRect{111, OpponentTop, 144, kOpponentCupBottom});
  } else {
    if (DrinkDue(OpponentDrinkTime, 100)) {
      ++OpponentFrame;
      OpponentDrinkTime = qm_NowTime;
    }
    const int32_t f = std::min<int32_t>(OpponentFrame, 3);
    DrelDrawRect(dest, 175, 206, left, TRect{119 * (f - 1), 0, 119 * f, 145});
    if (f == 3) PlaySound("sg13", true);
    if (OpponentFrame > 4) {
      OpponentGauge -= (kOpponentCupBottom - OpponentTop) / 4;
      OpponentTop = kOpponentCupBottom;
      OpponentPourTime = qm_NowTime;
      OpponentTarget = NewOpponentTarget();
      OpponentDrinking = 0;
      OpponentFrame = 0;
      OpponentSoundPending = 1;
    }
  }
  // The player's cup.
  if (!PlayerDrinking) {
    DrelDrawRect(dest, 421, 289, right, TRect{944, 53, 1005, 106});
    if (Held && PlayerTop >= 0) {
      DrelDrawRect(dest, 421, PlayerTop + 289, right, TRect{944, PlayerTop, 1005, kPlayerCupBottom});
    } else if (Held) {
      if (DrinkDue(SpillTime, 100)) {
        ++SpillFrame;
        SpillTime = qm_NowTime;
      }
      if (SpillFrame == 1) DrelDrawRect(dest, 403, 275, right, TRect{944, 106, 1012, 174});
      if (SpillFrame == 2) DrelDrawRect(dest, 403, 275, right, TRect{944, 174, 1012, 242});
      if (SpillFrame > 2) {
        // A spill does not empty the cup: 24 of the 53 pixels remain, and pouring goes on from
        // there at its slowest.
        PlayerTop = 29;
        SpillFrame = 0;
        PlayerSpeed = PlayerSteps = 0;
      }
    }
  }
}

void TMib_DrinkWine::Draw(Tqm_MemSur& dest) {
  ++DrawnFrames;
  DrelDrawBackground(dest, pictures_.Background);
  DrawGauges(dest);
  switch (State) {
    case 0:
      Text(dest, 204, 44, "朋友！敢不敢跟我比试一下酒量呀？");
      DrawResting(dest);
      break;
    case 1:
      DrawDrinkers(dest);
      break;
    default:
      // Tested in the same order as in Step, so the text agrees with the result when both gauges
      // fill in one frame.
      if (OpponentGauge == OpponentFull) Text(dest, 104, 44, "不自量力");
      else if (PlayerGauge == PlayerFull) Text(dest, 104, 44, "我输了???");
      DrawDrinkers(dest);
      break;
  }
}
