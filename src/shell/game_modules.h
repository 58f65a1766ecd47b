#pragma once

#include <memory>

// The feature modules, owned as one object: built in the listed order (a
// module after every module it depends on) and destroyed in the reverse
// order. The program builds them once at start-up; a test builds fresh
// ones, which stand in front of any others while they live.
class GameModules {
 public:
  GameModules();
  ~GameModules();
  GameModules(const GameModules&) = delete;
  GameModules& operator=(const GameModules&) = delete;

 private:
  struct Built;
  std::unique_ptr<Built> built_;
};

[[nodiscard]] std::unique_ptr<GameModules> BuildModules();
// The program's end: the modules free what they keep for the whole run
// (the stage controller's Destroy).
void TakeDownModules();

struct Tqm_InputRegistry;

// Hands the input router's lists to each feature in a fixed order: the
// feature adds its steps (WireGameInput).
void WireModulesInput(Tqm_InputRegistry& input);
// The features whose module registers its entries of the shared windows do
// so, in a fixed order (WireSharedWindows).
void AddModulesUiEntries();
