// Taking up a work tool makes the map decorations pickable by the mouse (the
// map drawer's work pick); the shell connects the two at start-up.
#pragma once

#include <functional>

extern std::function<void()> ArmWorkPick;
