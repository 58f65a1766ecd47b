#include "scene/scene_artscreen.h"

TSceneArtScreenHooks SceneArtScreenHooks;
uint8_t ClickHold = 0;
