// The ship control panel: the sailing commands of the own ship, among them
// the cannon shot aimed with the cannon cursor. While it is shown it hears
// every key that reaches the windows.
#pragma once
#include <array>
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
  // The own ship's course: the point last clicked at sea, a course request
  // waiting for its answer, the course-changed flag and the compass index
  // (1..8) of the last move.
  int32_t ShipX = 0, ShipY = 0;
  uint8_t CourseRequestPending = 0;
  uint8_t CourseChanged = 0;
  uint8_t CompassIndex = 0;
  // The crew posts (mast, gun deck, repair room): the character holding each,
  // 0 for a free post.
  std::array<uint32_t, 3> Posts{};
  bool PostsTaken() const { return Posts[0] != 0 || Posts[1] != 0 || Posts[2] != 0; }
  // The ship kind of the panel.
  uint8_t ShipKind = 0;
  // The own ship's stores: the stock of supplies 1..8 (food, sailors, five
  // shell kinds, thunder bombs) and the capacities of the food store, the
  // sailors' quarters and the ammunition room.
  std::array<int32_t, 9> Stock{};
  int32_t FoodCapacity = 0, SailorCapacity = 0, AmmoCapacity = 0;
  // The key last heard (the panel's commands are not keyed yet).
  uint16_t LastKey = 0;

  void KeyDown(uint16_t& key, TShiftState shift) override;
};

// The panel; null while it does not exist.
extern TDrel_CtrlBoat* qm_CtrlBoat;
