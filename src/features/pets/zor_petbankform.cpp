#include "features/pets/zor_petbankform.h"

Tzor_PetBankForm* PetBankForm = nullptr;
