// What the builders read of the world: the own character.
#pragma once
#include "world/qm_manmanager.h"

// The own character, nil outside the game.
inline const Tqm_Man* OwnMan() { return ManManager ? ManManager->OwnMan : nullptr; }
