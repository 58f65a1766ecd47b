// The scene controller of the game stage.
#pragma once
#include <cstdint>
#include <deque>
#include <string>

class Tqm_Role;

class Tqm_SceneCtrl {
 public:
  Tqm_SceneCtrl() = default;
  Tqm_SceneCtrl(const Tqm_SceneCtrl&) = delete;
  Tqm_SceneCtrl& operator=(const Tqm_SceneCtrl&) = delete;
  // Frees what CreateSceneSingletons made.
  ~Tqm_SceneCtrl();

  // Makes the world's singletons of the game stage, each into its global:
  // the own role (qm_Role1) with the player's character id.
  void CreateSceneSingletons(uint32_t characterId);
  // Frees them again (the game stage ends) and clears their globals.
  void FreeSceneSingletons();

  uint8_t SceneKind = 0;        // 2: a scene where mini-game results are held back
  uint8_t BattleRequested = 0;  // a fight request went out
  uint8_t Busy = 0;             // the head action of the queue is under way
  std::deque<std::string> Actions;  // queued scene actions
  // Background-music kind (1..4) of the map the own character stands on, set
  // when the map is loaded; 0 none.
  uint8_t MapMusicKind = 0;
  // The music kind being played for the scene.
  uint8_t MusicKind = 0;
  // The current map number and the timed action driven by the cursor: its
  // start (qm_NowTime) and whether it runs.
  uint16_t MapNumber = 0;
  uint32_t TimedStart = 0;
  uint8_t TimedActive = 0;

  // The background-music kind of the own character's map.
  uint8_t SceneMusicKind() const { return MapMusicKind; }

  // Ends the current queued action: clears the busy flag and moves the queue on.
  void NextAction();

 private:
  Tqm_Role* MadeRole = nullptr;
};

extern Tqm_SceneCtrl* qm_SceneCtrl;
