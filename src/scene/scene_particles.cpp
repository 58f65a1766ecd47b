/*
 * Defines the shared particle hooks, which start as null function pointers.
 */
#include "scene/scene_particles.h"

TSceneParticleHooks SceneParticleHooks;
