// The jigsaw puzzle on a fake clock with a seeded random sequence and
// scripted drags: layouts, shuffles, moves, stages, the ends, and a
// headless frame over the sample pictures compared with the stored picture
// (tests/features/minigames/pictures/jigsaw.sum).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "base/qm_frameclock.h"
#include "features/minigames/drel_game.h"
#include "features/minigames/drel_jigsaw.h"
#include "features/minigames/qm_minigames.h"
#include "gendata/generator.h"
#include "graphics/memsur.h"
#include "graphics/mrgfile.h"
#include "graphics/qm_menuhandler.h"
#include "platform/random.h"
#include "scene/mib_eventpack.h"
#include "scene/qm_minigamehub.h"
#include "scene/qm_scenectrl.h"
#include "support/global_guard.h"
#include "support/stored_picture.h"
#include "ui/qm_controlform.h"
#include "ui/qm_noteform.h"
#include "world/qm_role.h"

#include "minigame_fixture.h"
#include "support/sample_families.h"
#include "support/source_dir.h"
#include "support/views/minigames_view.h"

namespace drel_jigsaw_test {
namespace {

// Fixture that plays the jigsaw through the hub's mouse calls and reads its state through
// MiniGamesView. The fixed seed makes the shuffle the same on each run, but tests still look
// pieces up in Shuffle instead of relying on its order.
class JigsawTest : public minigame_fixture::MiniGameTest {
 protected:
  void SetUp() override {
    HookUp();
    SeedRandom(2024);
  }
  // A game still running is ended while the test's globals are in place; they are restored last.
  void TearDown() override {
    RestoreRandom();
    EndIfRunning();
    globals.Restore();
  }
  // The middle of a cell on the board (left 34) or in the tray (left 354).
  static void CellMiddle(const TDrel_Jigsaw& g, int32_t left, int32_t k, int32_t& x, int32_t& y) {
    // Cells count row by row from the top left. With 4 columns of 80 by 60, board cell 5 is column
    // 1, row 1, so its middle is x = 34 + 80 + 40 = 154 and y = 4 + 60 + 30 = 94.
    x = left + (k % g.Columns) * g.PieceWidth + g.PieceWidth / 2;
    y = 4 + (k / g.Columns) * g.PieceHeight + g.PieceHeight / 2;
  }
  // Drags piece n from the tray onto board cell `cell`.
  void Place(int32_t n, int32_t cell) {
    TDrel_Jigsaw& g = *MiniGamesView().Jigsaw();
    // Tray records are indexed by piece number, but on the screen a piece lies at its position in
    // Shuffle, so the press point needs this search. n must be below PieceCount: for an unknown
    // number k becomes the size of Shuffle, a cell past the last one.
    const auto k = static_cast<int32_t>(std::find(g.Shuffle.begin(), g.Shuffle.end(), n) - g.Shuffle.begin());
    int32_t x = 0, y = 0;
    CellMiddle(g, 354, k, x, y);
    // No frame runs between press and release. The hub's mouse calls alone carry out the move, so
    // callers can check the result at once.
    scene.MiniGameMouseDown(0, 0, x, y);
    CellMiddle(g, 34, cell, x, y);
    scene.MiniGameMouseUp(0, 0, x, y);
  }
  // The use-item requests (0x0B) for the contest item sent so far.
  int UsesSent() const {
    int n = 0;
    // The item id is matched low byte first: 58464 is 0xE460, so 0x60 and then 0xE4. The casts
    // matter because a signed char would hold 0xE4 as a negative number and never match.
    for (const std::string& m : sent)
      if (m.size() >= 3 && static_cast<uint8_t>(m[0]) == 0x0B && static_cast<uint8_t>(m[1]) == (58464 & 0xFF) &&
          static_cast<uint8_t>(m[2]) == (58464 >> 8))
        ++n;
    return n;
  }
  void Solve() {
    // The count is read once, before the loop, because the last piece can start the next stage and
    // raise PieceCount. Read again at i = 50, it would be 75 and the loop would run on into the
    // new stage.
    const int32_t n = MiniGamesView().Jigsaw()->PieceCount;
    for (int32_t i = 0; i < n; ++i) Place(i, i);
  }

};

TEST_F(JigsawTest, EachGameIdHasItsVariantLayoutAndTime) {
  // Each layout fills the same 320 by 480 board: 50 pieces in 5 columns make 10 rows, 5 * 64 = 320
  // and 10 * 48 = 480. Only variant 0 starts at stage 1; the others start at stage 3, the last.
  struct Case {
    int32_t id;
    uint8_t variant, stage;
    uint16_t pieces;
    uint8_t w, h, columns;
    int16_t time;
  } cases[] = {
      {24, 0, 1, 50, 64, 48, 5, 300}, {33, 1, 3, 32, 80, 60, 4, 180}, {34, 2, 3, 48, 40, 80, 8, 240},
      {35, 3, 3, 64, 40, 60, 8, 600}, {50, 1, 3, 32, 80, 60, 4, 180},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    Start(c.id);
    TDrel_Jigsaw& g = *MiniGamesView().Jigsaw();
    EXPECT_EQ(g.Variant, c.variant);
    EXPECT_EQ(g.Stage, c.stage);
    EXPECT_EQ(g.PieceCount, c.pieces);
    EXPECT_EQ(g.PieceWidth, c.w);
    EXPECT_EQ(g.PieceHeight, c.h);
    EXPECT_EQ(g.Columns, c.columns);
    EXPECT_EQ(g.Columns * g.PieceWidth, 320);
    EXPECT_EQ(g.Rows * g.PieceHeight, 480);
    EXPECT_EQ(g.TimeLeft, c.time);
    // A set drops duplicates, so a piece number dealt twice would leave fewer than PieceCount
    // entries.
    EXPECT_EQ(std::set<int32_t>(g.Shuffle.begin(), g.Shuffle.end()).size(), g.PieceCount);
    const std::vector<std::string> names = TDrel_Jigsaw::NamesOf(c.variant);
    for (size_t k = 0; k < 3; ++k) {
      EXPECT_NE(std::find(names.begin(), names.end(), g.PictureNames[k]), names.end());
      // Only neighbouring stages must differ; the first and third picture may be the same.
      if (k > 0) { EXPECT_NE(g.PictureNames[k], g.PictureNames[k - 1]); }
      EXPECT_EQ(g.ThumbnailNames[k], TDrel_Jigsaw::ThumbnailOf(g.PictureNames[k]));
    }
    scene.EndMiniGame();
  }
  EXPECT_EQ(TDrel_Jigsaw::ThumbnailOf("3Y5"), "3S5");
  EXPECT_EQ(TDrel_Jigsaw::NamesOf(0).size(), 15u);
  EXPECT_EQ(TDrel_Jigsaw::NamesOf(2).size(), 9u);
}

TEST_F(JigsawTest, DragsMoveSwapOrGoBack) {
  Start(33);
  TDrel_Jigsaw& g = *MiniGamesView().Jigsaw();
  Place(5, 0);
  EXPECT_EQ(g.Board[0].Present, 1);
  EXPECT_EQ(g.Board[0].Number, 5);
  EXPECT_EQ(g.Tray[5].Present, 0);
  // Onto a filled cell: back to the tray.
  Place(6, 0);
  EXPECT_EQ(g.Board[0].Number, 5);
  EXPECT_EQ(g.Tray[6].Present, 1);
  EXPECT_EQ(g.HeldTray, -1);
  // A board piece onto an empty cell moves there; outside the board it stays.
  int32_t x = 0, y = 0, bx = 0, by = 0;
  CellMiddle(g, 34, 0, x, y);
  CellMiddle(g, 34, 5, bx, by);
  scene.MiniGameMouseDown(0, 0, x, y);
  scene.MiniGameMouseUp(0, 0, bx, by);
  EXPECT_EQ(g.Board[0].Present, 0);
  EXPECT_EQ(g.Board[5].Number, 5);
  scene.MiniGameMouseDown(0, 0, bx, by);
  // The board and tray together span x 34 to 674 and y 4 to 484, so this point lies outside both.
  scene.MiniGameMouseUp(0, 0, 700, 500);
  EXPECT_EQ(g.Board[5].Number, 5);
  EXPECT_EQ(g.HeldBoard, -1);
  // A press on an empty tray cell or board cell holds nothing.
  CellMiddle(g, 354, static_cast<int32_t>(std::find(g.Shuffle.begin(), g.Shuffle.end(), 5) - g.Shuffle.begin()), x, y);
  scene.MiniGameMouseDown(0, 0, x, y);
  EXPECT_EQ(g.HeldTray, -1);
  CellMiddle(g, 34, 1, x, y);
  scene.MiniGameMouseDown(0, 0, x, y);
  EXPECT_EQ(g.HeldBoard, -1);
}

TEST_F(JigsawTest, TwoSwappedPiecesAreNotCompleteAndASwapFinishes) {
  MiniGamesView games;
  Start(33);
  TDrel_Jigsaw& g = *games.Jigsaw();
  // Pieces 0 and 1 go to each other's cells and the rest to their own. Every cell is filled, so
  // this shows that Complete checks numbers and not just presence.
  for (int32_t i = 0; i < g.PieceCount; ++i) Place(i, i == 0 ? 1 : i == 1 ? 0 : i);
  EXPECT_FALSE(g.Complete());
  EXPECT_EQ(g.Won, 0);
  int32_t x = 0, y = 0, bx = 0, by = 0;
  CellMiddle(g, 34, 0, x, y);
  CellMiddle(g, 34, 1, bx, by);
  scene.MiniGameMouseDown(0, 0, x, y);
  // Dropping a board piece on a filled board cell swaps the two, unlike a tray piece, which goes
  // back.
  scene.MiniGameMouseUp(0, 0, bx, by);
  EXPECT_TRUE(g.Complete());
  EXPECT_EQ(g.Won, 1);
  // The marker value shows that the 1 checked below is written while the game ends itself. After
  // the loop g must not be used, as its game is gone.
  games.SetGameResult(-1);
  for (int i = 0; i < 300 && games.Jigsaw(); ++i) Frame();
  EXPECT_EQ(games.Jigsaw(), nullptr);
  EXPECT_EQ(games.GameResult(), 1);
}

TEST_F(JigsawTest, VariantZeroPlaysThreeStagesWithAFreshTimeEach) {
  Start(24);
  TDrel_Jigsaw& g = *MiniGamesView().Jigsaw();
  // 110 frames of 20 ms are 2.2 s, so two whole seconds are taken off 300.
  for (int i = 0; i < 110; ++i) Frame();  // two seconds go
  EXPECT_EQ(g.TimeLeft, 298);
  // A copy, since the next stage extends Shuffle in place.
  const std::vector<int32_t> first = g.Shuffle;
  Solve();
  EXPECT_EQ(g.Stage, 2);
  EXPECT_EQ(g.PieceCount, 75);
  EXPECT_EQ(g.TimeLeft, 300);
  EXPECT_EQ(g.Won, 0);
  // The first stage's shuffle keeps its places; the new pieces follow.
  EXPECT_TRUE(std::equal(first.begin(), first.end(), g.Shuffle.begin()));
  EXPECT_EQ(std::set<int32_t>(g.Shuffle.begin(), g.Shuffle.end()).size(), 75u);
  for (const JigsawPieceRec& cell : g.Board) EXPECT_EQ(cell.Present, 0);
  Solve();
  EXPECT_EQ(g.Stage, 3);
  EXPECT_EQ(g.PieceCount, 100);
  Solve();
  EXPECT_EQ(g.Won, 1);
}

TEST_F(JigsawTest, TheTimeRunningOutLosesAndOnlyAWinUsesTheContestItem) {
  MiniGamesView games;
  role.UsedSlots[2] = 2;
  role.Bags[2][1].ItemId = 58464;
  Start(50);
  // Shortens the wait: 120 frames are 2.4 s, enough for two seconds to run out.
  games.Jigsaw()->TimeLeft = 2;
  for (int i = 0; i < 120 && games.Jigsaw() && !games.Jigsaw()->Lost; ++i)
    Frame();
  ASSERT_NE(games.Jigsaw(), nullptr);
  EXPECT_EQ(games.Jigsaw()->Lost, 1);
  // Lost: presses do nothing.
  int32_t x = 0, y = 0;
  CellMiddle(*games.Jigsaw(), 354, 0, x, y);
  scene.MiniGameMouseDown(0, 0, x, y);
  EXPECT_EQ(games.Jigsaw()->HeldTray, -1);
  games.SetGameResult(-1);
  for (int i = 0; i < 300 && games.Jigsaw(); ++i) Frame();
  EXPECT_EQ(games.Jigsaw(), nullptr);
  EXPECT_EQ(games.GameResult(), 0);
  EXPECT_EQ(UsesSent(), 0);
  // Won: the item is used.
  Start(50);
  // UsesSent counts from the start of the test, so the step from 0 to 1 belongs to this win.
  Solve();
  for (int i = 0; i < 300 && games.Jigsaw(); ++i) Frame();
  EXPECT_EQ(games.GameResult(), 1);
  EXPECT_EQ(UsesSent(), 1);
}

TEST_F(JigsawTest, TheGridLinesFollowTheLayout) {
  Start(34);  // 8 columns of 40, 6 rows of 80
  std::vector<TFrameFill> fills;
  Tqm_MiniGames::FrameFills(scene, fills);
  // Six rows need 7 lines and eight columns need 9, each drawn once over the board and once over
  // the tray: 14 + 18 = 32. The row lines come first in pairs, so entries 2 and 3 are the second
  // line, at 4 + 80 = 84.
  ASSERT_EQ(fills.size(), 2u * 7u + 2u * 9u);
  // Rows: green over the board, red over the tray; columns likewise.
  EXPECT_EQ(fills[2].Rect.Top, 84);
  EXPECT_EQ(fills[2].Rect.Left, 34);
  EXPECT_EQ(fills[2].Rect.Right, 354);
  EXPECT_EQ(fills[2].Colour, 0x0400);
  EXPECT_EQ(fills[3].Rect.Left, 354);
  EXPECT_EQ(fills[3].Rect.Right, 674);
  EXPECT_EQ(fills[3].Colour, 0xF800);
  const TFrameFill& lastColumn = fills.back();
  EXPECT_EQ(lastColumn.Rect.Left, 354 + 320);
  EXPECT_EQ(lastColumn.Rect.Bottom, 484);
  scene.EndMiniGame();
  fills.clear();
  Tqm_MiniGames::FrameFills(scene, fills);
  EXPECT_TRUE(fills.empty());
}

TEST_F(JigsawTest, AFrameLooksAsStored) {
  // The process id keeps test runs going on side by side out of each other's folder.
  const std::string root =
      (std::filesystem::temp_directory_path() / ("falrenne_jigsaw_" + std::to_string(::getpid()))).string();
  test_support::LinkAllFamilies(root);
  // The old value must be kept before the change, and the folder set before Start, which loads the
  // pictures checked below.
  globals.Keep(ShareFolder);
  ShareFolder = root + "/";
  Start(24);
  TDrel_Jigsaw& g = *MiniGamesView().Jigsaw();
  ASSERT_EQ(g.Picture.Width, 320);
  ASSERT_GT(g.Thumbnail.Width, 0);
  for (int32_t i = 0; i < 12; ++i) Place(i, i);
  Place(20, 30);
  // A piece held under the pointer.
  int32_t x = 0, y = 0;
  CellMiddle(g, 354, 0, x, y);
  scene.MiniGameMouseDown(0, 0, x, y);
  menu.MouseX = 300;
  menu.MouseY = 300;
  Tqm_PlainPic screen(800, 600);
  // Blacks out the surface first, so that pixels Draw leaves alone have a known value in the
  // comparison.
  for (int32_t row = 0; row < 600; ++row) std::fill_n(screen.Row(row), 800, uint16_t{0});
  g.Draw(screen);
  // The grid goes onto the composed frame.
  std::vector<TFrameFill> fills;
  Tqm_MiniGames::FrameFills(scene, fills);
  for (const TFrameFill& f : fills) DrelFillRect(screen, f.Rect.Left, f.Rect.Top, f.Rect.Right, f.Rect.Bottom, f.Colour);
  std::string ppm = "P6\n800 600\n255\n";
  for (int32_t py = 0; py < 600; ++py)
    for (int32_t px = 0; px < 800; ++px) {
      const uint16_t p = screen.Pixel(px, py);
      // Widens the 5-6-5 bit colour to three bytes by shifting, leaving the low bits zero: the red
      // 0xF800 becomes 248, 0, 0 and full white 248, 252, 248. The stored picture depends on this
      // exact conversion.
      ppm.push_back(static_cast<char>((p >> 11) << 3));
      ppm.push_back(static_cast<char>(((p >> 5) & 63) << 2));
      ppm.push_back(static_cast<char>((p & 31) << 3));
    }
  test_support::ExpectStoredPicture(ppm, test_support::SourceDir() + "/tests/features/minigames/pictures/jigsaw.sum",
                                    "jigsaw");
  scene.EndMiniGame();
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace drel_jigsaw_test
