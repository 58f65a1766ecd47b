// Entering a house scene (scene kind 8): the floor of the map takes its
// stored furniture again and the house's floor grid is set up for it.
#pragma once
#include <cstdint>

// Sets up the house of a house map (23xxx, 24xxx): the current floor, its
// furniture placed again, the house's template and the blocked cells.
// Answers the house's size in pixels (0 x 0 without the home drawing).
void EnterHouseScene(int32_t map, int32_t& width, int32_t& height);

// The house of a house map set up again after a battle: the house drawing's
// setup for the map alone (template, room, door, blocked cells), the
// furniture store left as it is. Answers the house's size in pixels.
void ReloadHouseScene(int32_t map, int32_t& width, int32_t& height);
