// One decoration kind of the map view: the picture entry of its kind, the
// picture's size and anchor, its animation, and the source rectangle drawn.
#pragma once
#include <cstdint>
#include <string>

#include "graphics/kernels.h"

class TMib_Draw;
class Tqm_MemSur;

class TMib_Com {
 public:
  static constexpr uint8_t kNotAnimated = 255;

  explicit TMib_Com(TMib_Draw* owner) : Owner(owner) {}
  virtual ~TMib_Com() = default;
  TMib_Com(const TMib_Com&) = delete;
  TMib_Com& operator=(const TMib_Com&) = delete;

  // Draws the kind with its picture's top-left at screen (x, y) through the
  // owner's picture cache; drawIndex selects the animation state. True when
  // the work pick or the child pick picked it under the mouse.
  bool Draw(Tqm_MemSur& screen, int32_t x, int32_t y, int32_t drawIndex);
  // Advances the frame of draw number drawIndex and sets the source rectangle.
  void StepAnimation(int32_t drawIndex);
  // The work and farm variants of ids 3544..3571: may draw a work or crop
  // picture and set Replaced.
  void DrawWorkVariant(Tqm_MemSur& screen, int32_t x, int32_t y, int32_t drawIndex);

  TMib_Draw* Owner;
  int32_t Id = -1;          // -1: an empty kind slot
  std::string Name;         // the picture entry in the decoration archives
  int32_t Width = 0;        // picture width
  int32_t Height = 0;       // height of one frame
  int32_t AnchorX = 0;      // drawn this far left of and above its cell's corner
  int32_t AnchorY = 0;
  uint8_t FirstByte = 0;
  uint8_t FrameCount = kNotAnimated;
  uint8_t FrameDelay = 0;
  uint8_t SecondByte = 0;
  int32_t Value = 0;
  TRect Source{};           // the part of the picture drawn
  uint8_t Replaced = 0;     // a work or farm variant stood in this draw

 private:
  // The pick tests of steps 5 to 7 of a draw.
  bool Pick(const Tqm_MemSur* picture, int32_t x, int32_t y);
};
