// The Chinese chess game of a game table: the 90 points, the 32 pieces, the
// turn, the two clocks, the banners the server's messages raise and the end
// of a game. The server referees; the opponent's moves arrive in the first
// mover's orientation and each client shows the board from its own side.
#pragma once
#include <array>
#include <cstdint>
#include <string>

class Tqm_MemSur;

class TPelk_ChessMan {
 public:
  static constexpr int kPoints = 90;
  static constexpr int kPieces = 32;

  struct Cell {
    uint8_t Point = 0;
    int32_t X = 0, Y = 0;
    uint8_t Side = 0;      // 0 empty, 1 a piece of 1..16, 2 a piece of 17..32
    uint8_t KingMark = 0;  // 1 when the piece standing here is a king
  };
  struct Piece {
    uint8_t Number = 0;
    uint8_t Captured = 0;
    uint8_t Dragged = 0;
    uint8_t Marked = 0;  // the highlight ring of the last piece moved
    uint8_t Point = 0;   // 0 once captured
    int32_t X = -100, Y = -100;
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  };

  // The first mover and the time limit in minutes come from the table.
  TPelk_ChessMan(bool ownFirst, uint8_t tableNo, uint8_t minutes);

  // The point seen from the other side: 91 - p.
  static uint8_t MirrorSquare(uint8_t point) { return static_cast<uint8_t>(91 - point); }
  // The screen position of a point's piece picture.
  static int32_t PointX(uint8_t point);
  static int32_t PointY(uint8_t point);
  // "m分s秒" of the time left of a limit after elapsed ms (at least 0).
  static std::string TimeText(int64_t elapsedMs, int32_t minutes);

  // Every piece on its starting point for the first-mover flag.
  void SetUpBoard();
  // The opponent's move in the first mover's orientation; captured 0 is
  // none. The move is not validated (the caller checks the numbers).
  void ApplyMove(uint8_t piece, uint8_t from, uint8_t to, uint8_t captured);
  // A new game: clocks, banners and board reset; the own-first and turn
  // flags set when the own player moves first.
  void NewRound(bool ownFirst, int32_t opponentValue, int32_t ownValue);
  // The end of a game: the loser and the reason (1..4).
  void GameOver(bool ownLoss, int32_t loserId, uint8_t reason);

  std::array<Cell, kPoints + 1> Cells{};    // [1..90]
  std::array<Piece, kPieces + 1> Pieces{};  // [1..32]
  uint8_t LastMoved = 1;
  uint8_t OwnFirst = 0;
  uint8_t Turn = 0;
  uint8_t TableNo = 0;
  uint8_t Minutes = 0;
  uint32_t OwnClockStart = 0, OpponentClockStart = 0;
  uint8_t OwnMoves = 0, OpponentMoves = 0;
  std::string StoppedClockText;
  int32_t OpponentValue = 0, OwnValue = 0;
  int32_t LoserId = 0;
  uint8_t Reason = 0;
  uint8_t Over = 0;
  uint32_t OverTime = 0;
  // Banners.
  uint8_t Lost = 0;
  uint8_t DrawRequest = 0;
  uint8_t DrawAccepted = 0;
  uint8_t DrawRefused = 0;
  uint32_t BannerTime = 0;
  uint8_t ContinueQuestion = 0;
  uint8_t Check = 0;
  std::array<uint8_t, 8> EndBanners{};
  // The texts of the end banners 0..7.
  static const char* EndText(int banner);

  // ---- the table's frame and input (scene kind 3) ----
  void Draw(Tqm_MemSur& dest);
  // Buttons: 0 left, 1 right; shift: bit 0 Shift, bit 1 Alt, bit 2 Ctrl.
  void MouseDown(uint8_t button, uint32_t shift, int32_t x, int32_t y);
  void MouseUp(uint8_t button, uint32_t shift, int32_t x, int32_t y);
  void MouseMove(uint32_t shift, int32_t x, int32_t y);
  int32_t PointerX = 0, PointerY = 0;  // the last pointer position it got
  uint8_t ButtonHeld = 0;
  uint32_t DrawnFrames = 0;
};

// The running chess game (null while none runs).
extern TPelk_ChessMan* PelkChessMan;
