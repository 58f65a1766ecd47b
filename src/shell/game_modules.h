#pragma once

// Builds the feature modules, each once, in the listed order: a module comes
// after every module it depends on.
void BuildModules();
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
