/*
 * Runs one round of bird grabbing on the flock shared through MiniGamesState. Step takes the
 * pending press and release, moves the birds and hands out new flights; Draw paints the scene, but
 * it also advances the countdown and the flapping and decides the outcome. The two depend on each
 * other: Step ends the game only after Draw has cleared SoundPending and stamped EndTime, so both
 * must run each frame. The flock must be filled before a TBird is built, because its size fixes
 * the number of birds.
 */
#include "features/minigames/bird.h"

#include <algorithm>
#include <string>

#include "base/qm_frameclock.h"
#include "features/minigames/minigames_state.h"
#include "features/minigames/qm_minigames.h"
#include "graphics/sound_manager.h"
#include "graphics/widgets/qm_cursor.h"
#include "platform/random.h"
#include "scene/qm_scenectrl.h"

namespace {

// The values are positions in the name list the constructor passes to LoadSprites, so the two must
// keep the same order.
enum BirdSprite : size_t { kBirdBirds = 0, kBirdBaskets = 1 };

int32_t BirdRandomIn(int32_t lo, int32_t hi) { return lo + platform::Random(hi - lo + 1); }

bool BirdInside(const TRect& r, int32_t x, int32_t y) { return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom; }

void BirdCursor(int32_t id) {
  if (qm_Cursor) qm_Cursor->SetCursor(id);
}

constexpr int32_t kBasketAt[4][2] = {{109, 39}, {574, 39}, {109, 349}, {574, 349}};

}  // namespace

// A number outside 1..4 is clamped to the nearest basket, so the table is never read out of
// bounds.
TRect TBird::BasketRect(int32_t k) {
  static constexpr TRect kRects[4] = {{35, 35, 145, 151}, {490, 35, 600, 151}, {35, 345, 145, 461}, {490, 345, 600, 461}};
  return kRects[std::clamp(k, 1, 4) - 1];
}

// The clamp keeps Level - 1 within the two five-entry tables. NewFlight leaves InBasket and Held
// alone, so the records must arrive with both clear.
TBird::TBird(int32_t level)
    : Level(std::clamp(level, 1, 5)), Count(static_cast<int32_t>(MiniGamesState::Of(MiniGamesModule::Get()).BirdFlock.size())) {
  pictures_.LoadBackground("GrabBird");
  pictures_.LoadSprites({"Bird01", "Bird02"});
  static constexpr int32_t kSpeed[5] = {160, 180, 200, 220, 200};
  static constexpr uint16_t kPeriod[5] = {7, 6, 5, 4, 4};
  Speed = kSpeed[Level - 1];
  CallPeriod = kPeriod[Level - 1];
  for (size_t i = 0; i < MiniGamesState::Of(MiniGamesModule::Get()).BirdFlock.size(); ++i) NewFlight(i, true);
  OpenBasket = static_cast<uint16_t>(BirdRandomIn(1, 4));
  Left = Count;
  // The result starts as a full win and Draw sets it to 0 on a loss; Step then reports success for
  // game kind 64 only if it is still 15.
  MiniGamesState::Of(MiniGamesModule::Get()).MiniGameResult = Count;
  Active = Count / 3;
  FlapTime = CountdownTime = BlinkTime = EndTime = qm_NowTime;
  // The old counter is destroyed first; a single reset with the new object would build the new one
  // while the old still existed.
  MiniGamesState::Of(MiniGamesModule::Get()).DrelNumber.reset();
  MiniGamesState::Of(MiniGamesModule::Get()).DrelNumber.reset(new TDrel_Number());
  MiniGamesState::Of(MiniGamesModule::Get()).DrelNumber->X = 364;
  MiniGamesState::Of(MiniGamesModule::Get()).DrelNumber->Y = 24;
}

TBird::~TBird() {
  MiniGamesState::Of(MiniGamesModule::Get()).DrelNumber.reset();
}

void TBird::NewFlight(size_t i, bool enter) {
  BirdRec& b = MiniGamesState::Of(MiniGamesModule::Get()).BirdFlock[i];
  const int32_t t = Count / 3;
  const auto index = static_cast<int32_t>(i);
  if (enter) {
    // With 15 birds t is 5: birds 0 to 5 enter from above, 6 to 10 from the right and 11 to 14
    // from the left. Without enter the flight begins where the bird is now.
    if (index <= t) {
      b.X = BirdRandomIn(0, 639);
      b.Y = BirdRandomIn(-150, -101);
    } else if (index <= 2 * t) {
      b.X = BirdRandomIn(641, 799);
      b.Y = BirdRandomIn(0, 479);
    } else {
      b.X = BirdRandomIn(-200, -101);
      b.Y = BirdRandomIn(0, 479);
    }
  }
  b.StartX = b.X;
  b.StartY = b.Y;
  b.TargetX = BirdRandomIn(-200, 799);
  b.TargetY = BirdRandomIn(-150, 549);
  b.Dx = b.TargetX - b.StartX;
  b.Dy = b.TargetY - b.StartY;
  b.Facing = b.Dx > 0 ? 1 : b.Dx < 0 ? 2 : 3;
  b.FlightTime = qm_NowTime;
}

// The box follows the wings, so a press is judged against the pose last drawn. FlapFrame runs
// 1..8, which leaves 7 and 8 to the default.
TRect TBird::HitBox(const BirdRec& b) const {
  switch (FlapFrame) {
    case 1: case 2: return TRect{b.X + 14, b.Y + 2, b.X + 43, b.Y + 54};
    case 3: case 4: return TRect{b.X + 14, b.Y + 17, b.X + 44, b.Y + 62};
    case 5: case 6: return TRect{b.X + 14, b.Y + 23, b.X + 42, b.Y + 61};
    default: return TRect{b.X + 15, b.Y + 19, b.X + 43, b.Y + 50};
  }
}

void TBird::Step(int32_t mx, int32_t my) {
  ++Frames;
  if (Left == 0 || Countdown <= 0) {
    if (!SoundPending && MsSince(EndTime) > 3000) {
      if (qm_SceneCtrl && qm_SceneCtrl->MiniGameKind == 64)
        EventResultMessage(MiniGamesState::Of(MiniGamesModule::Get()).MiniGameResult == 15);
      if (qm_SceneCtrl) qm_SceneCtrl->EndMiniGame();
      return;
    }
  }
  if (Left > 0 && Countdown >= 0 && Countdown <= 60) {
    const int32_t t = Count / 3;
    // Birds join in waves, each one bird before the current wave is used up. With 15 birds 5 are
    // active at first; after the 4th is put away 15 - 11 + 1 = 5 and Active becomes 10, and after
    // the 9th it becomes 15.
    if (Count - Left + 1 == Active && 2 * t > Active) Active *= 2;
    if (Count - Left + 1 == Active && Active < Count) Active = Count;
    const bool press = PressX != 0 || PressY != 0;
    const bool release = ReleaseX != 0 || ReleaseY != 0;
    for (int32_t i = 0; i < Active && i < static_cast<int32_t>(MiniGamesState::Of(MiniGamesModule::Get()).BirdFlock.size()); ++i) {
      BirdRec& b = MiniGamesState::Of(MiniGamesModule::Get()).BirdFlock[static_cast<size_t>(i)];
      // Grabbed lets one press take a single bird, the one with the lowest index under the
      // pointer.
      if (press && !b.InBasket && !b.Held && !Grabbed && BirdInside(HitBox(b), PressX, PressY)) {
        b.Held = 1;
        Grabbed = 1;
        BirdCursor(18);
        PlaySound("sg07", true);
      }
      if (release && b.Held) {
        b.Held = 0;
        // The hold has ended by now wherever the release fell; only a drop on the open basket
        // counts.
        if (BirdInside(BasketRect(OpenBasket), ReleaseX, ReleaseY)) {
          b.InBasket = 1;
          --Left;
          uint16_t next = OpenBasket;
          while (next == OpenBasket) next = static_cast<uint16_t>(BirdRandomIn(1, 4));
          OpenBasket = next;
          PlaySound("sg02", true);
        }
      }
      if (!b.InBasket && !b.Held) {
        // The speed is in pixels a second on each axis.
        const auto d = static_cast<int32_t>(static_cast<int64_t>(MsSince(b.FlightTime)) * Speed / 1000);
        // Both axes move by the full d, whatever the slope. At speed 160, 500 ms give d = 80, so a
        // bird that started at X 400 with a negative Dx is at 320.
        b.X = b.Dx > 0 ? b.StartX + d : b.Dx < 0 ? b.StartX - d : b.StartX;
        b.Y = b.Dy > 0 ? b.StartY + d : b.Dy < 0 ? b.StartY - d : b.StartY;
      }
      // Every active bird that has passed its target starts a new flight,
      // a held one too: let go, it leaves along the fresh one.
      const bool passed = (b.Dx > 0 && b.X >= b.TargetX) || (b.Dx < 0 && b.X <= b.TargetX) ||
                          (b.Dy > 0 && b.Y >= b.TargetY) || (b.Dy < 0 && b.Y <= b.TargetY);
      // Reaching the target on one axis is enough. A bird that ended outside the field comes back
      // in from its own side; others turn where they are.
      if (passed) {
        const bool outside = b.X < -60 || b.X > 640 || b.Y < -60 || b.Y > 530;
        NewFlight(static_cast<size_t>(i), outside);
      }
      if (b.Held) {
        // Start and FlightTime follow the pointer too, since position is computed from them;
        // otherwise a released bird would leap along its old flight.
        b.X = b.StartX = mx - 23;
        b.Y = b.StartY = my - 23;
        b.FlightTime = qm_NowTime;
      }
    }
  }
  // Cleared even while no birds fly, so a click made during the ready count does not act later.
  PressX = PressY = ReleaseX = ReleaseY = 0;
  Grabbed = 0;
}

void TBird::Draw(Tqm_MemSur& dest) {
  ++DrawnFrames;
  DrelDrawBackground(dest, pictures_.Background);
  if (Countdown < 61 && MiniGamesState::Of(MiniGamesModule::Get()).DrelNumber) MiniGamesState::Of(MiniGamesModule::Get()).DrelNumber->Draw(dest, Countdown);
  if (MsSince(BlinkTime) > 350) {
    BlinkFrame = BlinkFrame == 1 ? 2 : 1;
    BlinkTime = qm_NowTime;
  }
  const Tqm_Mem8bit& baskets = pictures_.Sprite(kBirdBaskets);
  for (int32_t k = 1; k <= 4; ++k) {
    // Only the open basket alternates with the second column, 110 pixels to the right; each basket
    // has its own 116-pixel row.
    const int32_t left = k == OpenBasket && BlinkFrame == 2 ? 110 : 0;
    DrelDrawRect(dest, kBasketAt[k - 1][0], kBasketAt[k - 1][1], baskets, TRect{left, 116 * (k - 1), left + 110, 116 * k});
  }
  // Counts 63 to 61 are the ready phase; the return keeps birds and outcome out of it.
  if (Countdown > 60) {
    DrelBigText(dest, 299, 204, "目标 " + std::to_string(Count) + " 只，预备...", 0x07FF, 0);
    if (MsSince(CountdownTime) > 1000) {
      --Countdown;
      CountdownTime = qm_NowTime;
    }
    return;
  }
  if (Countdown < 0 && Left > 0) DrelBigText(dest, 365, 378, "Loser!", 0xFFE0, 0);
  DrelBigText(dest, 350, 418, "剩 " + std::to_string(Left) + " 只", 0xFFE0, 0);
  if (Countdown > 0 && Left == 0) DrelBigText(dest, 358, 378, "Winner!", 0xFFE0, 0xF800);
  // The loss is fixed when the count reaches 0, although birds fly on until it turns -1.
  // SoundPending makes either outcome happen once.
  if (SoundPending && Countdown <= 0 && Left > 0) {
    SoundPending = 0;
    PlaySound("sg01", true);
    MiniGamesState::Of(MiniGamesModule::Get()).MiniGameResult = 0;
    EndTime = qm_NowTime;
  } else if (SoundPending && Left == 0 && Countdown >= 0) {
    SoundPending = 0;
    PlaySound("sg17", true);
    EndTime = qm_NowTime;
  }
  if (Left > 0 && Countdown >= 0) {
    if (MsSince(FlapTime) > 50) {
      FlapFrame = static_cast<uint8_t>(FlapFrame % 8 + 1);
      FlapTime = qm_NowTime;
    }
    const int32_t f = FlapFrame;
    const Tqm_Mem8bit& birds = pictures_.Sprite(kBirdBirds);
    for (int32_t i = 0; i < Active && i < static_cast<int32_t>(MiniGamesState::Of(MiniGamesModule::Get()).BirdFlock.size()); ++i) {
      const BirdRec& b = MiniGamesState::Of(MiniGamesModule::Get()).BirdFlock[static_cast<size_t>(i)];
      if (b.InBasket || b.Held) continue;
      const int32_t r = b.Facing == 1 ? 116 : b.Facing == 2 ? 58 : 0;
      DrelDrawClipped(dest, b.X + 74, b.Y + 4, birds, TRect{60 * (f - 1), r, 60 * f, r + 58});
    }
    if (MsSince(CountdownTime) > 1000) {
      --Countdown;
      CountdownTime = qm_NowTime;
      // At level 1 the period is 7, so the call sounds at 60, 56, 49 and so on down to 7.
      if ((Countdown % CallPeriod == 0 && Countdown > 2) || Countdown == 60) PlaySound("sg12", true);
    }
    // Drawn after the birds so that it lies over those crossing the edge.
    DrelDrawBorder(dest, pictures_.Background);
  }
}
