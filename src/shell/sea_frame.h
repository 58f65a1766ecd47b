// The sea's share of the game stage's frame: the festival projectiles and
// the boat manager's tick, the ships and structures in the map view's draw
// list, and the passes drawn after the list (effects, shots, names).
#pragma once

class Tqm_MemSur;

// Hands the map view the sea's objects (kept beside any other manager's)
// and the scene controller the sea map's loading.
void InstallSeaHooks();
// Once a frame after the scene's tick.
void SeaFrameTick();
// After the scene is drawn, before the light is blended: effects and shots.
void SeaDrawPass();
// Over the lit frame (dest): the ships' names.
void SeaNamePass(Tqm_MemSur& dest);
