/*
 * Defines the shared hover hooks, each empty until one is assigned.
 */
#include "scene/scene_hover_labels.h"

TSceneHoverHooks SceneHoverHooks;
