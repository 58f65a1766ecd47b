#include "shell/qm_game.h"

uint32_t qm_NowTime = 0;
