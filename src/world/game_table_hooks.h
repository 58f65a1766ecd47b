// What the own role's status rules need of the game-table lobby, which lies
// above the world: set by the mini-games at start-up and by tests; unset,
// nothing happens.
#pragma once

#include <functional>

struct TGameTableHooks {
  // Status 10 is on: the game-table window hides when it shows, and in a
  // battle the battle's command marks are reset with it.
  std::function<void()> HideForConfusion;
};
// Defined with the own role's record (world/qm_role_record.cpp).
extern TGameTableHooks GameTableHooks;
