/*
 * Runs the puzzle as two grids over one picture: tray cell k shows piece Shuffle[k], and board
 * cell k is solved when it holds piece k. The constructor picks and loads the pictures but leaves
 * the grids empty, so Start must run before the mouse has any effect. MouseDown only notes the
 * held cell; MouseUp moves the record and, once the board is complete, sets up the next stage or
 * sets Won. Step counts down and raises Finished after a delay, and the following Draw stores the
 * result and ends the game.
 */
#include "features/minigames/drel_jigsaw.h"

#include <algorithm>

#include "base/qm_frameclock.h"
#include "features/minigames/minigames_state.h"
#include "features/minigames/qm_minigames.h"
#include "graphics/qm_menuhandler.h"
#include "platform/random.h"
#include "scene/qm_scenectrl.h"
#include "world/qm_role.h"

namespace {

constexpr int32_t kJigsawBoardLeft = 34, kJigsawTrayLeft = 354, kJigsawTop = 4;
constexpr uint16_t kJigsawContestItem = 58464;

struct JigsawLayout {
  uint8_t width, height, columns, rows;
};

// Each layout tiles the 320 x 480 picture exactly, for example 64 * 5 = 320 and 48 * 10 = 480. A
// new one must do so too, and stay within 128 cells because the held cell is kept in an int8_t.
// Variant 0 grows from 50 to 75 to 100 pieces.
JigsawLayout JigsawLayoutOf(uint8_t variant, uint8_t stage) {
  switch (variant) {
    case 0:
      if (stage == 1) return {64, 48, 5, 10};
      if (stage == 2) return {64, 32, 5, 15};
      return {32, 48, 10, 10};
    case 1: return {80, 60, 4, 8};
    case 2: return {40, 80, 8, 6};
    default: return {40, 60, 8, 8};
  }
}

// Right and bottom are excluded, so a point on a shared edge belongs to one cell only; x = 354 is
// tray, not board.
bool JigsawInside(const TRect& r, int32_t x, int32_t y) { return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom; }

}  // namespace

std::vector<std::string> TDrel_Jigsaw::NamesOf(int32_t variant) {
  if (variant == 0) {
    std::vector<std::string> names;
    for (const char* group : {"1Y", "2Y", "3Y"})
      for (int i = 1; i <= 5; ++i) names.push_back(group + std::to_string(i));
    return names;
  }
  return {"2Y1", "2Y2", "2Y3", "2Y4", "2Y5", "3Y1", "3Y2", "3Y3", "3Y5"};
}

// Swaps the middle letter for S: "2Y3" becomes "2S3".
std::string TDrel_Jigsaw::ThumbnailOf(const std::string& name) {
  if (name.size() < 3) return name;
  return std::string(1, name[0]) + "S" + name[2];
}

TDrel_Jigsaw::TDrel_Jigsaw(int32_t variant) : Variant(static_cast<uint8_t>(std::clamp(variant, 0, 3))) {
  const std::vector<std::string> names = NamesOf(Variant);
  std::string previous;
  for (size_t k = 0; k < 3; ++k) {
    std::string name;
    // Redraws only while the name equals the one just before it, so neighbouring stages differ but
    // the third may repeat the first. The first draw is accepted at once because previous is still
    // empty.
    do {
      name = names[static_cast<size_t>(platform::Random(static_cast<int32_t>(names.size())))];
    } while (name == previous);
    PictureNames[k] = name;
    ThumbnailNames[k] = ThumbnailOf(name);
    previous = name;
  }
  // The single-stage variants start at stage 3. They therefore use the third picture name, and
  // completing the board wins directly.
  Stage = Variant == 0 ? 1 : 3;
  Picture.SetSize(320, 480);
  LoadStage();
  static constexpr int16_t kTime[4] = {300, 180, 240, 600};
  TimeLeft = kTime[Variant];
  SecondTime = qm_NowTime;
}

void TDrel_Jigsaw::LoadStage() {
  DrelLoadJpeg("pic\\DrelGB3.mrg", PictureNames[Stage - 1], 320, 480, Picture, Bgr);
  DrelLoadSprite("pic\\DrelGame4.mrg", ThumbnailNames[Stage - 1], Thumbnail);
}

void TDrel_Jigsaw::Start() {
  const JigsawLayout l = JigsawLayoutOf(Variant, Stage);
  PieceWidth = l.width;
  PieceHeight = l.height;
  Columns = l.columns;
  Rows = l.rows;
  // Relies on Shuffle growing from stage to stage. Draws already in the list are rejected, so it
  // ends as a permutation of 0 to PieceCount - 1, which the tray look-ups need to reach each piece
  // once.
  PieceCount = static_cast<uint16_t>(Columns * Rows);
  // Numbers already shuffled keep their places; the new ones follow.
  while (Shuffle.size() < PieceCount) {
    const int32_t n = platform::Random(PieceCount);
    if (std::find(Shuffle.begin(), Shuffle.end(), n) == Shuffle.end()) Shuffle.push_back(n);
  }
  Shuffle.resize(PieceCount);
  Tray.assign(PieceCount, JigsawPieceRec{});
  Board.assign(PieceCount, JigsawPieceRec{});
  for (uint8_t row = 0; row < Rows; ++row)
    for (uint8_t column = 0; column < Columns; ++column) {
      const size_t n = static_cast<size_t>(row) * Columns + column;
      const TRect r{column * PieceWidth, row * PieceHeight, (column + 1) * PieceWidth, (row + 1) * PieceHeight};
      // Tray records are stored by piece number, not by where they lie; the shuffled place comes
      // from Shuffle. Board cells start with Present 0.
      Tray[n] = JigsawPieceRec{static_cast<uint8_t>(n), 1, r};
      Board[n] = JigsawPieceRec{0, 0, r};
    }
}

// Serves both grids, as they differ only in their left edge. Before Start the board is empty, so
// the loop never divides by a zero column count.
int32_t TDrel_Jigsaw::CellAt(int32_t left, int32_t x, int32_t y) const {
  for (size_t k = 0; k < Board.size(); ++k) {
    // Board records move on swaps: the cell's place comes from its number.
    const int32_t column = static_cast<int32_t>(k) % Columns, row = static_cast<int32_t>(k) / Columns;
    const TRect r{left + column * PieceWidth, kJigsawTop + row * PieceHeight, left + (column + 1) * PieceWidth,
              kJigsawTop + (row + 1) * PieceHeight};
    if (JigsawInside(r, x, y)) return static_cast<int32_t>(k);
  }
  return -1;
}

bool TDrel_Jigsaw::Complete() const {
  for (size_t k = 0; k < Board.size(); ++k)
    if (!Board[k].Present || Board[k].Number != k) return false;
  return !Board.empty();
}

void TDrel_Jigsaw::MouseDown(int32_t x, int32_t y) {
  // Columns is 0 until Start has run.
  if (Lost || Columns == 0) return;
  const int32_t tray = CellAt(kJigsawTrayLeft, x, y);
  // The cell under the mouse goes through Shuffle to reach its piece. An already placed piece
  // leaves a gap that cannot be picked up.
  if (tray >= 0 && Tray[static_cast<size_t>(Shuffle[static_cast<size_t>(tray)])].Present) {
    HeldTray = static_cast<int8_t>(tray);
    return;
  }
  const int32_t board = CellAt(kJigsawBoardLeft, x, y);
  if (board >= 0 && Board[static_cast<size_t>(board)].Present) HeldBoard = static_cast<int8_t>(board);
}

void TDrel_Jigsaw::MouseUp(int32_t x, int32_t y) {
  if (Lost || Columns == 0) return;
  const int32_t board = CellAt(kJigsawBoardLeft, x, y);
  bool moved = false;
  if (HeldTray >= 0) {
    JigsawPieceRec& piece = Tray[static_cast<size_t>(Shuffle[static_cast<size_t>(HeldTray)])];
    // A tray piece only goes onto a free board cell. Dropped elsewhere it keeps its Present flag
    // and reappears in its tray cell.
    if (board >= 0 && !Board[static_cast<size_t>(board)].Present) {
      Board[static_cast<size_t>(board)] = piece;
      Board[static_cast<size_t>(board)].Present = 1;
      piece.Present = 0;
      moved = true;
    }
    HeldTray = -1;
  } else if (HeldBoard >= 0) {
    if (board >= 0) {
      // The whole records change places, so dropping on an empty cell is a plain move and dropping
      // on a piece exchanges the two. A drop outside the board changes nothing.
      std::swap(Board[static_cast<size_t>(board)], Board[static_cast<size_t>(HeldBoard)]);
      moved = true;
    }
    HeldBoard = -1;
  }
  if (!moved || !Complete()) return;
  if (Stage < 3) {
    // The order matters: LoadStage and Start both read Stage. The held cells were cleared above,
    // so none points into the rebuilt grids.
    ++Stage;
    LoadStage();
    Start();
    TimeLeft = 300;
  } else {
    Won = 1;
  }
}

void TDrel_Jigsaw::Step() {
  ++Frames;
  if (Lost) {
    // The stamp is the tick on which the time ran out, so the loss message stays about three
    // seconds. Winning sets no stamp of its own, and its four seconds run from the last countdown
    // tick.
    if (MsSince(SecondTime) > 3000) Finished = 1;
  } else if (Won) {
    if (MsSince(SecondTime) > 4000) Finished = 1;
  } else if (MsSince(SecondTime) >= 1001) {
    --TimeLeft;
    if (TimeLeft < 1) Lost = 1;
    // Restarts from the current time instead of adding a second, so a long pause costs one unit of
    // time, not several.
    SecondTime = qm_NowTime;
  }
}

void TDrel_Jigsaw::Draw(Tqm_MemSur& dest) {
  ++DrawnFrames;
  const bool picture = Picture.Width > 0 && Picture.Pixels;
  auto piece = [&](int32_t x, int32_t y, const TRect& r) {
    if (picture) dest.DrawRect(x, y, Picture, r, false);
  };
  for (size_t k = 0; k < Tray.size() && k < Shuffle.size(); ++k) {
    const JigsawPieceRec& p = Tray[static_cast<size_t>(Shuffle[k])];
    // The held piece is left out here and drawn at the mouse further down, after both grids, so
    // that it lies on top.
    if (!p.Present || static_cast<int32_t>(k) == HeldTray) continue;
    const int32_t c = static_cast<int32_t>(k) % Columns, r = static_cast<int32_t>(k) / Columns;
    piece(c * PieceWidth + kJigsawTrayLeft, r * PieceHeight + kJigsawTop, p.Rect);
  }
  for (size_t k = 0; k < Board.size(); ++k) {
    const JigsawPieceRec& p = Board[k];
    if (!p.Present || static_cast<int32_t>(k) == HeldBoard) continue;
    const int32_t c = static_cast<int32_t>(k) % Columns, r = static_cast<int32_t>(k) / Columns;
    piece(c * PieceWidth + kJigsawBoardLeft, r * PieceHeight + kJigsawTop, p.Rect);
  }
  if (Thumbnail.Width > 0) dest.Draw(674, 272, Thumbnail, true);
  // Half a piece is taken off so that the piece is centred on the mouse.
  const int32_t mx = MenuMouseX() - PieceWidth / 2, my = MenuMouseY() - PieceHeight / 2;
  if (HeldTray >= 0) piece(mx, my, Tray[static_cast<size_t>(Shuffle[static_cast<size_t>(HeldTray)])].Rect);
  if (HeldBoard >= 0) piece(mx, my, Board[static_cast<size_t>(HeldBoard)].Rect);
  if (Lost) DrelBigText(dest, 684, 29, "Loser!", 0xFFE0, 0);
  else if (Won) DrelBigText(dest, 684, 29, "Winner!", 0xFFE0, 0);
  else DrelBigText(dest, 694, 9, std::to_string(TimeLeft), 0xFFE0, 0);
  if (Finished && !Won) {
    MiniGamesState::Of(MiniGamesModule::Get()).MiniGameResult = 0;
    if (qm_SceneCtrl) qm_SceneCtrl->EndMiniGame();
  } else if (Finished && Won) {
    // Only a won game of kind 50 uses the contest item, looked up afresh because its slot may have
    // changed during play.
    if (qm_SceneCtrl && qm_SceneCtrl->MiniGameKind == 50) {
      const int32_t slot = FindBagItem(kJigsawContestItem);
      if (slot >= 0 && qm_Role1) qm_Role1->UseItem(3, slot, 0);
    }
    // The result is stored before EndMiniGame is called, and no member is touched after that call.
    MiniGamesState::Of(MiniGamesModule::Get()).MiniGameResult = 1;
    if (qm_SceneCtrl) qm_SceneCtrl->EndMiniGame();
  }
}

void TDrel_Jigsaw::DrawGrid(std::vector<TFrameFill>& out) const {
  // Canvas green (32768) and red (255) as RGB565.
  constexpr uint16_t kGreen = 0x0400, kRed = 0xF800;
  // One line more than there are rows, to close the grid at the bottom: with 10 rows of 48 the
  // last lies at y = 484.
  for (int32_t i = 0; i <= Rows; ++i) {
    const int32_t y = i * PieceHeight + kJigsawTop;
    out.push_back({TRect{kJigsawBoardLeft, y, kJigsawTrayLeft, y + 1}, kGreen});
    out.push_back({TRect{kJigsawTrayLeft, y, 674, y + 1}, kRed});
  }
  for (int32_t j = 0; j <= Columns; ++j) {
    // The board's last line and the tray's first share x = 354. Both are added, the red one first
    // and the green one later in the list.
    const int32_t board = j * PieceWidth + kJigsawBoardLeft, tray = j * PieceWidth + kJigsawTrayLeft;
    out.push_back({TRect{board, 4, board + 1, 484}, kGreen});
    out.push_back({TRect{tray, 4, tray + 1, 484}, kRed});
  }
}
