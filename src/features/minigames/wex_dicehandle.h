// The dice table against the house: the player lays bets of up to 10,000
// on 26 zones out of the own money, the server throws three dice and
// settles, the table lifts the cup, shows the dice and the net result and
// asks whether to play again. It draws the whole 800 x 600 frame itself
// while the scene shows the table games (kind 4, table selector 0).
//
// Also what the two dice tables share: the button record, the own money,
// sitting down at and getting up from the table scene.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/qm_wextime.h"
#include "graphics/mem8bit.h"
#include "graphics/memsur.h"

// A push button of a dice table: pictures drawn at the rectangle's top-left.
struct DiceButton {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  uint8_t Pressed = 0;
  Tqm_Mem8bit UpPicture, DownPicture;
  bool Contains(int32_t x, int32_t y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
  void Draw(Tqm_MemSur& dest) const;
};

// A betting zone of the house table.
struct DiceBetZone {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  uint8_t Hover = 0;
  int32_t Ratio = 0;
  int32_t Bet = 0;
  bool Contains(int32_t x, int32_t y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
  // Where the chip of a bet is drawn: 26 left and 20 above the centre.
  int32_t ChipX() const { return Left + (Right - Left) / 2 - 26; }
  int32_t ChipY() const { return Top + (Bottom - Top) / 2 - 20; }
};

class Wex_DiceHandle {
 public:
  static constexpr int kZones = 26;
  static constexpr int32_t kMaxBet = 10000;

  // Loads the table's pictures (missing ones draw nothing); state 0.
  Wex_DiceHandle();
  Wex_DiceHandle(const Wex_DiceHandle&) = delete;
  Wex_DiceHandle& operator=(const Wex_DiceHandle&) = delete;

  // ---- the table's frame and input (scene kind 4) ----
  void Draw(Tqm_MemSur& dest);
  // Buttons: 0 left, 1 right; shift: bit 0 Shift, bit 1 Alt, bit 2 Ctrl.
  // Leaving frees the table: nothing of it may be used afterwards.
  void MouseDown(uint8_t button, uint32_t shift, int32_t x, int32_t y);
  void MouseUp(uint8_t button, uint32_t shift, int32_t x, int32_t y);
  void MouseMove(uint32_t shift, int32_t x, int32_t y);

  // The amount dialog's answer for SelectedZone.
  void OnBetAmount(bool ok, int32_t amount);
  // The play-again question's answer; "no" frees the table.
  void OnPlayAgain(bool yes);
  // The server's throw: the three faces (1..6) and the new money. False,
  // changing nothing, when the net result does not fit 32 bits.
  bool TakeThrow(const std::array<int32_t, 3>& dice, int32_t newMoney);
  void NewRound();
  // The result line: "你赢了" / "你输了", the amount, "元".
  std::string ResultText() const;

  Tqm_PlainPic Background;
  std::vector<uint8_t> BackgroundBuffer;
  int32_t MoneyX = 660, MoneyY = 255;
  std::array<DiceBetZone, kZones> Zones{};
  std::array<Tqm_Mem8bit, 6> DiceFaces;
  Tqm_Mem8bit CupPicture, CupBasePicture;
  std::array<Tqm_Mem8bit, 6> ShakeFrames;
  Tqm_Mem8bit ChipPicture;
  DiceButton ThrowButton, RepeatButton, LeaveButton;
  WexTime ShakeTimer, PromptShownTimer, PromptHiddenTimer, RevealTimer;
  int32_t CupOffset = 0;
  int32_t ShakeRounds = 0;
  uint8_t CupDown = 1;
  int32_t MouseX = 0, MouseY = 0;
  int32_t SelectedZone = 0;
  uint8_t AmountDialogOpen = 0;
  std::array<int32_t, kZones> PreviousBets{};
  uint8_t BetPlaced = 0;
  uint8_t State = 0;  // 0 shaking, 1 betting, 2 revealing, 3 result
  uint8_t SavedSceneKind = 0;
  std::array<int32_t, 3> Dice{1, 1, 1};
  int32_t Win = 0;
  int32_t TotalX = 660, TotalY = 344;
  int32_t TotalBet = 0;

 private:
  bool ShakeCup(Tqm_MemSur& dest);
  void LiftCup(Tqm_MemSur& dest);
  void DrawTable(Tqm_MemSur& dest);
  void DrawDice(Tqm_MemSur& dest);
  void DrawTexts(Tqm_MemSur& dest);
  void Throw();
  void RepeatBets();
  void Leave();
};

// The own role's money (attribute 60; 0 without a role) and its setter.
int64_t DiceOwnMoney();
void SetDiceOwnMoney(int64_t money);
// Sitting down: the scene kind is kept in savedKind, the scene shows the
// table games with that table selector and the panels are hidden.
void SitAtDiceTable(uint8_t& savedKind, int32_t tableSelector);
// Getting up: the scene kind comes back and the panels are restored.
void LeaveDiceTable(uint8_t savedKind);
// A die face of a table (1..6) drawn at (x, y); nothing for another value.
void DrawDiceFace(Tqm_MemSur& dest, const std::array<Tqm_Mem8bit, 6>& faces, int32_t face, int32_t x, int32_t y);
// The blinking prompt of both tables: hidden 500 ms, shown 1,500 ms in turn.
bool DicePromptVisible(WexTime& shown, WexTime& hidden);
