// One firework spark: thrown from its burst point in a random direction on a
// projected ground plane, it rises and falls on a parabola, lands on a base
// line below it, bounces with halved speed and lift, and twinkles through
// the frames of its colour's picture. The map view's bursts own the sparks.
#pragma once
#include <cstdint>

class Tqm_MemSur;

class TDrel_Fire {
 public:
  int32_t X0 = 0, Y0 = 0, Z0 = 0, T = 0;
  int32_t X = 0, Y = 0, Z = 0;
  uint8_t Frame = 0;
  uint8_t Colour = 1, Kind = 1;
  uint8_t Perspective = 2;
  uint8_t SpeedRange = 1;
  uint16_t Direction = 0;
  int32_t Depth = 0;
  uint8_t Gravity = 0;
  // Source rectangle of the current frame in the colour's picture strip
  // (the frames lie side by side, so its top is the strip's).
  int32_t FrameLeft = 0, FrameRight = 0, FrameBottom = 0;
  uint32_t LastStep = 0;
  bool FirstFall = true;
  int16_t SpeedBoost = 0;
  int16_t Lift = 0;
  // 0 spiral, 1 bounce.
  uint8_t Motion = 0;
  int32_t Speed = 0;

  // A spark of colour 1..5 and kind 1..5 at map point (x, y); other values
  // are taken as 1.
  TDrel_Fire(uint8_t colour, uint8_t kind, int32_t x, int32_t y);
  // One step of the burst aged age (at most every 30 ms of the frame clock).
  void Tick(int32_t age);
  void Draw(int32_t viewX, int32_t viewY, Tqm_MemSur& dest) const;
  // The colour's picture name and frame size.
  static const char* PictureName(uint8_t colour);
  static void FrameSize(uint8_t colour, int32_t& width, int32_t& height);

  void PickFrame(int32_t age);
  void Move();
};
