// The assassin run: a swordsman runs along a road while assassins come one
// after another; a click in the short moment before one strikes cuts it
// down, a click on the swordsman makes him jump over the thrown weapon of
// the third kind. Ten kills within 60 s win; a landed strike or the time
// loses. Started by the server (game 61) inside a region event, the end
// answers the event instead of leaving the table.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "base/qm_wextime.h"
#include "graphics/mem8bit.h"
#include "graphics/memsur.h"

class TPelk_KillAssassin {
 public:
  TPelk_KillAssassin();

  void Draw(Tqm_MemSur& dest);
  void MouseDown(uint8_t button, uint32_t shift, int32_t x, int32_t y);
  // The hit rectangle of an assassin kind while it stands ready.
  static TRect HitRect(uint8_t kind);
  static constexpr TRect kPlayerRect{130, 217, 294, 482};

  int32_t PlayerX = 80, PlayerY = 217;
  int32_t WeaponX = 292, WeaponY = 255;
  uint8_t RoadFrame = 0;
  bool Jumping = false, Falling = false, Swinging = false;
  uint8_t Kind = 0;   // the current assassin's kind, 0..2
  uint8_t Frame = 0;  // 0 none yet, 1..5
  bool Arrived = false;
  uint32_t ArrivalTime = 0, SwingTime = 0;
  bool Done = false;  // cut down or its attack over
  uint32_t DoneTime = 0;
  uint16_t Kills = 0;
  bool Attacking = false;
  bool HurtPending = false;
  bool Bleeding = false;
  bool GameOver = false;
  uint32_t EndTime = 0;
  bool Lost = false;
  uint32_t StartTime = 0;
  bool WeaponFlying = false;
  bool Started = false;
  uint8_t Presses = 0;

 private:
  void End();

  Tqm_PlainPic background_;
  std::array<Tqm_PlainPic, 3> road_{};
  std::vector<uint8_t> bgr_;
  std::array<std::array<Tqm_Mem8bit, 5>, 3> assassins_{};
  std::array<Tqm_Mem8bit, 5> swordsman_{};
  Tqm_Mem8bit weapon_, blood_;
  WexTime roadTimer_, runTimer_, approachTimer_, hurtTimer_, weaponTimer_, jumpTimer_, bloodTimer_;
};
