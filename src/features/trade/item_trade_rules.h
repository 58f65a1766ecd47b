// The trade rules of a carried item live beside the role's items
// (world/item_trade_rules.h); the received messages that still include them
// from here reach them through this header.
#pragma once
#include "world/item_trade_rules.h"
