// The player house's share of the game stage: the floor drawn in the map
// view with its furniture among the characters (scene kind 8), the
// furnishing view (scene kind 9), the door of a house on a home map, and
// the way out of a house that an NPC shows.
#pragma once

void InstallHouseHooks();
