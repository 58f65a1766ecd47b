#include "features/bank/pelk_storagewindows.h"
