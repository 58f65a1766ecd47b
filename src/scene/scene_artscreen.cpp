/*
 * Defines the shared hook set, whose pointers start out null.
 */
#include "scene/scene_artscreen.h"

TSceneArtScreenHooks SceneArtScreenHooks;
