/*
 * Defines the shared auction window pointer, which starts out null.
 */
#include "features/trade/wex_sellsmainform.h"

TWex_SellsMainForm* Wex_SellsMainForm = nullptr;
