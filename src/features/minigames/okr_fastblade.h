// The quick-blade duel: eight arrows spin for four seconds and stop; the
// player types them with the arrow keys within three seconds. All eight make
// the player's fighter strike the opponent; a wrong key or the time running
// out makes the opponent strike. Five strikes win, five lost lives lose.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "graphics/kernels.h"
#include "graphics/mem8bit.h"
#include "graphics/memsur.h"

class TOkr_FastBlade {
 public:
  TOkr_FastBlade();
  void NewSequence();
  // The timing and state changes of a frame.
  void Step();
  // The frame's drawing; it also opens the keyboard for the next key.
  void Draw(Tqm_MemSur& dest);
  void KeyDown(uint16_t key);
  // The five timed steps: 1 the opponent's attack, 2 the player's attack,
  // 3 the input time, 4 the blood, 5 the end.
  void TimedStep(int32_t kind);

  Tqm_PlainPic Background;
  std::vector<uint8_t> Bgr;
  Tqm_Mem8bit LeftBar, RightBar, OpponentStop, PlayerStop, SpinArrows, InputRow, Slot, Typed, OpponentAttack1,
      OpponentAttack2, PlayerDefend, PlayerAttack1, PlayerAttack2, OpponentDefend, Blood;
  bool PromptShown = false, TypingBegun = false, OpponentAttacking = false, KeysAccepted = false,
       PlayerAttacking = false, OpponentStrikeFrame = false, PlayerStrikeFrame = false, InputPhase = false,
       TimedOut = false, BloodShown = false, ExchangeOver = false, EndToTake = true;
  int32_t Lives = 5, Strikes = 0, TypedCount = 0, AttackStep = 0;
  int32_t Outcome = 0;  // 0 none, 1 won, 2 lost
  bool Ended = false;
  std::array<uint8_t, 8> Sequence{};  // 0 up, 1 down, 2 left, 3 right
  uint32_t SpinStamp = 0, PhaseStamp = 0, CountdownStamp = 0, OpponentStamp = 0, PlayerStamp = 0, BloodStamp = 0,
           InputStart = 0, EndStamp = 0;
  bool Spinning = true;
  std::array<uint8_t, 8> TypedArrows{};
  float Countdown = 3.0F;

 private:
  // One attack animation (wind-up and strike frames, three strikes).
  static void Animate(bool& attacking, bool& strikeFrame, int32_t& step, uint32_t& stamp);
  bool gone_ = false;
};
