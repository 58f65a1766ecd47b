// The fellow passengers of the own role's cart, to whom the chat line's quiet
// channel goes while the role rides it seen from inside.
#pragma once
#include <functional>
#include <string>

// True while the own role rides a cart seen from inside, with the block of
// its fellow passengers on the map (a count byte, then their 32-bit ids,
// low byte first); false otherwise. Set by the game at start-up.
extern std::function<bool(std::string& block)> ChatCartPassengers;
