#include "features/sea/drel_ammumanager.h"

TDrel_AmmuManager* AmmuManager = nullptr;
