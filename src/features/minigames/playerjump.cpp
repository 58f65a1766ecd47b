#include "features/minigames/playerjump.h"

#include <algorithm>

#include "base/qm_frameclock.h"
#include "features/minigames/flystone.h"
#include "features/minigames/minigames_state.h"
#include "features/minigames/qm_minigames.h"
#include "graphics/sound_manager.h"
#include "scene/qm_scenectrl.h"

namespace {

int32_t JumpCountdown() { return MiniGamesState::Of(MiniGamesModule::Get()).FlyStone ? MiniGamesState::Of(MiniGamesModule::Get()).FlyStone->Countdown : 60; }

bool JumpInside(int32_t px, int32_t py, int32_t l, int32_t t, int32_t r, int32_t b) {
  return px >= l && px < r && py >= t && py < b;
}

int32_t JumpAlong(uint32_t since, int32_t speed) {
  return static_cast<int32_t>(static_cast<float>(since) * static_cast<float>(speed) * 0.007f);
}

}  // namespace

TPlayerJump::TPlayerJump() {
  pictures_.LoadSprites({"Jump01"});
  if (MiniGamesState::Of(MiniGamesModule::Get()).FlyStone && !MiniGamesState::Of(MiniGamesModule::Get()).FlyStone->Stones.empty()) {
    X = MiniGamesState::Of(MiniGamesModule::Get()).FlyStone->Stones[0].X + 84;
    Y = MiniGamesState::Of(MiniGamesModule::Get()).FlyStone->Stones[0].StartY - 75;
  }
  BaseX = X;
  BaseY = Y;
  BaseTime = DamageTime = FrameTime = qm_NowTime;
}

void TPlayerJump::Step(int32_t mx) {
  ++Frames;
  mx = std::clamp(mx, 40, 620);
  Dx = mx - X - Half;
  const int32_t countdown = JumpCountdown();
  if (!Ended && countdown <= 0 && !Dead && SoundPending) {
    Ended = 1;
    SoundPending = 0;
    PlaySound("sg17", true);
    MiniGamesState::Of(MiniGamesModule::Get()).MiniGameResult = 1;
    EndTime = qm_NowTime;
  } else if (!Ended && Dead) {
    Ended = 1;
    PlaySound("sg01", true);
    MiniGamesState::Of(MiniGamesModule::Get()).MiniGameResult = 0;
    EndTime = qm_NowTime;
  }
  if (Dead || countdown <= 0) {
    if (MsSince(EndTime) > 3000 && qm_SceneCtrl) qm_SceneCtrl->EndMiniGame();
    return;
  }
  if (!Airborne) {
    if (countdown <= 59) {
      const int32_t s = JumpAlong(MsSince(BaseTime), WalkSpeed);
      if (Dx > 0) X = BaseX + s;
      else if (Dx < 0) X = BaseX - s;
      if ((Dx > 0 && mx < X + Half) || (Dx < 0 && mx > X + Half)) X = mx - Half;
    }
    Y += 1;
    FallSpeed = 4;
  } else {
    const int32_t s = JumpAlong(MsSince(BaseTime), 48);
    if (Dx > 0) X = BaseX + s;
    else if (Dx < 0) X = BaseX - s;
    FallSpeed = static_cast<uint16_t>(FallSpeed + 2);
    Y = BaseY + JumpAlong(MsSince(BaseTime), 45 + FallSpeed);
  }
  bool held = false, leftContact = false, rightContact = false;
  if (MiniGamesState::Of(MiniGamesModule::Get()).FlyStone) {
    TFlyStone& field = *MiniGamesState::Of(MiniGamesModule::Get()).FlyStone;
    for (int32_t i = 0; i < field.Active; ++i) {
      const StoneRec& s = field.Stones[static_cast<size_t>(i)];
      const StoneKind k = TFlyStone::KindSize(s.Kind);
      const int32_t l = s.X, t = s.Y - 5, r = s.X + k.Width, b = s.Y + k.Height;
      const bool leftFoot = JumpInside(X + 23, Y + 72, l, t, r, b);
      const bool rightFoot = JumpInside(X + 56, Y + 72, l, t, r, b);
      if (leftFoot || rightFoot) {
        held = true;
        Y = s.Y - 75 + k.Foot;
        Airborne = 0;
        if (s.Kind == 4) {
          if (!field.Breaking) field.LandTime = qm_NowTime;
          field.Breaking = 1;
        } else {
          field.Breaking = 0;
          if ((s.Kind == 2 || s.Kind == 3) && MsSince(DamageTime) > 1500) {
            if (s.Kind == 2) X = s.X + k.Width;
            Life -= 5;
            DamageTime = qm_NowTime;
          }
          if (s.Goal == s.Right && JumpInside(X + 23, Y + 72, r - 5, t, r, b)) {
            Y -= 15;
            X += 30;
          } else if (s.Goal == s.Left && JumpInside(X + 56, Y + 72, l, t, l + 5, b)) {
            Y -= 15;
            X -= 30;
          }
        }
      }
      if (!Airborne) {
        if (JumpInside(X + 20, Y + 42, l, t, r, b) || JumpInside(X + 30, Y + 24, l, t, r, b)) leftContact = true;
        else if (JumpInside(X + 58, Y + 42, l, t, r, b) || JumpInside(X + 50, Y + 24, l, t, r, b)) rightContact = true;
      }
    }
  }
  if (!held) {
    Airborne = 1;
    BaseX = X;
    BaseY = Y;
    BaseTime = qm_NowTime;
  }
  if (Airborne && Y >= 400 && Y <= 450) PlaySound("sg09", true);
  if (leftContact) X += 5;
  if (rightContact) X -= 5;
  if (!Airborne && (LeftJump || RightJump)) {
    Y -= 50;
    X += RightJump ? 65 : -65;
    LeftJump = RightJump = 0;
    if (MiniGamesState::Of(MiniGamesModule::Get()).FlyStone) MiniGamesState::Of(MiniGamesModule::Get()).FlyStone->Breaking = 0;
  }
  for (int32_t i = 0; i < 17; ++i) {
    const int32_t sy = i % 2 == 0 ? 49 : 74;
    if (JumpInside(kSpikes[i], sy, X, Y + 5, X + 44, Y + 85) && MsSince(DamageTime) > 1500) {
      --Life;
      DamageTime = qm_NowTime;
    }
  }
  if (!Dead && (Life < 0 || Y < -5 || Y > 480)) {
    Dead = 1;
    EndTime = qm_NowTime;
  }
}

void TPlayerJump::Draw(Tqm_MemSur& dest) {
  ++DrawnFrames;
  const int32_t countdown = JumpCountdown();
  if (!Dead) {
    const Tqm_Mem8bit& figure = pictures_.Sprite(0);
    if (MsSince(FrameTime) > 48) {
      WalkFrame = static_cast<uint16_t>(WalkFrame % 6 + 1);
      IdleFrame = static_cast<uint16_t>(IdleFrame % 4 + 1);
      FrameTime = qm_NowTime;
    }
    TRect cell{};
    if (!LeftJump && !RightJump) {
      const int32_t f = WalkFrame, i = IdleFrame;
      if (countdown > 0 && Dx > 5) {
        cell = TRect{72 * (f - 1), 0, 72 * f, 84};
        if (!FaceRight) {
          FaceRight = 1;
          FaceLeft = 0;
          BaseX = X;
          BaseY = Y;
          BaseTime = qm_NowTime;
        }
      } else if (countdown > 0 && Dx < -5) {
        cell = TRect{72 * (f - 1), 84, 72 * f, 168};
        if (!FaceLeft) {
          FaceLeft = 1;
          FaceRight = 0;
          BaseX = X;
          BaseY = Y;
          BaseTime = qm_NowTime;
        }
      } else {
        cell = TRect{72 * (i - 1), 168, 72 * i, 252};
      }
    } else if (RightJump) {
      cell = TRect{288, 168, 360, 252};
    } else {
      cell = TRect{360, 168, 432, 252};
    }
    DrelDrawClipped(dest, X + 74, Y + 4, figure, cell);
    if (Dx >= -5 && Dx <= 5) {
      FaceLeft = FaceRight = 0;
      BaseX = X;
      BaseY = Y;
      BaseTime = qm_NowTime;
    }
  }
  if (MiniGamesState::Of(MiniGamesModule::Get()).FlyStone) {
    DrelDrawBorder(dest, MiniGamesState::Of(MiniGamesModule::Get()).FlyStone->Background());
    DrelDrawClipped(dest, 85, 14, MiniGamesState::Of(MiniGamesModule::Get()).FlyStone->Spikes(), TRect{0, 0, 617, 74});
  }
  if (countdown < 61 && MiniGamesState::Of(MiniGamesModule::Get()).DrelNumber) MiniGamesState::Of(MiniGamesModule::Get()).DrelNumber->Draw(dest, countdown);
}

void TPlayerJump::DrawLifeBar(std::vector<TFrameFill>& out) const {
  if (Dead) return;
  const int32_t sx = X + 74, sy = Y + 4;
  // Canvas $0000FF (red) and $FFEEEE (blue, green, red bytes).
  out.push_back({TRect{sx + 21, sy - 8, sx + 58, sy - 5}, 0xF800});
  out.push_back({TRect{sx + 21 + std::max(Life, 0), sy - 8, sx + 58, sy - 5}, 0xEF7F});
}
