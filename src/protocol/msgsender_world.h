// What the builders read of the world: the own character.
#pragma once
#include "world/qm_manmanager.h"
