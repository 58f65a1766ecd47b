// The needle carving game: the player drags a golden needle along a narrow
// winding track while three hazards cross the screen; touching a hazard or
// leaving the track costs one of five lives. Reaching all six marks within
// five minutes wins. Mode 0 carves a word past three bees; mode 1 pricks six
// acupoints past a snake, a centipede and a spider.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics/kernels.h"
#include "graphics/mem8bit.h"
#include "graphics/memsur.h"

// A creature of the acupoint mode: 4 frames across, 8 directions down.
class Trf_Insect : public Tqm_Mem8bit {
 public:
  explicit Trf_Insect(uint8_t kind);
  // Stores the position and rebuilds the hit boxes.
  void MoveTo(int32_t x, int32_t y);
  void Draw(Tqm_MemSur& dest);
  // Whether the needle point p hits the body.
  bool HitTest(int32_t px, int32_t py) const;

  uint8_t Shape = 0;  // 0 seven segments, 1 one compact body
  int32_t X = 0, Y = 0;
  uint8_t Direction = 0;     // 0..7
  std::array<TRect, 11> Boxes{};  // 2 the drawn cell, 3 the compact body, 4..10 the segments
  uint32_t FrameTime = 0;
  uint16_t FrameInterval = 300;
  uint8_t Frame = 1;  // 1..4
  uint8_t Visible = 1;
};

// The needle: its point is its position (the picture's top-left corner).
class Trf_Needle {
 public:
  Trf_Needle();
  void Draw(Tqm_MemSur& dest) const;
  void SetPosition(int32_t x, int32_t y);

  Tqm_Mem8bit Picture;
  int32_t X = 0, Y = 250;
  TRect Grab{};
};

class Trf_CarveBee {
 public:
  static constexpr uint8_t kOnTrack = 0, kOffTrack = 1, kStung = 2, kOnMark = 4, kNoLives = 'M', kCarved = 'X',
                           kTimeOver = 'c';
  static const std::array<TRect, 69>& Track();
  static const std::array<TRect, 6>& Marks();
  // Where the needle goes back to when mark i is the highest reached.
  static const std::array<std::array<int32_t, 2>, 6>& PutBackPoints();

  Trf_CarveBee();
  ~Trf_CarveBee();
  Trf_CarveBee(const Trf_CarveBee&) = delete;
  Trf_CarveBee& operator=(const Trf_CarveBee&) = delete;
  // The per-frame rules (the hub has set the desired needle position).
  void Step();
  // The drawing and the life rules.
  void Draw(Tqm_MemSur& dest);
  // Whether the point lies in the needle's grab square.
  bool GrabContains(int32_t x, int32_t y) const;
  // The hub's press in the grab square: dragging with the needle's offset.
  void Grab(int32_t mouseX, int32_t mouseY);
  void PutNeedleBack();

  std::unique_ptr<Trf_Needle> Needle;
  Tqm_Mem8bit ClockBee, BeeSheet, SadBee, StingMarker, OffMarker, Word;
  uint8_t ClockFrame = 0, BeeCounter = 0;
  int32_t FlyX = 655, FlyY = 355;
  std::array<std::array<int32_t, 2>, 3> BeePos{{{0, -20}, {0, -5}, {0, 70}}};
  std::array<int32_t, 3> PathCounter{0, 0, 0};
  Tqm_PlainPic Background;
  std::vector<uint8_t> Bgr;
  std::array<int32_t, 3> PathOffset{0, 0, 0};
  uint8_t Ending = 0;
  uint32_t EndTime = 0;
  uint32_t OffTrackFrames = 0;
  uint8_t Lives = 5;
  std::array<TRect, 3> BeeHit{};
  int32_t DesiredX = 0, DesiredY = 250;
  uint8_t Dragging = 0;
  std::array<uint8_t, 6> Reached{};
  uint8_t State = kOnTrack;
  uint32_t Deadline = 0;
  uint32_t ClockStamp = 0, BeeStamp = 0;
  int32_t SoundCounter = 0;
  uint32_t Remaining = 300;
  uint8_t Stung = 0;
  uint16_t ClockInterval = 150, BeeInterval = 80;
  std::vector<std::unique_ptr<Trf_Insect>> Insects;
  std::array<uint8_t, 3> BeeDirection{0, 0, 0};
  uint8_t Mode = 0;
  std::string HazardText;
  int32_t GrabX = 0, GrabY = 0;

 private:
  void MoveHazards();
  void DrawClock(Tqm_MemSur& dest, bool messages);
  void FlyAway(Tqm_MemSur& dest, int32_t step);
  void StartEnding();
  void StepClockFrame();
  bool gone_ = false;
};
