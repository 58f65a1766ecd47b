// The assistant and the game master's window as the shared windows see
// them: the hot keys and commands that open them. The assistant sets these
// hooks (assistant/tform3.cpp, assistant/wex_gmform.cpp) when the program
// starts; unset, neither window exists. Function pointers, so that the
// table holds them from before any initialiser runs.
#pragma once
#include <cstdint>

#include "platform/input.h"

class Tqm_MenuHandler;

struct TAssistantViewHooks {
  // The assistant's own hot key; false when it does not take the key (or
  // the assistant is not made).
  bool (*HotKey)(uint16_t key, platform::TShiftState shift);
  // Shows the assistant when it is made.
  void (*Show)();
  // The player the game master's window last jumped to (0 without one or
  // without the window).
  int32_t (*GmJumpTarget)();
  // Makes the game master's window in `handler` when it is not made yet.
  void (*MakeGmWindow)(Tqm_MenuHandler& handler);
  // Switches the game master's window's monitor off and shows its list
  // (the window is made).
  void (*ShowGmList)();
};
extern TAssistantViewHooks AssistantViewHooks;
