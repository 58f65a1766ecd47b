#include "features/amusement/wex_dicehandle.h"

Wex_DiceHandle* WexDiceHandle = nullptr;
Wex_MultiDiceHandle* WexMultiDiceHandle = nullptr;
