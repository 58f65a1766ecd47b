/*
 * Defines the three shared sprite arrays, which are empty at program start.
 */
#include "features/minigames/mib_gameunit.h"

std::vector<TGameSprite> ShotArray;
std::vector<TGameSprite> StoneArray;
std::vector<TGameSprite> BirdArray;
