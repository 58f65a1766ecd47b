// The ward defence: four patients lie in a ward; angels come down towards
// them, and an angel that reaches a patient takes him. The needle drives
// angels away, the medicine jar restores a patient's life; each patient's
// life also drains by itself. Keeping a patient alive for 60 seconds wins.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "features/minigames/drel_game.h"

class Tqm_MemSur;

struct HosPatientRec {
  int32_t Bed = 0;  // 0 first, 1 middle, 2 last
  int32_t Life = 200;
  int32_t Frame = 0;
  uint32_t Time = 0;
  int32_t X = 0, Y = 0;
};

struct HosAngelRec {
  int32_t X = 0, Y = 0;
  int32_t Frame = 0;
  int32_t State = 2;  // 0 coming down, 2 waiting
  int32_t Lane = 0;
};

class TMib_Hos {
 public:
  explicit TMib_Hos(int32_t level);
  virtual ~TMib_Hos();
  TMib_Hos(const TMib_Hos&) = delete;
  TMib_Hos& operator=(const TMib_Hos&) = delete;
  // The logic of one frame.
  void Step();
  // Draws the ward, the patients, the angels, the tool and the texts.
  void Draw(Tqm_MemSur& dest);
  // A press at screen (x, y): the right button switches the tool.
  void MouseDown(int32_t x, int32_t y, uint8_t button);
  // The end: once over, the result; the game ends 3 s later.
  void EndGame();

  static constexpr int32_t kLaneX[4] = {44, 212, 352, 506};

  int32_t Level = 0;
  bool Over = false, Lost = false;
  uint32_t LastTick = 0, StartTime = 0, EndTime = 0;
  Tqm_PlainPic Ward;
  std::vector<uint8_t> Bgr;
  int32_t Tool = 1;  // 0 needle, 1 medicine jar
  int32_t ToolFrame = 0;
  std::array<HosPatientRec, 4> Patients{};
  std::array<HosAngelRec, 20> Angels{};
  int32_t AngelsOut = 0;
  uint32_t Frames = 0, DrawnFrames = 0;

 private:
  enum HosSprite : size_t {
    kBedLeft, kBedMid, kBedRight, kAngel, kJar, kNeedle, kGhost, kGoneLeft, kGoneMid, kGoneRight, kLifeBar, kUD, kLR
  };
  void ShowPointer();
  std::array<Tqm_Mem8bit, 13> pictures_;
};
