// Shots and blasts on the sea: ammunition flying from one point to another
// and blast pictures that play once where they land.
#pragma once
#include <cstdint>
#include <vector>

class TDrel_AmmuManager {
 public:
  struct Shot {
    int32_t Kind = 0;
    int32_t FromX = 0, FromY = 0, ToX = 0, ToY = 0;
    int32_t Speed = 0;
  };
  struct Blast {
    int32_t Picture = 0;
    int32_t X = 0, Y = 0;
  };
  std::vector<Shot> Shots;
  std::vector<Blast> Blasts;

  void Launch(int32_t kind, int32_t fromX, int32_t fromY, int32_t toX, int32_t toY, int32_t speed) {
    Shots.push_back({kind, fromX, fromY, toX, toY, speed});
  }
  void AddBlast(int32_t picture, int32_t x, int32_t y) { Blasts.push_back({picture, x, y}); }
};

// The manager (null until the first shot or blast).
extern TDrel_AmmuManager* AmmuManager;
