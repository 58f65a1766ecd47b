// One character on the current map: the player's own character, the other
// players and the characters the server shows like them. Created and freed
// only by the characters' manager (Tqm_ManManager).
#pragma once
#include <cstdint>

#include "graphics/widgets/qm_object.h"

class Tqm_Horse;

class Tqm_Man : public TObject {
 public:
  // Non-zero while the character is aboard a ship; set and cleared by the
  // handler of the sea-voyage messages.
  uint8_t AboardShip = 0;
  int32_t Id = 0;
  // The horse the character rides (null on foot).
  Tqm_Horse* Horse = nullptr;
  uint8_t Riding = 0;
  // The map the character stands on.
  uint16_t MapNo = 0;
  // Map position in pixels.
  int32_t X = 0, Y = 0;

  // What the character is doing: 1 while it walks.
  uint8_t Action = 0;
  // Its group (0 none) and whether it leads the group.
  int32_t Group = 0;
  uint8_t GroupLeader = 0;
  // Figure number of its look.
  uint8_t Figure = 0;

  uint8_t GetFigure() const { return Figure; }
  // Stops where it stands.
  void StopHere() { Action = 0; }
  // A group follower: in a group and not its leader.
  bool GroupFollower() const { return Group != 0 && !GroupLeader; }

  int32_t GetX() const { return X; }
  int32_t GetY() const { return Y; }
};
