/*
 * Defines the shared game table pointer, null until a window is set.
 */
#include "features/amusement/drel_casino.h"

TDrel_Casino* DrelCasino = nullptr;
