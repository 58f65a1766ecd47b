#include "features/bank/pelk_storagewindows.h"

TPelk_ApplyStrongBox* PelkApplyStrongBox = nullptr;
TPelk_SaveStuffForm* PelkSaveStuffForm = nullptr;
uint8_t StrongBoxItemPicked = 0;
