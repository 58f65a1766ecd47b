// The party dice table: the members of a party throw two dice each for a
// common stake. The leader sets the stake, the members confirm it, the
// server calls each player's turn, throws, shares out the pot and ends the
// game; the table offers the buttons that fit its state, counts 15 seconds
// down in the own turn and then throws by itself. It draws the whole
// 800 x 600 frame while the scene shows the table games (kind 4, table
// selector 1).
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/qm_wextime.h"
#include "features/minigames/wex_dicehandle.h"
#include "graphics/mem8bit.h"
#include "graphics/memsur.h"

class Wex_MultiDiceHandle {
 public:
  static constexpr int kSlots = 7;
  static constexpr int kAnimFrames = 13;
  static constexpr uint32_t kTurnMs = 15000;

  // Loads the pictures, starts a round: state 0 for the party's leader,
  // else (a member, or no party at all) 1.
  Wex_MultiDiceHandle();
  Wex_MultiDiceHandle(const Wex_MultiDiceHandle&) = delete;
  Wex_MultiDiceHandle& operator=(const Wex_MultiDiceHandle&) = delete;

  // ---- the table's frame and input (scene kind 4) ----
  void Draw(Tqm_MemSur& dest);
  // Both buttons act alike. Leaving frees the table: nothing of it may be
  // used afterwards.
  void MouseDown(uint8_t button, uint32_t shift, int32_t x, int32_t y);
  void MouseUp(uint8_t button, uint32_t shift, int32_t x, int32_t y);
  void MouseMove(uint32_t shift, int32_t x, int32_t y);

  // The stake dialog's answer.
  void OnStakeAmount(bool ok, int32_t amount);
  void NewRound();
  bool IsLeader() const;
  bool NoMemberConfirmed() const;
  // The slot (0..6) of a player, -1 when he sits at none.
  int SlotOf(uint32_t id) const;
  // The player of slot 1..6 leaves: the later slots move down one.
  void RemoveSlot(int slot);
  // The prompt of the state ("" for 6..8) and its place.
  static const char* StatePrompt(uint8_t state, int32_t& x, int32_t& wrap);
  // The result line of the own slot in state 8 ("" when none is shown).
  std::string ResultText() const;
  // The server ends the game: the scene and the panels come back and the
  // table is freed; nothing is sent.
  static void CloseByServer();

  int32_t StartMoney = 0;
  uint8_t ThrowShownSent = 0;
  Tqm_PlainPic Background;
  DiceButton ConfirmButton, ThrowButton, LeaveButton;
  struct Label {
    int32_t X = 0, Y = 0;
    Tqm_Mem8bit Picture;
  };
  std::array<Label, 6> Labels;
  WexTime AnimTimer, PromptShownTimer, PromptHiddenTimer, ResultTimer, CountdownTimer;
  std::array<Tqm_Mem8bit, kAnimFrames> AnimFrames;
  std::array<Tqm_Mem8bit, 6> DiceFaces;
  int32_t AnimFrame = 1;
  int32_t CountdownSeconds = 1;
  uint8_t State = 0;
  uint8_t SavedSceneKind = 0;
  int32_t Stake = 0;
  std::array<uint32_t, kSlots> Players{};
  std::array<uint8_t, kSlots> Confirmed{};
  std::array<int32_t, kSlots> Sums{};
  int32_t MoneyAfter = 0;
  std::array<int32_t, 2> Dice{1, 1};
  int32_t Pot = 0;

 private:
  void Animate(Tqm_MemSur& dest, bool own);
  void DrawDice(Tqm_MemSur& dest);
  void DrawTexts(Tqm_MemSur& dest);
  void AskStake();
  void SendThrow();
  void Leave();
};
