// The bee-catching game: up to five bees fly about a 640 x 480 field; the
// player catches one with a press, carries it and releases it over the lit
// one of three hives. The catch state is the screen cursor's number: 19
// ready, 21 carrying a bee, 20 after a miss until the button is released.
// After 60 seconds the score is the result.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "graphics/kernels.h"
#include "graphics/mem8bit.h"
#include "graphics/memsur.h"

class CBee {
 public:
  struct Slot {
    int32_t State = -1;  // -1 free, 1 flying
    int32_t X = 0, Y = 0;
    int32_t Direction = 1;  // 1 right, -1 left
    int32_t TargetX = 0, TargetY = 0;
  };
  static constexpr int32_t kReady = 19, kMissed = 20, kCarrying = 21;
  static constexpr std::array<std::array<int32_t, 2>, 3> kHives{{{210, 86}, {400, 86}, {600, 86}}};

  CBee();
  ~CBee();
  CBee(const CBee&) = delete;
  CBee& operator=(const CBee&) = delete;
  void Step();
  void Draw(Tqm_MemSur& dest);
  // A left press / release at screen (x, y).
  void Click(int32_t x, int32_t y);
  void MouseUp(int32_t x, int32_t y);

  void Spawn();
  void MoveBees();
  void CheckTarget(Slot& bee);
  static void RandomPoint(int32_t& x, int32_t& y);
  void HitBee(int32_t x, int32_t y);
  // The catch state: the screen cursor's number.
  static int32_t CursorNumber();
  static void SetCursorNumber(int32_t number);

  Tqm_PlainPic Background;
  std::vector<uint8_t> Bgr;
  Tqm_Mem8bit Sheet;
  std::array<Slot, 5> Bees{};
  int32_t LitHive = 0;
  int32_t HiveFrame = 0;
  int32_t Score = 0;

 private:
  bool ended_ = false;
};
