// The archers of the arrow-dodging game (with TPlayer): seven archers wander
// between waypoints in the upper left of the field and shoot arrows that fly
// diagonally down and to the right; they keep the countdown and the end.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "features/minigames/drel_game.h"

class Tqm_MemSur;

// One archer and its arrow.
struct ArcherRec {
  int32_t TargetX = 0, TargetY = 0;
  int32_t DirX = 0, DirY = 0;  // the target minus the position at the last re-aim, minus 54
  int32_t X = 0, Y = 0;        // top-left of the sprite (play area)
  int32_t StartX = 0, StartY = 0;
  uint16_t ShootFrame = 0;
  uint8_t Shooting = 0;
  uint8_t Pose = 0;  // 0..2
  uint32_t MoveTime = 0, ArrowTime = 0, ShootTime = 0;
  int32_t ArrowX = 0, ArrowY = 0;
  int32_t ArrowStartX = 0, ArrowStartY = 0;
  uint8_t ArrowGone = 0;
};

// The arrows of the archers.
class TArrow {
 public:
  TArrow();
  void Step(int32_t countdown);
  void Draw(Tqm_MemSur& dest, const Tqm_Mem8bit& sprite) const;

  uint32_t CreateTime = 0;
  uint16_t Speed = 40;
  uint8_t Launched = 0;
};

class TEnemyFight {
 public:
  TEnemyFight();
  ~TEnemyFight();
  TEnemyFight(const TEnemyFight&) = delete;
  TEnemyFight& operator=(const TEnemyFight&) = delete;
  // The logic of one frame: the end, the archers' walk and the arrows.
  void Step();
  // Draws the field, the archers, the countdown and the arrows.
  void Draw(Tqm_MemSur& dest);

  // The waypoints (play area): archers 0-2 use points 0-19, 3-5 use 20-40,
  // archer 6 uses 41-54.
  static const std::array<std::array<int16_t, 2>, 55> kWaypoints;
  // The first and last waypoint of an archer's group.
  static void Group(size_t archer, int32_t& first, int32_t& last);
  // A new target for the archer: a waypoint of its group whose x and y both
  // differ from the given point's.
  static void NewTarget(size_t archer, int32_t fromX, int32_t fromY, int32_t& x, int32_t& y);
  // Aims the archer from its current position at its target.
  static void Aim(ArcherRec& a);

  uint32_t RunTime = 0, CountdownTime = 0;
  int32_t Countdown = 62;
  uint16_t Speed = 20;
  int32_t RunFrame = 1;
  std::vector<int32_t> DrawOrder;  // after a loss: the archers by ascending y
  TArrow Arrow;
  const Tqm_PlainPic& Background() const { return pictures_.Background; }
  uint32_t Frames = 0, DrawnFrames = 0;

 private:
  TDrelPictures pictures_;
};
