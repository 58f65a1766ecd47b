// The match around the two-player boards of the game tables (Go and
// five-in-a-row): one 19 x 19 board, the message box through which every
// question is asked, the per-seat result codes, the resign, draw and (Go)
// abort requests with their limits and answers, the end-of-game question,
// playing again, leaving the table, the two player panels with names,
// portraits and scores, and the turn label.
//
// The boards are plain game objects of the scene's mini-game hub: the hub
// makes one (or keeps the one it has), draws it every frame over the
// composed scene, hands it left-button presses and frees it when the game
// ends. Their pictures come from the archive "pic\DrelGame4.mrg".
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "graphics/kernels.h"

class Tqm_MenuHandler;
class Tqm_Mem8bit;
class Tqm_MrgFile;
class TB_SGameBtn;
class TB_SGameImage;
class TB_SGameLabel;

struct GoPoint {
  uint8_t State = 0;  // 0 empty, 1 or 2 the colour of the stone
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  int32_t DrawX = 0, DrawY = 0;
  uint8_t Shown = 1;
};

struct PanelText {
  std::string Text;
  int32_t X = 0, Y = 0, Width = 0, Step = 0;
};

struct PlayerPanel {
  std::array<PanelText, 6> Texts;
  TRect Portrait{};  // x, y, width, height
};

class TB_BoardMatch {
 public:
  static constexpr int kSize = 19;
  using Board = std::array<std::array<GoPoint, kSize>, kSize>;

  // go: the Go board (else five-in-a-row); board: its picture's entry.
  TB_BoardMatch(bool go, const char* boardPicture);
  virtual ~TB_BoardMatch();
  TB_BoardMatch(const TB_BoardMatch&) = delete;
  TB_BoardMatch& operator=(const TB_BoardMatch&) = delete;

  bool IsGo() const { return Go; }

  // ---- the match -------------------------------------------------------------------
  void ResignClick();
  void OfferDrawClick();
  void AbortClick();
  // The message box's result event.
  virtual void OnAnswer(bool yes, int32_t tag);
  // A request or answer of the opponent (Go 184/104, five-in-a-row 184/113).
  void RequestReceived(std::string_view payload);
  // The game ended (184/105, 184/114).
  void GameOver();
  // A player left the table (184/198, after its game kind byte checked by
  // the caller); board: the board of that game kind, or null.
  static void PlayerLeft(TB_BoardMatch* board, std::string_view payload);
  virtual void SetRunning(bool flag);
  // Sends the leave messages and ends the mini game, which frees the board:
  // nothing of it may be touched afterwards.
  void Leave();

  // ---- the panels ----------------------------------------------------------------
  void InitPanels();
  void LoadPlayers();
  void DrawPanels(Tqm_MenuHandler& handler);
  void PanelHoverTests(const Tqm_MenuHandler& handler);
  // The panel of the player in that seat (0 own, 1 opponent).
  int PanelOfSeat(int seat) const { return seat == MySeat ? 0 : 1; }
  // The left edge of a hint box of that text length over a rectangle at x.
  static int32_t HintX(int32_t x, size_t textLength);
  // The portrait entry of a face number ("" none).
  static std::string FaceEntry(uint8_t face);

  // ---- the board -----------------------------------------------------------------
  // The point (x * 19 + y) whose rectangle holds the point (px, py): the
  // first such empty point when emptyOnly; -1 none.
  int32_t PointAt(int32_t px, int32_t py, bool emptyOnly) const;
  void ClearPoints();
  // Shows the question in the match's message box (a result event when
  // withEvent).
  void Ask(std::string_view text, uint8_t mode, int32_t tag, bool withEvent);
  bool BoxVisible() const;

  uint8_t MySeat = 0;
  uint8_t MyColour = 1;
  bool Running = false;
  std::array<uint8_t, 2> Results{};
  uint8_t DrawAsked = 0;
  uint8_t AbortAsked = 0;
  std::array<PlayerPanel, 2> Panels;  // 0 the own player's (bottom), 1 the opponent's
  std::unique_ptr<Tqm_Mem8bit> StatusPic;
  std::array<std::unique_ptr<Tqm_Mem8bit>, 2> Portraits;
  std::array<bool, 2> NameHover{}, ScoreHover{};
  std::unique_ptr<TB_SGameBtn> ResignButton, DrawButton;
  std::unique_ptr<TB_SGameLabel> TurnLabel;
  Board Points{};
  std::unique_ptr<Tqm_MrgFile> Archive;
  std::unique_ptr<Tqm_Mem8bit> BoardPic, MarkPic, StonesPic;
  std::unique_ptr<TB_SGameImage> LastMoveMark;

 protected:
  // The table's number, seats, time and currency (the scene's table fields).
  static uint8_t TableNumber();
  static int32_t TableSeat(int seat);
  static uint8_t TableTime();
  static uint32_t OwnId();
  void SendRequest(uint8_t kind, uint8_t answer);
  void SendAgain(uint8_t choice);
  // The answer to the play-again question: yes asks for another game, keeps
  // result as the own seat's and stops the match; no declines and leaves
  // the table (which frees the board).
  void AnswerPlayAgain(bool yes, uint8_t result);
  // A press on a button or the message box under the mouse: true when taken.
  static bool RoutePress(Tqm_MenuHandler& handler, int32_t button, int32_t x, int32_t y);
  // The board picture, the stones (shown ones only when respectShown), the
  // hover marker, the last-move mark, the turn label, the panels and hints.
  void DrawBoard(Tqm_MenuHandler& handler, bool respectShown);
  void ShowMark(int32_t x, int32_t y);
  void DrawBoxAndButtons(Tqm_MenuHandler& handler);

  bool Go;
};
