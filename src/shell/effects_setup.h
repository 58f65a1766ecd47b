// The own role's timed effects: the manager and the probe of the item use,
// made with the game stage, their online-time source given, freed with it.
#pragma once

void MakeEffectManager();
void FreeEffectManager();
