/*
 * Runs the training frame by frame: Update moves the shoal, launches bombs, ticks the countdown,
 * moves the shark or its jump and then tests for touches, and Paint draws what that left. The
 * countdown is the shared clock: its Value sets how many bombs are wanted and how fast they go,
 * and at 0 it brings on GameOver once. Over then keeps the result on the screen for three seconds
 * before the scene is told to end the game. Jumping suspends the shark's steering and the touch
 * test until the animation's OnEnd calls JumpEnded.
 */
#include "features/minigames/pya_trainshark.h"

#include "base/qm_frameclock.h"
#include "graphics/kits/pya_widgets.h"
#include "graphics/mem8bit.h"
#include "graphics/memsur.h"
#include "graphics/mrgfile.h"
#include "graphics/qm_tpu_chin.h"
#include "platform/random.h"
#include "protocol/requests/travel.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_noteform.h"

std::string SharkPictureOf(int32_t colour) {
  static constexpr std::array<const char*, 4> kNames{"A_S_Black", "A_S_Blue", "A_S_Green", "A_S_Red"};
  return colour >= 1 && colour <= 4 ? kNames[static_cast<size_t>(colour - 1)] : "";
}

TPya_TrainShark::TPya_TrainShark(uint8_t colour)
    : TPya_SpriteOwner(kTraining, TRect{kAreaX, kAreaY, kAreaX + kAreaWidth, kAreaY + kAreaHeight}) {
  Shoal = std::make_unique<TPya_GameUnit>("F_S_Shoal", this, 3);
  Shoal->SetPlace(kAreaX, kAreaY, kAreaWidth, kAreaHeight, 0, TPya_GameUnit::kStill);
  Picture("F_S_BF");
  for (auto& bomb : Bombs) {
    bomb = std::make_unique<TPya_GameUnit>("f_S_Bomb", this, 1);
    bomb->SetPlace(0, 0, 28, 25, 1, TPya_GameUnit::kSlideRight);
    bomb->Visible = false;
  }
  const std::string picture = SharkPictureOf(colour);
  Shark = std::make_unique<TPya_GameUnit>(picture, this, 8);
  Shark->SetPlace(268, 243, 123, 50, 600, TPya_GameUnit::kSteer);
  if (const auto archive = OpenPyaGameArchive(); archive && !picture.empty()) {
    JumpAnimation = std::make_unique<TPya_Ani>(*archive, picture + "J", 16, 1);
    JumpAnimation->EndMode = 2;
    JumpAnimation->OnEnd = [this] { JumpEnded(); };
  }
  Countdown.SetBounds(kAreaX + 315, kAreaY + 235, 55, 55);
  Countdown.Start(30);
}

TPya_TrainShark::~TPya_TrainShark() = default;

void TPya_TrainShark::Jump(int32_t, int32_t) {
  if (Jumping) return;
  Jumping = true;
  // Only the animation's OnEnd clears Jumping. Without frames it would never run and the shark
  // would stay untouchable, so the else branch takes the flag back.
  if (JumpAnimation && JumpAnimation->HasFrames())
    JumpAnimation->Start(Shark->X - JumpAnimation->FrameWidth / 2, Shark->Y - JumpAnimation->FrameHeight / 2, 100, 0);
  else
    Jumping = false;  // no jump picture: nothing to wait for
}

void TPya_TrainShark::MouseMove(uint32_t, int32_t x, int32_t y) {
  if (PointInRect(Area, x, y) && !Shark->Stopped) {
    Shark->TargetX = x;
    Shark->TargetY = y;
  }
}

bool TPya_TrainShark::HitsShark(const TRect& r) const {
  // Ten pixels are cut from the top and the bottom, so the 50 pixel high shark counts as 30 high
  // and a bomb grazing its edge does not touch.
  const TRect body{Shark->X, Shark->Y + 10, Shark->X + Shark->Width, Shark->Y + Shark->Height - 10};
  return AnyCornerIn(body, r);
}

bool TPya_TrainShark::BombOverlaps(size_t i, int32_t x, int32_t y, int32_t wanted) const {
  const TPya_GameUnit& b = *Bombs[i];
  const TRect r{x, y, x + b.Width, y + b.Height};
  for (int32_t j = 0; j < wanted && j < static_cast<int32_t>(kBombs); ++j) {
    const TPya_GameUnit& o = *Bombs[static_cast<size_t>(j)];
    if (static_cast<size_t>(j) == i || !o.Visible) continue;
    if (AnyCornerIn(o.Bounds(), r)) return true;
  }
  return false;
}

void TPya_TrainShark::SpawnBombs() {
  const int32_t left = Countdown.Value;
  // With 30 seconds left this gives (40 - 30) / 2 + 1 = 6 bombs at speed 10 / 15 + 2 = 2; with 0
  // left it gives 21 bombs at speed 4. The division drops the remainder, so speed 3 starts at 25
  // seconds.
  const int32_t wanted = (40 - left) / 2 + 1;
  const int32_t speed = (40 - left) / 15 + 2;
  if (BombCounter != wanted) {
    for (int32_t i = 0; i < wanted && i < static_cast<int32_t>(kBombs); ++i) {
      TPya_GameUnit& b = *Bombs[static_cast<size_t>(i)];
      if (b.Visible || platform::Random(6) != 0) continue;
      const int32_t y = 45 + platform::Random(330), x = kAreaX;
      if (BombOverlaps(static_cast<size_t>(i), x, y, wanted)) continue;
      b.Launch(x, y, speed);
      ++BombCounter;
    }
  }
  for (auto& bomb : Bombs) bomb->Update();
}

void TPya_TrainShark::GameOver() {
  for (auto& bomb : Bombs) bomb->Stopped = true;
  Shark->Stopped = true;
  Over = true;
  OverTime = qm_NowTime;
  Finished = true;
  // The count travels as one byte, so only its low eight bits are sent: 300 touches would arrive
  // as 44.
  if (qm_MsgSender) SendMountRequest(*qm_MsgSender, std::string{'\x0B', static_cast<char>(Hits & 0xFF)});
}

void TPya_TrainShark::Update() {
  Shoal->Update();
  // SpawnBombs also moves the bombs, so skipping it freezes them behind the result.
  if (!Over) SpawnBombs();
  Countdown.Tick();
  if (Jumping && JumpAnimation) JumpAnimation->Advance();
  else Shark->Update();
  if (Countdown.Value == 0) {
    if (Over && qm_NowTime - OverTime > 3000) {
      if (qm_SceneCtrl) qm_SceneCtrl->EndMiniGame();  // freed after this call: nothing more here
      return;
    }
    if (!Over) GameOver();
  }
  if (Jumping || Finished) return;
  for (auto& bomb : Bombs) {
    if (!bomb->Visible || !HitsShark(bomb->Bounds())) continue;
    bomb->Visible = false;
    AddNote("误触炸弹", 0);
    if (qm_MsgSender) SendMountRequest(*qm_MsgSender, std::string(1, '\x0A'));
    ++Hits;
    --BombCounter;
  }
}

void TPya_TrainShark::Paint(Tqm_MemSur& dest) {
  Shoal->Draw(dest);
  for (auto& bomb : Bombs) bomb->Draw(dest);
  if (Jumping && JumpAnimation) JumpAnimation->Run();
  else Shark->Draw(dest);
  Countdown.Draw(dest, Picture("Str_Num"));
  if (Over && ChineseFont)
    ChineseFont->DrawBigTextToMem(kAreaX + 231, kAreaY + 235, 0, 0x07FF, 0, 240, 24,
                                  "误触炸弹数:" + std::to_string(Hits), dest, true);
  if (const Tqm_Mem8bit* frame = Picture("F_S_BF")) dest.Draw(kAreaX, kAreaY, *frame, true);
}
