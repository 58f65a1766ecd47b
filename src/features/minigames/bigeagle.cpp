/*
 * Lets the player jump from eagle to eagle up a valley against a countdown. Step moves the eagles
 * and the man and judges landings and falls; Draw paints, and also advances the scroll, the wing
 * beat and the final flight. Slots 0, 1 and 2 run from the lowest eagle to the highest: landing on
 * slot 2 starts a scroll, after which ScrollStep rotates the records so that the rider's eagle is
 * slot 0 again. Movement is measured from DrawnTime, which drawing resets, so Step and Draw depend
 * on being called in turn.
 */
#include "features/minigames/bigeagle.h"

#include <cmath>
#include <string>

#include "base/qm_frameclock.h"
#include "features/minigames/minigames_state.h"
#include "features/minigames/qm_minigames.h"
#include "graphics/sound_manager.h"
#include "scene/qm_scenectrl.h"

namespace {

// Nearest, halves to the even neighbour.
int32_t EagleRound(float v) { return static_cast<int32_t>(std::nearbyint(v)); }

// Pixels covered in the given milliseconds: speed 25 over 40 ms gives 25 * 40 * 0.007 = 7.
float EagleStep(uint32_t since, float speed) { return static_cast<float>(since) * speed * 0.007f; }

}  // namespace

// Kinds 7 to 9 fly a narrower range; kind 8 turns at 150 and 400. Kind 1 uses the default, whose
// speed of 0 keeps the eagle still.
EagleKind TBigEagle::KindOf(int32_t kind) {
  switch (kind) {
    case 2: return {5, -10, 480};
    case 3: return {10, -10, 480};
    case 4: return {15, -10, 480};
    case 5: return {20, -10, 480};
    case 6: return {25, -10, 480};
    case 7: return {15, 350, 480};
    case 8: return {25, 150, 400};
    case 9: return {15, -10, 250};
    default: return {0, -10, 480};
  }
}

// Positions count from one. Outside the string the answer is kind 1, so slots filled past its end
// still get a valid kind.
int8_t TBigEagle::KindAt(int32_t position) {
  const std::string kinds = kKinds;
  if (position < 1 || position > static_cast<int32_t>(kinds.size())) return 1;
  return static_cast<int8_t>(kinds[static_cast<size_t>(position - 1)] - '0');
}

TBigEagle::TBigEagle() {
  static constexpr const char* kValleys[3] = {"m1", "m2", "m3"};
  for (size_t i = 0; i < 3; ++i) DrelLoadJpeg("pic\\DrelGB2.mrg", kValleys[i], 640, 480, Valleys[i], Bgr);
  DrelLoadSprite("pic\\DrelGame2.mrg", "Eagle", eagle_);
  DrelLoadSprite("pic\\DrelGame2.mrg", "EagleMan", man_);
  TDrelPictures::LoadSprite("UDframe", udFrame_);
  TDrelPictures::LoadSprite("LRframe", lrFrame_);
  FrameTime = FallTime = ScrollTime = SecondTime = JumpTime = qm_NowTime;
  static constexpr int32_t kY[3] = {340, 170, 0};
  for (size_t i = 0; i < 3; ++i) {
    EagleRec& e = Eagles[i];
    e.X = 250;
    e.Y = kY[i];
    e.MovingRight = true;
    e.Kind = KindAt(static_cast<int32_t>(i) + 1);
    if (i > 0) e.DrawnTime = e.MovedTime = qm_NowTime;
  }
  Eagles[0].Carrying = true;
}

// A jump needs the man standing on an eagle: not in the air, not recovering from a fall (poses 0
// and 4) and not during a scroll. JumpTime is the zero point of the arc in Step.
void TBigEagle::MouseDown() {
  if (Jumping || Falling || Pose == 0 || Pose == 4 || Scrolling) return;
  JumpTime = qm_NowTime;
  Jumping = true;
}

// Seats the man on eagle i and makes it the single carrier. The middle eagle ends the jump there;
// the top one also raises Stage by 2 and starts the scroll.
void TBigEagle::Land(size_t i) {
  EagleRec& e = Eagles[i];
  for (size_t k = 0; k < 3; ++k) Eagles[k].Carrying = k == i;
  ManY = e.Y + 10;
  ManX = e.X + 45;
  Jumping = Falling = false;
  PlaySound("sg17", true);
  if (i != 2) return;
  Stage = static_cast<uint8_t>(Stage + 2);
  // The new kinds go to the slots before the scroll, and ScrollStep leaves them there when it
  // rotates the records.
  for (size_t k = 0; k < 3; ++k) Eagles[k].Kind = KindAt(Stage + 1 + static_cast<int32_t>(k));
  Scrolling = true;
  Phase = 0;
}

void TBigEagle::Step() {
  ++Frames;
  // The end stays on screen for three seconds. The result counts completed climbs even after a
  // failure: Stage 7 gives (7 - 1) / 2 = 3.
  if ((Failed || Succeeded || TimeLeft < 1) && MsSince(EndTime) > 3000) {
    MiniGamesState::Of(MiniGamesModule::Get()).MiniGameResult = (Stage - 1) / 2;
    if (qm_SceneCtrl) qm_SceneCtrl->EndMiniGame();
    return;
  }
  // From here on Draw flies the last eagle out, and the countdown stands still.
  if (Stage >= 19) return;
  for (size_t i = 0; i < 3; ++i) {
    EagleRec& e = Eagles[i];
    const EagleKind k = KindOf(e.Kind);
    e.Speed = k.Speed;
    e.LeftBound = k.Left;
    e.RightBound = k.Right;
    if (MsSince(e.MovedTime) > 30) {
      const float s = EagleStep(MsSince(e.DrawnTime), e.Speed);
      // The eagle he left keeps Carrying during the jump, so the arc advances once per update,
      // with that eagle's timer.
      if (e.Carrying && (Jumping || Falling)) {
        const auto t = static_cast<float>(MsSince(JumpTime));
        // The step is positive while he rises and changes sign after 0.0378 / 0.00003 = 1260 ms,
        // which turns the jump into a fall.
        const float d = 5.4f * 0.007f * t - 0.006f * 0.005f * t * t;
        ManY -= EagleRound(d);
        if (!Falling && d < 0) {
          Falling = true;
          Jumping = false;
        }
      }
      // The turn is tested before the move, so an eagle may pass its bound by one step and comes
      // back on the next.
      if (e.MovingRight && e.X > e.RightBound) {
        e.MovingRight = false;
        e.MovingLeft = true;
      } else if (e.MovingLeft && e.X < e.LeftBound) {
        e.MovingLeft = false;
        e.MovingRight = true;
      }
      if (e.MovingLeft) e.X -= EagleRound(s);
      else if (e.MovingRight) e.X += EagleRound(s);
      // In the air ManX stays fixed: he goes straight up and down while the eagles move beneath
      // him.
      if (e.Carrying && !Jumping && !Falling) ManX = e.X + 45;
      if (e.Carrying) {
        FacingLeft = e.MovingLeft;
      }
      e.MovedTime = qm_NowTime;
    }
    // A point at the man's feet must enter a box on the eagle, 35 wide and 20 high, and it counts
    // while rising too. The eagle he jumped from is excluded, so falling back onto it does not
    // save him.
    if ((i == 1 || i == 2) && !e.Carrying && (Jumping || Falling)) {
      const int32_t px = ManX + 30, py = ManY + 42;
      if (px >= e.X + 60 && px < e.X + 95 && py >= e.Y + 60 && py < e.Y + 80) {
        Land(i);
        if (Scrolling) break;
        continue;
      }
    }
    if (e.Carrying && Falling) {
      if (ManY > 240) PlaySound("sg09", true);
      // Past the bottom he returns to the eagle he left and loses one try; losing the last one
      // fails the game. JumpTime is reused to time his recovery.
      if (ManY + 20 > 480) {
        ManY = e.Y + 10;
        Falling = Jumping = false;
        Pose = 0;
        if (FallsLeft == 1) {
          Failed = true;
          EndTime = qm_NowTime;
        }
        if (FallsLeft > 0) --FallsLeft;
        JumpTime = qm_NowTime;
      }
    }
  }
  // After a fall he is hidden for one second, shown in pose 4 for another half, and can then jump
  // again.
  if (Pose == 0 && MsSince(JumpTime) > 1000) Pose = 4;
  if (Pose == 4 && MsSince(JumpTime) > 1500) Pose = 1;
  if (MsSince(SecondTime) > 1000 && !Failed) {
    --TimeLeft;
    SecondTime = qm_NowTime;
    if (TimeLeft < 1) {
      EndTime = qm_NowTime;
      Failed = true;
    }
  }
}

// Brings the rider's eagle down to 340 while the other two drop out at 480 and re-enter from -160,
// to stop near 170 and 0. Once the top eagle has arrived, Phase is set back to 1 on each call, so
// it can reach 3 only in a call that finds both others in place.
void TBigEagle::ScrollStep() {
  EagleRec& top = Eagles[2];
  EagleRec& low = Eagles[0];
  EagleRec& mid = Eagles[1];
  if (top.Y < 340) top.Y += EagleRound(EagleStep(MsSince(top.DrawnTime), 18));
  else Phase = 1;
  const int32_t lowStep = EagleRound(EagleStep(MsSince(low.DrawnTime), 26));
  if (Phase == 0) {
    if (low.Y < 480) low.Y += lowStep;
    else low.Y = -160;
  } else if (Phase == 1) {
    if (low.Y <= 170) low.Y += lowStep;
    else Phase = 2;
  }
  const int32_t midStep = EagleRound(EagleStep(MsSince(mid.DrawnTime), 26));
  if (Phase == 0) {
    if (mid.Y < 480) mid.Y += midStep;
    else mid.Y = -160;
  } else if (Phase == 1 || Phase == 2) {
    if (mid.Y <= 0) mid.Y += midStep;
    else ++Phase;
  }
  ManY = top.Y + 10;
  ScrollTime = qm_NowTime;
  if (Phase < 3) return;
  Scrolling = false;
  // The records move up a slot: old 2 -> 0, old 0 -> 1, old 1 -> 2; kind,
  // bounds and carrying stay with the slot.
  auto moving = [](const EagleRec& from, EagleRec& to) {
    to.X = from.X;
    to.Y = from.Y;
    to.MovingLeft = from.MovingLeft;
    to.MovingRight = from.MovingRight;
    to.Speed = from.Speed;
    to.DrawnTime = from.DrawnTime;
    to.MovedTime = from.MovedTime;
  };
  // The fourth record is a holding place. Slot 2 is saved there first, because the next copy
  // overwrites it.
  EagleRec& spare = Eagles[3];
  moving(Eagles[2], spare);
  moving(Eagles[1], Eagles[2]);
  moving(Eagles[0], Eagles[1]);
  moving(spare, Eagles[0]);
  Eagles[2].Carrying = false;
  Eagles[0].Carrying = true;
  ManY = Eagles[0].Y + 10;
  FacingLeft = Eagles[0].MovingLeft;
}

void TBigEagle::DrawEagle(Tqm_MemSur& dest, EagleRec& e) {
  const int32_t c = WingFrame - 1;
  const int32_t top = e.MovingLeft ? 160 : 0;
  DrelDrawClipped(dest, e.X + 74, e.Y + 4, eagle_, TRect{160 * c, top, 160 * c + 160, top + 160});
  // The man's pose is chosen while his eagle is drawn, so eagles must be drawn before him. Poses 0
  // and 4 are left for Step to end.
  if (e.Carrying) {
    if (Jumping) Pose = 2;
    else if (Falling) Pose = 3;
    else if (Pose != 0 && Pose != 4) Pose = 1;
  }
  e.DrawnTime = qm_NowTime;
}

void TBigEagle::Draw(Tqm_MemSur& dest) {
  ++DrawnFrames;
  auto rows = [&](const Tqm_PlainPic& pic, int32_t from, int32_t to, int32_t y) {
    if (pic.Width > 0 && pic.Pixels && to > from) dest.DrawRect(74, y, pic, TRect{0, from, 640, to}, false);
  };
  // The two valley pictures share the height: rows above Seam go to LowerOffset and the rest fills
  // the top. With Seam 380 and offset 100, the first picture has slid down 100 rows and the second
  // shows its last 100 above it.
  if (Swapped) {
    rows(Valleys[0], 0, Seam, LowerOffset + 4);
    rows(Valleys[1], Seam, 480, 4);
  } else {
    rows(Valleys[1], 0, Seam, LowerOffset + 4);
    rows(Stage >= 17 ? Valleys[2] : Valleys[0], Seam, 480, 4);
  }
  DrelBigText(dest, 646, 434, std::to_string(TimeLeft), 0x07FF, 0);
  DrelBigText(dest, 646, 34, std::to_string(Stage / 2) + "/9", 0x07FF, 0);
  for (int32_t k = 1; k <= FallsLeft && k <= 10; ++k) {
    const int32_t x = k <= 5 ? 74 + 16 * k : 74 + 16 * (k - 5);
    DrelDrawRect(dest, x, k <= 5 ? 14 : 36, man_, TRect{138, 98, 155, 120});
  }
  if (MsSince(FrameTime) > 50) {
    WingFrame = static_cast<uint8_t>(WingFrame % 8 + 1);
    if (Scrolling) {
      const int32_t s = EagleRound(EagleStep(MsSince(FrameTime), ScrollSpeed));
      Seam -= s;
      LowerOffset += s;
      // On the last climb Seam stays at 0, which leaves the third valley picture filling the
      // screen.
      if (Seam <= 0) Seam = Stage >= 19 ? 0 : 480;
      if (LowerOffset >= 480) {
        LowerOffset = 0;
        Swapped = Stage >= 17 ? false : !Swapped;
      }
    }
    FrameTime = qm_NowTime;
  }
  if (!Succeeded) {
    if (!Scrolling) {
      if (Stage >= 19) {
        EagleRec& e = Eagles[0];
        const int32_t d = EagleRound(EagleStep(MsSince(e.DrawnTime), 2));
        if ((e.MovingRight && e.X >= 641) || (e.MovingLeft && e.X < -160)) {
          Succeeded = true;
          EndTime = qm_NowTime;
        }
        e.X += e.MovingLeft ? -d : d;
        e.Y -= d;
        ManX = e.X + 45;
        ManY = e.Y + 10;
        FacingLeft = e.MovingLeft;
        // DrawEagle resets DrawnTime, so the old value is put back and the step grows with the
        // total flight time: 14 pixels per draw after one second, 28 after two.
        const uint32_t drawn = e.DrawnTime;
        DrawEagle(dest, e);
        e.DrawnTime = drawn;  // the flight speeds up
      } else {
        for (size_t i = 0; i < 3; ++i) DrawEagle(dest, Eagles[i]);
      }
    } else {
      // Runs before the eagles are drawn, since drawing resets the times its steps are measured
      // from.
      if (MsSince(ScrollTime) > 30) ScrollStep();
      // Scrolling is read again because ScrollStep may have just finished and moved the rider's
      // eagle from slot 2 to slot 0.
      if (Stage >= 19) DrawEagle(dest, Eagles[Scrolling ? 2 : 0]);
      else
        for (size_t i = 0; i < 3; ++i) DrawEagle(dest, Eagles[i]);
    }
  }
  if (!Failed) {
    const bool left = FacingLeft;
    TRect cell{};
    switch (Pose) {
      case 1: cell = left ? TRect{62, 0, 124, 62} : TRect{0, 0, 62, 62}; break;
      case 2: cell = left ? TRect{62, 62, 124, 124} : TRect{0, 62, 62, 124}; break;
      case 3:
        if (MsSince(FallTime) > 150) {
          FallFrame = static_cast<uint8_t>(FallFrame % 4 + 1);
          FallTime = qm_NowTime;
        }
        cell = TRect{62 * (FallFrame - 1), 124, 62 * FallFrame, 186};
        break;
      case 4: cell = left ? TRect{186, 0, 248, 62} : TRect{124, 0, 186, 62}; break;
      default: break;
    }
    if (Pose != 0) DrelDrawClipped(dest, ManX + 74, ManY + 4, man_, cell);
  } else {
    DrelBigText(dest, 294, 224, "飞出山谷，指日可待", 0x07FF, 0);
  }
  if (Succeeded) DrelBigText(dest, 350, 224, "恭喜过关", 0x07FF, 0);
  // The frame is drawn last, so eagles crossing the edge pass behind it.
  DrelDrawRect(dest, 74, 4, lrFrame_, TRect{0, 0, 11, 480});
  DrelDrawRect(dest, 703, 4, lrFrame_, TRect{11, 0, 22, 480});
  DrelDrawRect(dest, 85, 4, udFrame_, TRect{0, 0, 618, 11});
  DrelDrawRect(dest, 85, 473, udFrame_, TRect{0, 11, 618, 22});
}
