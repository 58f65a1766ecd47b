// The acupoint trial: a figure with 20 acupoints. Each stage shows a
// sequence of points, one a second; the player then clicks them in the same
// order from memory. Stages grow by two points.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "features/minigames/drel_game.h"

class Tqm_MemSur;

struct HitPointRec {
  int32_t X = 0, Y = 0;  // play-area position of the sprite's top-left corner
  uint32_t Time = 0;     // the animation stamp
  uint16_t Frame = 0;    // the animation frame (0: nothing drawn)
};

class THitLight {
 public:
  // The level L (0: the graded plan of 3, 5, 7, 9 and 11 points; else one
  // stage of L points) and the event plan (1: stages of 3, 5 and 7 points).
  THitLight(int32_t level, uint8_t eventPlan);
  THitLight(const THitLight&) = delete;
  THitLight& operator=(const THitLight&) = delete;
  // The logic of one frame: the end, the pending click, the stage's end.
  void Step();
  // Draws the game onto dest; advances the demonstration and the stages.
  void Draw(Tqm_MemSur& dest);
  // Judges the pending click against the next point of the sequence.
  void CheckHit();
  // The number cell k of row 1 (plain) or row 2 (highlighted) of "Hit02".
  static TRect NumberCell(int32_t row, int32_t k);
  // Whether the play-area point lies on point p.
  bool OnPoint(size_t p, int32_t x, int32_t y) const;
  // A new sequence of N distinct random points.
  void NewSequence();

  static const std::array<std::array<int16_t, 2>, 20> kPoints;

  uint32_t DemoTime = 0, StageDoneTime = 0, FailTime = 0, EndTime = 0;
  uint16_t N = 3, Shown = 0, Next = 0, StageDone = 0, FailFrame = 0;
  uint16_t FailX = 0, FailY = 0;
  std::vector<uint16_t> Sequence, Hits;
  std::vector<HitPointRec> Points;
  uint8_t Playing = 0, StageOver = 0, Failed = 0, Complete = 0;
  int32_t Level = 0;
  uint8_t EventPlan = 0;
  uint8_t LastN = 11;
  int32_t ClickX = 0, ClickY = 0;  // the pending click (play area; 0, 0 = none)
  uint32_t Frames = 0, DrawnFrames = 0;

 private:
  void Text(Tqm_MemSur& dest, int32_t x, int32_t y, const char* text, int32_t second, int32_t step) const;
  void NextStage();

  TDrelPictures pictures_;
};
