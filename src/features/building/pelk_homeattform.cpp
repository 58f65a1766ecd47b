#include "features/building/pelk_homeattform.h"

TPelk_homeAttForm* HomeAttForm = nullptr;
