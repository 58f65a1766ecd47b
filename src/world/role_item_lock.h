// The item lock of the game stage as the own role's item actions see it:
// while it answers true, dropping an item does nothing. The server sets and
// clears the lock with a lobby message; the game stage points this at it.
// Null (no lock) outside the game stage.
#pragma once
#include <functional>

extern std::function<bool()> RoleItemLocked;
