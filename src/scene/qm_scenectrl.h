// The scene controller of the game stage.
#pragma once
#include <cstdint>
#include <deque>
#include <string>

class Tqm_SceneCtrl {
 public:
  uint8_t SceneKind = 0;        // 2: a scene where mini-game results are held back
  uint8_t BattleRequested = 0;  // a fight request went out
  uint8_t Busy = 0;             // the head action of the queue is under way
  std::deque<std::string> Actions;  // queued scene actions

  // Ends the current queued action: clears the busy flag and moves the queue on.
  void NextAction();
};

extern Tqm_SceneCtrl* qm_SceneCtrl;
