#pragma once

// The screenshot companion file.
// Depends on: no other feature

// The feature's windows and state: one object, built by the shell at start-up
// (BuildModules) in the listed order.
#include <functional>
#include <string>

#include "base/module_slot.h"

struct Tqm_InputRegistry;

class ScreenshotModule : public ModuleSlot<ScreenshotModule> {
 public:
  ScreenshotModule();
  ~ScreenshotModule();

  // Adds the companion's step to the input router's lists (WireGameInput):
  // a screenshot (Alt+P) gets the camera's companion file beside it.
  void WireInput(Tqm_InputRegistry& input);

  // What the companion file reads of the layers above the features: the
  // local address list (taken once when the game stage starts) and the
  // server time text; unwired, both are empty.
  void WireCompanionTexts(std::function<std::string()> localAddresses, std::function<std::string()> serverTimeText);
  void UnwireCompanionTexts();

 private:
};
