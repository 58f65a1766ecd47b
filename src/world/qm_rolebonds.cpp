/*
 * Defines the single shared set of bond names, empty at start.
 */
#include "world/qm_rolebonds.h"

TRoleBonds RoleBonds;
