#include "features/bank/pelk_jewelbox.h"

TPelk_JewelBox* PelkJewelBox = nullptr;
