// The pet bank window, where money moves between the player and the pet
// (one instance while it is open).
#pragma once
#include "graphics/widgets/qm_grbasic.h"

class Tzor_PetBankForm : public Tqm_Form {};

// The window while it exists (null otherwise).
extern Tzor_PetBankForm* PetBankForm;
