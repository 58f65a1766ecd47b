// The scene controller of the game stage.
#pragma once
#include <cstdint>
#include <deque>
#include <string>

class Tqm_Role;
class Tqm_ManManager;
class Tqm_MapCtrl;

class Tqm_SceneCtrl {
 public:
  Tqm_SceneCtrl() = default;
  Tqm_SceneCtrl(const Tqm_SceneCtrl&) = delete;
  Tqm_SceneCtrl& operator=(const Tqm_SceneCtrl&) = delete;
  // Frees what CreateSceneSingletons made.
  virtual ~Tqm_SceneCtrl();

  // Makes the world's singletons of the game stage, each into its global:
  // the own role (qm_Role1) with the player's character id, the characters'
  // manager (ManManager) with the own character in slot 0, the map view
  // (qm_MapCtrl).
  void CreateSceneSingletons(uint32_t characterId);
  // Frees them again (the game stage ends) and clears their globals.
  void FreeSceneSingletons();

  uint16_t SceneNumber = 0;
  uint8_t SceneChanging = 0;  // a scene change runs
  uint8_t SceneLocked = 0;
  uint8_t EventWaiting = 0;   // a map event waits
  uint8_t WorkFlag = 0;       // resource work runs

  // The running mini game's input (scene mode 3).
  virtual void MiniGameMouseDown(uint8_t button, uint32_t shift, int32_t x, int32_t y) {
    (void)button, (void)shift, (void)x, (void)y;
  }
  virtual void MiniGameMouseUp(uint8_t button, uint32_t shift, int32_t x, int32_t y) {
    (void)button, (void)shift, (void)x, (void)y;
  }
  virtual void MiniGameMouseMove(uint32_t shift, int32_t x, int32_t y) { (void)shift, (void)x, (void)y; }
  // The second game mode's input (scene mode 4).
  virtual void GameModeMouseDown(uint8_t button, uint32_t shift, int32_t x, int32_t y) {
    (void)button, (void)shift, (void)x, (void)y;
  }
  virtual void GameModeMouseUp(uint8_t button, uint32_t shift, int32_t x, int32_t y) {
    (void)button, (void)shift, (void)x, (void)y;
  }
  virtual void GameModeMouseMove(uint32_t shift, int32_t x, int32_t y) { (void)shift, (void)x, (void)y; }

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
  // When the last night's rest began (qm_NowTime).
  uint32_t RestStart = 0;

  // The scene mode: 0 map, 1 element scene, 2 battle, 3 mini game, 4 second
  // game mode, 5 ship building, 6 headquarters, 7 building placement, 8 home,
  // 9 furnishing, 10 light-effect preview, 11 light editor, 12 sea zone editor.
  uint8_t SceneMode = 0;

  // The running mini game's keys (scene mode 3): the last key down and up.
  uint16_t MiniGameKey = 0;
  uint16_t MiniGameKeyReleased = 0;
  void MiniGameKeyDown(uint16_t& key, uint16_t shift);
  void MiniGameKeyUp(uint16_t& key, uint16_t shift);

  // The battle field prepared for a fight request (the fields of request
  // 0x30): the battle kind byte (6 for watching), the field kind and two flags.
  struct BattleField {
    int32_t Target = 0;
    uint8_t Kind = 0;
    uint8_t BattleKind = 0, FieldKind = 0, Flag1 = 0, Flag2 = 0;
  };
  BattleField PreparedBattle;
  void PrepareBattle(int32_t target, uint8_t kind, uint8_t battleKind, uint8_t fieldKind, uint8_t flag1,
                     uint8_t flag2);

  // Game-master prompts. "scene-x-y": the jump asked for (scene 0 none).
  int32_t GmJumpScene = 0, GmJumpX = 0, GmJumpY = 0;
  void GmJumpAnswer(const std::string& text);
  // "A-B" outside a battle: the headquarters scene and seconds into the
  // window manager's GmValue1 and GmValue2.
  void GmHqSceneAnswer(const std::string& text);

  // The background-music kind of the own character's map.
  uint8_t SceneMusicKind() const { return MapMusicKind; }

  // Ends the current queued action: clears the busy flag and moves the queue on.
  void NextAction();
  // Cleared when the server ends the scene's current action (code 169 sub-code 113).
  uint8_t SceneHoldByte = 0;

 private:
  Tqm_Role* MadeRole = nullptr;
  Tqm_ManManager* MadeMen = nullptr;
  Tqm_MapCtrl* MadeMapCtrl = nullptr;
};

extern Tqm_SceneCtrl* qm_SceneCtrl;
