#pragma once

// Quizzes: the timed quiz, the quiz contest, the lantern riddles.
// Depends on: items, minigames, services, skills

#include <cstdint>
#include <memory>

#include "base/module_slot.h"

class TObject;
class Tqm_MemSur;
struct Tqm_InputRegistry;

// The feature's operations: one object, built by the shell at start-up
// (BuildModules) in the listed order; its windows are its own
// (quiz_state.h).
class QuizState;
class QuizModule : public ModuleSlot<QuizModule> {
 public:
  QuizModule();
  ~QuizModule();

  // ---- the shell's wiring ----
  // The quizzes' part in the game's input (the guessing lanterns).
  // Adds the quizzes' steps to the input router's lists (WireGameInput).
  void WireInput(Tqm_InputRegistry& input);
  // What the quiz feature: the quiz contest's score inquiry adds to the shared windows (ui/registries.h).
  // The shell registers them (WireSharedWindows).
  void AddUiEntries();

  // The quiz contest's window is open.
  bool IsContestWindowOpen() const;
  // The open timed quiz closes.
  void CloseTimedQuiz();
  // The lantern event runs.
  bool HasLanternEvent() const;
  // The running lantern event's lanterns join the map view's objects.
  void CollectLanterns(uint16_t map, int32_t viewX, int32_t viewY);

  // The lanterns of the running riddle event join the map view's objects
  // (the map view's hooks, kept beside those installed before).
  void WireLanternView();
  // The texts of the hovered object when it is a lantern of the running
  // riddle event; false for any other object.
  bool DrawHoverLabel(TObject* hovered, int32_t originX, int32_t originY, Tqm_MemSur& dest);
  // A mini game that ends the timed quiz closes its window; until the
  // unwiring at the game stage's end.
  void WireTimedQuizClose();
  void UnwireTimedQuizClose();

  // The guessing lights go.
  void CloseGuessLights();

 private:
  friend class QuizState;
  // The feature's state, made with the module and freed with it.
  std::unique_ptr<QuizState> state_;
};
