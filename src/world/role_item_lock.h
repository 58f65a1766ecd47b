// The item lock of the game stage as the own role's item actions see it:
// while it answers true, dropping or equipping an item does nothing. The server sets and
// clears the lock with a lobby message; the game stage points this at it.
// Null (no lock) outside the game stage.
#pragma once
#include <cstdint>
#include <functional>

extern std::function<bool()> RoleItemLocked;

// The current scene forbids a kind of command (4: using items); it writes
// its own line when it does. Null (nothing forbidden) outside the game stage.
extern std::function<bool(int32_t kind)> RoleCommandBlocked;
