/*
 * Defines the shared weather hooks, which start as null function pointers.
 */
#include "scene/scene_weather.h"

TSceneWeatherHooks SceneWeatherHooks;
