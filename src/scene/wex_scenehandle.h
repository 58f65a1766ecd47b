// The element scenes (the walk-in scenes of scene mode 1).
#pragma once
#include <cstdint>

class Wex_SceneHandle {
 public:
  uint8_t DisplaySwitch = 0;  // the game master's ground display switch
};

extern Wex_SceneHandle* SceneHandle;

// The game master's ground display switch (flipped by the repeated command
// "地表透明").
extern uint8_t GmGroundSwitch;
