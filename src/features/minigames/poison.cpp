#include "features/minigames/poison.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/qm_frameclock.h"
#include "features/minigames/minigames_state.h"
#include "features/minigames/qm_minigames.h"
#include "graphics/sound_manager.h"
#include "platform/random.h"
#include "scene/qm_scenectrl.h"

TPoison* Poison = nullptr;

namespace {

enum PoisonSprite : size_t { kCreatures, kHouses, kPot, kUD, kLR, kCursor };

struct PoisonKind {
  uint16_t speed;
  int32_t boxX, boxY, boxW, boxH;
  int32_t leftRow, rightRow;
};

constexpr PoisonKind kPoisonKinds[5] = {
    {40, 6, 6, 55, 35, 120, 180}, {38, 17, 16, 54, 31, 0, 60},   {40, 24, 19, 34, 29, 360, 420},
    {42, 17, 21, 57, 24, 240, 300}, {44, 13, 24, 58, 19, 480, 540},
};

constexpr TRect kPoisonPot{235, 370, 340, 464};

// Nearest, halves to the even neighbour.
int32_t PoisonRound(float v) { return static_cast<int32_t>(std::nearbyint(v)); }

bool PoisonInside(const TRect& r, int32_t x, int32_t y) { return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom; }

}  // namespace

const std::array<TPoison::Spot, 5> TPoison::kSpots = {{
    {103, 155, {2, 3}}, {508, 23, {1, 3}}, {293, 225, {1, 2, 4, 5}}, {132, 405, {3, 5}}, {580, 317, {3, 4}},
}};

TPoison::TPoison() {
  pictures_.LoadBackground("PoisonBG");
  pictures_.LoadSprites({"Poison01", "Poison02", "Poison03", "UDframe", "LRframe", "Poison04"});
  number_.X = 84;
  number_.Y = 14;
  const uint32_t now = qm_NowTime;
  WalkTime = SecondTime = TakeOffTime = PotTime = CursorTime = now;
  for (size_t i = 0; i < 5; ++i) {
    PoisonCreatureRec& c = Creatures[i];
    int8_t spot = 0;
    while (spot == 0) spot = static_cast<int8_t>(platform::Random(6));
    c.Spot = spot;
    c.AnchorX = kSpots[static_cast<size_t>(spot - 1)].X;
    c.AnchorY = kSpots[static_cast<size_t>(spot - 1)].Y;
    c.X = c.StartX = c.AnchorX - c.FootX;
    c.Y = c.StartY = c.DrawnY = c.AnchorY - c.FootY;
    ChooseNextSpot(i);
    c.Gone = true;
    c.Rising = true;
    c.Speed = kPoisonKinds[i].speed;
    c.PauseTime = c.SegmentTime = now;
  }
  NewWave();
  NewWanted();
}

void TPoison::ChooseNextSpot(size_t i) {
  PoisonCreatureRec& c = Creatures[i];
  const Spot& from = kSpots[static_cast<size_t>(std::clamp<int8_t>(c.Spot, 1, 5) - 1)];
  const int32_t range = c.Spot == 1 ? 5 : 6;
  int8_t next = 0;
  do {
    next = static_cast<int8_t>(platform::Random(range));
  } while (std::find(from.Neighbours.begin(), from.Neighbours.end(), next) == from.Neighbours.end());
  c.NextSpot = next;
  c.TargetX = kSpots[static_cast<size_t>(next - 1)].X;
  c.TargetY = kSpots[static_cast<size_t>(next - 1)].Y;
  bool right = false;
  if (c.Spot == 1 || c.Spot == 4) right = true;
  else if (c.Spot == 3) right = next == 2 || next == 5;
  c.FacingLeft = !right;
}

bool TPoison::InWave(size_t i) const { return WaveSet.find(static_cast<char>('0' + i)) != std::string::npos; }

void TPoison::NewWave() {
  WaveSize = 0;
  while (WaveSize == 0) WaveSize = static_cast<int8_t>(platform::Random(5));
  WaveSet.clear();
  while (static_cast<int8_t>(WaveSet.size()) < WaveSize) {
    const auto i = static_cast<size_t>(platform::Random(5));
    if (InWave(i)) continue;
    WaveSet.push_back(static_cast<char>('0' + i));
    Creatures[i].Gone = false;
    Creatures[i].SegmentTime = qm_NowTime;
  }
}

void TPoison::NewWanted() {
  const std::string pattern = kWantedPattern;
  const int8_t previous = Wanted;
  do {
    const int32_t r = platform::Random(26);
    Wanted = static_cast<int8_t>(pattern[static_cast<size_t>(std::max(r, 1) - 1)] - '0');
  } while (Wanted == previous);
}

TRect TPoison::HitBox(size_t i) const {
  const PoisonCreatureRec& c = Creatures[i];
  const PoisonKind& k = kPoisonKinds[i];
  const int32_t y = (i == 0 ? c.DrawnY : c.Y) + k.boxY;
  return TRect{c.X + k.boxX, y, c.X + k.boxX + k.boxW, y + k.boxH};
}

bool TPoison::Passed(size_t i) const {
  const PoisonCreatureRec& c = Creatures[i];
  const auto fx = static_cast<uint16_t>(c.X + 46), fy = static_cast<uint16_t>(c.Y + 30);
  switch (c.Spot * 10 + c.NextSpot) {
    case 12: return fx > 300;
    case 21: return fx < 300;
    case 13: return fx > 208 || fy > 185;
    case 31: return fx < 208 || fy < 185;
    case 32: return fx > 387 || fy < 161;
    case 23: return fx < 387 || fy > 161;
    case 34: return fx < 208 || fy > 328;
    case 43: return fx > 208 || fy < 328;
    case 35: return fx > 448 || fy > 298;
    case 53: return fx < 448 || fy < 298;
    case 45: return fx > 350;
    case 54: return fx < 350;
    default: return false;
  }
}

void TPoison::PutAtSpot(PoisonCreatureRec& c, int8_t spot) {
  c.Spot = spot;
  c.AnchorX = kSpots[static_cast<size_t>(spot - 1)].X;
  c.AnchorY = kSpots[static_cast<size_t>(spot - 1)].Y;
  c.X = c.StartX = c.AnchorX - 46;
  c.Y = c.StartY = c.DrawnY = c.AnchorY - 30;
  c.Gone = true;
}

void TPoison::UpdateCreature(size_t i) {
  PoisonCreatureRec& c = Creatures[i];
  if (c.Gone || c.Captured) return;
  const uint32_t now = qm_NowTime;
  const PoisonKind& k = kPoisonKinds[i];
  if ((PressX != 0 || PressY != 0) && !c.Held && !Grabbed && PoisonInside(HitBox(i), PressX, PressY)) {
    c.Held = true;
    Grabbed = true;
    Holding = true;
    HeldCreature = static_cast<uint16_t>(i);
    CursorState = 3;
    PlaySound("sg06", true);
  }
  if (ReleaseX != 0 && ReleaseY != 0 && c.Held) {
    HeldCreature = 7;
    CursorState = 1;
    Holding = false;
    c.Held = false;
    if (PoisonInside(kPoisonPot, ReleaseX, ReleaseY) && static_cast<int8_t>(i) == Wanted) {
      PlaySound("sg08", true);
      c.Captured = true;
      PutAtSpot(c, c.NextSpot);
      Score = static_cast<uint16_t>(Score + i + 1);
      ++Finished;
      NewWanted();
      return;
    }
    c.X = ReleaseX - k.boxW / 2;
    c.Y = c.DrawnY = ReleaseY - k.boxH / 2;
    c.TargetX = ReleaseX + platform::Random(50) - 25;
    c.TargetY = ReleaseY - platform::Random(100) - 20;
    c.StartX = c.X;
    c.StartY = c.Y;
    c.SegmentTime = now;
  }
  if (c.Held) return;
  if (i == 0 && c.Paused) {
    if (MsSince(c.PauseTime) <= 250) return;
    c.Paused = false;
    TakeOffTime = now;
  }
  if (i == 1 || i == 2) {
    if (!c.Paused && Passed(i)) {
      c.Paused = true;
      c.PauseTime = now;
    }
    if (c.Paused && MsSince(c.PauseTime) < (i == 1 ? 300u : 150u)) {
      c.StartX = c.X;
      c.StartY = c.Y;
      c.SegmentTime = now;
      return;
    }
  }
  const float s = static_cast<float>(MsSince(c.SegmentTime)) * static_cast<float>(i == 0 ? HopperSpeed : c.Speed) * 0.007f;
  int32_t dx = 0, dy = 0;
  if (i != 0) {
    dx = c.TargetX - c.StartX - 46;
    dy = c.TargetY - c.StartY - 30;
    const float dist = std::sqrt(static_cast<float>(dx) * dx + static_cast<float>(dy) * dy);
    if (dist > 0.0f) {
      if (dx != 0) c.X = c.StartX + (dx > 0 ? 1 : -1) * PoisonRound(std::fabs(dx * s) / dist);
      if (dy != 0) c.Y = c.StartY + (dy > 0 ? 1 : -1) * PoisonRound(std::fabs(dy * s) / dist);
    }
    c.DrawnY = c.Y;
  } else {
    dx = c.TargetX - c.X - 46;
    dy = c.TargetY - c.Y - 30;
    const float dist = std::sqrt(static_cast<float>(dx) * dx + static_cast<float>(dy) * dy);
    if (dist > 0.0f) {
      const int32_t mx = PoisonRound(std::fabs(dx * s) / dist), my = PoisonRound(std::fabs(dy * s) / dist);
      if (dx != 0) c.X += dx > 0 ? mx : -mx;
      if (dy != 0) {
        c.Y += dy > 0 ? my : -my;
        const int32_t hop = PoisonRound(s) + my;
        if (c.Rising) {
          c.DrawnY -= hop;
          if (c.Y - c.DrawnY > 35) {
            c.Rising = false;
            c.Falling = true;
          }
        } else if (c.Falling) {
          c.DrawnY += hop;
          if (c.DrawnY > c.Y) {
            c.Rising = true;
            c.Falling = false;
            c.Paused = true;
            c.PauseTime = now;
          }
        }
      }
    }
  }
  const bool arrived = (dx >= 0 && c.X + 46 >= c.TargetX) || (dx <= 0 && c.X + 46 <= c.TargetX) ||
                       (dy >= 0 && c.Y + 30 >= c.TargetY) || (dy <= 0 && c.Y + 30 <= c.TargetY);
  if (arrived) {
    PutAtSpot(c, c.NextSpot);
    c.SegmentTime = now;
    ++Finished;
  }
}

void TPoison::Step(int32_t x, int32_t y) {
  ++Frames;
  PointerX = x;
  PointerY = y;
  if (TimeLeft < 1) {
    if (MsSince(EndTime) > 3000 && qm_SceneCtrl) qm_SceneCtrl->EndMiniGame();
    return;
  }
  for (size_t i = 0; i < 5; ++i) {
    if (!InWave(i)) continue;
    UpdateCreature(i);
    const PoisonCreatureRec& c = Creatures[i];
    if (c.Gone) continue;
    switch (i) {
      case 0:
        if (TimeLeft % 4 == 0) PlaySound("sg14", true);
        break;
      case 1: case 2:
        if (!c.Paused) PlaySound("sg20", true);
        break;
      case 3:
        if (TimeLeft % 6 == 0 && TimeLeft != 60) PlaySound("sg15", true);
        break;
      default:
        if (TimeLeft % 7 == 0 && TimeLeft != 60) PlaySound("sg10", true);
        break;
    }
  }
  if (Pressed && !Holding) {
    CursorState = 2;
    Pressed = false;
  } else if (Holding) {
    CursorState = 3;
  } else {
    PressX = 0;
  }
  PressY = 0;
  ReleaseX = ReleaseY = 0;
  Grabbed = false;
}

void TPoison::Draw(Tqm_MemSur& dest, int32_t x, int32_t y) {
  ++DrawnFrames;
  const uint32_t now = qm_NowTime;
  const Tqm_Mem8bit& sheet = pictures_.Sprite(kCreatures);
  const Tqm_Mem8bit& pot = pictures_.Sprite(kPot);
  DrelDrawBackground(dest, pictures_.Background);
  number_.Draw(dest, TimeLeft);
  DrelDrawRect(dest, 411, 389, pot, TRect{525, 0, 605, 80});
  if (Wanted >= 0 && Wanted < 5) {
    const int32_t row = kPoisonKinds[static_cast<size_t>(Wanted)].leftRow;
    DrelDrawRect(dest, 409, 394, sheet, TRect{0, row, 92, row + 60});
  }
  if (MsSince(SecondTime) > 1000 && TimeLeft > 0) {
    --TimeLeft;
    SecondTime = now;
    if (TimeLeft == 0) EndTime = now;
  }
  if (MsSince(WalkTime) > 150) {
    WalkFrame = static_cast<uint16_t>(WalkFrame % 4 + 1);
    WalkTime = now;
  }
  if (TimeLeft > 0) {
    for (size_t i = 0; i < 5; ++i) {
      PoisonCreatureRec& c = Creatures[i];
      if (c.Gone || c.Captured || c.Held) continue;
      const PoisonKind& k = kPoisonKinds[i];
      const int32_t row = c.FacingLeft ? k.leftRow : k.rightRow;
      int32_t column = WalkFrame - 1;
      if (i == 0) {
        if (c.Paused) column = 0;
        else if (c.Rising) column = MsSince(TakeOffTime) < 100 ? 1 : 2;
        else column = 3;
        c.SegmentTime = now;
      }
      DrelDrawClipped(dest, c.X + 74, (i == 0 ? c.DrawnY : c.Y) + 4, sheet, TRect{92 * column, row, 92 * column + 92, row + 60});
    }
  }
  if (Finished == WaveSize) {
    Finished = 0;
    NewWave();
    for (size_t i = 0; i < 5; ++i) {
      if (!InWave(i)) continue;
      PoisonCreatureRec& c = Creatures[i];
      ChooseNextSpot(i);
      c.Rising = true;
      c.Captured = c.Falling = c.Paused = c.Gone = c.Held = false;
      c.PauseTime = c.SegmentTime = now;
    }
  }
  DrelDrawRect(dest, 309, 374, pot, TRect{0, 0, 105, 94});
  if (HeldCreature == static_cast<uint16_t>(Wanted) && PoisonInside(kPoisonPot, x, y)) {
    if (MsSince(PotTime) > 60) {
      PotFrame = static_cast<uint16_t>((PotFrame + 1) % 5);
      PotTime = now;
    }
    DrelDrawRect(dest, 309, 374, pot, TRect{PotFrame * 105, 0, PotFrame * 105 + 105, 94});
  }
  static constexpr int32_t kHouseAt[5][2] = {{114, 69}, {210, 62}, {438, 15}, {100, 221}, {476, 221}};
  for (int32_t h = 0; h < 5; ++h)
    DrelDrawRect(dest, kHouseAt[h][0], kHouseAt[h][1], pictures_.Sprite(kHouses), TRect{227 * h, 0, 227 * h + 227, 252});
  DrelText(dest, 494, 424, "获得" + std::to_string(Score) + " 点", 0xFFFF, 0x001F);
  if (TimeLeft <= 0) {
    DrelBigText(dest, 344, 204, "Time is up!", 0xFFFF, 0xF800);
    MiniGamesState::Of(MiniGamesModule::Get()).MiniGameResult = Score;
    ReleaseX = ReleaseY = 0;
  }
  const Tqm_Mem8bit& lr = pictures_.Sprite(kLR);
  const Tqm_Mem8bit& ud = pictures_.Sprite(kUD);
  DrelDrawRect(dest, 74, 4, lr, TRect{0, 0, 11, 480});
  DrelDrawRect(dest, 703, 4, lr, TRect{11, 0, 22, 480});
  DrelDrawRect(dest, 85, 4, ud, TRect{0, 0, 618, 11});
  DrelDrawRect(dest, 85, 473, ud, TRect{0, 11, 618, 22});
  int32_t cell = 6;
  if (CursorState == 2 || CursorState == 3) {
    if (MsSince(CursorTime) > 60) {
      ++CursorFrame;
      CursorTime = now;
    }
    const uint16_t last = CursorState == 2 ? 4 : 2;
    if (CursorFrame > last) {
      CursorState = 1;
      CursorFrame = 0;
    } else {
      cell = CursorState == 2 ? CursorFrame : 3 + CursorFrame;
    }
  }
  DrelDrawRect(dest, x + 74 - 25, y + 4 - 25, pictures_.Sprite(kCursor), TRect{64 * cell, 0, 64 * cell + 64, 64});
}
