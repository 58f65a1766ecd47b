// The mini-game hub: the game objects of the mini games, the board and table
// games and the dice tables belong to the features above the scene, so the
// scene controller reaches them through this one interface. The hub knows
// which class belongs to which game id, makes and frees the objects, routes
// the frame and the input to them and applies a game's result at its end.
#pragma once
#include <cstdint>
#include <functional>

class Tqm_SceneCtrl;
class Tqm_MemSur;

class TMiniGameHub {
 public:
  virtual ~TMiniGameHub() = default;
  virtual void Start(Tqm_SceneCtrl& scene, int32_t gameId) = 0;
  virtual void Step(Tqm_SceneCtrl& scene) = 0;
  virtual void Draw(Tqm_SceneCtrl& scene, Tqm_MemSur& dest) = 0;
  virtual void End(Tqm_SceneCtrl& scene) = 0;
  virtual void Abandon(Tqm_SceneCtrl& scene) = 0;
  virtual void MouseDown(Tqm_SceneCtrl& scene, uint8_t button, uint32_t shift, int32_t x, int32_t y) = 0;
  virtual void MouseUp(Tqm_SceneCtrl& scene, uint8_t button, uint32_t shift, int32_t x, int32_t y) = 0;
  virtual void MouseMove(Tqm_SceneCtrl& scene, uint32_t shift, int32_t x, int32_t y) = 0;
  virtual void KeyDown(Tqm_SceneCtrl& scene, uint16_t& key, uint16_t shift) = 0;
  virtual void KeyUp(Tqm_SceneCtrl& scene, uint16_t& key, uint16_t shift) = 0;
  // Whether the running game takes the key before the game screen's own
  // use of it (Esc, which otherwise folds the panels away).
  virtual bool TakesKey(const Tqm_SceneCtrl& scene, uint16_t key) const {
    (void)scene;
    (void)key;
    return false;
  }
};

// The dice tables (scene kind 4), by the scene's DiceMode (0 the single
// table, 1 the multi-player one): drawn and handed the mouse while there is
// a hub. The mini-game feature sets them; unset, the scene's dice calls do
// nothing.
struct TDiceTableHooks {
  std::function<void(Tqm_SceneCtrl& scene, Tqm_MemSur& dest)> Draw;
  std::function<void(Tqm_SceneCtrl& scene, uint8_t button, uint32_t shift, int32_t x, int32_t y)> MouseDown;
  std::function<void(Tqm_SceneCtrl& scene, uint8_t button, uint32_t shift, int32_t x, int32_t y)> MouseUp;
  std::function<void(Tqm_SceneCtrl& scene, uint32_t shift, int32_t x, int32_t y)> MouseMove;
};
extern TDiceTableHooks DiceTableHooks;

// The hub of the game stage; null outside it (the scene's mini-game calls
// then do nothing).
extern TMiniGameHub* MiniGameHub;
