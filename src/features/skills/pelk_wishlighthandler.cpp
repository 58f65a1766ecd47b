#include "features/skills/pelk_wishlighthandler.h"

TPelk_WhishLightHandler* WhishLightHandler = nullptr;
TPelk_EditWishMsg* EditWishMsg = nullptr;
