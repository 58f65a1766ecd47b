/*
 * Defines the shared yard hooks, both null until they are set.
 */
#include "scene/scene_yard.h"

TSceneYardHooks SceneYardHooks;
