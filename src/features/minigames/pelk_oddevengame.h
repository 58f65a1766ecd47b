// The odd-or-even game: the player picks odd or even, throws, the cup
// shakes for 13 steps and two dice decide; the result shows for 3 s before
// the game ends. The leave button ends it at any time.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "base/qm_wextime.h"
#include "graphics/mem8bit.h"
#include "graphics/memsur.h"

class TPelk_OddEvenGame {
 public:
  TPelk_OddEvenGame();

  // The frame and the game's logic (no separate tick).
  void Draw(Tqm_MemSur& dest);
  // Button 0 left, 1 right; shift bits 0 Shift, 1 Alt, 2 Ctrl.
  void MouseDown(uint8_t button, uint32_t shift, int32_t x, int32_t y);

  int32_t Step = 0;            // the cup's step, 0..12
  int32_t StepsSincePress = 0;
  bool ThrowRequested = false;
  int32_t Die1 = 0, Die2 = 0;  // 0..5 (face = value + 1)
  bool OddChosen = false, EvenChosen = false;
  uint8_t Guess = 0;  // 0 odd, 1 even
  bool SideChosen = false;
  bool Rolling = false;
  uint32_t ResultTime = 0;
  bool ResultShown = false;
  bool LeavePressed = false;
  bool ThrowLook = false, LeaveLook = false;  // the pressed looks

 private:
  Tqm_PlainPic background_;
  std::vector<uint8_t> bgr_;
  std::array<Tqm_Mem8bit, 6> faces_{};
  std::array<Tqm_Mem8bit, 13> cup_{};
  Tqm_Mem8bit throw1_, throw2_, leave1_, leave2_;
  std::array<int32_t, 4> choices_{};  // picture-cache indexes: odd, odd chosen, even, even chosen
  WexTime stepTimer_;
};
