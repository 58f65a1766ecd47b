/*
 * Runs the whole catching game from Draw, once a frame: it releases a faller every two seconds,
 * moves and draws the released ones, tests the falling ones against the catcher and walks the
 * catcher towards Target. Mouse and keys only change Target, through SetTarget. Ending is set by
 * too many misses, by the last faller leaving play or, for kind 1, by a full load. The result then
 * stays up for three seconds before Finish stores it, reports the count for kinds 1 and 4 and
 * tells the scene.
 */
#include "features/minigames/wex_catchmanhandle.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "base/qm_frameclock.h"
#include "base/qm_textutil.h"
#include "features/map/map_module.h"
#include "features/minigames/drel_game.h"
#include "features/minigames/minigames_state.h"
#include "features/minigames/qm_minigames.h"
#include "platform/random.h"
#include "protocol/requests/game.h"
#include "scene/qm_scenectrl.h"
#include "world/qm_role.h"

namespace {

struct CatchKindPictures {
  const char* archive;
  const char* falling;  // the four falling frames
  const char* caught;
  const char* missed;
  bool fourDistinct;  // kind 0 has "00".."03", the others one picture four times
};

CatchKindPictures CatchPicturesOf(int32_t kind) {
  switch (kind) {
    case 0: return {"pic\\CatchMp.mrg", "00", "Safe", "Dead", true};
    case 1: case 2: return {"pic\\ItemNpc1.mrg", "sdown", "sbubble", "sbroken1", false};
    case 3: return {"pic\\KongFu9.mrg", "951", "952", "953", false};
    default: return {"pic\\ItemNpc2.mrg", "sdown2", "sbubble", "kbroken1", false};
  }
}

void CatchText(Tqm_MemSur& dest, int32_t x, int32_t y, const std::string& text) {
  DrelBigText(dest, x, y, text, 0xFFE0, 0, 30, 200);
}

bool CatchInside(const TRect& r, int32_t x, int32_t y) { return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom; }

}  // namespace

Wex_CatchManHandle::Wex_CatchManHandle(int32_t kind) : Kind(static_cast<uint8_t>(kind)) {
  // Each game's lanes and speeds come from a sequence seeded afresh from the clock.
  platform::GlobalRandom().SetState(qm_NowTime);
  MissesAllowed = static_cast<uint8_t>(MissesAllowedFor(kind));
  DrelLoadJpeg("pic\\CatchMan.mrg", "CatchMan", 640, 480, Background, Bgr);
  for (size_t i = 0; i < Catcher.size(); ++i)
    DrelLoadSprite("pic\\CatchMp.mrg", PaddedNumber(static_cast<int64_t>(i) + 1, 3), Catcher[i]);
  const CatchKindPictures names = CatchPicturesOf(kind);
  for (Faller& f : Fallers) {
    for (size_t i = 0; i < 4; ++i)
      DrelLoadSprite(names.archive, names.fourDistinct ? PaddedNumber(static_cast<int64_t>(i), 2) : names.falling,
                     f.Pictures[i]);
    DrelLoadSprite(names.archive, names.caught, f.Pictures[4]);
    DrelLoadSprite(names.archive, names.missed, f.Pictures[5]);
  }
  CatcherHeight = Catcher[0].Height;
  CatcherWidth = Catcher[0].Width;
  FallerWidth = Fallers[0].Pictures[0].Width;
  FallerHeight = Fallers[0].Pictures[0].Height;
  // Target is compared with the catcher's centre, so the game opens with a short walk to the
  // right. With a width of 60 the centre starts at 330 and the target is 360; two steps of 16
  // bring the centre to 362, close enough to stand.
  Target = X + CatcherWidth;
  if (kind == 1) {
    MapModule::Get().StartWeather(1, 2);
  }
}

Wex_CatchManHandle::~Wex_CatchManHandle() = default;

void Wex_CatchManHandle::Step() {}

void Wex_CatchManHandle::MouseUp(uint8_t button, uint32_t shift, int32_t x, int32_t y) {
  (void)button, (void)shift, (void)x, (void)y;
}

void Wex_CatchManHandle::SetTarget(int32_t x) {
  // The inner std::max keeps the upper bound from falling below the lower one, which std::clamp
  // does not allow. A width of 60 gives targets from 110 to 690.
  x = std::clamp(x, CatcherWidth / 2 + 80, std::max(CatcherWidth / 2 + 80, 720 - CatcherWidth / 2));
  if (x != X + CatcherWidth) Target = x;
}

void Wex_CatchManHandle::MouseDown(uint8_t button, uint32_t shift, int32_t x, int32_t y) {
  (void)shift;
  if (button == 0 && CatchInside(TRect{80, 350, 720, 480}, x, y)) SetTarget(x);
}

void Wex_CatchManHandle::KeyDown(uint16_t key) {
  // The arrows shift the stored target, not the catcher's place, so quick presses add up.
  if (key == 39) SetTarget(Target + 50);
  else if (key == 37) SetTarget(Target - 50);
  else SetTarget(Target);
}

void Wex_CatchManHandle::StartEnding() {
  EndStamp = qm_NowTime;
  Ending = 1;
}

void Wex_CatchManHandle::Release() {
  if (ReleasedCount < kFallers && Misses < 3) {
    Faller& f = Fallers[static_cast<size_t>(ReleasedCount++)];
    f.Lane = static_cast<uint8_t>(platform::Random(5) + 1);
    f.Speed = static_cast<uint8_t>(platform::Random(3) + 1);
    f.X = GmFlag ? 500 : f.Lane * 100;
    f.Y = 30;
    f.State = 0;
    f.Frame = 0;
    f.FrameTimer = WexTime{};
    f.GroundTimer = WexTime{};
    return;
  }
  if (ReleasedCount < kFallers) return;
  // While the last faller is still in play, each call renews the stamp, so the three seconds start
  // at the call that finds it on the ground or gone.
  if (!Ending) EndStamp = qm_NowTime;
  const Faller& last = Fallers[static_cast<size_t>(ReleasedCount - 1)];
  if (last.State >= 2) Ending = 1;
}

void Wex_CatchManHandle::Finish() {
  ended_ = true;
  // The pass mark is 28 of 30. The result text in Draw tests the same limit as kFallers - Caught >
  // 2, so the two must change together.
  MiniGamesState::Of(MiniGamesModule::Get()).MiniGameResult = Caught >= 28 ? 1 : 0;
  if ((Kind == 1 || Kind == 4) && qm_MsgSender) {
    const uint32_t roleId = qm_Role1 ? qm_Role1->FCharacterId : 0;
    const uint32_t roleLoad = qm_Role1 ? qm_Role1->FLoad : 0;
    SendCatchCount(*qm_MsgSender, static_cast<uint16_t>(Caught), roleId, roleLoad);
  }
  if (qm_SceneCtrl) qm_SceneCtrl->EndMiniGame();
}

void Wex_CatchManHandle::Draw(Tqm_MemSur& dest) {
  if (ended_) return;
  if (Misses < MissesAllowed) {
    SpawnTimer.Start();
    if (SpawnTimer.Passed(2000)) Release();
  }
  // Testing Ending keeps the first stamp; renewed every frame, the three seconds would never pass.
  if (Misses >= MissesAllowed && !Ending) StartEnding();
  if (Background.Width > 0) dest.Draw(80, 10, Background, false);
  // The catcher's pictures are 0-1 standing, 2-5 walking right, 6-9 walking left and 10 catching.
  size_t picture = 0;
  if (CatcherState == 3) {
    picture = 10;
    CatcherFrame = 0;
    PoseTimer.Start();
    if (PoseTimer.Passed(100)) CatcherState = 1;
  } else if (CatcherState == 1) {
    picture = static_cast<size_t>(CatcherFrame);
  } else if (CatcherState == 2) {
    picture = static_cast<size_t>(2 + CatcherFrame);
  } else {
    picture = static_cast<size_t>(6 + CatcherFrame);
  }
  const Tqm_Mem8bit& man = Catcher[std::min<size_t>(picture, 10)];
  DrelDrawRect(dest, X, Y, man, TRect{0, 0, man.Width, man.Height});
  for (int32_t i = 0; i < ReleasedCount; ++i) {
    Faller& f = Fallers[static_cast<size_t>(i)];
    if (f.State == 3) continue;
    const Tqm_Mem8bit& pic = f.Pictures[static_cast<size_t>(std::clamp(f.Frame, 0, 5))];
    DrelDrawRect(dest, f.X, f.Y, pic, TRect{0, 0, pic.Width, pic.Height});
    // Speed counts per frame, not per time: from 30, speed 1 passes 450 after 211 frames and speed
    // 3 after 71.
    if (f.State == 0) f.Y += 2 * f.Speed;
    f.FrameTimer.Start();
    if (f.FrameTimer.Passed(100)) {
      if (f.State == 0) f.Frame = (f.Frame + 1) % 4;
      else f.Frame = f.State == 1 ? 4 : 5;
    }
    // Y is held at 451 so that this branch runs every frame until the ground time is over; the
    // state test counts the miss just once. A caught faller that sinks this far lands here too,
    // without a miss.
    if (f.Y > 450) {
      if (f.State == 0 && Misses <= 3) ++Misses;
      f.Y = 451;
      f.State = 2;
      f.Frame = 5;
      f.GroundTimer.Start();
      if (f.GroundTimer.Passed(2000)) f.State = 3;
      continue;
    }
    if (f.State == 0) {
      // The rectangle is moved left by half a faller, so testing the faller's left edge really
      // tests its centre. With X 300, a catcher 60 wide and a faller 40 wide, left edges 280 to
      // 339 are caught, if the faller's bottom is within the catcher's upper two thirds.
      const TRect catchRect{X - FallerWidth / 2, Y, X + CatcherWidth - FallerWidth / 2, Y + CatcherHeight * 2 / 3};
      if (CatchInside(catchRect, f.X, f.Y + FallerHeight)) {
        f.State = 1;
        f.Frame = 4;
        CatcherState = 3;
        CatcherFrame = 0;
        ++Caught;
        // Each catch counts as one unit of load: with a limit of 50 and 45 carried, the fifth
        // catch ends the game.
        if (Kind == 1 && qm_Role1 && qm_Role1->GetMaxLoad() <= qm_Role1->FLoad + Caught)
          StartEnding();
      }
    } else if (f.State == 1) {
      f.X += f.X > 300 ? 3 : -3;
      f.Y += 1;
      if (f.X > 800 || f.X < 0) f.State = 3;
    }
  }
  if (CatcherState != 3) {
    MoveTimer.Start();
    if (MoveTimer.Passed(10)) {
      const int32_t centre = X + CatcherWidth / 2;
      // The standing range of 19 pixels is wider than the 16-pixel step, so the catcher cannot
      // swing back and forth across the target: a gap of 10 becomes -6 and it stands.
      if (std::abs(Target - centre) < 10) {
        CatcherState = 1;
        Y = 320;
      } else if (centre < Target) {
        CatcherState = 2;
        X += 16;
        Y = 330;
      } else {
        CatcherState = 0;
        X -= 16;
        Y = 330;
      }
      X = std::clamp(X, 80, std::max(80, 720 - CatcherWidth));
    }
  }
  FrameTimer.Start();
  if (FrameTimer.Passed(100)) CatcherFrame = (CatcherFrame + 1) % (CatcherState == 1 ? 2 : 4);
  CatchText(dest, 644, 130, std::string(Kind == 0 ? "已死 " : "漏接 ") + std::to_string(Misses) + " 个");
  if (Ending) {
    if (Kind == 1 || Kind == 4) CatchText(dest, 300, 200, "共接到" + std::to_string(Caught) + "个");
    else CatchText(dest, 300, 200, kFallers - Caught > 2 ? "闯关失败" : "闯关成功");
    if (MsSince(EndStamp) > 3000) {
      Finish();
      return;
    }
  }
  MapModule::Get().RenderWeather(dest);
}
