#include "features/competitions/zor_wcgselparty.h"

TZor_WCGSelParty* WCGSelParty = nullptr;
