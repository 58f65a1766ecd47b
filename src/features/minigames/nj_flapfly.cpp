/*
 * Runs a fly-stabbing game in which Draw does more than paint: its calls also move the flies, test
 * the clock and close the game. Step picks each fly's heading or lets it hover, and KeyDown turns
 * an arrow key into a stab that marks flies dead and lowers FliesLeft. That count decides whether
 * Draw counts down or announces success, and MiniGameResult is written while the closing message
 * shows. ended_ is set ahead of every EndMiniGame call, so later draws and keys do nothing.
 */
#include "features/minigames/nj_flapfly.h"

#include <string>

#include "base/qm_frameclock.h"
#include "features/minigames/drel_game.h"
#include "features/minigames/minigames_state.h"
#include "features/minigames/qm_minigames.h"
#include "platform/random.h"
#include "scene/qm_scenectrl.h"

namespace {

constexpr const char* kFlySprites = "Pic\\DrelGame4.mrg";

void FlyWhole(Tqm_MemSur& dest, int32_t x, int32_t y, const Tqm_Mem8bit& picture) {
  DrelDrawRect(dest, x, y, picture, TRect{0, 0, picture.Width, picture.Height});
}

void FlyLine(Tqm_MemSur& dest, int32_t x, int32_t y, const std::string& text, int32_t colour) {
  DrelWideBigText(dest, x, y, text, colour, 0, 16, 640);
}

}  // namespace

Tnj_Fly::Tnj_Fly() { DrelLoadSprite(kFlySprites, "FlyLR", *this); }

void Tnj_Fly::MoveAndDraw(Tqm_MemSur& dest, bool moving) {
  if (moving) {
    // Directions run 1 to 8 from straight down through right, up and left; index 0 is only
    // padding.
    static constexpr int8_t kDx[9] = {0, 0, 1, 1, 1, 0, -1, -1, -1};
    static constexpr int8_t kDy[9] = {0, 1, 1, 0, -1, -1, -1, 0, 1};
    const size_t d = static_cast<size_t>(Direction >= 1 && Direction <= 8 ? Direction : 1);
    if (kDx[d] != 0) X += kDx[d] * platform::Random(8);
    if (kDy[d] != 0) Y += kDy[d] * platform::Random(8);
  }
  // Moves the heading on by three of the eight steps, wrapping within 1..8: 7 (left) becomes (9 %
  // 8) + 1 = 2, down and right.
  auto turn = [this] { Direction = ((Direction + 2) % 8) + 1; };
  // The edge tests also run for a hovering fly, so one placed at X = -11 is pushed to -3, 5 and 13
  // over three draws.
  if (X < 11) X += 8, turn();
  if (Y < 11) Y += 8, turn();
  if (X >= 600) X -= 8, turn();
  if (Y >= 150) Y -= 8, turn();
  const bool right = Direction >= 1 && Direction <= 4;
  const TRect first = right ? TRect{91, 0, 134, 45} : TRect{0, 0, 44, 45};
  const TRect second = right ? TRect{135, 0, 180, 45} : TRect{45, 0, 90, 45};
  if (!moving) {
    DrelDrawRect(dest, X + 74, Y + 4, *this, first);
    return;
  }
  const uint32_t beat = MsSince(WingStamp);
  if (beat <= 50) DrelDrawRect(dest, X + 74, Y + 4, *this, first);
  else if (beat < 100) DrelDrawRect(dest, X + 74, Y + 4, *this, second);
  else WingStamp = qm_NowTime;
}

// The drop is 3 pixels per draw, not per unit of time; past 700 the fly is no longer painted.
void Tnj_Fly::Fall(Tqm_MemSur& dest) {
  Y += 3;
  if (Y < 700)
    DrelDrawRect(dest, X + 74, Y + 4, *this, Direction >= 1 && Direction <= 4 ? TRect{0, 0, 44, 45} : TRect{91, 0, 134, 45});
}

Tnj_FlapFly::Tnj_FlapFly() {
  DrelLoadJpeg("Pic\\DrelGB3.mrg", "FlyBG", 800, 600, Background, Bgr);
  DrelLoadSprite(kFlySprites, "FlyMan", Man);
  DrelLoadSprite(kFlySprites, "FlyManL", ManLeft);
  DrelLoadSprite(kFlySprites, "FlyManU", ManUp);
  DrelLoadSprite(kFlySprites, "FlyManR", ManRight);
  DrelLoadSprite(kFlySprites, "FlyHit", Hit);
  DrelLoadSprite(kFlySprites, "FlyShow", Panel);
  for (int32_t i = 0; i < FlyCount; ++i) Flies.push_back(std::make_unique<Tnj_Fly>());
  Reset();
}

void Tnj_FlapFly::Reset() {
  StartTime = qm_NowTime;
  Pose = 0;
  Ready = true;
  LastStab = qm_NowTime;
  for (auto& f : Flies) {
    f->Dead = false;
    f->X = platform::Random(600) - 11;
    f->Y = platform::Random(150) - 11;
    f->Direction = platform::Random(8) + 1;
    f->TurnStamp = qm_NowTime;
  }
  FliesLeft = FlyCount;
  // Indexed by Pose - 1, and in the flies' own coordinates, before the 74, 4 offset added when
  // drawing.
  Zones = {TRect{75, 40, 113, 76}, TRect{245, 7, 283, 43}, TRect{475, 45, 513, 81}};
}

// The right and bottom edges are outside: with the first zone, x = 75 hits and x = 113 misses.
bool Tnj_FlapFly::InZone(int32_t x, int32_t y, const TRect& r) {
  return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
}

void Tnj_FlapFly::Step() {
  for (auto& f : Flies) {
    // Each fly keeps its choice for about 1.2 seconds; the wraps below hold Direction within 1..8.
    if (MsSince(f->TurnStamp) < 1201) continue;
    switch (platform::Random(4)) {
      case 0:
        f->Hovering = false;
        break;
      case 1:
        f->Hovering = false;
        if (++f->Direction == 9) f->Direction = 1;
        break;
      case 2:
        f->Hovering = false;
        if (--f->Direction == 0) f->Direction = 8;
        break;
      default:
        f->Hovering = true;
        break;
    }
    f->TurnStamp = qm_NowTime;
  }
}

void Tnj_FlapFly::KeyDown(uint16_t key, uint32_t shift) {
  (void)shift;
  // This gate stands before the Escape test too, so Escape is also ignored within 500 ms of a stab
  // or of Reset, and once time is up.
  if (ended_ || FliesLeft <= 0 || MsSince(StartTime) / 1000 >= 50 || MsSince(LastStab) <= 500 || !Ready) return;
  if (key == 27) {
    ended_ = true;
    if (qm_SceneCtrl) qm_SceneCtrl->EndMiniGame();
    return;
  }
  if (key < 37 || key > 39) return;
  // Keys 37, 38 and 39 give poses 1, 2 and 3, so 38 selects Zones[1] and the ManUp picture.
  Pose = key - 36;
  Ready = false;
  LastStab = qm_NowTime;
  const TRect& zone = Zones[static_cast<size_t>(Pose - 1)];
  for (auto& f : Flies) {
    // Skipping dead flies keeps FliesLeft from counting one twice; a single stab can kill several.
    if (f->Dead || !InZone(f->X, f->Y, zone)) continue;
    FlashDirection = Pose;
    f->Dead = true;
    if (--FliesLeft == 0) EndTime = qm_NowTime;
  }
}

void Tnj_FlapFly::KeyUp(uint16_t key, uint32_t shift) {
  (void)shift;
  // Only releasing the key of the current pose rearms the stab, so a held key's repeats do
  // nothing.
  if ((key == 37 && Pose == 1) || (key == 38 && Pose == 2) || (key == 39 && Pose == 3)) Ready = true;
}

void Tnj_FlapFly::Draw(Tqm_MemSur& dest) {
  if (ended_) return;
  if (Background.Width > 0) dest.Draw(74, 4, Background, false);
  const uint32_t sinceStab = MsSince(LastStab);
  const Tqm_Mem8bit* man = &Man;
  if (Pose >= 1 && sinceStab <= 200) man = Pose == 1 ? &ManLeft : Pose == 2 ? &ManUp : &ManRight;
  FlyWhole(dest, 179, 29, *man);
  if (FlashDirection >= 1 && FlashDirection <= 3) {
    static constexpr int32_t kFlashX[4] = {0, 164, 339, 564}, kFlashY[4] = {0, 59, 19, 64};
    if (sinceStab <= 100) DrelDrawRect(dest, kFlashX[FlashDirection], kFlashY[FlashDirection], Hit, TRect{0, 0, 37, 36});
    else if (sinceStab < 200) DrelDrawRect(dest, kFlashX[FlashDirection], kFlashY[FlashDirection], Hit, TRect{38, 0, 76, 36});
    else FlashDirection = 0;
  }
  for (auto& f : Flies) {
    if (f->Dead) f->Fall(dest);
    else f->MoveAndDraw(dest, !f->Hovering);
  }
  // Painted after the flies, so the panel lies over those falling past it.
  FlyWhole(dest, 74, 379, Panel);
  FlyLine(dest, 149, 404, "* " + std::to_string(FlyCount - FliesLeft), 0xFFE0);
  DrelWideText(dest, 494, 434, "游戏说明：用←键、↑键、→键将头上乱飞的苍蝇全部刺死。。", 0xFFE0, 0, 16, 220);
  if (FliesLeft > 0) {
    // The cast keeps the sum signed, as t must go below zero: the failure message shows from 50
    // seconds, and at 55 (t = -5) the game ends.
    const int32_t t = 50 - static_cast<int32_t>(MsSince(StartTime) / 1000);
    if (t > 0) {
      FlyLine(dest, 79, 444, "剩余时间 : " + std::to_string(t), 0xFFE0);
    } else if (t > -5) {
      FlyLine(dest, 79, 444, "时间到，苍蝇功修练失败!", 0xF800);
      MiniGamesState::Of(MiniGamesModule::Get()).MiniGameResult = 0;
    } else {
      ended_ = true;
      if (qm_SceneCtrl) qm_SceneCtrl->EndMiniGame();
    }
  } else {
    FlyLine(dest, 79, 444, "苍蝇功修练成功!!", 0xFFFF);
    MiniGamesState::Of(MiniGamesModule::Get()).MiniGameResult = 1;
    // Whole seconds are compared, so 5999 ms still gives 5 and the game closes from 6000 ms on.
    if (MsSince(EndTime) / 1000 > 5) {
      ended_ = true;
      if (qm_SceneCtrl) qm_SceneCtrl->EndMiniGame();
    }
  }
}
