// The ship control panel: the sailing commands of the own ship, among them
// the cannon shot aimed with the cannon cursor.
#pragma once
#include <cstdint>

class TDrel_CtrlBoat {
 public:
  uint8_t CannonFlag = 0;  // the cannon is being aimed
  uint8_t CannonByte = 0;  // the cannon chosen (sent less 9)
  int32_t ShotValue = 0;   // its low byte goes with the shot
  uint8_t ShotByte = 0;    // sent last with the shot
  int32_t TalkTarget = 0;  // the player the panel talks to
  // A click on another player makes him the panel's talk target.
  void SetTalkTarget(int32_t playerId) { TalkTarget = playerId; }
};

// The panel; null while it does not exist.
extern TDrel_CtrlBoat* qm_CtrlBoat;
