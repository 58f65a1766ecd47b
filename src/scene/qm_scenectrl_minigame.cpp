// The scene controller's mini-game entries: each hands the work to the hub.
#include "graphics/memsur.h"
#include "scene/qm_minigamehub.h"
#include "scene/qm_scenectrl.h"

// Passes the scene's mini-game calls on to the hub, or to the dice table's hooks, and does nothing
// while no hub is set.
TMiniGameHub* MiniGameHub = nullptr;
// Each dice table entry tests its own hook, so a partly filled set works for the hooks it has.
TDiceTableHooks DiceTableHooks;

void Tqm_SceneCtrl::StartMiniGame(int32_t gameId) {
  if (MiniGameHub) MiniGameHub->Start(*this, gameId);
}

// The scene tick calls this in scene kind 3 before its other work.
void Tqm_SceneCtrl::StepMiniGame() {
  if (MiniGameHub) MiniGameHub->Step(*this);
}

void Tqm_SceneCtrl::DrawMiniGame() {
  if (MiniGameHub) MiniGameHub->Draw(*this, ScreenPic);
}

// Drawn in scene kind 4. The hub itself is not called, but it must exist for the hook to run.
void Tqm_SceneCtrl::DrawDiceTable() {
  if (MiniGameHub && DiceTableHooks.Draw) DiceTableHooks.Draw(*this, ScreenPic);
}

void Tqm_SceneCtrl::EndMiniGame() {
  if (MiniGameHub) MiniGameHub->End(*this);
}

void Tqm_SceneCtrl::AbandonMiniGame() {
  if (MiniGameHub) MiniGameHub->Abandon(*this);
}

void Tqm_SceneCtrl::MiniGameMouseDown(uint8_t button, uint32_t shift, int32_t x, int32_t y) {
  if (MiniGameHub) MiniGameHub->MouseDown(*this, button, shift, x, y);
}

void Tqm_SceneCtrl::MiniGameMouseUp(uint8_t button, uint32_t shift, int32_t x, int32_t y) {
  if (MiniGameHub) MiniGameHub->MouseUp(*this, button, shift, x, y);
}

void Tqm_SceneCtrl::MiniGameMouseMove(uint32_t shift, int32_t x, int32_t y) {
  if (MiniGameHub) MiniGameHub->MouseMove(*this, shift, x, y);
}

// The key goes by reference, so a change made by the hub reaches the caller.
void Tqm_SceneCtrl::MiniGameKeyDown(uint16_t& key, uint16_t shift) {
  if (MiniGameHub) MiniGameHub->KeyDown(*this, key, shift);
}

void Tqm_SceneCtrl::MiniGameKeyUp(uint16_t& key, uint16_t shift) {
  if (MiniGameHub) MiniGameHub->KeyUp(*this, key, shift);
}

// The three GameMode entries go to the dice table's hooks, while the MiniGame ones go to the hub.
void Tqm_SceneCtrl::GameModeMouseDown(uint8_t button, uint32_t shift, int32_t x, int32_t y) {
  if (MiniGameHub && DiceTableHooks.MouseDown) DiceTableHooks.MouseDown(*this, button, shift, x, y);
}

void Tqm_SceneCtrl::GameModeMouseUp(uint8_t button, uint32_t shift, int32_t x, int32_t y) {
  if (MiniGameHub && DiceTableHooks.MouseUp) DiceTableHooks.MouseUp(*this, button, shift, x, y);
}

void Tqm_SceneCtrl::GameModeMouseMove(uint32_t shift, int32_t x, int32_t y) {
  if (MiniGameHub && DiceTableHooks.MouseMove) DiceTableHooks.MouseMove(*this, shift, x, y);
}
