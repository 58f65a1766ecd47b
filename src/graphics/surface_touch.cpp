/*
 * Holds the one touch callback, null until someone installs theirs.
 */
#include "graphics/surface_touch.h"

void (*SurfaceTouched)(const TDirectDrawSurface* surface) = nullptr;
