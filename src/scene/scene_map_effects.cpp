/*
 * Defines the shared map effect hook, null until it is set.
 */
#include "scene/scene_map_effects.h"

TSceneMapEffectHooks SceneMapEffectHooks;
