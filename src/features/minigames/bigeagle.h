// The eagle climb: three eagles fly back and forth across a valley, one
// above the other; the player's character stands on the lowest. A left
// click makes him jump; landing on a higher eagle carries him up, and
// landing on the topmost moves the valley down by a stage. Nine stages lead
// out of the valley, with 10 falls and 121 seconds.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "features/minigames/drel_game.h"

class Tqm_MemSur;

struct EagleRec {
  int32_t X = 0, Y = 0;  // corner of the 160 x 160 sprite (play area)
  int8_t Kind = 1;       // 1..9
  uint32_t DrawnTime = 0, MovedTime = 0;
  uint16_t Speed = 0;
  int16_t LeftBound = -10, RightBound = 480;
  bool Carrying = false, MovingLeft = false, MovingRight = false;
};

struct EagleKind {
  uint16_t Speed;
  int16_t Left, Right;
};

class TBigEagle {
 public:
  TBigEagle();
  virtual ~TBigEagle() = default;
  TBigEagle(const TBigEagle&) = delete;
  TBigEagle& operator=(const TBigEagle&) = delete;
  // The logic of one frame.
  void Step();
  // Draws the valley, the eagles, the man and the texts; scrolls a stage.
  void Draw(Tqm_MemSur& dest);
  // A left press: a jump when he stands and the valley is still.
  void MouseDown();
  // One step of a stage's scroll.
  void ScrollStep();

  static EagleKind KindOf(int32_t kind);
  // The kind at a position (1..) of the sequence; past its end, 1.
  static int8_t KindAt(int32_t position);
  static constexpr const char* kKinds = "146752689624476924668";

  std::array<Tqm_PlainPic, 3> Valleys;
  std::vector<uint8_t> Bgr;
  uint8_t ScrollSpeed = 18;
  uint8_t FallFrame = 1, WingFrame = 1;
  uint32_t FrameTime = 0, EndTime = 0, FallTime = 0, ScrollTime = 0, SecondTime = 0;
  int32_t Seam = 480, LowerOffset = 0;
  bool Swapped = true;
  bool Succeeded = false, Failed = false;
  uint8_t FallsLeft = 10;
  int32_t ManX = 295, ManY = 350;
  bool FacingLeft = false;
  int16_t TimeLeft = 121;
  bool Scrolling = false, Jumping = false, Falling = false;
  uint8_t Stage = 1;
  uint8_t Pose = 1;  // 0 hidden, 1 standing, 2 rising, 3 falling, 4 recovering
  uint32_t JumpTime = 0;
  int32_t Phase = 0;  // of a stage's scroll
  std::array<EagleRec, 4> Eagles{};  // 0 lowest .. 2 highest; 3 spare
  uint32_t Frames = 0, DrawnFrames = 0;

 private:
  void DrawEagle(Tqm_MemSur& dest, EagleRec& e);
  void Land(size_t i);

  Tqm_Mem8bit eagle_, man_, udFrame_, lrFrame_;
};
