// The find-the-dolls game: six levels of 3, 6, ... 18 little clay dolls
// hidden on a picture; each level opens with a ten-second countdown, then
// every doll must be clicked within the level's time. The missed dolls of
// a lost level blink under a light before the game ends.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "graphics/mem8bit.h"
#include "graphics/memsur.h"

class TPelk_FindDirtDollGame {
 public:
  struct Doll {
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;  // the hit rectangle
    uint8_t Found = 0;
    int32_t X = 0, Y = 0;  // where it was placed
  };

  TPelk_FindDirtDollGame();

  void Draw(Tqm_MemSur& dest);
  void MouseDown(uint8_t button, uint32_t shift, int32_t x, int32_t y);
  // Moves on to the next level (or the win) when every doll of level L is found.
  void NextLevel(int level);
  // The background and the first count dolls not yet found.
  void DrawField(Tqm_MemSur& dest, int count);
  // The highest level begun (1..6).
  int Level() const;
  // The level's time limit in ms, counted from its start.
  static uint32_t LevelLimit(int level);

  std::array<Doll, 18> Dolls{};
  std::array<uint8_t, 6> Backgrounds{};  // the background numbers 0..17
  std::array<uint8_t, 18> Kinds{};
  std::array<bool, 7> LevelFlags{};  // levels 1..6 begun, [6] all done
  uint8_t FoundInLevel = 0, FoundInAll = 0;
  uint32_t LevelTimeA = 0, LevelTimeB = 0;
  bool Playing = false;
  bool Won = false;
  bool Intro = false;

 private:
  void PlaceDolls(int count);
  void LoadBackground(int level);

  Tqm_PlainPic background_;
  std::vector<uint8_t> bgr_;
  std::array<Tqm_Mem8bit, 3> dolls_{};
};
