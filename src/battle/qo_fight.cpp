#include "battle/qo_fight.h"

TQo_Fight* QoFight = nullptr;
