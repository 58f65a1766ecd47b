// The drinking contest: the player (right) and the opponent (left) pour
// wine and drink it; a quarter of the height poured fills the drinker's
// gauge and the first full gauge wins. The player pours by holding the left
// button and drinks by letting it go; pouring past the brim spills.
#pragma once
#include <cstdint>

#include "features/minigames/drel_game.h"

class Tqm_MemSur;

class TMib_DrinkWine {
 public:
  TMib_DrinkWine();
  // The logic of one frame.
  void Step();
  // Draws the game onto dest (and completes the drinks).
  void Draw(Tqm_MemSur& dest);

  // The cups' wine surfaces (empty at the bottom) and the gauges' levels.
  static constexpr int32_t kOpponentCupBottom = 290, kPlayerCupBottom = 53;
  // The player pours up to the brim of the cup.
  static constexpr int32_t kPlayerPourTarget = 0;
  static constexpr int32_t kGaugeEmpty = 228;
  static constexpr uint32_t kPourStepMs = 150, kStartMs = 2000, kEndMs = 3000;

  uint32_t StateStart = 0;
  uint32_t OpponentPourTime = 0, OpponentDrinkTime = 0, PlayerPourTime = 0, PlayerDrinkTime = 0, SpillTime = 0;
  uint8_t OpponentDrinking = 0, PlayerDrinking = 0, OpponentSoundPending = 0, PlayerSoundPending = 0;
  uint8_t State = 0;  // 0 the challenge, 1 the race, 2 the outcome
  int32_t OpponentTop = kOpponentCupBottom, PlayerTop = kPlayerCupBottom;
  int32_t OpponentTarget = 0;
  int16_t OpponentFull = 7, PlayerFull = 7;
  uint16_t OpponentFrame = 0, PlayerFrame = 0, SpillFrame = 0;
  int32_t OpponentSpeed = 0, OpponentSteps = 0, PlayerSpeed = 0, PlayerSteps = 0;
  int32_t OpponentGauge = kGaugeEmpty, PlayerGauge = kGaugeEmpty;
  // Written by the scene's mouse input: the left button went up / is held.
  uint8_t Released = 0, Held = 0;
  uint32_t Frames = 0, DrawnFrames = 0;  // frames stepped and drawn

  // A new opponent target: uniform over 241..263.
  static int32_t NewOpponentTarget();

 private:
  void DrawGauges(Tqm_MemSur& dest) const;
  void DrawResting(Tqm_MemSur& dest) const;
  void DrawDrinkers(Tqm_MemSur& dest);
  void Text(Tqm_MemSur& dest, int32_t x, int32_t y, const char* text) const;

  TDrelPictures pictures_;
};
