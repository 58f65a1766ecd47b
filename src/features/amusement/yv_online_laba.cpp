/*
 * Defines the global pointer to the lucky draw, null at first.
 */
#include "features/amusement/yv_online_laba.h"

TYv_Online_Laba* YvOnlineLaba = nullptr;
