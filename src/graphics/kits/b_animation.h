// A widget that shows one column of a picture strip, can cycle through a
// list of columns at a fixed interval and glide along waypoints at a fixed
// speed (pixels a second, computed from the segment's start so the frame
// rate does not matter). Events carry the widget's Value.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "graphics/widgets/qm_grbasic.h"

class TB_Animation : public Tqm_GrBasic {
 public:
  explicit TB_Animation(Tqm_GrBasic* owner);

  // Draws column Frames[Frame] of Pictures[0] at the parent's client origin
  // plus (PosX, PosY); kind 1 only. Left and Top are not used.
  void Paint() override;
  // The frame and path steps (while enabled), then Paint; no hit test.
  void Draw(Tqm_MenuHandler& handler) override;

  void SetAnimation(uint8_t kind, uint16_t frameCount, const std::vector<int32_t>& pictures, uint32_t interval);
  void SetFrames(const std::vector<uint16_t>& frames);
  void ResetFrame();
  void StartAnimating() { SetAnimating(true); }
  void StopAnimating() { SetAnimating(false); }
  void SetAnimating(bool on);
  void SetPath(const std::vector<TPoint>& points);
  void StartMoving() { SetMoving(true); }
  void StopMoving() { SetMoving(false); }
  void SetMoving(bool on);
  void SetSpeed(uint8_t pixelsPerSecond);
  void SetX(int32_t x) { PosX = x; }
  void SetY(int32_t y) { PosY = y; }
  // Plans the segment from the present position to Path[PathIndex],
  // skipping waypoints that coincide with it; ends the movement past the last.
  void StartSegment();
  void StepFrames();
  void StepPath();

  std::vector<TPoint> Path;
  uint16_t PathIndex = 0;
  uint32_t Interval = 150;
  uint8_t Kind = 1;
  uint32_t FrameStart = 0;
  uint8_t Direction = 0;
  uint32_t SegmentStart = 0;
  uint32_t SegmentLength = 0;
  double StepY = 0, StepX = 0;
  int32_t StartX = 0, StartY = 0;
  uint16_t FrameCount = 0;
  std::vector<int32_t> Pictures;
  bool Animating = false;
  bool Moving = false;
  std::vector<uint16_t> Frames;
  uint8_t Speed = 10;
  int32_t PosX = 0, PosY = 0;
  bool Loop = false;
  std::function<void(int32_t value)> OnEnd;
  std::function<void(int32_t value, int32_t index)> OnWaypoint;
  uint8_t Frame = 0;
  bool Reverse = false;
};
