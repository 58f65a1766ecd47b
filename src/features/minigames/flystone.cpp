/*
 * Moves a fixed set of six objects that rise, drift and are reused once they leave the top. Step
 * brings them into play one after another by raising Active, and only the first Active entries of
 * Stones are moved and drawn. Draw animates them, drops the figure from a breaking log, lowers the
 * countdown and shows the outcome. Both reach into the PlayerJump object in MiniGamesState, which
 * may be absent and is tested before each use.
 */
#include "features/minigames/flystone.h"

#include <algorithm>

#include "base/qm_frameclock.h"
#include "features/minigames/minigames_state.h"
#include "features/minigames/playerjump.h"
#include "platform/random.h"

namespace {

enum StoneSprite : size_t { kStoneTrunk = 0, kStoneRock1 = 1, kStoneRock2 = 2, kStoneSpikes = 3 };

int32_t StoneRandomIn(int32_t lo, int32_t hi) { return lo + platform::Random(hi - lo + 1); }

}  // namespace

// An unknown kind gets the size of the plain log, just as Draw gives it the log's picture.
StoneKind TFlyStone::KindSize(int32_t kind) {
  switch (kind) {
    case 2: return {188, 94, 15};
    case 3: return {186, 83, 24};
    case 4: return {172, 34, 7};
    default: return {168, 34, 7};
  }
}

// The pattern holds 30 digits, so positions must be 1 to 30. Position 5 is '3' and gives kind 3.
// Over the full pattern, 20 of 30 positions are kind 1, 3 are kind 2, 3 are kind 3 and 4 are kind
// 4.
int32_t TFlyStone::KindFromPattern(int32_t positions) const {
  const int32_t at = StoneRandomIn(1, positions);
  return kPattern[at - 1] - '0';
}

TFlyStone::TFlyStone() {
  platform::GlobalRandom().SetState(qm_NowTime);
  pictures_.LoadBackground("LightJump");
  pictures_.LoadSprites({"trunk", "rock_01", "rock_02", "rock_03"});
  MiniGamesState::Of(MiniGamesModule::Get()).DrelNumber.reset();
  MiniGamesState::Of(MiniGamesModule::Get()).DrelNumber.reset(new TDrel_Number());
  MiniGamesState::Of(MiniGamesModule::Get()).DrelNumber->X = 86;
  MiniGamesState::Of(MiniGamesModule::Get()).DrelNumber->Y = 14;
  Stones.resize(6);
  for (StoneRec& s : Stones) {
    s.X = StoneRandomIn(1, 515) - 150;
    s.LastX = s.X;
    s.Left = s.X;
    s.Right = s.X + 250;
    s.Goal = StoneRandomIn(1, 100) % 2 == 0 ? s.Right : s.Left;
    s.StartY = s.Y = 500;
    s.Kind = KindFromPattern(30);
    s.AnimTime = qm_NowTime;
  }
  // The first object is the only one active at the start and does not pass through Respawn, so it
  // gets its kind, height and move stamps here. The other five are renewed by Respawn when they
  // become active.
  Stones[0].Kind = 1;
  Stones[0].StartY = Stones[0].Y = 463;
  Stones[0].HTime = Stones[0].VTime = qm_NowTime;
  SpawnTime = CountdownTime = qm_NowTime;
}

TFlyStone::~TFlyStone() {
  MiniGamesState::Of(MiniGamesModule::Get()).DrelNumber.reset();
}

// Height and both stamps must be renewed together, because Step works out the rise from StartY and
// VTime. The first 24 pattern positions leave out the last 4 and the last 2, giving 16 logs, 2 of
// kind 2, 3 of kind 3 and 3 of kind 4.
void TFlyStone::Respawn(StoneRec& s) {
  s.X = StoneRandomIn(1, 515) - 150;
  s.Left = s.X;
  s.Right = s.X + 250;
  s.Goal = StoneRandomIn(1, 10) % 2 == 0 ? s.Right : s.Left;
  s.StartY = s.Y = StoneRandomIn(531, 599);
  s.Kind = KindFromPattern(24);
  s.LastX = s.X;
  s.HTime = s.VTime = qm_NowTime;
}

void TFlyStone::Step() {
  ++Frames;
  if (Countdown <= 0) return;
  const int32_t r = StoneRandomIn(1001, 1499);
  // The wait is between 2.5 and 3 seconds, with r drawn afresh each frame. The signed 64-bit
  // difference can go below zero; an unsigned one would wrap to a huge value and spawn at once.
  if (static_cast<int64_t>(MsSince(SpawnTime)) - r > 1500) {
    SpawnTime = qm_NowTime;
    if (Active < static_cast<int32_t>(Stones.size())) {
      ++Active;
      StoneRec& s = Stones[static_cast<size_t>(Active - 1)];
      Respawn(s);
    }
  }
  for (int32_t i = 0; i < Active; ++i) {
    StoneRec& s = Stones[static_cast<size_t>(i)];
    const auto h = static_cast<int32_t>(static_cast<float>(MsSince(s.HTime)) * DriftSpeed * 0.007f);
    // One test serves both directions because Goal changes with it. With bounds 100 and 350,
    // reaching 350 sets Goal to 100, and X stays at or above that until it drops below 100; then
    // Goal is 350 again and the object drifts right.
    if (s.X >= s.Goal) {
      s.Goal = s.Left;
      s.X = s.LastX - h;
    } else {
      s.Goal = s.Right;
      s.X = s.LastX + h;
    }
    // h covers one frame only, so the position and stamp are renewed each time, unlike the rise,
    // which is measured from StartY.
    s.LastX = s.X;
    s.HTime = qm_NowTime;
    // About 49 pixels per second: from 531 to -150 takes some 14 seconds.
    s.Y = s.StartY - static_cast<int32_t>(static_cast<float>(MsSince(s.VTime)) * RiseSpeed * 0.007f);
    if (s.Y < -150) Respawn(s);
  }
  // For the first two seconds the figure is carried along with the first log; 84 is half of that
  // log's 168-pixel width. Renewing BaseTime keeps this period out of any later motion timed from
  // it.
  if (Countdown >= 59 && MiniGamesState::Of(MiniGamesModule::Get()).PlayerJump) {
    MiniGamesState::Of(MiniGamesModule::Get()).PlayerJump->X = MiniGamesState::Of(MiniGamesModule::Get()).PlayerJump->BaseX = Stones[0].X + 84 - 42;
    MiniGamesState::Of(MiniGamesModule::Get()).PlayerJump->BaseTime = qm_NowTime;
  }
}

void TFlyStone::Draw(Tqm_MemSur& dest) {
  ++DrawnFrames;
  if (pictures_.Background.Width > 0)
    dest.DrawRect(85, 44, pictures_.Background, TRect{11, 40, 629, 469}, false);
  for (int32_t i = 0; i < Active; ++i) {
    StoneRec& s = Stones[static_cast<size_t>(i)];
    const int32_t x = s.X + 74, y = s.Y + 4;
    switch (s.Kind) {
      case 2:
        if (MsSince(s.AnimTime) > 30) {
          s.Frame = static_cast<uint16_t>(s.Frame % 3 + 1);
          s.AnimTime = qm_NowTime;
        }
        DrelDrawClipped(dest, x, y, pictures_.Sprite(kStoneRock1), TRect{0, 94 * (s.Frame - 1), 188, 94 * s.Frame});
        break;
      case 3:
        DrelDrawClipped(dest, x, y, pictures_.Sprite(kStoneRock2), TRect{0, 0, 186, 83});
        break;
      case 4: {
        bool broken = false;
        // A second and a half after LandTime the log gives way, and from here the figure falls
        // from BaseY at about 455 pixels per second. After two seconds Breaking is cleared and
        // this code lets go of the figure.
        if (Breaking && MsSince(LandTime) > 1500) {
          if (MiniGamesState::Of(MiniGamesModule::Get()).PlayerJump) {
            MiniGamesState::Of(MiniGamesModule::Get()).PlayerJump->Y =
                MiniGamesState::Of(MiniGamesModule::Get()).PlayerJump->BaseY +
                static_cast<int32_t>(static_cast<float>(MsSince(MiniGamesState::Of(MiniGamesModule::Get()).PlayerJump->BaseTime)) * 65 *
                                     0.007f);
            MiniGamesState::Of(MiniGamesModule::Get()).PlayerJump->Airborne = 1;
          }
          broken = true;
          if (MsSince(LandTime) > 2000) Breaking = 0;
        }
        if (broken) DrelDrawClipped(dest, x, y, pictures_.Sprite(kStoneRock1), TRect{187, 0, 221, 172});
        else DrelDrawClipped(dest, x, y, pictures_.Sprite(kStoneTrunk), TRect{0, 34, 172, 68});
        break;
      }
      default:
        DrelDrawClipped(dest, x, y, pictures_.Sprite(kStoneTrunk), TRect{0, 0, 168, 34});
        break;
    }
  }
  const bool dead = MiniGamesState::Of(MiniGamesModule::Get()).PlayerJump && MiniGamesState::Of(MiniGamesModule::Get()).PlayerJump->Dead;
  if (MsSince(CountdownTime) > 1000 && Countdown >= 0 && !dead) {
    --Countdown;
    CountdownTime = qm_NowTime;
  }
  // Death is tested first, so a figure that died is shown as the loser even when the countdown is
  // over.
  if (Countdown <= 0 || dead) {
    if (dead) DrelBigText(dest, 364, 244, "Loser!", 0x001F, 0xF800);
    else DrelBigText(dest, 359, 244, "Winner!", 0x001F, 0xF800);
  }
}
