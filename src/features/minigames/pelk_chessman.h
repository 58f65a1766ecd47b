// The Chinese chess game of a game table: the 90 points, the 32 pieces and
// the movement rules of the local player's own moves, the turn, the two
// clocks, the dialogs and banners the server's messages raise, the drawing
// of the table and the end of a game. The server referees; moves go out and
// come in in the first mover's orientation and each client shows the board
// from its own side (its own pieces at the bottom).
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/qm_wextime.h"
#include "graphics/mem8bit.h"

class Tqm_MemSur;

class TPelk_ChessMan {
 public:
  static constexpr int kPoints = 90;
  static constexpr int kPieces = 32;
  // Piece kinds (pieces 1 and 17 kings, 2..3 advisors, ...).
  enum Kind : uint8_t { kKing, kAdvisor, kElephant, kChariot, kHorse, kCannon, kSoldier };

  struct Cell {
    uint8_t Point = 0;
    int32_t X = 0, Y = 0;
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;  // the click area, right and bottom excluded
    uint8_t Side = 0;      // 0 empty, 1 a piece of 1..16, 2 a piece of 17..32
    uint8_t KingMark = 0;  // 1 when the piece standing here is a king
  };
  struct Piece {
    uint8_t Number = 0;
    uint8_t Captured = 0;
    uint8_t Dragged = 0;
    uint8_t Marked = 0;  // the highlight ring
    uint8_t Point = 0;   // 0 once captured
    int32_t X = -100, Y = -100;
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;  // all 0 once captured
  };
  struct Button {
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
    uint8_t Pressed = 0, Hovered = 0;
    Tqm_Mem8bit Picture;
    bool Contains(int32_t x, int32_t y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
  };
  struct Area {
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool Contains(int32_t x, int32_t y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
  };

  // The seats of the table (the first mover decided by whether the first id
  // is the own player's), its number, time limit in minutes and currency.
  TPelk_ChessMan(const std::vector<int32_t>& players, uint8_t tableNo, uint8_t minutes, uint8_t currency = 0);
  ~TPelk_ChessMan();
  TPelk_ChessMan(const TPelk_ChessMan&) = delete;
  TPelk_ChessMan& operator=(const TPelk_ChessMan&) = delete;

  // ---- the board ----
  // The point seen from the other side: 91 - p.
  static uint8_t MirrorPoint(uint8_t point) { return static_cast<uint8_t>(91 - point); }
  // The screen position of a point's piece picture (-100 off the board).
  static int32_t PointX(uint8_t point);
  static int32_t PointY(uint8_t point);
  static Kind KindOf(uint8_t piece);
  // The picture kind of a piece (1..7 the first mover's, 8..14 the
  // other's) and its archive entry: "chess" + the number in three digits.
  static int PictureKind(uint8_t piece);
  static std::string KindEntry(int pictureKind);
  // Every cell emptied, every piece on its starting point for the
  // first-mover flag.
  void SetUpBoard();
  // The movement rules of the local side, in the local orientation: true
  // when legal, and then the move is made on the cells (with its capture).
  // With testOnly only whether the piece could reach the point.
  bool TryMoveKing(uint8_t from, uint8_t to);
  bool TryMoveAdvisor(uint8_t from, uint8_t to);
  bool TryMoveElephant(uint8_t from, uint8_t to);
  bool TryMoveChariot(uint8_t from, uint8_t to, bool testOnly);
  bool TryMoveHorse(uint8_t from, uint8_t to, bool testOnly);
  bool TryMoveCannon(uint8_t from, uint8_t to, bool testOnly);
  bool TryMoveSoldier(uint8_t from, uint8_t to, bool testOnly);
  // The rule of the piece's kind.
  bool TryMove(uint8_t piece, uint8_t from, uint8_t to, bool testOnly);
  // Whether the two kings face each other down an open column.
  bool KingsFacing() const;
  // The point of the king of a side (1 or 2); 0 when there is none.
  uint8_t KingPoint(uint8_t side) const;
  // The point whose click area holds (x, y); 0 for none.
  uint8_t PointAt(int32_t x, int32_t y) const;
  // The own piece that could take the opponent's king now, 0 for none
  // (nor when the king has been taken).
  uint8_t CheckingPiece();

  // ---- the server's messages ----
  // The opponent's move, in the first mover's orientation; captured 0 is
  // none (the caller has checked the numbers).
  void ApplyMove(uint8_t piece, uint8_t from, uint8_t to, uint8_t captured);
  // A new game: the first mover's id and the chips of the opponent and the
  // own player.
  void NewGame(int32_t firstMover, uint32_t opponentChips, uint32_t ownChips);
  // The end of a game: the player it concerns and the reason (1..4).
  void GameOver(int32_t subject, uint8_t reason);
  // The clocks: seconds used and moves of the first and the second mover.
  void SyncClocks(uint16_t firstSeconds, uint8_t firstMoves, uint16_t secondSeconds, uint8_t secondMoves);
  // A player left the table (kind byte 2, player id, reason 1 or 2): the
  // message log line, then the running game leaves the table.
  static void ShowLeaveNotice(int32_t playerId, uint8_t reason);

  // ---- clocks ----
  // "m分s秒" of the time left of a limit after elapsed ms (at least 0).
  static std::string FrozenClockText(int64_t elapsedMs, int32_t minutes);
  // The running clock from its start; running out sets the time-up flag
  // and, on the own turn, reports the loss by time once.
  std::string ClockText(uint32_t start, int32_t minutes);
  void OnClockExpired();

  // ---- the frame and input (scene kind 3) ----
  void Draw(Tqm_MemSur& dest);
  // Buttons: 0 left, 1 right; shift: bit 0 Shift, bit 1 Alt, bit 2 Ctrl.
  void MouseDown(uint8_t button, uint32_t shift, int32_t x, int32_t y);
  void MouseUp(uint8_t button, uint32_t shift, int32_t x, int32_t y);
  void MouseMove(uint32_t shift, int32_t x, int32_t y);
  // Sends the two leave messages and ends the mini game; nothing of the
  // object may be touched afterwards.
  void LeaveTable();

  // The texts of the end banners 0..7.
  static const char* EndText(int banner);
  static const char* CurrencyName(uint8_t currency);

  std::array<Cell, kPoints + 1> Cells{};    // [1..90]
  std::array<Piece, kPieces + 1> Pieces{};  // [1..32]
  uint8_t Selected = 0;
  uint8_t LastCaptured = 0;
  uint8_t LastMoved = 1;
  uint8_t OwnFirst = 0;
  uint8_t Turn = 0;  // the local player's turn
  uint8_t TimeUp = 0;
  uint8_t TableNo = 0;
  uint8_t Minutes = 0;
  uint8_t Currency = 0;
  std::vector<int32_t> Players;
  uint32_t OwnClockStart = 0, OpponentClockStart = 0;
  uint8_t OwnMoves = 0, OpponentMoves = 0;
  std::string OwnName, OpponentName;
  std::string StoppedClockText;
  uint32_t OpponentChips = 0, OwnChips = 0;
  uint8_t Reason = 0;
  uint8_t Over = 0;
  uint32_t OverTime = 0;
  // Dialogs and banners.
  uint8_t DrawRequest = 0;       // the opponent offers a draw
  uint8_t ContinueQuestion = 0;  // the server asks whether to play on
  uint8_t Check = 0;
  uint8_t Lost = 0;
  uint8_t DrawAccepted = 0;
  uint8_t DrawRefused = 0;
  uint32_t BannerTime = 0;
  std::array<uint8_t, 8> EndBanners{};
  Button DrawButton, ResignButton;
  Area OwnStatus, OwnChipsArea, OwnPortraitArea, OpponentStatus, OpponentChipsArea, OpponentPortraitArea;
  uint8_t OwnPortraitHovered = 0, OpponentPortraitHovered = 0, OwnStatusHovered = 0, OpponentStatusHovered = 0;

 private:
  uint8_t OwnSide() const { return OwnFirst ? 1 : 2; }
  int32_t OwnId() const;
  // The name the player lists know for an id (empty when none).
  static std::string PlayerName(int32_t id);
  void SetNames(int32_t firstMover);
  void LoadStatusPictures();
  // The move of the rules: the cells, then the capture of what stood there.
  void PerformMove(uint8_t from, uint8_t to);
  // Whether the move would leave the kings facing (the cells unchanged).
  bool LeavesKingsFacing(uint8_t from, uint8_t to);
  void DrawLabel(Tqm_MemSur& dest, const std::string& text, const Area& where) const;
  void DrawBanner(Tqm_MemSur& dest, const char* text) const;

  Tqm_Mem8bit board_, ring_, river_;
  std::array<Tqm_Mem8bit, 15> pieceKinds_{};  // [1..14]
  std::unique_ptr<Tqm_Mem8bit> status_, ownPortrait_, opponentPortrait_;
  int32_t dialogPicture_ = -1, yesPicture_ = -1, noPicture_ = -1;
  WexTime blink_;
};
