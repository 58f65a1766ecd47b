// The poison catch: five creatures walk between five spots of a village; in
// each wave some of them come out and walk to a neighbouring spot, where
// they vanish. A panel shows the creature wanted now; the player picks a
// creature up with the left button, carries it to the pot and lets it go
// there. A wanted creature in the pot scores its number. 60 seconds.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "features/minigames/drel_game.h"

class Tqm_MemSur;

struct PoisonCreatureRec {
  int32_t X = 0, Y = 0;  // top-left of the 92 x 60 sprite (play area)
  int32_t DrawnY = 0;
  int32_t StartX = 0, StartY = 0;
  int16_t FootX = 46, FootY = 30;
  int16_t AnchorX = 0, AnchorY = 0;
  uint16_t Speed = 40;
  bool Gone = true;
  bool FacingLeft = false;
  uint32_t PauseTime = 0, SegmentTime = 0;
  int8_t Spot = 1, NextSpot = 1;
  int32_t TargetX = 0, TargetY = 0;
  bool Captured = false, Paused = false, Held = false, Rising = true, Falling = false;
};

class TPoison {
 public:
  TPoison();
  TPoison(const TPoison&) = delete;
  TPoison& operator=(const TPoison&) = delete;
  // The logic of one frame (the pointer's play-area position is kept).
  void Step(int32_t x, int32_t y);
  // Draws the game with the pointer at play-area (x, y); runs the clock,
  // the waves and the end.
  void Draw(Tqm_MemSur& dest, int32_t x, int32_t y);

  void ChooseNextSpot(size_t i);
  void NewWave();
  void NewWanted();
  void UpdateCreature(size_t i);
  // Whether creature 1 or 2 has passed the middle of its way.
  bool Passed(size_t i) const;
  // The creature's hit box (play area).
  TRect HitBox(size_t i) const;
  bool InWave(size_t i) const;

  struct Spot {
    int16_t X, Y;
    std::vector<int8_t> Neighbours;
  };
  static const std::array<Spot, 5> kSpots;
  static constexpr const char* kWantedPattern = "0113001234012000123401210";

  uint16_t Score = 0;
  int8_t WaveSize = 0, Finished = 0, Wanted = -1;
  std::string WaveSet;
  int32_t TimeLeft = 60;
  uint16_t WalkFrame = 1, PotFrame = 0;
  uint16_t HeldCreature = 7;
  uint16_t CursorState = 1, CursorFrame = 0;
  uint16_t HopperSpeed = 40;
  uint32_t WalkTime = 0, SecondTime = 0, TakeOffTime = 0, PotTime = 0, CursorTime = 0, EndTime = 0;
  bool Grabbed = false, Holding = false, Pressed = false;
  std::array<PoisonCreatureRec, 5> Creatures{};
  int32_t PressX = 0, PressY = 0, ReleaseX = 0, ReleaseY = 0;
  int32_t PointerX = 0, PointerY = 0;
  uint32_t Frames = 0, DrawnFrames = 0;

 private:
  void PutAtSpot(PoisonCreatureRec& c, int8_t spot);
  TDrelPictures pictures_;
  TDrel_Number number_;
};

// The running poison catch (null while none runs).
extern TPoison* Poison;
