/*
 * Runs a memory game whose state is shared by Step and Draw, which both have to run every frame.
 * Draw plays the demonstration and then sets Playing; from then on Step judges the pending click
 * through CheckHit, which fills Hits or sets Failed. Once Hits holds N points, Draw either
 * completes the game or sets StageDone; Step answers with StageOver, and a later Draw calls
 * NextStage. Times are measured against qm_NowTime, and MiniGameResult is written before
 * EndMiniGame is called.
 */
#include "features/minigames/hitlight.h"

#include <algorithm>

#include "base/qm_frameclock.h"
#include "features/minigames/minigames_state.h"
#include "features/minigames/qm_minigames.h"
#include "graphics/qm_tpu_chin.h"
#include "graphics/sound_manager.h"
#include "platform/random.h"
#include "scene/qm_scenectrl.h"

namespace {

enum HitSprite : size_t { kHitPoints = 0, kHitNumbers = 1 };

constexpr int32_t kHitCell = 22;

// A frame of "Hit01": row 0 appearing, 1 hit, 2 wrongly clicked.
TRect HitCell(int32_t row, int32_t frame) {
  // Frames count from 1, because frame 0 means that nothing is drawn: row 1, frame 3 gives the
  // cell 44, 22, 66, 44.
  return TRect{kHitCell * (frame - 1), kHitCell * row, kHitCell * frame, kHitCell * (row + 1)};
}

}  // namespace

const std::array<std::array<int16_t, 2>, 20> THitLight::kPoints = {{
    {307, 43}, {307, 79}, {307, 142}, {307, 178}, {271, 214}, {271, 250}, {347, 214},
    {347, 250}, {259, 316}, {244, 370}, {231, 421}, {357, 316}, {372, 370}, {385, 421},
    {163, 193}, {196, 167}, {230, 142}, {388, 142}, {422, 167}, {455, 193},
}};

THitLight::THitLight(int32_t level, uint8_t eventPlan) : Level(level), EventPlan(eventPlan) {
  pictures_.LoadBackground("HitBG");
  pictures_.LoadSprites({"Hit01", "Hit02"});
  if (Level == 0) {
    N = 3;
    LastN = 11;
  } else {
    // A fixed level starts with N equal to LastN, so its first stage is also its last. Draw tests
    // for equality and NextStage adds 2, so a plan with several stages needs a LastN that N
    // reaches in steps of two.
    N = static_cast<uint16_t>(Level);
    LastN = static_cast<uint8_t>(Level);
  }
  if (EventPlan == 1) {
    N = 3;
    LastN = 7;
  }
  Points.resize(kPoints.size());
  for (size_t i = 0; i < kPoints.size(); ++i) {
    Points[i].X = kPoints[i][0];
    Points[i].Y = kPoints[i][1];
    Points[i].Time = qm_NowTime;
  }
  NewSequence();
  DemoTime = StageDoneTime = qm_NowTime;
}

void THitLight::NewSequence() {
  Sequence.clear();
  // Only 20 distinct points exist, so without this cap a larger N would keep the loop below from
  // ending.
  const size_t n = std::min<size_t>(N, kPoints.size());
  while (Sequence.size() < n) {
    const auto p = static_cast<uint16_t>(platform::Random(20));
    if (std::find(Sequence.begin(), Sequence.end(), p) == Sequence.end()) Sequence.push_back(p);
  }
}

TRect THitLight::NumberCell(int32_t row, int32_t k) {
  const int32_t top = row == 2 ? 18 : 0;
  return TRect{18 * (k - 1), top, 18 * k, top + 18};
}

bool THitLight::OnPoint(size_t p, int32_t x, int32_t y) const {
  const HitPointRec& pt = Points[p];
  // The clickable square is 24 pixels wide and no two squares of kPoints overlap, so a click
  // belongs to one point at most. The point at 307, 43 takes x 304 to 327 and y 40 to 63.
  return x >= pt.X - 3 && x < pt.X + 21 && y >= pt.Y - 3 && y < pt.Y + 21;
}

void THitLight::Step() {
  ++Frames;
  if (Failed || Complete) {
    if (MsSince(EndTime) > 4000 && qm_SceneCtrl) qm_SceneCtrl->EndMiniGame();
    return;
  }
  if (Playing && !StageOver) {
    // A second click on a point already hit is dropped here; CheckHit would otherwise take it for
    // a wrong point and end the game.
    for (uint16_t h : Hits)
      if (OnPoint(h, ClickX, ClickY)) ClickX = ClickY = 0;
    if (ClickX != 0 && ClickY != 0 && !Sequence.empty() && Hits.size() < N) CheckHit();
    // The stage's end is stamped once; the next stage follows a second later.
    if (StageDone == N && !StageOver) {
      StageDoneTime = qm_NowTime;
      StageOver = 1;
    }
  }
}

void THitLight::CheckHit() {
  if (Next >= Sequence.size()) return;
  const uint16_t p = Sequence[Next];
  if (OnPoint(p, ClickX, ClickY)) {
    Hits.push_back(p);
    ++Next;
    Points[p].Time = qm_NowTime;
    Points[p].Frame = 0;
    ClickX = ClickY = 0;
    StopSound("sg18");
    PlaySound("sg18", true);
    if (Hits.size() == N) PlaySound("sg16", true);
    return;
  }
  for (size_t i = 0; i < Points.size(); ++i) {
    if (!OnPoint(i, ClickX, ClickY)) continue;
    PlaySound("sg01", true);
    Failed = 1;
    // With level 0 the result is the size of the last stage cleared: failing at 7 points gives 5.
    // Failing the first stage gives 1.
    MiniGamesState::Of(MiniGamesModule::Get()).MiniGameResult = Level == 0 ? N - 2 : 0;
    StageOver = 1;
    FailX = static_cast<uint16_t>(Points[i].X);
    FailY = static_cast<uint16_t>(Points[i].Y);
    EndTime = FailTime = qm_NowTime;
    return;
  }
}

void THitLight::Text(Tqm_MemSur& dest, int32_t x, int32_t y, const char* text, int32_t second, int32_t step) const {
  if (ChineseFont) ChineseFont->DrawTextToMem(x, y, 0, 0x001F, second, 300, step, text, dest, true);
}

void THitLight::NextStage() {
  Playing = 0;
  Shown = 0;
  Next = 0;
  StageDone = 0;
  // N has to grow before NewSequence, which reads it for the new length.
  N = static_cast<uint16_t>(N + 2);
  Hits.clear();
  NewSequence();
  ClickX = ClickY = 0;
  StageOver = 0;
  DemoTime = qm_NowTime;
}

void THitLight::Draw(Tqm_MemSur& dest) {
  ++DrawnFrames;
  const Tqm_Mem8bit& lights = pictures_.Sprite(kHitPoints);
  DrelDrawBackground(dest, pictures_.Background);
  if (Failed) {
    if (Level == 0) {
      const char* reached = N == 5 ? "只过第一关" : N == 7 ? "只过第二关" : N == 9 ? "只过第三关" : N == 11 ? "只过第四关" : nullptr;
      if (reached) Text(dest, 349, 204, reached, 0xF800, 200);
    } else {
      Text(dest, 349, 204, "闯关失败", 0xF800, 200);
    }
  }
  if (Shown == 0) {
    if (N == 3) Text(dest, 329, 204, "即将开穴，预备...!", 0, 200);
    else Text(dest, 374, 214, "开始!", 0, 200);
  }
  // The demonstration: point k shows k seconds after the stage starts.
  if (Shown < N + 1) {
    for (size_t k = 0; k < Shown && k < Sequence.size(); ++k) {
      HitPointRec& pt = Points[Sequence[k]];
      if (MsSince(pt.Time) > 40 && pt.Frame < 6) {
        ++pt.Frame;
        pt.Time = qm_NowTime;
      }
      if (pt.Frame > 0) DrelDrawRect(dest, pt.X + 74, pt.Y + 4, lights, HitCell(0, pt.Frame));
    }
    // Shown runs one past N so that the last point also gets its full second. With N = 3 the steps
    // come at about 1, 2, 3 and 4 seconds; the fourth is silent and opens play.
    if (MsSince(DemoTime) > 1000 && !Complete) {
      ++Shown;
      DemoTime = qm_NowTime;
      if (Shown < N + 1) PlaySound("sg19", true);
    }
  }
  if (Shown >= N + 1 && !Playing) {
    Playing = 1;
    // Drops clicks made during the demonstration, so that none of them is judged when play opens.
    ClickX = ClickY = 0;
  }
  if (!StageOver) {
    for (uint16_t h : Hits) {
      HitPointRec& pt = Points[h];
      if (MsSince(pt.Time) > 35) {
        // Hit points cycle through frames 0 to 6 and so blink, since frame 0 draws nothing.
        pt.Frame = static_cast<uint16_t>(pt.Frame >= 6 ? 0 : pt.Frame + 1);
        pt.Time = qm_NowTime;
      }
      if (pt.Frame > 0) DrelDrawRect(dest, pt.X + 74, pt.Y + 4, lights, HitCell(1, pt.Frame));
    }
    if (Hits.size() >= N) {
      if (N == LastN) {
        if (!Complete) {
          Complete = 1;
          MiniGamesState::Of(MiniGamesModule::Get()).MiniGameResult = Level == 0 ? N : 1;
          PlaySound("sg17", true);
          EndTime = qm_NowTime;
        }
      } else {
        Text(dest, 324, 204, "下一穴关，接招...", 0, 200);
        if (MsSince(StageDoneTime) > 2500) StageDone = N;
      }
    } else {
      // Refreshed until the last hit, so the 2500 ms above count from the completed sequence and
      // not from the start of the stage.
      StageDoneTime = qm_NowTime;
    }
  }
  if (StageOver && Failed) {
    for (size_t k = 0; k < Sequence.size(); ++k) {
      const HitPointRec& pt = Points[Sequence[k]];
      // After a failure the whole order is revealed, numbered from 1, with the point that was due
      // next taken from the highlighted row.
      const int32_t row = k == Next ? 2 : 1;
      DrelDrawRect(dest, pt.X + 74, pt.Y + 4, pictures_.Sprite(kHitNumbers), NumberCell(row, static_cast<int32_t>(k) + 1));
    }
  }
  if (Complete) {
    if (Level == 0) Text(dest, 345, 204, "恭喜完全过关", 0xF800, 200);
  } else if (Failed) {
    if (MsSince(FailTime) > 35) {
      FailFrame = static_cast<uint16_t>(FailFrame >= 6 ? 0 : FailFrame + 1);
      FailTime = qm_NowTime;
    }
    if (FailFrame > 0) DrelDrawRect(dest, FailX + 74, FailY + 4, lights, HitCell(2, FailFrame));
  }
  // Stays at the end of Draw, since NextStage replaces N, Hits and Sequence, which the code above
  // still reads.
  if (StageDone == N && N != LastN && StageOver && MsSince(StageDoneTime) > 1000) NextStage();
}
