/*
 * Defines the shared treasure-box pointer, null until a window is set.
 */
#include "features/amusement/dru_laba.h"

TDru_Laba* DruLaba = nullptr;
