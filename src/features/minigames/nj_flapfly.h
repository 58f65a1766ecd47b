// The fly-stabbing game: a man with a spear and 15 flies above his head; the
// arrow keys stab left, up or right and kill every live fly in that
// direction's zone. All 15 within 50 seconds succeed; Esc ends at once.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "graphics/kernels.h"
#include "graphics/mem8bit.h"
#include "graphics/memsur.h"

// One fly: the picture "FlyLR" (four cells) and its flight.
class Tnj_Fly : public Tqm_Mem8bit {
 public:
  Tnj_Fly();
  // Steps (when moving), keeps it inside its box and draws it.
  void MoveAndDraw(Tqm_MemSur& dest, bool moving);
  // A dead fly drops 3 pixels a frame.
  void Fall(Tqm_MemSur& dest);

  uint32_t WingStamp = 0;
  int32_t X = 0, Y = 0;  // fly coordinates: drawn at (x + 74, y + 4)
  int32_t Direction = 1;  // 1 down, 2 right-down, 3 right, 4 right-up, 5 up, 6 left-up, 7 left, 8 left-down
  uint32_t TurnStamp = 0;
  bool Dead = false;
  bool Hovering = false;
};

class Tnj_FlapFly {
 public:
  Tnj_FlapFly();
  void Reset();
  // The flies' turns.
  void Step();
  void Draw(Tqm_MemSur& dest);
  void KeyDown(uint16_t key, uint32_t shift);
  void KeyUp(uint16_t key, uint32_t shift);
  // left <= x < right and top <= y < bottom.
  static bool InZone(int32_t x, int32_t y, const TRect& r);

  Tqm_PlainPic Background;
  std::vector<uint8_t> Bgr;
  Tqm_Mem8bit Man, ManLeft, ManUp, ManRight, Hit, Panel;
  int32_t Pose = 0;  // 0 at rest, 1 left, 2 up, 3 right
  std::array<TRect, 3> Zones{};
  int32_t FlyCount = 15, FliesLeft = 15;
  int32_t FlashDirection = 0;
  uint32_t StartTime = 0, LastStab = 0, EndTime = 0;
  bool Ready = true;
  std::vector<std::unique_ptr<Tnj_Fly>> Flies;

 private:
  bool ended_ = false;
};
