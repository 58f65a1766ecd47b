/*
 * Holds the one shared hook object, whose hooks start out unset.
 */
#include "scene/hq_scene_hooks.h"

THqSceneHooks HqSceneHooks;
