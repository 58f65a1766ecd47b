// The player homes (maps 21xxx and 22xxx) show the figures of their scenes
// at three quarters of their size: the characters, the children and the
// followers. The scene tells which map is shown and sets the hook at start-up.
#pragma once
#include <functional>

// The current map is a player home; unset: no map is.
extern std::function<bool()> InHomeMapHook;

// A scene of kind 1, 6 or 8 draws its figures at three quarters of their size.
inline bool ViewSmallSceneFigures() { return InHomeMapHook && InHomeMapHook(); }
