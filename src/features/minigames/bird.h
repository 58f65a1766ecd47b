// Bird grabbing: birds fly across the field in straight lines; four baskets
// sit in the corners and one of them is open. The player presses on a bird
// to grab it, drags it and lets it go over the open basket. All birds must
// be put away within 60 seconds.
#pragma once
#include <cstdint>
#include <vector>

#include "features/minigames/drel_game.h"

class Tqm_MemSur;

struct BirdRec {
  int32_t X = 0, Y = 0;  // top-left of the 60 x 58 bird (play area)
  int32_t StartX = 0, StartY = 0;
  int32_t TargetX = 0, TargetY = 0;
  int32_t Dx = 0, Dy = 0;
  uint8_t InBasket = 0, Held = 0;
  uint8_t Facing = 3;  // 1 moving right, 2 moving left, 3 straight up or down
  uint32_t FlightTime = 0;
};

class TBird {
 public:
  // The level 1..5 (speed and call period); the bird count is the flock's size.
  explicit TBird(int32_t level);
  ~TBird();
  TBird(const TBird&) = delete;
  TBird& operator=(const TBird&) = delete;
  // One frame with the pointer's play-area position.
  void Step(int32_t mx, int32_t my);
  // Draws the game; runs the countdown and decides the outcome.
  void Draw(Tqm_MemSur& dest);
  // A new flight of bird i (re-entering from its third's side when asked).
  void NewFlight(size_t i, bool enter);
  // Bird i's hit box for the flap frame, right and bottom excluded.
  TRect HitBox(const BirdRec& b) const;
  // The open basket's hit rectangle (play area).
  static TRect BasketRect(int32_t k);

  int32_t Level = 1;
  int32_t Count = 0;  // N
  int32_t Speed = 160;
  uint32_t FlapTime = 0, CountdownTime = 0, BlinkTime = 0, EndTime = 0;
  uint8_t FlapFrame = 1, BlinkFrame = 1;
  int32_t Countdown = 63;
  int32_t Left = 0;
  int32_t Active = 0;
  uint16_t OpenBasket = 1;
  uint16_t CallPeriod = 7;
  uint8_t Grabbed = 0;
  uint8_t SoundPending = 1;
  int32_t PressX = 0, PressY = 0, ReleaseX = 0, ReleaseY = 0;  // play area; 0 = none
  uint32_t Frames = 0, DrawnFrames = 0;

 private:
  TDrelPictures pictures_;
};
