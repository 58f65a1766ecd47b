#include "features/pets/rf_mercenaryform.h"

Trf_MercenaryForm* MercenaryForm = nullptr;
