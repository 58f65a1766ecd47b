// The catch-the-falling game: a catcher walks along the bottom of a 640 x
// 480 field and catches things falling from five lanes, thirty of them one
// every two seconds; the game ends after the last one or after too many
// misses. Five kinds differ in pictures, misses allowed, texts and report.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "base/qm_wextime.h"
#include "graphics/kernels.h"
#include "graphics/mem8bit.h"
#include "graphics/memsur.h"

class Wex_CatchManHandle {
 public:
  struct Faller {
    uint8_t Lane = 1;   // 1..5
    uint8_t Speed = 1;  // 1..3
    int32_t X = 0, Y = 0;
    uint8_t State = 0;  // 0 falling, 1 caught, 2 on the ground, 3 gone
    WexTime FrameTimer, GroundTimer;
    int32_t Frame = 0;  // 0..5
    std::array<Tqm_Mem8bit, 6> Pictures;  // four falling frames, caught, missed
  };
  static constexpr int32_t kFallers = 30;

  explicit Wex_CatchManHandle(int32_t kind);
  ~Wex_CatchManHandle();
  Wex_CatchManHandle(const Wex_CatchManHandle&) = delete;
  Wex_CatchManHandle& operator=(const Wex_CatchManHandle&) = delete;
  // Nothing: the game runs in Draw.
  void Step();
  void Draw(Tqm_MemSur& dest);
  void MouseDown(uint8_t button, uint32_t shift, int32_t x, int32_t y);
  void MouseUp(uint8_t button, uint32_t shift, int32_t x, int32_t y);
  void KeyDown(uint16_t key);

  void Release();
  // Stores a target within the catcher's bounds (not the catcher's x plus width).
  void SetTarget(int32_t x);
  // The misses of the kind's miss line (0: "已死 ", else "漏接 ").
  static int32_t MissesAllowedFor(int32_t kind) { return kind == 1 ? 1 : 3; }

  Tqm_PlainPic Background;
  std::vector<uint8_t> Bgr;
  std::array<Tqm_Mem8bit, 11> Catcher;
  uint8_t CatcherState = 1;  // 0 walking left, 1 standing, 2 walking right, 3 catching
  int32_t CatcherFrame = 1;
  int32_t X = 300, Y = 320;
  WexTime FrameTimer, MoveTimer, SpawnTimer, PoseTimer;
  int32_t Target = 0;
  int32_t ReleasedCount = 0, Caught = 0;
  std::array<Faller, kFallers> Fallers;  // index 0..29 for records 1..30
  uint8_t Ending = 0;
  uint32_t EndStamp = 0;
  int32_t Misses = 0;
  uint8_t Kind = 0;
  uint8_t MissesAllowed = 3;
  int32_t CatcherHeight = 0, CatcherWidth = 0, FallerWidth = 0, FallerHeight = 0;

 private:
  void StartEnding();
  void Finish();
  bool ended_ = false;
};
