// The mini-game hub of the game stage: which game class belongs to which
// game id, with which constructor arguments, in which global; the frame and
// input routing to the running game; its end with the result (reports to
// the server, follow-up events of the map script, gain lines) and the dice
// tables' routing. The scene controller reaches it through MiniGameHub.
//
// Game ids without a class (10, 17, 40..45) still switch the scene to the
// mini game (but for 17) and wait for EndMiniGame.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "features/minigames/drel_game.h"
#include "features/minigames/minigames_module.h"
#include "scene/qm_minigamehub.h"

class TMib_Effect;

class Tqm_MiniGames : public TMiniGameHub {
 public:
  // The board position of a screen point: pointer - (74, 4).
  static constexpr int32_t kBoardX = 74, kBoardY = 4;
  // Within 10000 ms of the previous end a game's gated result is not applied.
  static constexpr uint32_t kResultGapMs = 10000;

  void Start(Tqm_SceneCtrl& scene, int32_t gameId) override;
  void Step(Tqm_SceneCtrl& scene) override;
  void Draw(Tqm_SceneCtrl& scene, Tqm_MemSur& dest) override;
  void End(Tqm_SceneCtrl& scene) override;
  void Abandon(Tqm_SceneCtrl& scene) override;
  void MouseDown(Tqm_SceneCtrl& scene, uint8_t button, uint32_t shift, int32_t x, int32_t y) override;
  void MouseUp(Tqm_SceneCtrl& scene, uint8_t button, uint32_t shift, int32_t x, int32_t y) override;
  void MouseMove(Tqm_SceneCtrl& scene, uint32_t shift, int32_t x, int32_t y) override;
  void KeyDown(Tqm_SceneCtrl& scene, uint16_t& key, uint16_t shift) override;
  void KeyUp(Tqm_SceneCtrl& scene, uint16_t& key, uint16_t shift) override;
  // The fly-stabbing game (27) ends on Esc.
  bool TakesKey(const Tqm_SceneCtrl& scene, uint16_t key) const override;
  // The dice tables (the scene's DiceTableHooks).
  static void DiceDraw(Tqm_SceneCtrl& scene, Tqm_MemSur& dest);
  static void DiceMouseDown(Tqm_SceneCtrl& scene, uint8_t button, uint32_t shift, int32_t x, int32_t y);
  static void DiceMouseUp(Tqm_SceneCtrl& scene, uint8_t button, uint32_t shift, int32_t x, int32_t y);
  static void DiceMouseMove(Tqm_SceneCtrl& scene, uint32_t shift, int32_t x, int32_t y);

  // Makes the game object of the id into its global. An instance left over
  // from an earlier game is freed first, but for the games that go on with
  // the object they find (19, 20, 38, 55..59).
  static void CreateGame(const Tqm_SceneCtrl& scene, int32_t gameId);
  // The clean-up of a game id: frees its objects and clears their globals,
  // empties its sprite array and puts the screen cursor back.
  static void FreeGame(int32_t gameId);
  // Derived arguments: the light game's level (game 18), the bird count
  // (game 5) and the paper game's k (game 6), from the own role.
  static int32_t HitLightLevel();
  static int32_t BirdCount();
  static int32_t PaperSkill();
  // What the running game puts on the composed frame before the windows:
  // the light jump's life bar, the jigsaw's grid.
  static void FrameFills(const Tqm_SceneCtrl& scene, std::vector<TFrameFill>& out);
  // The board games (36 Go, 39 five-in-a-row) drawn through the widget
  // canvas over the composed frame, before the windows.
  static void DrawBoards(Tqm_SceneCtrl& scene);
  // The panels a game or a table hides and its end puts back.
  static void HidePanels();
  static void RestorePanels();

 
  // Whether a game runs: from Start to its End or Abandon. A second End
  // (or an End without a game) does nothing.
  bool GameLive() const { return live_; }

 private:
  // A game's own operation runs (the frame or an input); a game that ends
  // itself there is freed once the operation has returned.
  class TGameCall {
   public:
    explicit TGameCall(Tqm_MiniGames& hub) : hub_(hub) { ++hub_.callDepth_; }
    ~TGameCall();
    TGameCall(const TGameCall&) = delete;
    TGameCall& operator=(const TGameCall&) = delete;

   private:
    Tqm_MiniGames& hub_;
  };
  // Frees the game's objects now, or after the running game operation.
  void FreeWhenReturned(int32_t gameId);
  void FreePending();
  // The panels back and the message log in its first mode, as a game ends.
  static void RestoreGameScreen();

  bool live_ = false;
  int32_t callDepth_ = 0;
  std::vector<int32_t> pendingFree_;

  // The result rule of the id (EndMiniGame's step 6).
  static void ApplyResult(Tqm_SceneCtrl& scene, int32_t gameId, bool eligible);
};
