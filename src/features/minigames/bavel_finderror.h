// The spot-the-difference game: one picture twice, side by side, patches
// drawn onto the right copy. The player clicks the differences on the right
// picture: five levels of 3, 5, 7, 9 and 11 differences, each on a picture
// not used before, within 99 seconds. A click that finds nothing costs one
// of five lives; each of three hint tokens points out one difference.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "features/minigames/drel_game.h"

class Tqm_MemSur;
class Tqm_MrgFile;

class TBavel_FindError {
 public:
  TBavel_FindError();
  ~TBavel_FindError();
  TBavel_FindError(const TBavel_FindError&) = delete;
  TBavel_FindError& operator=(const TBavel_FindError&) = delete;
  // Sets up a level when one is due.
  void Step();
  // Draws the game; runs the clock and the end.
  void Draw(Tqm_MemSur& dest);
  // A left press at screen (x, y).
  void MouseDown(int32_t x, int32_t y);
  // The difference of the level that uses the point, or -1.
  int32_t IndexOfPoint(int32_t point) const;
  // Points out a difference still to find, for a moment.
  void UseHint();
  // The screen rectangle of difference i's patch.
  TRect PatchRect(size_t i) const;
  // The right picture's rectangle on the screen.
  TRect RightPicture() const;
  // Where the circle on difference i goes (background coordinates).
  void CircleAt(size_t i, int32_t& x, int32_t& y) const;

  // The points of pictures 1..15 (background coordinates).
  static const std::array<std::array<std::array<int16_t, 2>, 20>, 15> kPoints;

  Tqm_PlainPic Background;
  std::vector<uint8_t> Bgr;
  Tqm_Mem8bit Base, Token, Circle, Cross;
  std::array<Tqm_Mem8bit, 5> LifePictures;
  std::vector<std::unique_ptr<Tqm_Mem8bit>> Markers, Patches;
  std::vector<uint8_t> PointOf;   // the point (0..19) of each difference
  std::vector<uint8_t> NotFound;  // 1 until found
  std::vector<uint8_t> Found;     // the points found, in order
  int32_t Differences = 0, Remaining = 0;
  int32_t Lives = 5, Tokens = 3, Crosses = 0;
  std::array<bool, 20> PointUsed{};
  std::array<std::array<int32_t, 2>, 5> CrossAt{};
  std::array<uint16_t, 5> Blink{};
  uint8_t Picture = 0;  // 0..14
  bool Ended = false;
  uint32_t StartTime = 0, EndTime = 0;
  int32_t SecondsLeft = 99;
  int32_t HintX = 0, HintY = 0;
  uint32_t HintTime = 0;
  bool HintShown = false;
  uint8_t State = 0;  // 0 instructions, 1 playing, 2 out of lives, 3 all cleared, 4 out of time
  uint8_t LevelsLeft = 4, SetUpFor = 0;
  bool LevelReady = false;
  std::array<bool, 15> PictureUsed{};
  std::vector<uint8_t> Pictures;  // the pictures of the levels, in order
  uint32_t Frames = 0, DrawnFrames = 0;

 private:
  void SetUpLevel();
  void Load(const std::string& name, Tqm_Mem8bit& picture, bool keyed);

  TDrel_Number number_;
};
