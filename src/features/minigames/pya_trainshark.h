// The pet shark's training pool (mini game 57): for 30 seconds the player
// steers his shark with the mouse through a shoal while bombs drift in from
// the left; every bomb touched is reported, and the count is the training's
// result. The right button makes the shark jump (no bomb touches it then).
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "features/minigames/pya_gameunit.h"
#include "features/minigames/pya_tableframe.h"

class Tqm_MemSur;
class TPya_Ani;
class Tqm_MrgFile;

class TPya_TrainShark : public TPya_SpriteOwner {
 public:
  static constexpr int32_t kAreaX = 85, kAreaY = 0, kAreaWidth = 630, kAreaHeight = 470;
  static constexpr size_t kBombs = 40;

  // The shark's colour 1..4 picks its picture; another colour leaves it
  // without one (it still plays).
  explicit TPya_TrainShark(uint8_t colour);
  ~TPya_TrainShark() override;

  void Update();
  void Paint(Tqm_MemSur& dest);
  void Jump(int32_t x, int32_t y);
  void JumpEnded() { Jumping = false; }
  void MouseMove(uint32_t shift, int32_t x, int32_t y);
  bool HitsShark(const TRect& r) const;
  void GameOver();
  void SpawnBombs();
  bool BombOverlaps(size_t i, int32_t x, int32_t y, int32_t wanted) const;

  std::unique_ptr<TPya_GameUnit> Shoal, Shark;
  std::array<std::unique_ptr<TPya_GameUnit>, kBombs> Bombs;
  std::unique_ptr<TPya_Ani> JumpAnimation;
  int32_t BombCounter = 0;
  TPya_Num Countdown{1};
  bool Over = false;
  uint32_t OverTime = 0;
  bool Jumping = false;
  bool Finished = false;
  int32_t Hits = 0;
};

// The picture of a shark colour 1 black, 2 blue, 3 green, 4 red; empty for others.
std::string SharkPictureOf(int32_t colour);
