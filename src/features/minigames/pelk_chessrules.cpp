// The chess board: the points, the starting places and the movement rules
// of the local side's own moves (TPelk_ChessMan).
#include <cstdlib>

#include "features/minigames/pelk_chessman.h"

namespace {

// Left and top pixels of a piece picture for each column and row. The steps are uneven (47, 47,
// 48, 49 and so on), so a position has to be looked up and can't be worked out from a fixed
// spacing.
constexpr int32_t kChessColumnX[9] = {269, 316, 363, 411, 460, 507, 553, 603, 650};
constexpr int32_t kChessRowY[10] = {6, 51, 96, 145, 194, 244, 290, 337, 387, 434};
// Starting points of pieces 1..32 for the client whose player moves first.
constexpr uint8_t kChessStart[33] = {0,  86, 85, 87, 84, 88, 82, 90, 83, 89, 65, 71, 55, 57, 59, 61, 63,
                                     5,  4,  6,  3,  7,  1,  9,  2,  8,  20, 26, 28, 30, 32, 34, 36};
// Only the bottom palace is listed, because the local player's pieces stand at the bottom
// whichever side moves first.
constexpr uint8_t kChessPalace[9] = {67, 68, 69, 76, 77, 78, 85, 86, 87};
constexpr uint8_t kChessAdvisorPoints[5] = {67, 69, 77, 85, 87};
constexpr uint8_t kChessElephantPoints[7] = {48, 52, 64, 68, 72, 84, 88};
// The elephant's moves: from, to and the eye between.
constexpr uint8_t kChessElephantMoves[16][3] = {
    {84, 64, 74}, {84, 68, 76}, {88, 68, 78}, {88, 72, 80}, {64, 84, 74}, {64, 48, 56}, {72, 88, 80}, {72, 52, 62},
    {48, 64, 56}, {48, 68, 58}, {52, 72, 62}, {52, 68, 60}, {68, 84, 76}, {68, 88, 78}, {68, 48, 58}, {68, 52, 60}};
// The horse's offsets, their legs and the column distance of each.
constexpr int kChessHorseMoves[8][3] = {{-17, -9, 1}, {-19, -9, 1}, {17, 9, 1}, {19, 9, 1},
                                        {-7, 1, 2},   {11, 1, 2},   {7, -1, 2}, {-11, -1, 2}};

template <size_t N>
bool ChessIn(const uint8_t (&set)[N], uint8_t p) {
  for (uint8_t q : set)
    if (q == p) return true;
  return false;
}

// Points run row by row from the top left, nine to a row: 65 is column 64 % 9 = 1 and row 64 / 9 =
// 7. One step up the board is therefore -9.
int ChessColumn(int p) { return (p - 1) % 9; }
int ChessRow(int p) { return (p - 1) / 9; }
bool ChessOnBoard(int p) { return p >= 1 && p <= TPelk_ChessMan::kPoints; }

}  // namespace

int32_t TPelk_ChessMan::PointX(uint8_t point) { return ChessOnBoard(point) ? kChessColumnX[ChessColumn(point)] : -100; }
int32_t TPelk_ChessMan::PointY(uint8_t point) { return ChessOnBoard(point) ? kChessRowY[ChessRow(point)] : -100; }

TPelk_ChessMan::Kind TPelk_ChessMan::KindOf(uint8_t piece) {
  // Both sides number their pieces alike, 16 apart, so 24 becomes 23 % 16 + 1 = 8, a horse.
  const int n = (piece - 1) % 16 + 1;
  if (n == 1) return kKing;
  if (n <= 3) return kAdvisor;
  if (n <= 5) return kElephant;
  if (n <= 7) return kChariot;
  if (n <= 9) return kHorse;
  if (n <= 11) return kCannon;
  return kSoldier;
}

int TPelk_ChessMan::PictureKind(uint8_t piece) { return KindOf(piece) + 1 + (piece > 16 ? 7 : 0); }

std::string TPelk_ChessMan::KindEntry(int pictureKind) {
  const std::string digits = std::to_string(pictureKind);
  return "chess" + std::string(digits.size() < 3 ? 3 - digits.size() : 0, '0') + digits;
}

// The click areas are 29 by 31 pixels with gaps between neighbours, so a click between two points
// gives 0. Before SetUpBoard the areas are empty and nothing is hit.
uint8_t TPelk_ChessMan::PointAt(int32_t x, int32_t y) const {
  for (int p = 1; p <= kPoints; ++p) {
    const Cell& c = Cells[p];
    if (x >= c.Left && x < c.Right && y >= c.Top && y < c.Bottom) return static_cast<uint8_t>(p);
  }
  return 0;
}

// OwnFirst must be set before the call. The cells are reset first, because the pieces then copy
// their screen position from them and write Side and KingMark into them.
void TPelk_ChessMan::SetUpBoard() {
  for (int p = 1; p <= kPoints; ++p) {
    Cell& c = Cells[p];
    c = Cell{};
    c.Point = static_cast<uint8_t>(p);
    c.X = PointX(c.Point);
    c.Y = PointY(c.Point);
    c.Left = c.X + 7, c.Top = c.Y + 8, c.Right = c.X + 36, c.Bottom = c.Y + 39;
  }
  for (int n = 1; n <= kPieces; ++n) {
    // The table is written for the first mover. For the other client each point is turned round,
    // so king 17 goes from 5 to 91 - 5 = 86 and still starts at the bottom.
    const uint8_t point = OwnFirst ? kChessStart[n] : MirrorPoint(kChessStart[n]);
    Piece& piece = Pieces[n];
    piece = Piece{};
    piece.Number = static_cast<uint8_t>(n);
    piece.Point = point;
    piece.X = Cells[point].X;
    piece.Y = Cells[point].Y;
    piece.Left = piece.X, piece.Top = piece.Y, piece.Right = piece.X + 43, piece.Bottom = piece.Y + 47;
    Cells[point].Side = n <= 16 ? 1 : 2;
    Cells[point].KingMark = (n == 1 || n == 17) ? 1 : 0;
  }
}

uint8_t TPelk_ChessMan::KingPoint(uint8_t side) const {
  for (int p = 1; p <= kPoints; ++p)
    if (Cells[p].Side == side && Cells[p].KingMark == 1) return static_cast<uint8_t>(p);
  return 0;
}

// The kings are found through Pieces, but the blockers are read from Cells. That split lets
// LeavesKingsFacing try a move by changing Side alone. A captured king has Point 0, which ends the
// test with false.
bool TPelk_ChessMan::KingsFacing() const {
  const uint8_t own = Pieces[OwnFirst ? 1 : 17].Point, other = Pieces[OwnFirst ? 17 : 1].Point;
  if (!ChessOnBoard(own) || !ChessOnBoard(other)) return false;
  const int column = ChessColumn(own);
  if (column < 3 || column > 5 || ChessColumn(other) != column) return false;
  const int lo = own < other ? own : other, hi = own < other ? other : own;
  for (int p = lo + 9; p < hi; p += 9)
    if (Cells[p].Side != 0) return false;
  return true;
}

// Checks no rule and doesn't touch the mover's Piece record: its Point, X and Y are left to the
// caller. That Point must still be the old one here, or the loop could take the mover for the
// captured piece.
void TPelk_ChessMan::PerformMove(uint8_t from, uint8_t to) {
  Cells[to].Side = Cells[from].Side;
  Cells[to].KingMark = Cells[from].KingMark;
  Cells[from].Side = 0;
  Cells[from].KingMark = 0;
  for (int n = 1; n <= kPieces; ++n) {
    Piece& taken = Pieces[n];
    if (taken.Point != to) continue;
    // Written only when a piece is taken; after a quiet move the earlier number stays.
    LastCaptured = taken.Number;
    taken.Captured = 1;
    taken.Left = taken.Top = taken.Right = taken.Bottom = 0;
    taken.Dragged = taken.Marked = 0;
    // Searches by point run from 1 to 90, so 0 keeps a captured piece out of them.
    taken.Point = 0;
    taken.X = taken.Y = -100;
    break;
  }
}

// Plays the move on Side alone, asks KingsFacing, then puts both cells back. It doesn't suit king
// moves, since KingsFacing would still read the king's old Point; TryMoveKing has its own test.
bool TPelk_ChessMan::LeavesKingsFacing(uint8_t from, uint8_t to) {
  if (Cells[to].KingMark == 1) return false;  // taking a king needs no test
  const uint8_t fromSide = Cells[from].Side, toSide = Cells[to].Side;
  Cells[to].Side = OwnSide();
  Cells[from].Side = 0;
  const bool facing = KingsFacing();
  Cells[from].Side = fromSide;
  Cells[to].Side = toSide;
  return facing;
}

bool TPelk_ChessMan::TryMoveKing(uint8_t from, uint8_t to) {
  if (!ChessOnBoard(from) || !ChessOnBoard(to) || !ChessIn(kChessPalace, to)) return false;
  if (Cells[to].Side == Cells[from].Side || Cells[to].KingMark == 1) return false;
  // The column is tested from the target point. With the other king on 5, a step to 86 is refused
  // when 14, 23 and so on down to 77 are all empty.
  const uint8_t other = Pieces[OwnFirst ? 17 : 1].Point;
  if (ChessOnBoard(other) && ChessColumn(other) == ChessColumn(to)) {
    bool open = true;
    const int lo = to < other ? to : other, hi = to < other ? other : to;
    for (int p = lo + 9; p < hi; p += 9)
      if (Cells[p].Side != 0) open = false;
    if (open) return false;
  }
  // A step of 1 can't wrap round a row end, because the target lies in the palace, columns 3 to 5.
  const int step = to - from;
  if (step != 1 && step != -1 && step != 9 && step != -9) return false;
  PerformMove(from, to);
  return true;
}

bool TPelk_ChessMan::TryMoveAdvisor(uint8_t from, uint8_t to) {
  if (!ChessOnBoard(from) || !ChessOnBoard(to) || !ChessIn(kChessAdvisorPoints, to)) return false;
  if (Cells[to].Side == Cells[from].Side) return false;
  const bool corner = from == 67 || from == 69 || from == 85 || from == 87;
  const bool toCorner = to == 67 || to == 69 || to == 85 || to == 87;
  // One end of the step must be the palace centre: 85 to 77 passes, 85 to 67 doesn't.
  if (!((from == 77 && toCorner) || (corner && to == 77))) return false;
  if (LeavesKingsFacing(from, to)) return false;
  PerformMove(from, to);
  return true;
}

bool TPelk_ChessMan::TryMoveElephant(uint8_t from, uint8_t to) {
  if (!ChessOnBoard(from) || !ChessOnBoard(to) || !ChessIn(kChessElephantPoints, to)) return false;
  if (Cells[to].Side == Cells[from].Side) return false;
  bool legal = false;
  // The eye must be empty: 84 to 64 is refused while any piece stands on 74. Each pair is listed
  // in both directions.
  for (const auto& m : kChessElephantMoves)
    if (m[0] == from && m[1] == to && Cells[m[2]].Side == 0) legal = true;
  if (!legal || LeavesKingsFacing(from, to)) return false;
  PerformMove(from, to);
  return true;
}

namespace {

// The pieces strictly between two points of one row or column; -1 when
// they share neither.
int ChessPiecesBetween(const std::array<TPelk_ChessMan::Cell, TPelk_ChessMan::kPoints + 1>& cells, int from, int to) {
  int step = 0;
  if (ChessRow(from) == ChessRow(to)) step = 1;
  else if (ChessColumn(from) == ChessColumn(to)) step = 9;
  else return -1;
  // Ordering the ends lets one loop serve both directions. The end points aren't counted, so
  // callers judge the target cell themselves.
  const int lo = from < to ? from : to, hi = from < to ? to : from;
  int count = 0;
  for (int p = lo + step; p < hi; p += step)
    if (cells[p].Side != 0) ++count;
  return count;
}

}  // namespace

bool TPelk_ChessMan::TryMoveChariot(uint8_t from, uint8_t to, bool testOnly) {
  // The equal-side test also refuses from == to, for which the count below would be 0.
  if (!ChessOnBoard(from) || !ChessOnBoard(to) || Cells[to].Side == Cells[from].Side) return false;
  // This refuses the -1 of a diagonal as well as a blocked line.
  if (ChessPiecesBetween(Cells, from, to) != 0) return false;
  // The test stops before the kings-facing check, so a piece that may not leave its column still
  // counts as reaching the point.
  if (testOnly) return true;
  if (LeavesKingsFacing(from, to)) return false;
  PerformMove(from, to);
  return true;
}

bool TPelk_ChessMan::TryMoveHorse(uint8_t from, uint8_t to, bool testOnly) {
  if (!ChessOnBoard(from) || !ChessOnBoard(to) || Cells[to].Side == Cells[from].Side) return false;
  bool legal = false;
  for (const auto& m : kChessHorseMoves) {
    // The column distance stops moves that wrap round the edge: 9 + 11 = 20 matches an offset, but
    // the columns are 8 and 1, a distance of 7 instead of 2.
    if (to - from != m[0] || std::abs(ChessColumn(to) - ChessColumn(from)) != m[2]) continue;
    const int leg = from + m[1];
    // At the start the horse on 89 can't reach 78, as its leg 88 holds an elephant; 70 is open to
    // it through the empty leg 80.
    if (ChessOnBoard(leg) && Cells[leg].Side == 0) legal = true;
  }
  if (!legal) return false;
  if (testOnly) return true;
  if (LeavesKingsFacing(from, to)) return false;
  PerformMove(from, to);
  return true;
}

bool TPelk_ChessMan::TryMoveCannon(uint8_t from, uint8_t to, bool testOnly) {
  if (!ChessOnBoard(from) || !ChessOnBoard(to) || Cells[to].Side == Cells[from].Side) return false;
  const int between = ChessPiecesBetween(Cells, from, to);
  // A quiet move needs a clear line, a capture exactly one piece between. At the start cannon 10
  // on 65 may take the horse on 2, since only the cannon on 20 stands between.
  const bool legal = (between == 0 && Cells[to].Side == 0) || (between == 1 && Cells[to].Side != 0);
  if (!legal) return false;
  if (testOnly) return true;
  if (LeavesKingsFacing(from, to)) return false;
  PerformMove(from, to);
  return true;
}

bool TPelk_ChessMan::TryMoveSoldier(uint8_t from, uint8_t to, bool testOnly) {
  if (!ChessOnBoard(from) || !ChessOnBoard(to) || Cells[to].Side == Cells[from].Side || to >= 64) return false;
  bool legal = to == from - 9;
  // Sideways steps need both points beyond the river, in rows 0 to 4. The row test stops 37 to 36,
  // which are neighbours in number but lie on different rows.
  if (from <= 45 && to <= 45 && (to == from - 1 || to == from + 1) && ChessRow(to) == ChessRow(from)) legal = true;
  if (!legal) return false;
  if (testOnly) return true;
  if (LeavesKingsFacing(from, to)) return false;
  PerformMove(from, to);
  return true;
}

bool TPelk_ChessMan::TryMove(uint8_t piece, uint8_t from, uint8_t to, bool testOnly) {
  switch (KindOf(piece)) {
    // King, advisor and elephant have no test mode and answer false to it, so a test can't move
    // anything by mistake.
    case kKing: return !testOnly && TryMoveKing(from, to);
    case kAdvisor: return !testOnly && TryMoveAdvisor(from, to);
    case kElephant: return !testOnly && TryMoveElephant(from, to);
    case kChariot: return TryMoveChariot(from, to, testOnly);
    case kHorse: return TryMoveHorse(from, to, testOnly);
    case kCannon: return TryMoveCannon(from, to, testOnly);
    case kSoldier: return TryMoveSoldier(from, to, testOnly);
  }
  return false;
}

// Cells and Pieces must agree here: after a move the mover's Point has to be updated first, or it
// isn't found on its new cell. If several pieces give check, the one on the lowest point is
// returned.
uint8_t TPelk_ChessMan::CheckingPiece() {
  const uint8_t king = KingPoint(OwnFirst ? 2 : 1);
  if (king == 0) return 0;
  for (int p = 1; p <= kPoints; ++p) {
    if (Cells[p].Side != OwnSide()) continue;
    for (int n = 1; n <= kPieces; ++n) {
      if (Pieces[n].Point != p) continue;
      const Kind kind = KindOf(static_cast<uint8_t>(n));
      if (kind != kKing && kind != kAdvisor && kind != kElephant &&
          TryMove(static_cast<uint8_t>(n), static_cast<uint8_t>(p), king, true))
        return static_cast<uint8_t>(n);
      break;
    }
  }
  return 0;
}
