#pragma once

// Mini games, the game tables (lobby, board games, chess, mahjong, cards, dice) and the shark
// games.
// Depends on: map, services

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "base/module_slot.h"

class TDirectDrawSurface;
class Tqm_MemSur;
class Tqm_SceneCtrl;
class Tqm_GrBasic;

// What the hub's clean-ups reach of other features, set by the game stage
// and by the home and the skills (when they make their state; unset, no
// board game of the home is open).
struct TMiniGameHooks {
  // Game 17's clean-up: the timed quiz window leaves the screen and is freed
  // (no answer is sent).
  std::function<void()> CloseTimedQuiz;
  // A board game of the home is open; the board game ends.
  std::function<bool()> HomeGameBoardOpen;
  std::function<void()> EndHomeGameBoard;
  // The martial practice window (set by the skills; unset, there is none):
  // it hides; it runs (shown, not stopped); a hidden one shows again,
  // answering whether it runs.
  std::function<void()> HidePractice;
  std::function<bool()> PracticeRunning;
  std::function<bool()> ReshowPractice;
  // The alchemy furnace (set by the skills; unset, there is none): whether
  // it is there; it shows.
  std::function<bool()> HasFurnace;
  std::function<void()> ShowFurnace;
};
extern TMiniGameHooks MiniGameHooks;

// The feature's operations: one object, built by the shell at start-up
// (BuildModules) in the listed order. Its windows and state are its own
// (minigames_state.h).
class MiniGamesState;
class MiniGamesModule : public ModuleSlot<MiniGamesModule> {
 public:
  MiniGamesModule();
  ~MiniGamesModule();

  // What the mini games add to the shared windows (ui/registries.h): the
  // scene's particles for the command panel's firework text, the games
  // hall's command, the multi-dice window's question.
  // The shell registers them (WireSharedWindows).
  void AddUiEntries();
  // The game stage's mini-game hub made for the scene (MiniGameHub), and
  // the scene's effect that starts a mini game.
  void SetUpSceneMiniGames();

  // Whether the game-table lobby is open.
  bool IsCasinoOpen() const;
  // Whether the window is the game-table lobby or its table.
  bool IsGameTableWindow(const Tqm_GrBasic* form) const;
  // Whether the shark race lobby, or the room it holds, shows.
  bool IsSharkRaceEntryShown() const;

  // The shark care window, opened for the own shark.
  void OpenSharkCare();
  // The shark race lobby, opened empty: the server's table list fills it.
  void OpenSharkRaceLobby();
  // A message of code 172 for the shark windows and the shark race
  // (sub-codes 23..40): the lobby and its room while no race runs, the
  // race, and the care window's item answers.
  void TakeSharkWindowMessage(uint8_t sub, const std::string& rest);
  // The own shark's record changed (code 172 sub-codes 14..22): the care
  // window, when it exists, shows the values as they are now (17 and 21
  // close it).
  void SharkRecordChanged(uint8_t sub);
  // The own shark's record takes a message of code 172 (sub-codes 14..22:
  // the whole record, the training degree and values, the satiety, its
  // time, the name, the attributes; 17 and 21 clear it), or the three words
  // of sub-code 52, which it returns; then the care window shows it.
  void TakeSharkRecordMessage(uint8_t sub, const std::string& rest);
  std::array<uint16_t, 3> TakeSharkWords(const std::string& rest);
  // Whether the player has a shark (a cleared record is none), and its satiety.
  bool SharkOwned() const;
  uint8_t SharkSatiety() const;

  // The game about to start has no result yet.
  void ClearGameResult();
  // A game still running when the game stage ends: its objects go, their
  // globals are cleared, the screen cursor comes back.
  void EndGame(int32_t gameId);
  // What the running game of the mini game scene puts on the composed frame
  // before the windows: its fills (the light jump's life bar, the jigsaw's
  // grid), then the board games (Go, five-in-a-row) through the widget canvas.
  void DrawOnFrame(Tqm_SceneCtrl& scene, TDirectDrawSurface& frame);

  // The scene's particle system: made once when there is none, freed with
  // the scene (only the one made here).
  void MakeParticleSystem();
  void FreeParticleSystem();
  // The particles, while a particle system exists (else nothing happens).
  void TickParticles();
  void DrawParticles(Tqm_MemSur& dest, int32_t viewX, int32_t viewY);
  void ClearParticles();
  void EmitParticles(int32_t x, int32_t y, int32_t count, int32_t kind);
 private:
  friend class MiniGamesState;
  // The feature's state, made with the module and freed with it.
  std::unique_ptr<MiniGamesState> state_;
};
