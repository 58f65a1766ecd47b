// The pet shark's feeding pool (mini game 58): for 60 seconds food and bombs
// fall from the top and the player moves the shark's open mouth left and
// right under them. Legs, fish and meat add points, a bomb takes ten away;
// each catch is reported, and the score (30 or more wins) at the end.
#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "features/minigames/pya_gameunit.h"
#include "features/minigames/pya_tableframe.h"

class Tqm_MemSur;
class TPya_Ani;

class TPya_SharkGame : public TPya_SpriteOwner {
 public:
  static constexpr int32_t kAreaX = 85, kAreaY = 0, kAreaWidth = 630, kAreaHeight = 470;
  static constexpr size_t kSlots = 30;
  // Food kinds 1 leg, 2 fish, 3 meat, 4 bomb.
  struct TFoodKind {
    const char* Picture;
    int32_t Width, Height, Points;
  };
  static const std::array<TFoodKind, 4> kFood;

  TPya_SharkGame();
  ~TPya_SharkGame() override;

  void Update();
  void Paint(Tqm_MemSur& dest);
  void MouseMove(uint32_t shift, int32_t x, int32_t y);
  bool Catches(const TRect& r) const;
  void GameOver();
  void SpawnFood();
  bool FoodOverlaps(size_t i, int32_t x, int32_t y, int32_t wanted) const;
  // The score after a catch of the kind (never below 0).
  static int32_t ScoreAfter(int32_t score, uint8_t kind);
  // The kind of a draw 1..9: 1..3 leg, 4..5 fish, 6 meat, 7..9 bomb.
  static uint8_t KindOfDraw(int32_t k);

  std::unique_ptr<TPya_GameUnit> Catcher;
  std::array<std::unique_ptr<TPya_GameUnit>, kSlots> Food;
  std::unique_ptr<TPya_Ani> ResultAnimation;
  uint32_t LastSpawnTime = 0;
  int32_t Score = 0;
  TPya_Num Countdown{1};
  bool Over = false;
  bool Won = false;
  uint32_t OverTime = 0;
};
