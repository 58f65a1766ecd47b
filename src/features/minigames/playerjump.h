// The figure of the light-jump game: it stands on the floating objects,
// walks toward the pointer's column and jumps up and to the left on a left
// press or up and to the right on a right press.
#pragma once
#include <cstdint>
#include <vector>

#include "features/minigames/drel_game.h"

class Tqm_MemSur;

class TPlayerJump {
 public:
  TPlayerJump();
  // One frame with the pointer's play-area column.
  void Step(int32_t mx);
  // Draws the figure, the border, the spikes and the countdown.
  void Draw(Tqm_MemSur& dest);
  // The life bar over the figure, for the composed frame (nothing once
  // dead).
  void DrawLifeBar(std::vector<TFrameFill>& out) const;

  // The spikes' x along the top of the field.
  static constexpr int32_t kSpikes[17] = {12, 47, 87, 123, 159, 195, 235, 271, 308,
                                          344, 383, 419, 456, 492, 531, 568, 605};

  int32_t X = 0, Y = 0;  // top-left of the 72 x 84 figure (play area)
  int32_t BaseX = 0, BaseY = 0;
  uint32_t BaseTime = 0;
  int32_t Dx = 0;
  int32_t Half = 42;
  uint32_t DamageTime = 0;
  int32_t Life = 37;
  uint16_t FallSpeed = 7, WalkSpeed = 45;
  uint32_t EndTime = 0, FrameTime = 0;
  uint16_t WalkFrame = 1, IdleFrame = 1;
  uint8_t Airborne = 0, Dead = 0, SoundPending = 1;
  uint8_t FaceLeft = 0, FaceRight = 0;
  uint8_t LeftJump = 0, RightJump = 0;  // set by a left or a right press
  uint8_t Ended = 0;                    // the outcome is decided
  uint32_t Frames = 0, DrawnFrames = 0;

 private:
  TDrelPictures pictures_;
};
