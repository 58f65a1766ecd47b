/*
 * Holds the one shared hook object, whose hooks start out unset.
 */
#include "scene/house_scene_hooks.h"

THouseSceneHooks HouseSceneHooks;
