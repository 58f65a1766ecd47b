// The fruit-catching game: fruit and a bad item fall over a 640 x 480 field;
// the player walks a character along the bottom by clicking where it should
// go. A fruit caught scores 1, the bad item costs 5 (not below 0); the game
// ends when the 60th fruit is released and leaves the score as its result.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "graphics/kernels.h"
#include "graphics/mem8bit.h"
#include "graphics/memsur.h"

// The walking character.
class Role {
 public:
  int32_t X = 400, Y = 405;  // foot point
  int32_t Mode = 1;          // 1 standing, 2 walking
  int32_t Direction = 0;     // 1 right, -1 left, 0 none
  int32_t Frame = 0;         // walking frame 0..3
  int32_t TargetX = 400;
  int32_t Effect = -1;         // -1 none, 1 hit by the bad item, 2 caught a fruit
  int32_t EffectCounter = -1;  // -1 none, else 0..3

  void Step();
  void SetMode(int32_t mode);
};

class CFruit {
 public:
  struct Slot {
    int32_t State = -1;  // -1 free, 1 falling
    int32_t Kind = -1;   // 0..4 fruits, 5 the bad item
    int32_t X = 0, Y = 0;
  };
  static constexpr int32_t kBadItem = 5;

  CFruit();
  // The timed steps: fall, release (and the end), walk and catch, effect.
  void Step();
  void Draw(Tqm_MemSur& dest);
  // A left press at screen (x, y): where the character walks.
  // The walker follows the click's x only.
  void Click(int32_t x, int32_t y);

  void Release();
  void Fall();
  void Catch();

  Tqm_PlainPic Background;
  std::vector<uint8_t> Bgr;
  Tqm_Mem8bit Sheet;
  std::array<Slot, 20> Slots{};
  Role Walker;
  int32_t LandingX = 0, LandingY = 0;
  int32_t Released = 0;  // fruits released (not the bad item)
  int32_t Score = 0;

 private:
  bool ended_ = false;
};
