#include "scene/wex_scenehandle.h"

Wex_SceneHandle* SceneHandle = nullptr;
uint8_t GmGroundSwitch = 0;
