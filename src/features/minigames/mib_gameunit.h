// What the trial games share: the sprite arrays of the shooting trial (its
// shots), the jumping trial (its stones) and the bird-shooting trials (the
// birds). Each game sizes its array when it starts and the hub empties it
// when the game ends.
#pragma once
#include <cstdint>
#include <vector>

struct TGameSprite {
  int32_t X = 0, Y = 0;
  int32_t SpeedX = 0, SpeedY = 0;
  uint8_t Alive = 0;
};

// The shots of game 3, the stones of game 4, the birds of games 5, 25 and
// 64; empty while their game does not run.
extern std::vector<TGameSprite> ShotArray;
extern std::vector<TGameSprite> StoneArray;
extern std::vector<TGameSprite> BirdArray;
