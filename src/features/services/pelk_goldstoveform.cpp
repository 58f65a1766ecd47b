#include "features/services/pelk_goldstoveform.h"

TPelk_GoldStoveForm* GoldStoveForm = nullptr;
