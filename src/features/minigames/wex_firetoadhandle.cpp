/*
 * Runs the toad hunt: the player steers a figure along paths through a burning field, squats under
 * two bats and must reach the toad within 120 seconds. The input handlers only set Action,
 * Direction and GameState; Draw does the rest each frame, moving figure and bats, testing fire,
 * bats and toad, and keeping the clock. GameState 2 means the game is decided, after which Draw
 * shows the verdict for three seconds, stores the result and ends the game.
 */
#include "features/minigames/wex_firetoadhandle.h"

#include <algorithm>
#include <string>

#include "base/qm_frameclock.h"
#include "features/minigames/drel_game.h"
#include "features/minigames/minigames_state.h"
#include "features/minigames/qm_minigames.h"
#include "graphics/widgets/qm_cursor.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_noteform.h"

namespace {

// The path columns of rows 1..48: pairs of first and last column, 0-ended.
constexpr uint8_t kToadPaths[48][20] = {
    {0}, {0}, {0}, {0}, {0},
    {56, 56},
    {4, 14, 41, 58},
    {1, 16, 26, 26, 37, 62},
    {1, 17, 25, 30, 33, 42, 59, 64},
    {1, 6, 8, 8, 11, 13, 15, 21, 23, 37, 44, 49, 61, 64},
    {1, 7, 17, 36, 38, 51, 62, 64},
    {1, 10, 18, 25, 37, 42, 44, 53, 62, 64},
    {2, 12, 22, 22, 36, 39, 50, 56, 61, 64},
    {4, 7, 9, 14, 36, 39, 50, 64},
    {10, 17, 36, 39, 54, 61},
    {4, 8, 11, 28, 37, 40},
    {3, 29, 38, 55},
    {3, 12, 17, 18, 20, 32, 39, 58},
    {3, 8, 29, 34, 37, 37, 40, 58},
    {3, 9, 31, 37, 55, 58},
    {4, 10, 14, 15, 24, 26, 33, 36, 39, 39, 54, 57},
    {6, 39, 49, 54},
    {8, 39, 46, 54},
    {9, 14, 16, 23, 26, 26, 28, 29, 35, 37, 44, 50, 52, 55, 58, 58},
    {9, 13, 34, 38, 41, 46, 55, 59},
    {9, 21, 23, 28, 33, 35, 38, 38, 41, 45, 54, 60},
    {10, 11, 14, 35, 41, 45, 54, 62},
    {15, 36, 44, 47, 60, 63},
    {29, 29, 34, 38, 40, 40, 45, 63},
    {5, 11, 30, 30, 32, 32, 36, 42, 48, 63},
    {2, 18, 23, 23, 27, 35, 39, 44, 60, 62},
    {2, 38, 42, 45, 60, 63},
    {2, 28, 35, 41, 44, 45, 58, 63},
    {2, 5, 7, 7, 16, 21, 24, 25, 38, 47, 56, 60},
    {2, 6, 24, 26, 40, 40, 43, 47, 55, 58},
    {3, 7, 24, 39, 41, 45, 47, 47, 55, 58},
    {3, 8, 11, 17, 19, 43, 56, 60},
    {5, 41, 55, 63},
    {6, 17, 19, 23, 53, 63},
    {6, 10, 53, 63},
    {7, 10, 56, 62},
    {7, 10}, {7, 10}, {8, 11}, {8, 11}, {8, 13}, {9, 13}, {9, 14},
};

// Starts with fire everywhere and clears the path runs. Cells lie column by column, so row 6 with
// its single run 56 to 56 clears index 55 * 48 + 5 = 2645. IsPath must use the same layout.
std::array<uint8_t, 64 * 48> BuildToadFire() {
  std::array<uint8_t, 64 * 48> fire{};
  fire.fill(1);
  for (int32_t r = 1; r <= 48; ++r) {
    const uint8_t* runs = kToadPaths[r - 1];
    for (int32_t i = 0; i + 1 < 20 && runs[i] != 0; i += 2)
      for (int32_t c = runs[i]; c <= runs[i + 1]; ++c) fire[static_cast<size_t>((c - 1) * 48 + (r - 1))] = 0;
  }
  return fire;
}

bool ToadInside(const TRect& r, int32_t x, int32_t y) { return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom; }

bool ToadOverlap(const TRect& a, const TRect& b) {
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

// The game's texts: the large font with its one-pixel shadow (mode 2).
void ToadText(Tqm_MemSur& dest, int32_t x, int32_t y, const std::string& text, int32_t wrap) {
  DrelBigText(dest, x, y, text, 0xFFE0, 0, 30, wrap, 2);
}

}  // namespace

const std::array<uint8_t, 64 * 48>& Wex_FireToadHandle::FireTable() {
  // Built on the first call and shared by all later ones.
  static const std::array<uint8_t, 64 * 48> table = BuildToadFire();
  return table;
}

bool Wex_FireToadHandle::IsPath(int32_t c, int32_t r) {
  // Columns and rows count from 1. Anything outside the grid is reported as no path, which also
  // keeps the index within the table.
  if (c < 1 || c > kColumns || r < 1 || r > kRows) return false;
  return FireTable()[static_cast<size_t>((c - 1) * kRows + (r - 1))] == 0;
}

Wex_FireToadHandle::Wex_FireToadHandle() {
  // Each game's bats start and fly from a sequence seeded afresh from the clock.
  platform::GlobalRandom().SetState(qm_NowTime);
  Grid.resize(static_cast<size_t>(kColumns * kRows));
  for (int32_t c = 1; c <= kColumns; ++c)
    for (int32_t r = 1; r <= kRows; ++r) {
      Cell& cell = CellAt(c, r);
      cell.Path = IsPath(c, r) ? 1 : 0;
      // Cells are 10 pixels square and begin where Draw puts the background: column 1, row 1
      // covers x 80 to 89 and y 10 to 19, and column 64 ends at 720.
      cell.Rect = TRect{70 + 10 * c, 10 * r, 80 + 10 * c, 10 * r + 10};
    }
  static constexpr const char* kBackgrounds[3] = {"BG01", "BG02", "BG03"};
  for (size_t i = 0; i < 3; ++i) DrelLoadJpeg("pic\\ToadBG.mrg", kBackgrounds[i], 640, 480, Backgrounds[i], Bgr);
  for (size_t i = 0; i < 4; ++i) DrelLoadSprite("pic\\ToadPic.mrg", "Toad0" + std::to_string(i), Toads[i]);
  DrelLoadSprite("pic\\ToadPic.mrg", "ManWalk", ManWalk);
  DrelLoadSprite("pic\\ToadPic.mrg", "ManSquat", ManSquat);
  DrelLoadSprite("pic\\ToadPic.mrg", "Fall", FallPicture);
  DrelLoadSprite("pic\\ToadPic.mrg", "bat", BatPicture);
  Bats[0].Course = 1;
  Bats[1].Course = 2;
  for (Bat& b : Bats) {
    // A start may lie beyond the field; the first Draw clamps it before the bat is drawn or
    // tested, so 900 becomes 720.
    b.X = 300 + platform::Random(720);
    b.Y = 100 + platform::Random(480);
  }
  StartTick = platform::TickCount();
  MiniGamesState::Of(MiniGamesModule::Get()).FireToadSecondsLeft = 120;
}

Wex_FireToadHandle::~Wex_FireToadHandle() {
  if (qm_Cursor) qm_Cursor->SetCursor(0);
}

void Wex_FireToadHandle::KeyDown(uint16_t key, uint32_t shift) {
  (void)shift;
  if (GameState == 2) return;
  if (key == 32) Action = 1;
  // Directions are 1 up, 2 left, 3 down and 4 right. One press sets the figure walking for good:
  // KeyUp ignores the arrows, so only squatting holds it, and it walks on in the same direction
  // afterwards.
  const int32_t dir = key == 37 ? 2 : key == 38 ? 1 : key == 39 ? 4 : key == 40 ? 3 : 0;
  if (dir != 0) {
    Direction = static_cast<uint8_t>(dir);
    GameState = 1;
  }
}

void Wex_FireToadHandle::KeyUp(uint16_t key, uint32_t shift) {
  (void)shift;
  if (GameState != 2 && key == 32) Action = 0;
}

void Wex_FireToadHandle::MouseDown(uint8_t button, uint32_t shift, int32_t x, int32_t y) {
  (void)shift, (void)x, (void)y;
  if (button == 0) Action = 1;
}

void Wex_FireToadHandle::MouseUp(uint8_t button, uint32_t shift, int32_t x, int32_t y) {
  (void)shift, (void)x, (void)y;
  if (button == 0) Action = 0;
}

void Wex_FireToadHandle::MouseMove(uint32_t shift, int32_t x, int32_t y) { (void)shift, (void)x, (void)y; }

// Can be called frame after frame, since FireCounter stays at its limit once reached. fallDone_ is
// therefore reset only on the change to Action 2; resetting it each time would keep bringing the
// falling picture back.
void Wex_FireToadHandle::Fall() {
  if (Action != 2) fallDone_ = false;
  Action = 2;
  GameState = 2;
  Success = 0;
  FallTimer.Start();
}

void Wex_FireToadHandle::Draw(Tqm_MemSur& dest) {
  if (ended_) return;
  BackgroundTimer.Start();
  // The counter runs from 1 to 3, one above the array index, and && lets it advance only when the
  // timer is due.
  if (BackgroundTimer.Passed(300) && ++BackgroundFrame > 3) BackgroundFrame = 1;
  const Tqm_PlainPic& bg = Backgrounds[static_cast<size_t>(BackgroundFrame - 1)];
  if (bg.Width > 0) dest.Draw(80, 10, bg, false);
  ToadTimer.Start();
  if (ToadTimer.Passed(200) && ++ToadFrame > 4) ToadFrame = 1;
  const int32_t row = Direction == 1 ? 0 : Direction == 2 ? 1 : Direction == 3 ? 2 : 3;
  if (Action == 0) {
    WalkTimer.Start();
    if (WalkTimer.Passed(200) && ++WalkFrame > 3) WalkFrame = 0;
    int32_t drawRow = 0;
    // Until the first arrow key the figure steps on the spot, using the top row of the sheet.
    // Walking moves 2 pixels a frame, so its pace follows the frame rate.
    if (GameState == 1) {
      drawRow = row;
      if (Direction == 1) Y -= 2;
      else if (Direction == 2) X -= 2;
      else if (Direction == 3) Y += 2;
      else X += 2;
    }
    DrelDrawRect(dest, X, Y, ManWalk, TRect{WalkFrame * 45, drawRow * 45, WalkFrame * 45 + 45, drawRow * 45 + 45});
  } else if (Action == 1) {
    DrelDrawRect(dest, X, Y, ManSquat, TRect{0, row * 45, 45, row * 45 + 45});
  } else if (!fallDone_) {
    if (FallTimer.Passed(2000)) fallDone_ = true;
    else DrelDrawRect(dest, X + 5, Y + 5, FallPicture, TRect{0, 0, FallPicture.Width, FallPicture.Height});
  }
  const Tqm_Mem8bit& toad = Toads[static_cast<size_t>(ToadFrame - 1)];
  DrelDrawRect(dest, ToadX, ToadY, toad, TRect{0, 0, toad.Width, toad.Height});
  // Fire and toad are tested at this single point near the feet, bats against the box around the
  // body. Both are taken after the move, so they match the figure just drawn.
  FeetX = X + 19;
  FeetY = Y + 35;
  FigureBox = TRect{X + 8, Y + 3, X + 30, Y + 27};
  // Inverts the cell rectangles: feet at x 505, y 123 are in column 43, row 12. The loops also
  // visit the neighbours, cut off at the edges of the grid.
  const int32_t fc = (FeetX - 70) / 10, fr = FeetY / 10;
  for (int32_t c = std::max(1, fc - 1); c <= std::min(kColumns, fc + 1); ++c)
    for (int32_t r = std::max(1, fr - 1); r <= std::min(kRows, fr + 1); ++r) {
      const Cell& cell = CellAt(c, r);
      // A border of one pixel is left out, so feet exactly on a cell's edge do not burn. Inner
      // rectangles never overlap, so a frame adds at most one to FireCounter.
      const TRect inner{cell.Rect.Left + 1, cell.Rect.Top + 1, cell.Rect.Right - 1, cell.Rect.Bottom - 1};
      if (!cell.Path && ToadInside(inner, FeetX, FeetY)) ++FireCounter;
    }
  static constexpr int32_t kCourseDx[8] = {-4, 4, 0, -4, 0, 4, -4, 4}, kCourseDy[8] = {-4, 0, 4, 0, -4, 4, 4, -4};
  for (Bat& b : Bats) {
    b.CourseTimer.Start();
    if (b.CourseTimer.Passed(500)) b.Course = platform::Random(8);
    // The course is an index from 0 to 7 into the two step tables; course 1 is (4, 0), straight
    // right. A bat at the edge is held there until its course leads away.
    b.X = std::clamp(b.X + kCourseDx[b.Course], 80, 720);
    b.Y = std::clamp(b.Y + kCourseDy[b.Course], 30, 450);
    b.Box = TRect{b.X + 8, b.Y + 4, b.X + 45, b.Y + 17};
  }
  for (Bat& b : Bats) {
    b.FrameTimer.Start();
    if (b.FrameTimer.Passed(80) && ++b.Frame > 3) b.Frame = 0;
  }
  for (const Bat* b : {&Bats[0], &Bats[1], &Bats[0]})
    DrelDrawRect(dest, b->X, b->Y, BatPicture, TRect{b->Frame * 60, 0, b->Frame * 60 + 60, 35});
  // Success is written anew by the tests from here on, and the later one wins: toad, then bats,
  // then fire, then the clock. The value left when the three seconds are over is the one stored.
  if (ToadInside(ToadBox, FeetX, FeetY)) {
    GameState = 2;
    Success = 1;
  }
  for (const Bat& b : Bats)
    if (ToadOverlap(b.Box, FigureBox) && Action != 1) Fall();
  // The count is not lowered in between, so three burning frames are enough even when they are far
  // apart.
  if (FireCounter >= 3) Fall();
  ToadText(dest, 130, 8, "以方向键控制主角寻找火蟾蜍", 350);
  ToadText(dest, 130, 37, "按空白键躲避蝙蝠的攻击", 300);
  const uint32_t s = (platform::TickCount() - StartTick) / 1000;
  // The clock shows 0 on the frame that reaches 120 and stays there.
  if (GameState != 2)
    MiniGamesState::Of(MiniGamesModule::Get()).FireToadSecondsLeft = 120 - static_cast<int32_t>(std::min<uint32_t>(s, 120));
  if (s >= 120) {
    GameState = 2;
    Success = 0;
  }
  ToadText(dest, 550, 8, "剩余时间:", 300);
  ToadText(dest, 680, 8, std::to_string(MiniGamesState::Of(MiniGamesModule::Get()).FireToadSecondsLeft), 300);
  if (GameState == 2) {
    ToadText(dest, 300, 250, Success ? "闯 关 成 功" : "闯 关 失 败", 300);
    // Draw comes here every frame once the game is decided; the flag keeps the first stamp so that
    // the three seconds can run out.
    if (!EndFlag) {
      EndFlag = 1;
      EndStamp = qm_NowTime;
    }
    if (MsSince(EndStamp) > 3000) {
      ended_ = true;
      if (Success) {
        MiniGamesState::Of(MiniGamesModule::Get()).MiniGameResult = 1;
      } else {
        MiniGamesState::Of(MiniGamesModule::Get()).MiniGameResult = 0;
        AddNote("被火烧伤...路人救至破庙...", 0);
      }
      if (qm_SceneCtrl) qm_SceneCtrl->EndMiniGame();
    }
  }
}
