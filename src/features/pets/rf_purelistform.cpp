#include "features/pets/rf_purelistform.h"

Trf_PureListForm* PureListForm = nullptr;
