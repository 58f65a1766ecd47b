/*
 * Drives one assassin at a time through approach, ready stance, strike and replacement, with Draw
 * as the state machine and MouseDown feeding it swings, jumps and kills. Frame, Arrived, Attacking
 * and Done describe the assassin; Jumping, Falling and Swinging describe the swordsman.
 * HurtPending links the two: a strike raises it, a landing clears it, and if it lasts on the
 * ground the game is lost. The order inside Draw matters, since later blocks read flags set by
 * earlier ones in the same frame.
 */
#include "features/minigames/pelk_killassassin.h"

#include <string>

#include "base/qm_frameclock.h"
#include "features/minigames/drel_game.h"
#include "features/minigames/minigames_state.h"
#include "features/minigames/pelk_game.h"
#include "features/minigames/qm_minigames.h"
#include "platform/random.h"
#include "scene/qm_scenectrl.h"

namespace {

// Frames 1..5 of each assassin kind.
constexpr int32_t kAssassinFrames[3][5][2] = {
    {{280, 80}, {380, 110}, {280, 140}, {340, 160}, {170, 160}},
    {{380, 80}, {300, 110}, {380, 140}, {360, 170}, {290, 225}},
    {{340, 80}, {420, 110}, {340, 140}, {410, 170}, {425, 175}}};
// The ready and the strike halves of frame 5.
constexpr TRect kAssassinReady[3] = {{0, 0, 421, 215}, {0, 0, 404, 266}, {0, 0, 323, 264}};
// The right half of the frame 5 sheet, starting where the ready half ends; both are drawn at the
// same point.
constexpr TRect kAssassinStrike[3] = {{421, 0, 842, 215}, {404, 0, 808, 266}, {323, 0, 646, 264}};
// Where the blood of a kill shows, from the assassin's frame.
constexpr int32_t kAssassinBlood[3][2] = {{300, 0}, {250, 25}, {200, 25}};
constexpr char kAssassinLetters[3] = {'a', 'b', 'c'};

bool AssassinInside(const TRect& r, int32_t x, int32_t y) {
  return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
}

}  // namespace

TPelk_KillAssassin::TPelk_KillAssassin() {
  platform::GlobalRandom().Randomize();  // each game draws its assassins from the clock
  DrelLoadJpeg("pic\\DrelGB3.mrg", "KABG", 800, 600, background_, bgr_);
  for (int i = 0; i < 3; ++i)
    DrelLoadJpeg("pic\\DrelGB3.mrg", "BGMove" + std::to_string(i + 1), 800, 600, road_[static_cast<size_t>(i)], bgr_);
  for (int k = 0; k < 3; ++k)
    for (int f = 0; f < 5; ++f)
      DrelLoadSprite("pic\\DrelGame4.mrg", std::string("Ass") + kAssassinLetters[k] + std::to_string(f + 1),
                     assassins_[static_cast<size_t>(k)][static_cast<size_t>(f)]);
  for (int i = 0; i < 5; ++i)
    DrelLoadSprite("pic\\DrelGame4.mrg", "Killer" + std::to_string(i + 1), swordsman_[static_cast<size_t>(i)]);
  DrelLoadSprite("pic\\DrelGame4.mrg", "HideW", weapon_);
  DrelLoadSprite("pic\\DrelGame4.mrg", "Blooding", blood_);
  Kind = static_cast<uint8_t>(platform::Random(3));
  StartTime = qm_NowTime;
}

// The offsets count from where frame 5 is drawn, so moving that entry in kAssassinFrames moves the
// target too. Kind 0 stands at (170, 160), which gives 415..546 by 200..315.
TRect TPelk_KillAssassin::HitRect(uint8_t kind) {
  const int32_t x = kAssassinFrames[kind][4][0], y = kAssassinFrames[kind][4][1];
  if (kind == 0) return TRect{x + 245, y + 40, x + 376, y + 155};
  if (kind == 1) return TRect{x + 245, y + 80, x + 359, y + 206};
  return TRect{x + 60, y + 80, x + 263, y + 204};
}

// The click that starts the game is not counted. After that one click per assassin gets through,
// as the second makes Presses 2 and Draw zeroes it only for the next assassin. This also keeps one
// assassin from being counted as two kills, because Done is not tested here.
void TPelk_KillAssassin::MouseDown(uint8_t, uint32_t, int32_t x, int32_t y) {
  if (Started) ++Presses;
  if (Presses >= 2) return;
  Started = true;
  if (GameOver) return;
  // Once a strike is pending it is too late to swing or jump; a jump has to begin before the
  // strike does.
  if (!HurtPending) {
    Swinging = true;
    SwingTime = qm_NowTime;
    if (AssassinInside(kPlayerRect, x, y)) {
      jumpTimer_.Start();
      Jumping = true;
    }
  }
  // A kill needs the ready stance: frame 5 reached and Attacking not yet set, roughly the first
  // 500 ms after arrival. Kind 2 cannot be cut down, only outlasted.
  if (Frame == 5 && !Attacking && Kind != 2 && AssassinInside(HitRect(Kind), x, y)) {
    ++Kills;
    Done = true;
    DoneTime = qm_NowTime;
    Bleeding = true;
    bloodTimer_.Start();
  }
}

// In event mode the result goes out as an event message and the table-leave messages are not sent;
// otherwise the common end is used.
void TPelk_KillAssassin::End() {
  if (qm_SceneCtrl && qm_SceneCtrl->MiniGameKind == 61 && DrelEventMode()) {
    EventResultMessage(!Lost);
    qm_SceneCtrl->EndMiniGame();
    return;
  }
  PelkEndGame();
}

void TPelk_KillAssassin::Draw(Tqm_MemSur& dest) {
  const uint32_t now = qm_NowTime;
  if (background_.Width > 0) dest.Draw(80, 0, background_, false);
  if (!Started) {
    PelkInstructions(dest,
             "奔跑的路上会有数量众多的刺客过来袭击，要看准时机挥剑攻击才可以打倒刺客，"
             "遇到射暗器的刺客，点选自己则可以跳跃闪开");
    StartTime = now;
    Presses = 0;
    return;
  }
  // The road.
  roadTimer_.Start();
  if (roadTimer_.Passed(60)) RoadFrame = static_cast<uint8_t>(RoadFrame >= 2 ? 0 : RoadFrame + 1);
  const Tqm_PlainPic& road = road_[RoadFrame];
  if (road.Width > 0) dest.Draw(80, 259, road, false);
  // The blood of a kill.
  if (bloodTimer_.Passed(200)) Bleeding = false;
  // Frame returns to 0 when the next assassin is drawn, and Frame - 1 would then index before the
  // table.
  if (Bleeding && Frame >= 1) {
    const int32_t* at = kAssassinFrames[Kind][Frame - 1];
    DrelDrawRect(dest, at[0] + kAssassinBlood[Kind][0], at[1] + kAssassinBlood[Kind][1], blood_, TRect{0, 0, 144, 94});
  }
  // The assassin.
  if (!GameOver && !Done) {
    // ArrivalTime follows the clock until Arrived is set, so it freezes at the moment frame 5 is
    // reached. The 500 ms and 1500 ms limits below count from there.
    if (!Arrived) {
      ArrivalTime = now;
      approachTimer_.Start();
      if (approachTimer_.Passed(300) && Frame < 5) ++Frame;
    }
    if (Frame == 5) {
      Arrived = true;
      const int32_t* at = kAssassinFrames[Kind][4];
      if (now - ArrivalTime > 1500) {
        Done = true;
        DoneTime = now;
      }
      // From here the kill window is closed. The block runs in each frame of the strike until
      // Done, so HurtPending is raised again if something clears it meanwhile.
      if (now - ArrivalTime > 500) {
        Attacking = true;
        HurtPending = true;
        hurtTimer_.Start();
        DrelDrawRect(dest, at[0], at[1], assassins_[Kind][4], kAssassinStrike[Kind]);
        if (Kind == 2) {
          weaponTimer_.Start();
          WeaponFlying = true;
        }
      } else {
        DrelDrawRect(dest, at[0], at[1], assassins_[Kind][4], kAssassinReady[Kind]);
      }
    } else {
      // Frame 0 has no picture, so the assassin shows as frame 1 at once.
      if (Frame == 0) Frame = 1;
      const int32_t* at = kAssassinFrames[Kind][Frame - 1];
      PelkDraw(dest, at[0], at[1], assassins_[Kind][Frame - 1]);
    }
  }
  // The next assassin.
  if (DoneTime != 0 && now - DoneTime > 1000) {
    // DoneTime 0 means that nobody is waiting to be replaced. One second after a kill or a
    // finished attack the whole state of the assassin is reset, Presses included, which gives the
    // player a new click.
    Presses = 0;
    Done = false;
    Arrived = false;
    Frame = 0;
    Kind = static_cast<uint8_t>(platform::Random(3));
    DoneTime = 0;
    Attacking = false;
  }
  // The thrown weapon.
  if (WeaponFlying) {
    if (weaponTimer_.Passed(100)) {
      WeaponX -= 52;
      WeaponY += 20;
    }
    DrelDrawRect(dest, WeaponX, WeaponY, weapon_, (now & 1) == 0 ? TRect{0, 0, 66, 32} : TRect{66, 0, 132, 32});
    if (weaponTimer_.Passed(500)) {
      // Back to the throwing point, ready for the next throw.
      WeaponX = 292, WeaponY = 255;
      WeaponFlying = false;
    }
  }
  // The swordsman.
  if (Jumping) {
    PelkDraw(dest, PlayerX, PlayerY, swordsman_[1]);
    if (!Falling) {
      jumpTimer_.Start();
      if (jumpTimer_.Passed(20)) PlayerY -= 200;
      // Rising from 217 in steps of 200, the swordsman reaches -2783 after 15 steps. Falling by
      // 1000 then passes -1783 and -783 and lands on 217 in three. Changing a step size means
      // changing this limit too.
      if (PlayerY <= -2783) Falling = true;
    } else {
      jumpTimer_.Start();
      if (jumpTimer_.Passed(260)) PlayerY += 1000;
      if (PlayerY >= 217) {
        PlayerY = 217;
        // Landing drops the strike that passed below, since the hurt check further down waits
        // while Jumping is set.
        Jumping = Falling = HurtPending = false;
      }
    }
  } else if (Swinging) {
    // The swing picture depends on the assassin's kind, and each sheet is taller or lower than the
    // running one, hence the different Y offsets.
    if (Kind == 0) DrelDrawRect(dest, PlayerX, PlayerY - 250, swordsman_[2], TRect{488, 0, 976, 478});
    else if (Kind == 1) DrelDrawRect(dest, PlayerX, PlayerY + 45, swordsman_[4], TRect{618, 0, 1236, 228});
    else DrelDrawRect(dest, PlayerX, PlayerY - 80, swordsman_[3], TRect{588, 0, 1176, 350});
    if (now - SwingTime > 500) Swinging = false;
  } else {
    runTimer_.Start();
    DrelDrawRect(dest, PlayerX, PlayerY, swordsman_[0],
                 runTimer_.Passed(130) ? TRect{0, 0, 264, 265} : TRect{264, 0, 528, 265});
  }
  // The strike lands unless the swordsman is in the air.
  if (HurtPending && !Jumping) {
    DrelDrawRect(dest, PlayerX + 200, PlayerY + 25, blood_,
                 hurtTimer_.Passed(20) ? TRect{0, 0, 144, 94} : TRect{144, 0, 288, 94});
    if (hurtTimer_.Passed(300)) {
      HurtPending = false;
      GameOver = true;
      EndTime = now;
      Lost = true;
      MiniGamesState::Of(MiniGamesModule::Get()).MiniGameResult = 0;
    }
  }
  // Tested after the strike, so a strike that lands in the same frame as the tenth kill is seen
  // still loses.
  if (!GameOver && Kills >= 10) {
    GameOver = true;
    EndTime = now;
    Lost = false;
    MiniGamesState::Of(MiniGamesModule::Get()).MiniGameResult = 1;
  }
  PelkText(dest, 100, 15, "砍杀人数: " + std::to_string(Kills));
  if (!GameOver && now - StartTime > 60000 && Kills < 10) {
    GameOver = true;
    EndTime = now;
    Lost = true;
    MiniGamesState::Of(MiniGamesModule::Get()).MiniGameResult = 0;
  }
  PelkBigText(dest, 380, 10, std::to_string(PelkSecondsLeft(now - StartTime, 60)));
  if (GameOver) {
    PelkBigText(dest, 325, 250, Lost ? "闯关失败" : "闯关成功");
    // The result stays on screen for 3 s; End comes last so that nothing of the game is touched
    // after it.
    if (now - EndTime > 3000) End();
  }
}
