/*
 * Defines the shared draw animation pointer, null until a window is set.
 */
#include "features/amusement/b_lotteryanim.h"

TB_LotteryAnim* B_LotteryAnim = nullptr;
