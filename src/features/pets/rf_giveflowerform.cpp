#include "features/pets/rf_giveflowerform.h"

Trf_GiveFlowerForm* GiveFlowerForm = nullptr;
