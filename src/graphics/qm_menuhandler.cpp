#include "graphics/qm_menuhandler.h"

Tqm_MenuHandler* qm_MenuHandler = nullptr;
