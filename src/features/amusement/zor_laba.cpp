/*
 * Defines the global pointer to the slot machine, null at first.
 */
#include "features/amusement/zor_laba.h"

TZor_Laba* ZorLaba = nullptr;
