// The inner-force game: six men with circles of inner force that drain at
// random; clicking a man refills his circle by one step. A man whose circle
// runs empty falls and the game is lost; all standing after 60 s wins.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "base/qm_wextime.h"
#include "graphics/mem8bit.h"
#include "graphics/memsur.h"

class TPelk_InterForce {
 public:
  struct Man {
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
    int32_t X = 0, Y = 0;
    uint8_t Level = 0;  // 0 full circle, 16 empty
  };

  TPelk_InterForce();

  void Draw(Tqm_MemSur& dest);
  void MouseDown(uint8_t button, uint32_t shift, int32_t x, int32_t y);
  // Raises random drain levels by the time since the last step.
  void DrainStep();

  std::array<Man, 6> Men{};
  uint32_t LastDrain = 0;
  uint32_t FailureTime = 0;
  bool Failed = false;
  int32_t FallDx = 15, FallDy = 10;
  uint32_t StartTime = 0;
  bool Won = false;
  bool Started = false;

 private:
  Tqm_PlainPic background_;
  std::vector<uint8_t> bgr_;
  std::array<Tqm_Mem8bit, 6> standing_{}, fallen_{};
  Tqm_Mem8bit circles_, master_, light_;
  WexTime endTimer_;
};
