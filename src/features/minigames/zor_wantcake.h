// The find-the-cake game: 24 spots of flickering cakes; five clicks within
// the time limit to find the token, each spot by a random test whose odds
// depend on its number.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "features/minigames/zor_time.h"
#include "graphics/kernels.h"
#include "graphics/mem8bit.h"
#include "graphics/memsur.h"

class TZOR_WantCake {
 public:
  TZOR_WantCake();
  // The frame: draws the field and the texts, runs the clocks and the end.
  void Draw(Tqm_MemSur& dest);
  // Button 0 left, 1 right; shift bits 0 Shift, 1 Alt, 2 Ctrl.
  void MouseDown(uint8_t button, uint32_t shift, int32_t x, int32_t y);

  // Spot s (1..24): right and bottom excluded.
  static TRect SpotRect(int32_t spot);
  // The spot holding the point, or 0.
  static int32_t SpotAt(int32_t x, int32_t y);
  // The find test of a spot: up to four random draws 1..5, each only when the
  // one before failed.
  static bool FindTest(int32_t spot);

  static constexpr const char* kTokenName = "金令牌";

  Tqm_PlainPic Background;
  std::vector<uint8_t> Bgr;
  ZORTime OpenTimer, IntroTimer, TokenTimer, EndTimer;
  Tqm_Mem8bit OpenPicture, MissPicture, StartPicture, TokenPicture;
  int32_t Flicker = 1;  // 1..6
  std::array<Tqm_Mem8bit, 6> Cakes;
  uint8_t TriesLeft = 5;
  uint8_t State = 0;  // 0 playing, 2 over
  uint32_t StartTime = 0;  // tick count at creation
  int32_t TimeLimit = 105;  // seconds, the intro included
  uint8_t Intro = 1, OpenFlash = 0, TokenShown = 1, OpenVisible = 0, ClicksEnabled = 0, Ending = 0, Found = 0;

 private:
  void EndAfterDelay();
  bool ended_ = false;
};
