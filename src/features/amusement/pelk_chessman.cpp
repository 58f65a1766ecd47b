/*
 * Keeps a Chinese chess board in two linked records: Cells, by point, hold side and king mark, and
 * Pieces, by number, hold position and state. Points count row by row from 1, nine to a row;
 * pieces 1 to 16 are one side, 17 to 32 the other. When the own player does not move first, the
 * start layout and the moves are mirrored. SetUpBoard fills both records, and ApplyMove must
 * change them together.
 */
#include "features/amusement/pelk_chessman.h"

#include "base/qm_frameclock.h"

TPelk_ChessMan* PelkChessMan = nullptr;

namespace {

// Column and row come from the point less 1: point 86 gives column 85 % 9 = 4 and row 85 / 9 = 9,
// so x 460 and y 434.
constexpr int32_t kChessColumnX[9] = {269, 316, 363, 411, 460, 507, 553, 603, 650};
constexpr int32_t kChessRowY[10] = {6, 51, 96, 145, 194, 244, 290, 337, 387, 434};
// Starting points of pieces 1..32 for the client whose player moves first.
constexpr uint8_t kChessStart[33] = {0,  86, 85, 87, 84, 88, 82, 90, 83, 89, 65, 71, 55, 57, 59, 61, 63,
                                     5,  4,  6,  3,  7,  1,  9,  2,  8,  20, 26, 28, 30, 32, 34, 36};

}  // namespace

TPelk_ChessMan::TPelk_ChessMan(bool ownFirst, uint8_t tableNo, uint8_t minutes)
    : OwnFirst(ownFirst ? 1 : 0), Turn(ownFirst ? 1 : 0), TableNo(tableNo), Minutes(minutes) {
  OwnClockStart = OpponentClockStart = qm_NowTime;
  SetUpBoard();
}

// A point off the board, such as the 0 of a captured piece, gives -100.
int32_t TPelk_ChessMan::PointX(uint8_t point) { return point >= 1 && point <= kPoints ? kChessColumnX[(point - 1) % 9] : -100; }
int32_t TPelk_ChessMan::PointY(uint8_t point) { return point >= 1 && point <= kPoints ? kChessRowY[(point - 1) / 9] : -100; }

std::string TPelk_ChessMan::TimeText(int64_t elapsedMs, int32_t minutes) {
  // With 10 minutes and 61500 ms gone, 538500 ms remain, shown as 8 minutes 58 seconds; an overrun
  // clock shows zero.
  int64_t remaining = static_cast<int64_t>(minutes) * 60000 - elapsedMs;
  if (remaining < 0) remaining = 0;
  const int64_t seconds = remaining / 1000;
  return std::to_string(seconds / 60) + "分" + std::to_string(seconds % 60) + "秒";
}

void TPelk_ChessMan::SetUpBoard() {
  // The cells are reset first, because placing the pieces reads their coordinates and sets their
  // side.
  for (int p = 1; p <= kPoints; ++p) {
    Cells[p] = Cell{static_cast<uint8_t>(p), PointX(static_cast<uint8_t>(p)), PointY(static_cast<uint8_t>(p)), 0, 0};
  }
  for (int n = 1; n <= kPieces; ++n) {
    const uint8_t point = OwnFirst ? kChessStart[n] : MirrorSquare(kChessStart[n]);
    Piece& piece = Pieces[n];
    piece = Piece{};
    piece.Number = static_cast<uint8_t>(n);
    piece.Point = point;
    piece.X = Cells[point].X;
    piece.Y = Cells[point].Y;
    piece.Left = piece.X;
    piece.Top = piece.Y;
    piece.Right = piece.X + 43;
    piece.Bottom = piece.Y + 47;
    Cells[point].Side = n <= 16 ? 1 : 2;
    Cells[point].KingMark = (n == 1 || n == 17) ? 1 : 0;
  }
}

void TPelk_ChessMan::ApplyMove(uint8_t piece, uint8_t from, uint8_t to, uint8_t captured) {
  // Moves arrive in the first player's numbering; piece numbers are the same on both clients and
  // are not mirrored.
  if (!OwnFirst) {
    from = MirrorSquare(from);
    to = MirrorSquare(to);
  }
  // Overwriting the target cell also removes a captured piece's side, so the capture below touches
  // only the piece.
  Cells[to].Side = Cells[from].Side;
  Cells[to].KingMark = Cells[from].KingMark;
  Cells[from].Side = 0;
  Cells[from].KingMark = 0;
  // The old mark goes before the new one is set, so a piece that moves twice running stays marked.
  Pieces[LastMoved].Marked = 0;
  Piece& moved = Pieces[piece];
  moved.Marked = 1;
  moved.Point = to;
  moved.X = Cells[to].X;
  moved.Y = Cells[to].Y;
  moved.Left = moved.X;
  moved.Top = moved.Y;
  moved.Right = moved.X + 43;
  moved.Bottom = moved.Y + 47;
  LastMoved = piece;
  // Number 0 means no capture. A taken piece gets an empty rectangle and a position off the board.
  if (captured != 0) {
    Piece& taken = Pieces[captured];
    taken.Captured = 1;
    taken.Left = taken.Top = taken.Right = taken.Bottom = 0;
    taken.Dragged = 0;
    taken.Marked = 0;
    taken.Point = 0;
    taken.X = taken.Y = -100;
  }
  // The turn passes to the own player whichever piece was moved.
  Turn = 1;
}

void TPelk_ChessMan::NewRound(bool ownFirst, int32_t opponentValue, int32_t ownValue) {
  // Must be set before SetUpBoard, which reads it to choose the layout.
  OwnFirst = ownFirst ? 1 : 0;
  Turn = OwnFirst;
  OwnClockStart = OpponentClockStart = qm_NowTime;
  OwnMoves = OpponentMoves = 0;
  Over = 0;
  Lost = DrawRequest = DrawAccepted = DrawRefused = ContinueQuestion = Check = 0;
  EndBanners.fill(0);
  LastMoved = 1;
  OpponentValue = opponentValue;
  OwnValue = ownValue;
  SetUpBoard();
}

void TPelk_ChessMan::GameOver(bool ownLoss, int32_t loserId, uint8_t reason) {
  LoserId = loserId;
  Reason = reason;
  Over = 1;
  OverTime = qm_NowTime;
  EndBanners.fill(0);
  DrawAccepted = 0;
  // Banners 0 to 3 are own losses, 4 to 7 the opponent's: an opponent's loss for reason 3 sets 4 +
  // 3 - 1 = 6, the index EndText uses. Other reasons set none.
  if (reason >= 1 && reason <= 4) EndBanners[(ownLoss ? 0 : 4) + reason - 1] = 1;
  if (reason == 2) ContinueQuestion = 0;
}

const char* TPelk_ChessMan::EndText(int banner) {
  static const char* const kTexts[8] = {
      "你不合法移动将被认定输了这盘棋",    "你不愿意继续 即将离开游戏",
      "你已认输 被认定输了这盘棋",         "你时间到未完成出手数 被认定输了这盘棋",
      "对方不合法移动将被认定输了这盘棋",  "对方不愿意继续 即将离开游戏",
      "对方已认输 这盘棋你赢了喔!",        "对方时间到未完成出手数 这盘棋你赢了喔!"};
  return banner >= 0 && banner < 8 ? kTexts[banner] : "";
}

void TPelk_ChessMan::Draw(Tqm_MemSur& dest) {
  (void)dest;
  ++DrawnFrames;
}

void TPelk_ChessMan::MouseDown(uint8_t button, uint32_t shift, int32_t x, int32_t y) {
  (void)button, (void)shift;
  PointerX = x;
  PointerY = y;
  // Stays set until MouseUp; MouseMove changes only the position.
  ButtonHeld = 1;
}

void TPelk_ChessMan::MouseUp(uint8_t button, uint32_t shift, int32_t x, int32_t y) {
  (void)button, (void)shift;
  PointerX = x;
  PointerY = y;
  ButtonHeld = 0;
}

void TPelk_ChessMan::MouseMove(uint32_t shift, int32_t x, int32_t y) {
  (void)shift;
  PointerX = x;
  PointerY = y;
}
