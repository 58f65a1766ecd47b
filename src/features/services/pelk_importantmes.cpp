#include "features/services/pelk_importantmes.h"

TPelk_ImportantMes* PelkImportantMes = nullptr;
