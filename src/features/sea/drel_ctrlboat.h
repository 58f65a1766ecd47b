// The ship control panel: the sailing commands of the own ship, among them
// the cannon shot aimed with the cannon cursor. While it is shown it hears
// every key that reaches the windows.
#pragma once
#include <cstdint>

#include "graphics/widgets/qm_grbasic.h"

class TDrel_CtrlBoat : public Tqm_Form {
 public:
  uint8_t CannonFlag = 0;  // the cannon is being aimed
  uint8_t CannonByte = 0;  // the cannon chosen (sent less 9)
  int32_t ShotValue = 0;   // its low byte goes with the shot
  uint8_t ShotByte = 0;    // sent last with the shot
  int32_t TalkTarget = 0;  // the player the panel talks to
  // The dock's ship request was sent (it is sent once).
  uint8_t RequestSent = 0;
  // A click on another player makes him the panel's talk target.
  void SetTalkTarget(int32_t playerId) { TalkTarget = playerId; }
  // The key last heard (the panel's commands are not keyed yet).
  uint16_t LastKey = 0;

  void KeyDown(uint16_t& key, TShiftState shift) override;
};

// The panel; null while it does not exist.
extern TDrel_CtrlBoat* qm_CtrlBoat;
