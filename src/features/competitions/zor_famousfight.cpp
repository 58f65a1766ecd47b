#include "features/competitions/zor_famousfight.h"

Tzor_FamousFight* FamousFight = nullptr;
