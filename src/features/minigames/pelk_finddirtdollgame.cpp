/*
 * Runs a six-level search game in which small dolls are scattered over a background picture and
 * must be clicked before the time runs out. Draw is also the clock: it ends the intro, opens and
 * closes play through Playing, and reports a win or a loss. MouseDown counts finds and lets
 * NextLevel set up the next round, with three more dolls each time. LevelFlags holds the progress,
 * and its seventh entry marks the whole game as won.
 */
#include "features/minigames/pelk_finddirtdollgame.h"

#include <string>

#include "base/qm_frameclock.h"
#include "features/minigames/drel_game.h"
#include "features/minigames/minigames_state.h"
#include "features/minigames/pelk_game.h"
#include "features/minigames/qm_minigames.h"
#include "platform/random.h"

TPelk_FindDirtDollGame::TPelk_FindDirtDollGame() {
  platform::GlobalRandom().Randomize();  // each game draws its levels and dolls from the clock
  for (uint8_t& b : Backgrounds) b = static_cast<uint8_t>(platform::Random(18));
  LoadBackground(1);
  for (int i = 0; i < 3; ++i)
    DrelLoadSprite("pic\\DrelGame4.mrg", "DDoll" + std::to_string(i + 1), dolls_[static_cast<size_t>(i)]);
  LevelFlags[0] = true;
  Intro = true;
  LevelTimeA = LevelTimeB = qm_NowTime;
  PlaceDolls(3);
}

void TPelk_FindDirtDollGame::LoadBackground(int level) {
  // Backgrounds holds numbers from 0, while the archive entries count from 1.
  DrelLoadJpeg("pic\\DrelGB3.mrg", "DDBG" + std::to_string(Backgrounds[static_cast<size_t>(level - 1)] + 1), 640, 480,
               background_, bgr_);
}

void TPelk_FindDirtDollGame::PlaceDolls(int count) {
  for (int i = 0; i < count; ++i) {
    Kinds[static_cast<size_t>(i)] = static_cast<uint8_t>(platform::Random(3));
    const int32_t x = 92 + platform::Random(580);
    const int32_t y = 25 + platform::Random(430);
    Doll& d = Dolls[static_cast<size_t>(i)];
    // The click area is only 6 by 10 pixels. X and Y keep the place after a find has zeroed the
    // area.
    d = Doll{x, y, x + 6, y + 10, 0, x, y};
  }
}

int TPelk_FindDirtDollGame::Level() const {
  // Flags of finished levels stay set, so the search runs from the top and the highest one counts.
  for (int l = 6; l >= 1; --l)
    if (LevelFlags[static_cast<size_t>(l - 1)]) return l;
  return 1;
}

// The limit includes the 10 second intro, so level 1 leaves 30 seconds of play. Level 6 gets 50000
// + 2 * 10000 = 70000 ms.
uint32_t TPelk_FindDirtDollGame::LevelLimit(int level) {
  if (level <= 3) return 40000;
  return 50000 + static_cast<uint32_t>(level - 4) * 10000;
}

void TPelk_FindDirtDollGame::MouseDown(uint8_t, uint32_t, int32_t x, int32_t y) {
  const int level = Level();
  if (Playing) {
    for (int i = 0; i < 3 * level; ++i) {
      Doll& d = Dolls[static_cast<size_t>(i)];
      if (x < d.Left || x >= d.Right || y < d.Top || y >= d.Bottom) continue;
      // An empty area can't be hit again, so each doll counts once. Where areas overlap, the break
      // gives the click to the lowest index.
      d.Left = d.Top = d.Right = d.Bottom = 0;
      d.Found = 1;
      ++FoundInLevel;
      ++FoundInAll;
      break;
    }
  }
  NextLevel(level);
}

void TPelk_FindDirtDollGame::NextLevel(int level) {
  if (FoundInLevel != 3 * level) return;
  if (level == 6) {
    LevelFlags[6] = true;
    LevelTimeA = qm_NowTime;
    Won = true;
    return;
  }
  // Clicks on the new dolls count only after Draw has ended the intro.
  Playing = false;
  LoadBackground(level + 1);
  FoundInLevel = 0;
  for (Doll& d : Dolls) d.Found = 0;
  Kinds.fill(0);
  // The index is one below the level number: finishing level 1 sets entry 1, and Level() then
  // gives 2.
  LevelFlags[static_cast<size_t>(level)] = true;
  Intro = true;
  LevelTimeA = LevelTimeB = qm_NowTime;
  PlaceDolls(3 * (level + 1));
}

void TPelk_FindDirtDollGame::DrawField(Tqm_MemSur& dest, int count) {
  if (background_.Width > 0) dest.Draw(80, 0, background_, false);
  for (int i = 0; i < count; ++i) {
    const Doll& d = Dolls[static_cast<size_t>(i)];
    if (!d.Found) PelkDraw(dest, d.Left, d.Top, dolls_[Kinds[static_cast<size_t>(i)]]);
  }
}

void TPelk_FindDirtDollGame::Draw(Tqm_MemSur& dest) {
  const uint32_t now = qm_NowTime;
  if (LevelFlags[6]) {
    MiniGamesState::Of(MiniGamesModule::Get()).MiniGameResult = 1;
    PelkBigText(dest, 250, 250, "终 于 过 关 了!");
    if (Won && now - LevelTimeA > 5000) PelkEndGame();
    return;
  }
  const int level = Level();
  const uint32_t limit = LevelLimit(level);
  DrawField(dest, 3 * level);
  if (Intro) {
    if (level == 1) {
      PelkBigText(dest, 240, 180, "游 戏 即 将 开 始 了!");
    } else {
      PelkBigText(dest, 240, 150, "眼睛累了吗? 休息一下吧!");
      PelkBigText(dest, 240, 180, "下 一 关 即 将 开 始 了");
    }
    if (now - LevelTimeA < 10000) PelkBigText(dest, 360, 250, std::to_string(9 - (now - LevelTimeA) / 1000));
  }
  if (now - LevelTimeA > 10000) {
    Intro = false;
    Playing = true;
  }
  if (now - LevelTimeB > 10000 && now - LevelTimeA < limit) {
    // Counts down to 0: on level 1 the first value is 40 - 1 - 10 = 29.
    PelkBigText(dest, 380, 2, std::to_string(limit / 1000 - 1 - (now - LevelTimeA) / 1000));
    PelkText(dest, 550, 2, "还剩" + std::to_string(3 * level - FoundInLevel) + "只小泥偶");
  }
  // Must come after the step above that sets Playing, which holds here too; otherwise dolls could
  // still be clicked after the time is up.
  if (now - LevelTimeB > limit) {
    Playing = false;
    MiniGamesState::Of(MiniGamesModule::Get()).MiniGameResult = 0;
    PelkBigText(dest, 250, 250, "找 泥 偶 失 败");
    // The missed dolls are shown brightly in every other second, while their light spots are drawn
    // in each frame.
    const bool even = ((now - LevelTimeB) / 1000) % 2 == 0;
    for (int i = 0; i < 3 * level; ++i) {
      const Doll& d = Dolls[static_cast<size_t>(i)];
      if (d.Found) continue;
      DrawLightSpot(1, d.X, d.Y);
      const Tqm_Mem8bit& pic = dolls_[Kinds[static_cast<size_t>(i)]];
      if (even && pic.Width > 0) dest.DrawBright(d.X, d.Y, pic, 1, true);
    }
  }
  // Leaves the result on screen for five seconds, on level 1 until 45 seconds after the start.
  if (now - LevelTimeB > limit + 5000) PelkEndGame();
}
