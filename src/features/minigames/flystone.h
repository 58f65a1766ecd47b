// The field of the light-jump game (with TPlayerJump): logs and rocks rise
// slowly from below while drifting left and right; spikes line the top.
// It keeps the countdown: surviving 60 seconds wins.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "features/minigames/drel_game.h"

class Tqm_MemSur;

// One floating object.
struct StoneRec {
  int32_t X = 0, Y = 0;  // top-left (play area)
  int32_t LastX = 0;     // x at the last move
  int32_t StartY = 0;
  int32_t Left = 0, Right = 0;  // the drift bounds (Right = Left + 250)
  int32_t Goal = 0;             // the bound it drifts toward
  int32_t Kind = 1;             // 1 log, 2 throwing rock, 3 rock, 4 breaking log
  uint16_t Frame = 1;
  uint32_t HTime = 0, VTime = 0, AnimTime = 0;
};

// A kind's size for standing and the height of the feet on it.
struct StoneKind {
  int32_t Width, Height, Foot;
};

class TFlyStone {
 public:
  TFlyStone();
  ~TFlyStone();
  TFlyStone(const TFlyStone&) = delete;
  TFlyStone& operator=(const TFlyStone&) = delete;
  // The logic of one frame: spawning, drifting and rising.
  void Step();
  // Draws the field and the objects; runs the countdown.
  void Draw(Tqm_MemSur& dest);
  // Renews an object below the field.
  void Respawn(StoneRec& s);
  // The kind at a random position 1..positions of the pattern.
  int32_t KindFromPattern(int32_t positions) const;
  static StoneKind KindSize(int32_t kind);

  static constexpr const char* kPattern = "121131411311311141141211141121";

  uint32_t SpawnTime = 0, CountdownTime = 0, LandTime = 0;
  int32_t Countdown = 60;
  int32_t Active = 1;  // active objects, 1..6
  uint16_t RiseSpeed = 7, DriftSpeed = 20;
  std::vector<StoneRec> Stones;
  uint8_t Breaking = 0;  // the figure stands on a breaking log
  uint32_t Frames = 0, DrawnFrames = 0;

  const Tqm_PlainPic& Background() const { return pictures_.Background; }
  const Tqm_Mem8bit& Spikes() const { return pictures_.Sprite(3); }

 private:
  TDrelPictures pictures_;
};
