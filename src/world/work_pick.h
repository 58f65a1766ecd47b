// Taking up a work tool makes the map decorations pickable by the mouse (the
// map drawer's work pick); the shell connects the two at start-up.
#pragma once

#include <cstdint>
#include <functional>

extern std::function<void()> ArmWorkPick;
// The ground decoration (a field) the mouse picked last on the map view, and
// setting it back when automatic work returns to its field.
extern std::function<int32_t()> PickedWorkField;
extern std::function<void(int32_t field)> RestorePickedWorkField;
