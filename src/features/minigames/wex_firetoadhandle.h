// The fire toad search: the player walks a figure through the paths of a
// burning field with the arrow keys to reach the fire toad within 120
// seconds. Two bats knock the figure down unless it crouches (space or a
// held mouse button); three frames in fire burn it.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "base/qm_wextime.h"
#include "graphics/kernels.h"
#include "graphics/mem8bit.h"
#include "graphics/memsur.h"

class Wex_FireToadHandle {
 public:
  struct Cell {
    uint8_t Path = 0;  // 1 path, 0 fire
    TRect Rect{};
  };
  struct Bat {
    int32_t X = 0, Y = 0;
    TRect Box{};
    int32_t Frame = 0;
    WexTime FrameTimer, CourseTimer;
    int32_t Course = 0;  // 0..7
  };
  static constexpr int32_t kColumns = 64, kRows = 48;

  Wex_FireToadHandle();
  ~Wex_FireToadHandle();
  Wex_FireToadHandle(const Wex_FireToadHandle&) = delete;
  Wex_FireToadHandle& operator=(const Wex_FireToadHandle&) = delete;
  // The whole frame of the game.
  void Draw(Tqm_MemSur& dest);
  void MouseDown(uint8_t button, uint32_t shift, int32_t x, int32_t y);
  void MouseUp(uint8_t button, uint32_t shift, int32_t x, int32_t y);
  void MouseMove(uint32_t shift, int32_t x, int32_t y);
  void KeyDown(uint16_t key, uint32_t shift);
  void KeyUp(uint16_t key, uint32_t shift);

  // The fire layout: byte (c - 1) * 48 + r - 1 for cell (c, r); 0 is path.
  static const std::array<uint8_t, kColumns * kRows>& FireTable();
  // Whether cell (c, r), c 1..64, r 1..48, is path.
  static bool IsPath(int32_t c, int32_t r);
  Cell& CellAt(int32_t c, int32_t r) { return Grid[static_cast<size_t>((c - 1) * kRows + (r - 1))]; }

  std::array<Tqm_PlainPic, 3> Backgrounds;
  std::vector<uint8_t> Bgr;
  WexTime BackgroundTimer;
  int32_t BackgroundFrame = 1;
  int32_t ToadFrame = 1;
  int32_t ToadX = 650, ToadY = 370;
  std::array<Tqm_Mem8bit, 4> Toads;
  WexTime ToadTimer;
  int32_t X = 145, Y = 440;
  int32_t FeetX = 0, FeetY = 0;
  TRect FigureBox{};
  uint8_t Direction = 1;  // 1 up, 2 left, 3 down, 4 right
  uint8_t Action = 0;     // 0 upright, 1 crouching, 2 fallen
  int32_t WalkFrame = 1;
  Tqm_Mem8bit ManWalk, ManSquat, FallPicture;
  WexTime WalkTimer, FallTimer;
  uint8_t GameState = 0;  // 0 standing, 1 walking, 2 over
  std::vector<Cell> Grid;
  int32_t FireCounter = 0;
  std::array<Bat, 2> Bats;
  Tqm_Mem8bit BatPicture;
  uint32_t StartTick = 0;
  uint8_t Success = 0;
  TRect ToadBox{650, 370, 670, 390};
  uint32_t EndStamp = 0;
  uint8_t EndFlag = 0;

 private:
  void Fall();
  bool ended_ = false;
  bool fallDone_ = false;  // the fall picture has had its time
};
