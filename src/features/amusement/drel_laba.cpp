/*
 * Defines the shared slot machine pointer, null until a window is set.
 */
#include "features/amusement/drel_laba.h"

TDrel_Laba* Drel_Laba = nullptr;
