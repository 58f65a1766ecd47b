// The waterfall fishing game: fish tumble down a waterfall into a pool; the
// player holds the left button to charge a bar of 22 segments and releases
// it over the water: from segment 19 on, a hand sweeps through the water and
// catches the fish under the release point. Two kinds are counted; the game
// ends 60 seconds after it was created (plus 3 seconds).
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/qm_wextime.h"
#include "graphics/kernels.h"
#include "graphics/mem8bit.h"
#include "graphics/memsur.h"

class Tqm_MrgFile;

class Wex_CatchFishHandle {
 public:
  // A framed animation: cells stacked vertically unless said otherwise.
  struct Animation {
    Tqm_Mem8bit Picture;
    int32_t Frame = 0;
    WexTime Timer;
    uint32_t Interval = 0;
    int32_t X = 0, Y = 0;
    bool Shown = false;
    // Starts its timer; true when a step is due.
    bool Due();
  };
  struct Fish {
    int32_t X = 0, Y = 0;
    int32_t Frame = 0;
    int32_t Lane = 0;  // 0..3
    std::unique_ptr<Tqm_Mem8bit> Picture;
    WexTime Timer;
    int32_t Interval = 5;  // ms, 5..104
    int32_t Drop = 0;
    bool Active = true;
    int32_t Row = 0;  // near fish: the direction of swimming
  };
  static constexpr int32_t kBarSegments = 22, kStrikeFrom = 19;
  static constexpr TRect kFallFoot{234, 277, 576, 320}, kPool{40, 320, 782, 500};

  Wex_CatchFishHandle();
  ~Wex_CatchFishHandle();
  Wex_CatchFishHandle(const Wex_CatchFishHandle&) = delete;
  Wex_CatchFishHandle& operator=(const Wex_CatchFishHandle&) = delete;
  // Nothing: the frame is all in Draw.
  void Step();
  // Updates the game, then draws it; ends it 3000 ms after the time is up.
  void Draw(Tqm_MemSur& dest);
  // Left button only: the press charges the bar, the release strikes.
  void MouseDown(uint8_t button, uint32_t shift, int32_t x, int32_t y);
  void MouseUp(uint8_t button, uint32_t shift, int32_t x, int32_t y);

  void Update();
  void SpawnAttempt();
  // The near fish a far fish of that lane and step interval becomes.
  void MakeNearFish(int32_t lane, int32_t interval);
  // left <= x < right and top <= y < bottom.
  static bool FishInside(const TRect& r, int32_t x, int32_t y);

  Tqm_PlainPic Background;
  std::vector<uint8_t> Bgr;
  WexTime SpawnTimer, BarTimer, EndTimer;
  Animation Waterfall;
  std::vector<Fish> FarFish, NearFish, NearFish2;
  Animation Hand, Splash, CatchShow, MissShow;
  int32_t FirstAlive = 0, SecondAlive = 0, FarAlive = 0;
  Tqm_Mem8bit TableBG, Table, KindIcon, KindIcon2;
  Tqm_Mem8bit Cursor, Cursor2;
  int32_t CursorFrame = 0;
  WexTime CursorTimer;
  int32_t Bar = 0;
  std::array<Tqm_Mem8bit, kBarSegments> Segments;
  bool Held = false;
  Animation Snow;
  uint32_t StartTime = 0;
  bool TimeUp = false;
  int32_t GameSeconds = 60;
  bool LastCaught = false;
  int32_t LastX = 0, LastY = 0;
  int32_t Catch1 = 0, Catch2 = 0;  // first-kind and second-kind counts

 private:
  void LoadFish(Fish& fish, const char* entry);
  std::unique_ptr<Tqm_MrgFile> archive_;
  bool ended_ = false;
};
