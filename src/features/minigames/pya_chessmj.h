// The chess mahjong table of the hall (mini game 55): four players, 32 tiles
// showing the pieces of two sides of Chinese chess (faces 1..7 one side,
// 8..14 the other; 1 and 8 the kings, 7 and 14 the soldiers), four tiles in
// hand and a fifth to complete a winning hand. The server deals and judges;
// the table shows the round, checks the own hand for a win and sends the
// player's moves (0x98 with the table number first).
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "features/minigames/pya_feeling.h"
#include "features/minigames/pya_gameunit.h"
#include "features/minigames/pya_tableframe.h"

class Tqm_MemSur;
class Tqm_MenuHandler;
class TPya_Ani;
class TB_SGameBtn;

struct TPya_ChessMjSlot {
  uint8_t Tile = 0;
  TRect Rect;
};

struct TPya_ChessMjMan : TPya_TableSeat {
  std::array<TPya_ChessMjSlot, 4> Slots{};
  TPya_ChessMjSlot Extra;
};

// The score box of a round: the winner and feeder, the patterns, the total,
// its own 15-second countdown and the again / over buttons.
struct TPya_ScoreForm {
  bool Visible = false;
  uint8_t Kind = 0;  // 1 win without feeder, 2 win on a fed tile, 3 drawn round
  std::vector<std::string> Names;
  std::vector<std::string> Patterns;
  std::string Total;
  TPya_Num Countdown{0};
};

class TPya_ChessMJ {
 public:
  static constexpr int32_t kX = 265, kY = 0;

  TPya_ChessMJ();
  ~TPya_ChessMJ();
  TPya_ChessMJ(const TPya_ChessMJ&) = delete;
  TPya_ChessMJ& operator=(const TPya_ChessMJ&) = delete;

  // The hub's frame step and draw (both tick; the tick goes by the clock).
  void Step();
  void Draw(Tqm_MemSur& dest);
  // What goes over the composed frame through the widget canvas: the
  // animations, the emote panel, the hints and the buttons (a button's
  // action may end the game: the last thing drawn).
  void DrawWidgets();
  void MouseDown(uint8_t button, uint32_t shift, int32_t x, int32_t y);
  void MouseMove(uint32_t shift, int32_t x, int32_t y);
  // A message of code 184 for this game (sub-codes 186..197), the payload
  // after the sub-code. A message that ends the table ends the mini game as
  // its last act.
  void HandleMessage(uint8_t subCode, std::string_view payload);

  // Whether the four own slot faces with `face` make a winning hand.
  static bool IsWinningHand(const std::array<uint8_t, 4>& hand, uint8_t face);
  bool IsWinningHand(uint8_t face) const;

  // The player's controls.
  void EatClick();
  void GetClick();
  void LeaveClick();
  void LeaveYes();
  void SlotClick(int32_t slot);  // 1..4, 5 the fifth tile
  void EmoteClick(uint8_t emote);
  void ScoreAgain();
  void ScoreOver();
  void TimeUp();

  uint8_t State = 0;
  int32_t Dealer = 0;
  uint8_t Table = 0;
  bool MyTurn = false, FromWall = false, WinClaimed = false;
  uint8_t ChosenSlot = 0;
  bool FreshDiscard = false;
  uint8_t DiscarderSeat = 0;
  uint32_t TimeMark = 0;
  int32_t TurnSeconds = 0;
  std::array<int32_t, 4> SlotOrder{1, 2, 3, 4};
  std::array<int32_t, 16> Discards{};
  int32_t LastDiscard = 0;
  uint8_t DiscardCount = 0;
  uint8_t WallCount = 16;
  std::array<TPya_ChessMjMan, 4> Seats;
  uint8_t RaisedSlot = 0;
  uint8_t Currency = 0;
  int32_t BaseStake = 0, StakePerPoint = 0;
  TPya_Num TurnClock{0};
  TPya_ScoreForm Score;
  bool LeaveBoxVisible = false;
  // The emote panel (its bubbles show the seats' emotes), the turn arrows
  // and the winner's and feeder's animations.
  std::unique_ptr<TPya_Feeling> Feeling;
  TPya_TurnArrows Arrows;
  std::unique_ptr<TPya_Ani> Win, Loser;

 private:
  void Reset();
  void LayOutSlots();
  void SortOwnHand();
  void StartDealing();
  void Send(uint8_t subCode, std::string_view rest = {});
  void ClaimWin(uint8_t how);
  // Plays the winner's or feeder's animation beside seat 1..4 (none for 0).
  void StartResultAnimation(TPya_Ani* ani, int32_t seat);
  void ShowResult(uint8_t kind, int32_t points, uint8_t mask);
  // Ends the game: the hub frees this object (now, or after the running
  // game call); nothing of it may be touched afterwards.
  static void EndTable();
  bool DiscardMessage(std::string_view& rest);

  // The buttons in play: the table's three, the leave box's two while it
  // shows, the score box's two while it shows.
  std::vector<TB_SGameBtn*> LiveButtons() const;

  TPya_SpriteOwner pictures_{0, TRect{}};
  std::unique_ptr<TPya_Ani> wash_;
  std::unique_ptr<TB_SGameBtn> eat_, get_, leave_;
  TPya_TableBoxButtons boxes_;
};

// Code 184 sub-code 198 kind 5: a player's leave notice; shown with the
// table's names when a table is open, else with the players' manager's.
void ShowChessMjNotice(std::string_view payloadWithKind);
