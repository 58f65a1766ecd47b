// The scene's firework particles: made with the game scene, their hooks
// given to the scene controller, freed with it.
#pragma once

void MakeSceneParticles();
void FreeSceneParticles();
