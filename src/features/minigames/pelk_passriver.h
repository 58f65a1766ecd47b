// The river-crossing puzzle: eight people, a raft for two that only three
// of them can row, and three rules about who may be left together on a
// bank; everyone must reach the right bank within 120 seconds.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "base/qm_wextime.h"
#include "graphics/mem8bit.h"
#include "graphics/memsur.h"

class TPelk_PassRiver {
 public:
  struct Person {
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;  // the hit rectangle: x, y to x + 50, y + 100
    bool OnLeft = true, OnRight = false, OnRaft = false, FacesRight = false;
    int32_t X = 0, Y = 0;
    uint8_t Seat = 0;  // 0 none, 1, 2
  };

  TPelk_PassRiver();

  void Draw(Tqm_MemSur& dest);
  void MouseDown(uint8_t button, uint32_t shift, int32_t x, int32_t y);
  bool RaftFull() const { return Seat1Taken && Seat2Taken; }
  // A seat is taken and the hero, the master or the mistress is aboard.
  bool RaftCanGo() const;
  // The first broken rule sets its flag, rule broken and a failed result.
  bool RuleCheck();
  // Everyone on the right bank: the result is a success.
  bool SuccessCheck();

  std::array<Person, 8> People{};
  int32_t RaftX = 135, RaftY = 85;
  bool Seat1Taken = false, Seat2Taken = false;
  bool Moving = false;
  bool TowardsRight = false;
  uint32_t FailureTime = 0;
  bool RuleBroken = false;
  bool Failed = false;
  std::array<bool, 3> RuleShown{};
  uint32_t StartTime = 0;
  bool NoRower = false;
  bool Started = false;

 private:
  void PlaceOnBank(int i, bool left);
  void SeatPoint(int seat, int32_t& x, int32_t& y) const;

  Tqm_PlainPic mist_, background_;
  std::vector<uint8_t> bgr_;
  std::array<Tqm_Mem8bit, 8> leftPictures_{}, rightPictures_{};
  std::array<Tqm_Mem8bit, 3> hits_{};
  Tqm_Mem8bit fight_, raft_, goButton_;
  int32_t goPicture_ = -1;
  WexTime stepTimer_, successTimer_;
};
