#include "features/bank/pelk_storagewindows.h"

TPelk_ApplyStrongBox* PelkApplyStrongBox = nullptr;
