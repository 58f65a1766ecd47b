/*
 * Runs the feeding round through two calls: Update moves the units, ticks the clock, launches food
 * and ends the round, while Paint draws them and also judges the catches, changes the score and
 * reports it. A catch therefore counts only when Paint runs. MouseMove merely sets where the
 * catcher heads. GameOver freezes the units and stamps OverTime, after which Update waits three
 * seconds and has the scene end the game.
 */
#include "features/minigames/pya_sharkgame.h"

#include <algorithm>

#include "base/qm_frameclock.h"
#include "graphics/kits/pya_widgets.h"
#include "graphics/mem8bit.h"
#include "graphics/memsur.h"
#include "graphics/mrgfile.h"
#include "graphics/qm_tpu_chin.h"
#include "platform/random.h"
#include "protocol/requests/travel.h"
#include "scene/qm_scenectrl.h"

const std::array<TPya_SharkGame::TFoodKind, 4> TPya_SharkGame::kFood{{
    {"F_S_Leg", 43, 95, 1}, {"F_S_Fish", 26, 73, 3}, {"F_S_Meet", 40, 40, 5}, {"F_S_BombB", 42, 37, -10}}};

TPya_SharkGame::TPya_SharkGame() : TPya_SpriteOwner(kFeeding, TRect{97, 12, 703, 458}) {
  Picture("F_S_BF");
  Picture("F_S_GetBack");
  Catcher = std::make_unique<TPya_GameUnit>("A_S_Get", this, 8);
  Catcher->SetPlace(315, 322, 116, 136, 400, TPya_GameUnit::kCatcher);
  for (auto& slot : Food) {
    slot = std::make_unique<TPya_GameUnit>("", this, 1);
    slot->MoveKind = TPya_GameUnit::kSlideDown;
  }
  Countdown.SetBounds(kAreaX + 315, kAreaY + 235, 55, 55);
  Countdown.Start(60);
}

TPya_SharkGame::~TPya_SharkGame() = default;

// A kind outside 1..4 leaves the score as it is, which also guards the table index kind - 1. A
// bomb at 4 points gives max(0, 4 - 10) = 0.
int32_t TPya_SharkGame::ScoreAfter(int32_t score, uint8_t kind) {
  if (kind < 1 || kind > 4) return score;
  return std::max(0, score + kFood[kind - 1u].Points);
}

// Catching everything loses: one of each draw gives 3 x 1 + 2 x 3 + 5 - 3 x 10 = -16.
uint8_t TPya_SharkGame::KindOfDraw(int32_t k) { return k <= 3 ? 1 : k <= 5 ? 2 : k == 6 ? 3 : 4; }

void TPya_SharkGame::MouseMove(uint32_t, int32_t x, int32_t y) {
  if (PointInRect(Area, x, y) && !Catcher->Stopped) Catcher->TargetX = x;
}

// The mouth is a 50 x 20 strip inside the catcher, not its whole picture: with X 315 and Y 322 it
// spans 340..390 across and 342..362 down.
bool TPya_SharkGame::Catches(const TRect& r) const {
  const TRect mouth{Catcher->X + 25, Catcher->Y + 20, Catcher->X + 75, Catcher->Y + 40};
  return AnyCornerIn(mouth, r);
}

bool TPya_SharkGame::FoodOverlaps(size_t i, int32_t x, int32_t y, int32_t wanted) const {
  const TRect r{x, y, x + Food[i]->Width, y + Food[i]->Height};
  // Slots from wanted on need no test: wanted only grows as the clock falls (3, 4, 5), so no food
  // has been launched there.
  for (int32_t j = 0; j < wanted; ++j) {
    const auto& o = *Food[static_cast<size_t>(j)];
    if (static_cast<size_t>(j) != i && o.Visible && AnyCornerIn(o.Bounds(), r)) return true;
  }
  return false;
}

void TPya_SharkGame::SpawnFood() {
  // LastSpawnTime moves only on a launch, so a try that finds no free place is repeated on the
  // next call instead of waiting another 100 ms.
  if (qm_NowTime - LastSpawnTime < 100) return;
  platform::GlobalRandom().Randomize();
  const int32_t left = Countdown.Value;
  int32_t wanted = 5, speed = 0;
  if (left > 40) {
    wanted = 3;
    speed = platform::Random(3) + 2;
  } else if (left >= 21) {
    wanted = 4;
    speed = platform::Random(3) + 3;
  } else {
    speed = platform::Random(3) + 4;
  }
  for (int32_t i = 0; i < wanted; ++i) {
    TPya_GameUnit& slot = *Food[static_cast<size_t>(i)];
    if (slot.Visible) continue;
    if (platform::Random(6) == 0) speed += platform::Random(3);
    const uint8_t kind = KindOfDraw(platform::Random(9) + 1);
    const TFoodKind& food = kFood[kind - 1u];
    // Keeps the food inside the pool: a leg 43 wide starts at x 97..653, so its right edge is at
    // most 696, short of the area's 703.
    const int32_t x = platform::Random(600 - food.Width) + kAreaX + 12, y = 12;
    if (FoodOverlaps(static_cast<size_t>(i), x, y, wanted)) continue;
    slot.Relaunch(x, y, food.Width, food.Height, speed, food.Picture);
    slot.ItemKind = kind;
    LastSpawnTime = qm_NowTime;
    return;
  }
}

void TPya_SharkGame::GameOver() {
  Won = Score >= 30;
  if (const auto archive = OpenPyaGameArchive()) {
    ResultAnimation = std::make_unique<TPya_Ani>(*archive, Won ? "A_S_Win" : "A_S_Lost", Won ? 8 : 1, 1);
    ResultAnimation->Start(283, 191, Won ? 300 : 2400, 0);
  }
  if (qm_MsgSender) SendMountRequest(*qm_MsgSender, std::string{'\x0F', static_cast<char>(Score & 0xFF)});
  // Zero keeps Update in its closing branch, whatever ended the round.
  Countdown.Value = 0;
  for (auto& slot : Food) slot->Stopped = true;
  Catcher->Stopped = true;
  Over = true;
  OverTime = qm_NowTime;
}

void TPya_SharkGame::Update() {
  if (!Over) {
    Catcher->Update();
    Countdown.Tick();
    SpawnFood();
    for (auto& slot : Food) slot->Update();
  }
  if (Countdown.Value == 0) {
    if (Over && qm_NowTime - OverTime > 3000) {
      if (qm_SceneCtrl) qm_SceneCtrl->EndMiniGame();  // freed after this call: nothing more here
      return;
    }
    if (!Over) GameOver();
  }
}

void TPya_SharkGame::Paint(Tqm_MemSur& dest) {
  if (const Tqm_Mem8bit* back = Picture("F_S_GetBack")) dest.Draw(kAreaX, kAreaY, *back, true);
  if (!Over) {
    Catcher->Draw(dest);
    for (auto& slot : Food) slot->Draw(dest);
    Countdown.Draw(dest, Picture("Str_Num"));
    for (auto& slot : Food) {
      if (!slot->Visible || !Catches(slot->Bounds())) continue;
      // Hiding the slot makes a catch count once and frees it for SpawnFood.
      slot->Visible = false;
      Score = ScoreAfter(Score, slot->ItemKind);
      if (qm_MsgSender) SendMountRequest(*qm_MsgSender, std::string{'\x0E', static_cast<char>(slot->ItemKind)});
      Catcher->Frame = 2;
    }
  }
  if (const Tqm_Mem8bit* frame = Picture("F_S_BF")) dest.Draw(kAreaX, kAreaY, *frame, true);
  if (!ChineseFont) return;
  if (!Over) {
    ChineseFont->DrawBigTextToMem(kAreaX + 20, kAreaY + 20, 1, 0xF800, 0, 200, 60, std::to_string(Score), dest, true);
    return;
  }
  // The score and the closing lines in wide spacing (13 pixels a half-width
  // character).
  ChineseFont->DrawBigTextToMem(352, 150, 1, 0xFE04, 0, 200, 60, Won ? "游戏胜利" : "游戏失败", dest, true);
  ChineseFont->DrawBigTextToMem(352, 350, 1, 0xFE04, 0, 200, 60, "得到" + std::to_string(Score) + "分", dest, true);
  if (ResultAnimation) ResultAnimation->Run();
}
