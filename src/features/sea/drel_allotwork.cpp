#include "features/sea/drel_allotwork.h"

TDrel_AllotWork* AllotWork = nullptr;
