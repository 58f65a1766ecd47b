#include "features/skills/drel_studywugon.h"

TDrel_StudyWugon* StudyWugon = nullptr;
