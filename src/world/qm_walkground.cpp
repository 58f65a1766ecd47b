/*
 * Defines the one ground object that the walk code shares.
 */
#include "world/qm_walkground.h"

Tqm_WalkGround WalkGround;
