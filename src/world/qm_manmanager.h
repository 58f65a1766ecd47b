// The characters on the current map and the one that the player steers.
// One instance, created when the world is built and kept in ManManager.
#pragma once
#include <cstdint>

#include "world/qm_man.h"

class Tqm_ManManager {
 public:
  // The own character; null between a map change's clearing and the own
  // character's re-creation, and outside the game.
  Tqm_Man* OwnMan = nullptr;
  // Set by Alt+J: the next ground click leaps instead of walking.
  uint8_t LeapFlag = 0;

  // How the own character was last sent towards a map point.
  enum class MoveKind : uint8_t { None, Walk, Leap, Sail, Scene, Base };
  MoveKind Move = MoveKind::None;
  int32_t TargetX = 0, TargetY = 0;

  // Walks the own character to a map point of the map view.
  void WalkTo(int32_t x, int32_t y) { Target(MoveKind::Walk, x, y); }
  // Leaps to a map point within the character's range; clears LeapFlag.
  void LeapTo(int32_t x, int32_t y) {
    LeapFlag = 0;
    Target(MoveKind::Leap, x, y);
  }
  // Moves the own ship towards a map point on the open sea.
  void SailTo(int32_t x, int32_t y) { Target(MoveKind::Sail, x, y); }
  // Walks in an element scene, and in a headquarters or home scene.
  void WalkInScene(int32_t x, int32_t y) { Target(MoveKind::Scene, x, y); }
  void WalkInBase(int32_t x, int32_t y) { Target(MoveKind::Base, x, y); }

 private:
  void Target(MoveKind kind, int32_t x, int32_t y) {
    Move = kind;
    TargetX = x;
    TargetY = y;
  }
};

// The characters' manager; null until the world is built.
extern Tqm_ManManager* ManManager;

// The own character of the characters' manager; null outside the game.
Tqm_Man* OwnMan();

// A double click on the map object under the mouse.
void MapObjectDblClick(TObject* object);
